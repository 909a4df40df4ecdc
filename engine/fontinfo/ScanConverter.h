#pragma once

// Rendering glyphs into small bitmaps for measurement (spacing, kerning):
// the measurement context, the placement of a rendered glyph on the pixel
// grid, the rendered ink and the row profile read from it.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sx {

class Glyph;
struct FontFace;
struct Matrix;
struct Point;

// A rendered glyph's placement: the lower-left corner and the extents of
// its scaled bounding box, rounded half away from zero; all 0 for an empty
// box.
struct PixelBox {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// One bit of ink per pixel, row 0 the lowest scan line.
struct InkRaster {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> ink;  // width x height, row by row

    bool isEmpty() const { return width <= 0 || height <= 0; }
    bool at(int32_t x, int32_t y) const { return ink[size_t(y) * size_t(width) + size_t(x)] != 0; }
};

// The measurement context of one spacing or kerning operation; it caches
// the font's spacing references (0: not measured yet).
class ScanConverter {
public:
    // The largest side of a measurement bitmap; a glyph that would need more
    // (huge outlines against a tiny em) is not measured.
    static constexpr int32_t kMaxSide = 4096;

    double averageAdvance = 0;
    double defaultDistance = 0;
    double caseDistances[4] = {0, 0, 0, 0};

    // Renders the glyph (its components first, then the shapes of its
    // active layer, closed contours only, nonzero winding at pixel centres)
    // at pixelSize pixels per em. The raster stays empty for a null glyph or
    // face, a glyph without outline data, an outline without ink or a
    // bitmap past kMaxSide; the box is set whenever the glyph has data.
    void renderGlyph(const Glyph* glyph, const FontFace* face, int32_t pixelSize, PixelBox& box,
                     InkRaster& raster) const;
};

// The box of a bounding box given as (xMin, yMin, xMax, yMax).
PixelBox roundedPixelBox(double xMin, double yMin, double xMax, double yMax, bool empty);

// One scan line of a profile: white before the first ink pixel, white after
// the last, ink pixels.
struct ProfileRow {
    int32_t left = 0;
    int32_t right = 0;
    int32_t ink = 0;
};

// The rows of a rendering, row 0 the lowest; box.height + 1 rows (none for
// a box lower than one pixel), box.width + 1 pixels scanned per row.
class GlyphProfile {
public:
    GlyphProfile(const PixelBox& box, const InkRaster& raster);

    // Measures every row, then gives empty rows the values of their
    // neighbours (upward from the lowest ink, then downward).
    void measure();
    // Caps the left (right) values by the straight line between the
    // averages of the lower and upper thirds of the rows, which fills deep
    // concavities such as the inside of C. Profiles of fewer than three rows
    // stay as they are.
    void straightenLeft(int32_t allowance);
    void straightenRight(int32_t allowance);

    double leftSum() const;
    double rightSum() const;
    double area() const { return double(m_box.height + 1) * double(m_box.width + 1); }
    const std::vector<ProfileRow>& rows() const { return m_rows; }

private:
    void measureRow(int32_t row);
    void straighten(int32_t ProfileRow::*side, int32_t allowance);

    PixelBox m_box;
    const InkRaster& m_raster;
    std::vector<ProfileRow> m_rows;
};

} // namespace sx
