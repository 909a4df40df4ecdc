#include "engine/opentype/SfntDirectory.h"

#include <algorithm>

#include "engine/opentype/ByteWriter.h"
#include "engine/opentype/ErrorCodes.h"
#include "engine/opentype/Exception.h"
#include "engine/opentype/TagText.h"

namespace ot {

size_t sfntDirectorySize(size_t tableCount)
{
    return 12 + 16 * tableCount;
}

std::vector<uint32_t> writeSfntDirectory(ByteWriter& out, uint32_t sfntVersion,
                                         const std::vector<SfntDirectoryEntry>& entries)
{
    const size_t count = entries.size();
    if (count > 0xFFFF)
        throw Exception(error::kBadTableCount);
    uint16_t entrySelector = 0;
    while ((2u << entrySelector) <= count)
        ++entrySelector;
    const uint16_t searchRange = uint16_t(16u << entrySelector);
    out.u32(sfntVersion);
    out.u16(uint16_t(count));
    out.u16(searchRange);
    out.u16(entrySelector);
    out.u16(uint16_t(count * 16 - searchRange));

    std::vector<uint32_t> offsets(count);
    uint64_t at = sfntDirectorySize(count);
    for (size_t i = 0; i < count; ++i) {
        if (at > 0xFFFFFFFFu || entries[i].length > 0xFFFFFFFFu)
            throw Exception(error::kMalformed);
        offsets[i] = uint32_t(at);
        at += (entries[i].length + 3) & ~uint64_t(3);
    }
    if (at > 0xFFFFFFFFu)
        throw Exception(error::kMalformed);
    std::vector<size_t> byTag(count);
    for (size_t i = 0; i < count; ++i)
        byTag[i] = i;
    std::sort(byTag.begin(), byTag.end(), [&](size_t a, size_t b) { return tagLess(entries[a].tag, entries[b].tag); });
    for (size_t i : byTag) {
        out.tag(entries[i].tag);
        out.u32(entries[i].checksum);
        out.u32(offsets[i]);
        out.u32(uint32_t(entries[i].length));
    }
    return offsets;
}

}  // namespace ot
