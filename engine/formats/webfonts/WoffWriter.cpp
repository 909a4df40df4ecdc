#include "engine/formats/webfonts/WoffWriter.h"

#include <algorithm>
#include <utility>

#include <zlib.h>

#include "engine/formats/webfonts/SfntInput.h"
#include "engine/opentype/ByteWriter.h"
#include "engine/opentype/Checksum.h"
#include "engine/opentype/ErrorCodes.h"
#include "engine/opentype/Exception.h"
#include "engine/opentype/FontFile.h"
#include "engine/opentype/Table.h"
#include "engine/opentype/TableTags.h"
#include "engine/opentype/TagText.h"

namespace woff {

namespace {

constexpr uint32_t kSignature = 0x774F4646;  // "wOFF"
constexpr size_t kHeaderSize = 44;
constexpr size_t kEntrySize = 20;
constexpr size_t kHeadAdjustment = 8;    // checkSumAdjustment inside 'head'
constexpr size_t kHeadRevision = 4;      // fontRevision inside 'head'

uint32_t padded(uint64_t n) { return uint32_t((n + 3) & ~uint64_t(3)); }

// zlib at its best level; throws when zlib fails (out of memory).
std::vector<uint8_t> deflate(const std::vector<uint8_t>& in)
{
    uLongf size = compressBound(uLong(in.size()));
    std::vector<uint8_t> out(size);
    if (compress2(out.data(), &size, in.data(), uLong(in.size()), Z_BEST_COMPRESSION) != Z_OK)
        throw ot::Exception(ot::error::kMalformed);
    out.resize(size);
    return out;
}

// The table's checksum as an sfnt directory holds it: for 'head' with the
// checkSumAdjustment taken as zero.
uint32_t directoryChecksum(uint32_t tag, std::vector<uint8_t> bytes)
{
    if (tag == ot::tags::head && bytes.size() >= kHeadAdjustment + 4)
        std::fill_n(bytes.begin() + kHeadAdjustment, 4, 0);
    return ot::tableChecksum(bytes.data(), bytes.size());
}

struct Entry {
    uint32_t tag;
    uint32_t checksum;
    uint32_t origLength;
    std::vector<uint8_t> data;  // compressed or as is
    uint32_t offset = 0;
};

}  // namespace

Opentype2Woff::Opentype2Woff(std::istream& in)
{
    readable_ = webfonts::readSfntStream(in, sfnt_);
}

Opentype2Woff::Opentype2Woff(std::vector<uint8_t> sfnt) : sfnt_(std::move(sfnt)) {}

bool Opentype2Woff::write(std::ostream& out, const std::vector<uint8_t>* metadata,
                          const std::vector<uint8_t>* privateData, int /*flags*/)
{
    if (!readable_) {
        webfonts::reportWebFontError("WOFF", "the font cannot be read");
        return false;
    }
    std::vector<uint8_t> bytes;
    try {
        bytes = encode(sfnt_, metadata, privateData);
    } catch (const ot::Exception& e) {
        webfonts::reportWebFontError("WOFF", e.what());
        return false;
    }
    return webfonts::writeWebFont(out, bytes, "WOFF");
}

std::vector<uint8_t> Opentype2Woff::encode(const std::vector<uint8_t>& sfnt, const std::vector<uint8_t>* metadata,
                                           const std::vector<uint8_t>* privateData)
{
    ot::FontFile font(sfnt);  // checks the directory and every table's place
    std::vector<Entry> entries;
    uint64_t totalSfntSize = 12 + 16 * uint64_t(font.tableOrder().size());
    uint32_t revision = 0;
    for (uint32_t tag : font.tableOrder()) {
        std::vector<uint8_t> table = font.table(tag)->bytes();
        if (tag == ot::tags::head && table.size() >= kHeadRevision + 4)
            revision = uint32_t(table[4]) << 24 | uint32_t(table[5]) << 16 | uint32_t(table[6]) << 8 | table[7];
        Entry e{tag, directoryChecksum(tag, table), uint32_t(table.size()), {}};
        totalSfntSize += padded(table.size());
        std::vector<uint8_t> packed = deflate(table);
        e.data = packed.size() < table.size() ? std::move(packed) : std::move(table);
        entries.push_back(std::move(e));
    }

    // Tables in the font's own order, the directory sorted by tag.
    uint64_t at = kHeaderSize + kEntrySize * entries.size();
    for (Entry& e : entries) {
        e.offset = uint32_t(at);
        at = padded(at + e.data.size());
    }
    std::vector<uint8_t> meta = metadata && !metadata->empty() ? deflate(*metadata) : std::vector<uint8_t>();
    const uint64_t metaOffset = meta.empty() ? 0 : at;
    uint64_t end = meta.empty() ? at : at + meta.size();
    const bool hasPrivate = privateData && !privateData->empty();
    const uint64_t privOffset = hasPrivate ? padded(end) : 0;
    if (hasPrivate)
        end = privOffset + privateData->size();
    if (end > 0xFFFFFFFFu || totalSfntSize > 0xFFFFFFFFu)
        throw ot::Exception(ot::error::kMalformed);

    ot::ByteWriter w;
    w.u32(kSignature);
    w.u32(font.sfntVersion());
    w.u32(uint32_t(end));
    w.u16(uint16_t(entries.size()));
    w.u16(0);
    w.u32(uint32_t(totalSfntSize));
    w.u16(uint16_t(revision >> 16));
    w.u16(uint16_t(revision));
    w.u32(uint32_t(metaOffset));
    w.u32(uint32_t(meta.size()));
    w.u32(meta.empty() ? 0 : uint32_t(metadata->size()));
    w.u32(uint32_t(privOffset));
    w.u32(hasPrivate ? uint32_t(privateData->size()) : 0);

    std::vector<const Entry*> byTag;
    for (const Entry& e : entries)
        byTag.push_back(&e);
    std::sort(byTag.begin(), byTag.end(), [](const Entry* a, const Entry* b) { return ot::tagLess(a->tag, b->tag); });
    for (const Entry* e : byTag) {
        w.tag(e->tag);
        w.u32(e->offset);
        w.u32(uint32_t(e->data.size()));
        w.u32(e->origLength);
        w.u32(e->checksum);
    }
    for (const Entry& e : entries) {
        w.raw(e.data.data(), e.data.size());
        w.padTo4();
    }
    if (!meta.empty())
        w.raw(meta.data(), meta.size());
    if (hasPrivate) {
        w.padTo4();
        w.raw(privateData->data(), privateData->size());
    }
    return w.take();
}

}  // namespace woff
