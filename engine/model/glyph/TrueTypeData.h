#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/model/glyph/GlyphData.h"

namespace sx {

class Transfer;

struct TrueTypePoint {
    int16_t x = 0;
    int16_t y = 0;
    uint8_t flag = 0;  // bit 0: on-curve

    TrueTypePoint() = default;
    TrueTypePoint(int16_t x_, int16_t y_, uint8_t flag_) : x(x_), y(y_), flag(flag_) {}
    bool onCurve() const { return (flag & 1) != 0; }
};

// A TrueType glyph as read from or written to a "glyf" table.
class TrueTypeData : public GlyphData {
public:
    int32_t outlineState = 0;  // 0: no outline; 1 or 2: the data holds one
    uint16_t advanceWidth = 0;
    int16_t leftSideBearing = 0;
    int16_t advanceHeight = 0;
    int16_t topSideBearing = 0;
    int16_t xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    std::vector<uint16_t> endpoint;  // last point of each contour
    std::vector<TrueTypePoint> points;
    std::map<std::string, int32_t> pointsMap;  // named points
    std::vector<uint8_t> instructions;
    bool yPels = true;
    std::map<int32_t, int32_t> hdmx;  // device advance by pixel size

    TrueTypeData() { reset(true); }
    TrueTypeData(const TrueTypeData& other);
    TrueTypeData& operator=(const TrueTypeData& other);

    Object* clone() const override { return new TrueTypeData(*this); }
    int32_t kind() const override { return dtTrueType; }
    bool hasBody(bool prepareExport) const override;
    Rect boundingBox(const GlyphsR& glyphs, const Matrix& matrix, bool prepareExport) override;
    // A new SarnixData with the outline in its body layer (caller owns it).
    SarnixData* getSarnixData() override;

    void reset(bool withHinting);
    void clearInstructions();
    // Bounds of the points; all four 0 when there are none.
    void updateBounds();
    // Walks the outline into a transfer as a glyph "ttdata" with one layer
    // "Body"; hints come from the glyph's active layer when one is given.
    void applyTransfer(Transfer& transfer, const Glyph* glyph) const;
};

} // namespace sx
