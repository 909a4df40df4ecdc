#pragma once

// Builds the 'glyf' and 'loca' tables from the engine's glyphs, with the
// per-glyph boxes and the outline limits 'head', 'hmtx', 'hhea' and 'maxp'
// need.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/model/glyph/TrueTypeData.h"

namespace sx {
class Glyph;
}

namespace ot {

// A glyph as quadratic contours: the points and the last point of each
// contour, in font units.
struct QuadOutline {
    std::vector<sx::TrueTypePoint> points;
    std::vector<uint16_t> endpoints;
};

struct GlyfBox {
    bool empty = true;
    int16_t xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

class GlyfWriter {
public:
    // The glyphs in glyph-id order; not owned. precision bounds the
    // deviation of quadratic curves made from cubic ones; withInstructions
    // keeps each glyph's TrueType instructions.
    GlyfWriter(const std::vector<sx::Glyph*>& glyphs, double precision, bool withInstructions);

    // Encodes every glyph. A composite whose base is missing, whose
    // transform does not fit F2Dot14, which also has contours of its own, or
    // that nests too deeply is written decomposed, with one log line.
    void build();

    std::vector<uint8_t> glyf;
    std::vector<uint8_t> loca;
    bool shortLoca = true;
    std::vector<GlyfBox> boxes;  // per glyph
    // Per glyph: the box is the one the glyph was read with (the glyph and
    // its bases are unchanged), so its stored side bearing still holds.
    std::vector<bool> keptBounds;
    GlyfBox fontBox;

    // maxp 1.0 limits.
    uint16_t maxPoints = 0, maxContours = 0, maxCompositePoints = 0, maxCompositeContours = 0;
    uint16_t maxComponentElements = 0, maxComponentDepth = 0, maxSizeOfInstructions = 0;
    int decomposed = 0;

private:
    struct Flat {
        bool done = false;
        bool busy = false;
        int depth = 0;  // 0 for a simple glyph
        QuadOutline outline;
    };
    const QuadOutline& flattened(size_t gid, int depth, bool& ok);
    QuadOutline ownOutline(const sx::Glyph& glyph) const;
    GlyfBox storedBounds(size_t gid, const QuadOutline& flat);
    bool canReference(const sx::Glyph& glyph) const;
    void encodeSimple(const QuadOutline& outline, const std::vector<uint8_t>& instructions, const GlyfBox& box,
                      std::vector<uint8_t>& out) const;
    void encodeComposite(size_t gid, const std::vector<uint8_t>& instructions, std::vector<uint8_t>& out);

    const std::vector<sx::Glyph*>& glyphs_;
    double precision_;
    bool withInstructions_;
    std::unordered_map<std::string, size_t> ids_;
    std::vector<Flat> flat_;
};

}  // namespace ot
