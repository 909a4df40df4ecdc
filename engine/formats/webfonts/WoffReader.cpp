#include "engine/formats/webfonts/WoffReader.h"

#include <algorithm>
#include <cstring>

#include <zlib.h>

#include "engine/formats/webfonts/WebFontLimits.h"
#include "engine/opentype/ByteReader.h"
#include "engine/opentype/ByteWriter.h"
#include "engine/opentype/ErrorCodes.h"
#include "engine/opentype/Exception.h"
#include "engine/opentype/SfntDirectory.h"

namespace woff {

namespace {

constexpr size_t kHeaderSize = 44;
constexpr size_t kEntrySize = 20;
constexpr uint32_t kSignature = 0x774F4646;  // "wOFF"

}  // namespace

bool isWoff(const uint8_t* data, size_t size)
{
    return size >= 4 && std::memcmp(data, "wOFF", 4) == 0;
}

std::vector<uint8_t> decode(const uint8_t* data, size_t size)
{
    using ot::Exception;
    namespace error = ot::error;
    ot::ByteReader in(data, size);
    if (in.u32() != kSignature)
        throw Exception(error::kBadMagic);
    const uint32_t flavor = in.u32();
    const uint32_t length = in.u32();
    const uint16_t numTables = in.u16();
    in.u16();
    const uint32_t totalSfntSize = in.u32();
    if (length > size || numTables == 0 || numTables > 256)
        throw Exception(error::kBadTableCount);
    if (totalSfntSize > webfonts::kMaxSfntSize)
        throw Exception(error::kMalformed);
    in.require(kHeaderSize, uint64_t(numTables) * kEntrySize);

    struct Entry {
        uint32_t tag, offset, compLength, origLength, checksum;
    };
    std::vector<Entry> entries(numTables);
    uint64_t sfntSize = 12 + 16 * uint64_t(numTables);
    in.seek(kHeaderSize);
    for (Entry& e : entries) {
        e.tag = in.tag();
        e.offset = in.u32();
        e.compLength = in.u32();
        e.origLength = in.u32();
        e.checksum = in.u32();
        if (!in.contains(e.offset, e.compLength) || uint64_t(e.offset) + e.compLength > length)
            throw Exception(error::kBadTableRecord);
        if (e.compLength > e.origLength)
            throw Exception(error::kMalformed);
        sfntSize += (uint64_t(e.origLength) + 3) & ~uint64_t(3);
    }
    if (sfntSize > totalSfntSize)
        throw Exception(error::kMalformed);

    // The directory first, then each table inflated straight into its place.
    std::vector<ot::SfntDirectoryEntry> directory;
    directory.reserve(entries.size());
    for (const Entry& e : entries)
        directory.push_back({e.tag, e.checksum, e.origLength});
    ot::ByteWriter header;
    const std::vector<uint32_t> offsets = ot::writeSfntDirectory(header, flavor, directory);
    std::vector<uint8_t> sfnt = header.take();
    sfnt.resize(size_t(sfntSize), 0);
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        uint8_t* table = sfnt.data() + offsets[i];
        if (e.compLength == e.origLength) {
            std::copy(data + e.offset, data + e.offset + e.compLength, table);
        } else {
            uLongf out = e.origLength;
            if (uncompress(table, &out, data + e.offset, e.compLength) != Z_OK || out != e.origLength)
                throw Exception(error::kMalformed);
        }
    }
    return sfnt;
}

}  // namespace woff
