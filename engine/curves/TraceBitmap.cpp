#include "engine/curves/TraceBitmap.h"

#include <vector>

#include "engine/model/glyph/Bitmap.h"
#include "engine/model/outline/Shape.h"

namespace sx {

namespace {

// Directions of lattice edges; a left turn adds one.
enum Direction : uint8_t { East = 0, North = 1, West = 2, South = 3 };
constexpr int kDx[4] = {1, 0, -1, 0};
constexpr int kDy[4] = {0, 1, 0, -1};

bool isInk(const Color& c)
{
    const double luminance = 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
    return c.a >= 0.5 && luminance < 0.5;
}

} // namespace

bool traceBitmap(const TracerOptions& options, Shape& shape, const Bitmap& picture)
{
    (void)options; // polygons only: the curve-fitting settings have nothing to fit yet
    if (picture.isEmpty() || !picture.isUsable() || picture.width <= 0 || picture.height <= 0)
        return false;
    const int64_t w = picture.width, h = picture.height;
    if (w > kMaxTraceSide || h > kMaxTraceSide || w * h > kMaxTracePixels)
        return false;

    // Ink cells with y pointing up: cell (x, y) is pixel row h - 1 - y.
    std::vector<uint8_t> ink(size_t(w * h));
    for (int64_t row = 0; row < h; ++row)
        for (int64_t x = 0; x < w; ++x)
            ink[size_t((h - 1 - row) * w + x)] = isInk(picture.pixel(int32_t(x), int32_t(row)));
    auto inkAt = [&](int64_t x, int64_t y) { return x >= 0 && y >= 0 && x < w && y < h && ink[size_t(y * w + x)]; };

    // Boundary edges with the ink on their left, as direction bits of the
    // lattice vertex they leave.
    const int64_t vw = w + 1;
    std::vector<uint8_t> out(size_t(vw * (h + 1)));
    auto vertex = [&](int64_t x, int64_t y) { return size_t(y * vw + x); };
    for (int64_t y = 0; y < h; ++y)
        for (int64_t x = 0; x < w; ++x) {
            if (!inkAt(x, y))
                continue;
            if (!inkAt(x, y - 1))
                out[vertex(x, y)] |= 1 << East;
            if (!inkAt(x + 1, y))
                out[vertex(x + 1, y)] |= 1 << North;
            if (!inkAt(x, y + 1))
                out[vertex(x + 1, y + 1)] |= 1 << West;
            if (!inkAt(x - 1, y))
                out[vertex(x, y + 1)] |= 1 << South;
        }

    for (int64_t y0 = 0; y0 <= h; ++y0)
        for (int64_t x0 = 0; x0 <= w; ++x0) {
            while (out[vertex(x0, y0)]) {
                std::vector<Point> corners;
                int64_t x = x0, y = y0;
                int previous = -1;
                int first = -1;
                do {
                    uint8_t& bits = out[vertex(x, y)];
                    int d = -1;
                    // Where two boundaries meet at a corner, turning left keeps
                    // the diagonal ink regions apart.
                    if (previous >= 0 && (bits & (1 << ((previous + 1) & 3))))
                        d = (previous + 1) & 3;
                    for (int k = 0; d < 0 && k < 4; ++k)
                        if (bits & (1 << k))
                            d = k;
                    if (d < 0)
                        break; // cannot happen on a consistent boundary
                    bits &= uint8_t(~(1 << d));
                    if (d != previous)
                        corners.emplace_back(double(x), double(y));
                    if (first < 0)
                        first = d;
                    previous = d;
                    x += kDx[d];
                    y += kDy[d];
                } while (x != x0 || y != y0);
                if (previous == first && corners.size() > 1)
                    corners.erase(corners.begin()); // the start lies inside a straight run
                if (corners.size() < 3)
                    continue;
                Contour& c = shape.addContour(Contour());
                for (size_t i = 0; i < corners.size(); ++i)
                    c.addNode(i ? Node::On : Node::Move, corners[i]);
            }
        }
    return true;
}

} // namespace sx
