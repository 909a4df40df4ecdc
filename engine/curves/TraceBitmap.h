#pragma once
// Tracing a raster picture into outline contours: the boundaries between
// ink and background pixels become closed polygons (outer boundaries
// counter-clockwise, holes clockwise, with y pointing up).

#include <cstdint>

namespace sx {

class Bitmap;
struct Shape;

// The tracer's settings, in the order callers fill them.
struct TracerOptions {
    int32_t count = 1;
    double curveFit = 7.0;       // fit tolerance of curve fitting
    int32_t straightenAngle = 3; // degrees
    int32_t curveMode = 3;       // 2 or 3: corner mode; others: mode 0
    bool flag = true;
};

// Largest picture traced, in pixels per side and in total.
constexpr int32_t kMaxTraceSide = 16384;
constexpr int64_t kMaxTracePixels = int64_t(1) << 26;

// Appends the traced contours of the picture to the shape, in pixel units:
// the picture covers (0, 0) to (width, height) with its top row at the top.
// Ink is a set bit (1 bit), coverage of at least half (8 bits), a dark
// pixel (24 bits) or a dark, mostly opaque one (32 bits). Corners where
// only diagonal pixels touch keep the ink regions apart. Boundaries are
// polygons: straight runs of pixel edges become one line. False for an
// empty, unusable or too large picture; a picture without ink traces to no
// contour and answers true.
bool traceBitmap(const TracerOptions& options, Shape& shape, const Bitmap& picture);

} // namespace sx
