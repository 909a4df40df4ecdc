// Traces untrusted pixels: the first bytes give the width (1..64), the
// height and the pixel format, the rest are the rows. Every traced contour
// must be a closed polygon of at least three corners on the pixel lattice
// inside the picture, and the contours' areas must add up to the number of
// ink pixels.
#include "engine/curves/TraceBitmap.h"
#include "engine/model/glyph/Bitmap.h"
#include "engine/model/outline/Shape.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    static const int32_t formats[] = {1, 8, 24, 32};
    const int32_t width = data[0] % 64 + 1;
    const int32_t bpp = formats[data[2] % 4];
    const int32_t bytesPerLine = (width * bpp + 7) / 8;
    const int32_t height = std::min<int32_t>(data[1] % 64 + 1, int32_t((size - 3) / size_t(bytesPerLine)));
    if (height < 1)
        return 0;
    sx::Bitmap picture;
    picture.create(width, height, bpp);
    if (!picture.isUsable() || picture.bytesPerLine != bytesPerLine)
        std::abort();
    for (int32_t y = 0; y < height; ++y)
        std::memcpy(picture.row(y), data + 3 + size_t(y) * size_t(bytesPerLine), size_t(bytesPerLine));

    sx::Shape shape;
    if (!sx::traceBitmap(sx::TracerOptions(), shape, picture))
        std::abort();
    int64_t ink = 0;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            const sx::Color c = picture.pixel(x, y);
            ink += c.a >= 0.5 && 0.299 * c.r + 0.587 * c.g + 0.114 * c.b < 0.5;
        }
    for (const sx::Contour& c : shape.contours) {
        if (c.open || c.nodes.size() < 3)
            std::abort();
        for (const sx::Node& n : c.nodes)
            if (n.point.x < 0 || n.point.y < 0 || n.point.x > width || n.point.y > height ||
                n.point.x != std::floor(n.point.x) || n.point.y != std::floor(n.point.y))
                std::abort();
    }
    if (std::fabs(shape.area() - double(ink)) > 1e-6)
        std::abort();
    return 0;
}
