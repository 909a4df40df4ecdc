#include "engine/opentype/tDsig.h"

#include "engine/opentype/ByteReader.h"
#include "engine/opentype/ByteWriter.h"
#include "engine/opentype/ErrorCodes.h"
#include "engine/opentype/Exception.h"
#include "engine/opentype/TableTags.h"

namespace ot {

namespace {
constexpr uint32_t kHeaderSize = 8;
constexpr uint32_t kRecordSize = 12;
constexpr uint32_t kBlockHeader = 8;  // reserved1, reserved2, signatureLength
}  // namespace

tDsig::tDsig(FontFile* file) : Table(tags::DSIG, file) {}

void tDsig::addSignature(std::vector<uint8_t> pkcs7)
{
    DsigSignature s;
    s.octets = std::move(pkcs7);
    signatures.push_back(std::move(s));
}

void tDsig::decode(ByteReader& in)
{
    signatures.clear();
    if (in.u32() != 1)
        throw Exception(error::kUnsupported);
    uint32_t count = in.u16();
    in.u16();  // flags
    // Every record and every block is checked against the table first.
    in.require(kHeaderSize, uint64_t(count) * kRecordSize);
    signatures.resize(count);
    for (DsigSignature& s : signatures) {
        s.format = in.u32();
        in.u32();  // block length: derived from the block itself
        s.offset = in.u32();
    }
    for (DsigSignature& s : signatures) {
        ByteReader block = in.from(s.offset);
        block.skip(4);
        uint32_t length = block.u32();
        const uint8_t* p = block.bytes(length);
        s.octets.assign(p, p + length);
    }
}

void tDsig::encode(ByteWriter& out) const
{
    const uint64_t count = signatures.size();
    uint64_t at = kHeaderSize + kRecordSize * count;
    if (count > 0xFFFF)
        throw Exception(error::kMalformed);
    out.u32(1);
    out.u16(uint16_t(count));
    out.u16(0);
    for (const DsigSignature& s : signatures) {
        uint64_t blockLength = kBlockHeader + uint64_t(s.octets.size());
        if (at + blockLength > 0xFFFFFFFFu)
            throw Exception(error::kMalformed);
        out.u32(1);
        out.u32(uint32_t(blockLength));
        out.u32(uint32_t(at));
        at += blockLength;
    }
    for (const DsigSignature& s : signatures) {
        out.u16(0);
        out.u16(0);
        out.u32(uint32_t(s.octets.size()));
        out.raw(s.octets.data(), s.octets.size());
    }
}

}  // namespace ot
