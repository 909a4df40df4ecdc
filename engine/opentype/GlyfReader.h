#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/model/base/Matrix.h"

namespace sx {
class TrueTypeData;
}

namespace ot {

// One component of a composite 'glyf' glyph as the file gives it.
struct GlyfComponent {
    uint16_t glyph = 0;
    uint16_t flags = 0;
    // x and y offsets, or (when pointMatching) the parent's and the
    // component's point numbers.
    int32_t arg1 = 0;
    int32_t arg2 = 0;
    bool pointMatching = false;
    bool useMyMetrics = false;
    sx::Matrix matrix;  // the 2x2 part and, without point matching, the offset
};

// Reads glyphs out of the 'loca' and 'glyf' tables. The whole 'loca' is
// checked when the reader is made: numGlyphs + 1 offsets, none decreasing,
// the last inside 'glyf' (a 'loca' whose offsets decrease or run past the
// end is refused with ot::Exception, malformed). Each glyph is then read on
// its own; a damaged glyph throws and leaves the others readable.
class GlyfReader {
public:
    GlyfReader(const uint8_t* loca, size_t locaSize, const uint8_t* glyf, size_t glyfSize, uint16_t numGlyphs,
               bool longOffsets);

    uint16_t glyphCount() const { return numGlyphs_; }
    // Bytes of glyph i (0 for an empty glyph).
    size_t glyphLength(uint16_t i) const { return offsets_[i + 1] - offsets_[i]; }

    // Fills the outline of a simple glyph (endpoints, points, instructions,
    // bounds; outlineState 1) or, for a composite, its components and its
    // instructions. An empty glyph leaves `out` reset with no components.
    // Throws ot::Exception on a damaged glyph.
    void read(uint16_t i, sx::TrueTypeData& out, std::vector<GlyfComponent>& components) const;

private:
    void readSimple(const uint8_t* data, size_t size, int16_t contours, sx::TrueTypeData& out) const;
    void readComposite(const uint8_t* data, size_t size, sx::TrueTypeData& out,
                       std::vector<GlyfComponent>& components) const;

    const uint8_t* glyf_;
    uint16_t numGlyphs_;
    std::vector<uint32_t> offsets_;
};

}  // namespace ot
