#include "engine/formats/postscript/CffIndex.h"

#include "engine/opentype/ByteReader.h"
#include "engine/opentype/ByteWriter.h"
#include "engine/opentype/ErrorCodes.h"
#include "engine/opentype/Exception.h"
#include "engine/opentype/Stream.h"

namespace ot {

uint32_t cffOffSize(uint32_t value)
{
    if (value < 256)
        return 1;
    if (value < 65536)
        return 2;
    if (value < 16777216)
        return 3;
    return 4;
}

namespace {

// A short INDEX is the input's failure (code 2), never the table
// readers' truncation code, which the offSize check shares.
void need(const ByteReader& in, uint64_t n)
{
    if (in.remaining() < n)
        throw Exception(Exception::kInput);
}

}  // namespace

void CffIndex::read(ByteReader& in, bool withData)
{
    offsets.clear();
    data.clear();
    dataStart = 0;
    try {
        need(in, 2);
        uint16_t n = in.u16();
        if (n == 0)
            return;
        need(in, 1);
        uint8_t offSize = in.u8();
        if (offSize < 1 || offSize > 4)
            throw Exception(error::kCffOffSize);
        need(in, uint64_t(n + 1) * offSize);
        offsets.reserve(n + 1u);
        uint32_t previous = 0;
        for (uint32_t i = 0; i <= n; ++i) {
            uint32_t v = 0;
            for (uint8_t b = 0; b < offSize; ++b)
                v = v << 8 | in.u8();
            // Offsets are 1-based and never decrease.
            if (v == 0 || v - 1 < previous)
                throw Exception(error::kMalformed);
            previous = v - 1;
            offsets.push_back(v - 1);
        }
        if (offsets.front() != 0)
            throw Exception(error::kMalformed);
        dataStart = uint32_t(in.position());
        if (offsets.back() > in.remaining())
            throw Exception(Exception::kInput);
        if (withData) {
            const uint8_t* bytes = in.bytes(offsets.back());
            data.assign(bytes, bytes + offsets.back());
        }
    } catch (const Exception&) {
        offsets.clear();
        data.clear();
        throw;
    }
}

void CffIndex::reset(uint32_t reserve)
{
    offsets.clear();
    data.clear();
    dataStart = 0;
    data.reserve(reserve);
    offsets.push_back(1);
}

uint32_t CffIndex::closeElement()
{
    offsets.push_back(uint32_t(data.size()) + 1);
    return uint32_t(data.size());
}

uint32_t CffIndex::appendBytes(const uint8_t* element, size_t size)
{
    size_t needed = data.size() + size;
    if (needed > data.capacity())
        data.reserve((needed + 4095) / 4096 * 4096);
    if (size)
        data.insert(data.end(), element, element + size);
    return closeElement();
}

uint32_t CffIndex::appendString(const std::string& element)
{
    return appendBytes(reinterpret_cast<const uint8_t*>(element.data()), element.size());
}

uint32_t CffIndex::appendBytes(const std::vector<uint8_t>& element)
{
    return appendBytes(element.data(), element.size());
}

uint32_t CffIndex::elementStart(uint32_t i) const
{
    if (i >= count())
        return 0;
    uint32_t start = relative(i);
    return start < data.size() ? start : uint32_t(data.size());
}

uint32_t CffIndex::elementEnd(uint32_t i) const
{
    if (i >= count())
        return 0;
    uint32_t end = relative(i + 1);
    end = end < data.size() ? end : uint32_t(data.size());
    uint32_t start = elementStart(i);
    return end < start ? start : end;
}

std::string CffIndex::element(uint32_t i) const
{
    uint32_t start = elementStart(i), end = elementEnd(i);
    return std::string(reinterpret_cast<const char*>(data.data()) + start, end - start);
}

uint32_t CffIndex::offsetSize() const
{
    return cffOffSize(relative(count()) + 1);
}

void CffIndex::write(ByteWriter& out) const
{
    uint32_t n = count();
    if (n == 0) {
        out.u16(0);
        return;
    }
    if (n > 0xffff)
        throw Exception(error::kCffIndexTooLarge);
    if (relative(n) > data.size())
        throw Exception(error::kMalformed);  // read without its data
    uint32_t offSize = offsetSize();
    out.u16(uint16_t(n));
    out.u8(uint8_t(offSize));
    for (uint32_t i = 0; i <= n; ++i) {
        uint32_t v = relative(i) + 1;
        for (uint32_t b = offSize; b-- > 0;)
            out.u8(uint8_t(v >> (8 * b)));
    }
    out.raw(data.data(), relative(n));
}

void CffIndex::write(Stream& out) const
{
    ByteWriter bytes;
    write(bytes);
    out.writeBytes(bytes.bytes().data(), bytes.size());
}

uint32_t CffIndex::writtenSize() const
{
    uint32_t n = count();
    if (n == 0)
        return 2;
    return 3 + offsetSize() * (n + 1) + relative(n);
}

}  // namespace ot
