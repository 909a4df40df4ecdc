#include "engine/opentype/CmapVariations.h"

#include <algorithm>
#include <tuple>

#include "engine/opentype/ByteReader.h"
#include "engine/opentype/ByteWriter.h"
#include "engine/opentype/ErrorCodes.h"
#include "engine/opentype/Exception.h"

namespace ot {

namespace {

constexpr uint32_t kMaxCode = 0x10FFFF;

}  // namespace

std::vector<CmapVariation> readCmapVariations(const uint8_t* data, size_t size, uint32_t glyphCount,
                                              size_t maxCount)
{
    ByteReader in(data, size);
    if (in.u16() != 14)
        throw Exception(error::kMalformed);
    in.u32();  // length: the caller cut the bytes to it
    const uint32_t records = in.u32();
    in.require(10, uint64_t(records) * 11);
    std::vector<CmapVariation> out;
    for (uint32_t r = 0; r < records && out.size() < maxCount; ++r) {
        in.seek(10 + uint64_t(r) * 11);
        const uint32_t selector = in.u24();
        const uint32_t defaults = in.u32();
        const uint32_t mappings = in.u32();
        if (defaults) {
            ByteReader list = in.from(defaults);
            const uint32_t ranges = list.u32();
            list.require(4, uint64_t(ranges) * 4);
            for (uint32_t i = 0; i < ranges && out.size() < maxCount; ++i) {
                const uint32_t start = list.u24();
                const uint32_t count = list.u8();
                for (uint32_t u = start; u <= start + count && u <= kMaxCode && out.size() < maxCount; ++u)
                    out.push_back({u, selector, CmapVariation::kDefaultGlyph});
            }
        }
        if (mappings) {
            ByteReader list = in.from(mappings);
            const uint32_t count = list.u32();
            list.require(4, uint64_t(count) * 5);
            for (uint32_t i = 0; i < count && out.size() < maxCount; ++i) {
                const uint32_t u = list.u24();
                const uint32_t glyph = list.u16();
                if (u <= kMaxCode && glyph < glyphCount)
                    out.push_back({u, selector, glyph});
            }
        }
    }
    return out;
}

std::vector<uint8_t> writeCmapVariations(std::vector<CmapVariation> sequences)
{
    std::stable_sort(sequences.begin(), sequences.end(), [](const CmapVariation& a, const CmapVariation& b) {
        return std::tie(a.selector, a.base) < std::tie(b.selector, b.base);
    });
    sequences.erase(std::unique(sequences.begin(), sequences.end(),
                                [](const CmapVariation& a, const CmapVariation& b) {
                                    return a.selector == b.selector && a.base == b.base;
                                }),
                    sequences.end());
    // Per selector: its default ranges (runs of at most 256 codes) and its
    // own mappings, placed after the records.
    std::vector<uint32_t> selectors;
    for (const CmapVariation& s : sequences)
        if (selectors.empty() || selectors.back() != s.selector)
            selectors.push_back(s.selector);
    ByteWriter lists;
    std::vector<std::pair<uint32_t, uint32_t>> offsets;  // default, own; relative to the lists
    size_t i = 0;
    for (uint32_t selector : selectors) {
        size_t end = i;
        while (end < sequences.size() && sequences[end].selector == selector)
            ++end;
        std::vector<std::pair<uint32_t, uint32_t>> ranges;  // start, additional count
        std::vector<const CmapVariation*> own;
        for (size_t k = i; k < end; ++k) {
            const CmapVariation& s = sequences[k];
            if (s.glyph != CmapVariation::kDefaultGlyph) {
                own.push_back(&s);
            } else if (!ranges.empty() && ranges.back().first + ranges.back().second + 1 == s.base &&
                       ranges.back().second < 255) {
                ++ranges.back().second;
            } else {
                ranges.push_back({s.base, 0});
            }
        }
        std::pair<uint32_t, uint32_t> at{0, 0};
        if (!ranges.empty()) {
            at.first = uint32_t(lists.size()) + 1;  // 0 stays "none" until the header size is added
            lists.u32(uint32_t(ranges.size()));
            for (const auto& r : ranges) {
                lists.u24(r.first);
                lists.u8(uint8_t(r.second));
            }
        }
        if (!own.empty()) {
            at.second = uint32_t(lists.size()) + 1;
            lists.u32(uint32_t(own.size()));
            for (const CmapVariation* s : own) {
                lists.u24(s->base);
                lists.u16(uint16_t(s->glyph));
            }
        }
        offsets.push_back(at);
        i = end;
    }
    const uint64_t header = 10 + 11 * uint64_t(selectors.size());
    const uint64_t length = header + lists.size();
    if (length > 0xFFFFFFFFu)
        throw Exception(error::kMalformed);
    ByteWriter out;
    out.u16(14);
    out.u32(uint32_t(length));
    out.u32(uint32_t(selectors.size()));
    for (size_t k = 0; k < selectors.size(); ++k) {
        out.u24(selectors[k]);
        out.u32(offsets[k].first ? uint32_t(header + offsets[k].first - 1) : 0);
        out.u32(offsets[k].second ? uint32_t(header + offsets[k].second - 1) : 0);
    }
    out.raw(lists.bytes().data(), lists.size());
    return out.take();
}

}  // namespace ot
