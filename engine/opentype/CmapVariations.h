#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ot {

// One Unicode variation sequence of a format-14 character map: the base
// character, the variation selector and its glyph id, or kDefaultGlyph
// when the sequence shows the glyph the base character maps to.
struct CmapVariation {
    static constexpr uint32_t kDefaultGlyph = 0xFFFFFFFF;
    uint32_t base = 0;
    uint32_t selector = 0;
    uint32_t glyph = kDefaultGlyph;

    bool operator==(const CmapVariation& o) const
    {
        return base == o.base && selector == o.selector && glyph == o.glyph;
    }
};

// The sequences of a format-14 subtable, by selector and base. Offsets and
// counts are checked; at most maxCount sequences are read (a damaged or
// hostile table stops there), glyph ids at or past glyphCount are left out.
// Throws ot::Exception when the header or a record lies outside the bytes.
std::vector<CmapVariation> readCmapVariations(const uint8_t* data, size_t size, uint32_t glyphCount,
                                              size_t maxCount);
// A format-14 subtable of the sequences (any order; repeats keep the first).
std::vector<uint8_t> writeCmapVariations(std::vector<CmapVariation> sequences);

}  // namespace ot
