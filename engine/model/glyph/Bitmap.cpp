#include "engine/model/glyph/Bitmap.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <ostream>
#include <utility>

#include "engine/curves/Transfer.h"

namespace sx {

namespace {

bool knownFormat(int32_t bpp)
{
    return bpp == 1 || bpp == 8 || bpp == 24 || bpp == 32;
}

// Bytes one row of `width` pixels needs; rows are not padded further.
int64_t rowBytes(int64_t width, int32_t bpp)
{
    return bpp == 1 ? (width + 7) / 8 : width * bpp / 8;
}

} // namespace

uint8_t colorChannelToByte(double channel)
{
    // NaN clamps to 0.
    const double c = channel > 0.0 ? std::min(channel, 1.0) : 0.0;
    return static_cast<uint8_t>(std::floor(c * 255.0 + 0.5));
}

void swapBytes(uint8_t* a, uint8_t* b, uint32_t n)
{
    if (!a || !b)
        return;
    for (uint32_t i = 0; i < n; ++i)
        std::swap(a[i], b[i]);
}

Bitmap::Bitmap(int32_t width_, int32_t height_, int32_t bytesPerLine_, int32_t bitsPerPixel_, uint32_t dataSize_,
               uint8_t* data_)
    : width(width_), height(height_), bitsPerPixel(bitsPerPixel_), bytesPerLine(bytesPerLine_), dataSize(dataSize_),
      data(data_), ownsData(true)
{
}

Bitmap::Bitmap(const Bitmap& other)
{
    assign(other);
}

Bitmap::Bitmap(Bitmap&& other) noexcept
    : width(other.width), height(other.height), bitsPerPixel(other.bitsPerPixel), bytesPerLine(other.bytesPerLine),
      dataSize(other.dataSize), data(other.data), ownsData(other.ownsData)
{
    other.ownsData = false;
    other.clear();
}

Bitmap& Bitmap::operator=(const Bitmap& other)
{
    return copyFrom(other);
}

Bitmap& Bitmap::operator=(Bitmap&& other) noexcept
{
    if (this != &other) {
        freeOwned();
        width = other.width;
        height = other.height;
        bitsPerPixel = other.bitsPerPixel;
        bytesPerLine = other.bytesPerLine;
        dataSize = other.dataSize;
        data = other.data;
        ownsData = other.ownsData;
        other.ownsData = false;
        other.clear();
    }
    return *this;
}

Bitmap::~Bitmap()
{
    freeOwned();
}

void Bitmap::freeOwned()
{
    if (ownsData)
        std::free(data);
    ownsData = false;
}

bool Bitmap::isUsable() const
{
    if (isEmpty() || width <= 0 || height <= 0 || bytesPerLine <= 0 || !knownFormat(bitsPerPixel))
        return false;
    if (bytesPerLine < rowBytes(width, bitsPerPixel))
        return false;
    return int64_t(height) * bytesPerLine <= int64_t(dataSize);
}

void Bitmap::create(int32_t w, int32_t h, int32_t bpp)
{
    if (w <= 0 || h <= 0 || !knownFormat(bpp)) {
        clear();
        return;
    }
    const int64_t bpl = rowBytes(w, bpp);
    const int64_t size = bpl * h;
    if (bpl > std::numeric_limits<int32_t>::max() || size > std::numeric_limits<uint32_t>::max()) {
        clear();
        return;
    }
    if (!(ownsData && data && dataSize == uint64_t(size))) {
        freeOwned();
        data = static_cast<uint8_t*>(std::malloc(size_t(size)));
        if (!data) {
            clear();
            return;
        }
    }
    std::memset(data, 0, size_t(size));
    width = w;
    height = h;
    bitsPerPixel = bpp;
    bytesPerLine = int32_t(bpl);
    dataSize = uint32_t(size);
    ownsData = true;
}

void Bitmap::clear()
{
    freeOwned();
    width = 0;
    height = 0;
    bitsPerPixel = 32;
    bytesPerLine = 0;
    dataSize = 0;
    data = nullptr;
}

void Bitmap::adopt(int32_t w, int32_t h, int32_t bpl, int32_t bpp, uint32_t size, uint8_t* bytes)
{
    if (bytes != data)
        freeOwned();
    width = w;
    height = h;
    bytesPerLine = bpl;
    bitsPerPixel = bpp;
    dataSize = size;
    data = bytes;
    ownsData = true;
}

void Bitmap::setData(uint8_t* bytes, uint32_t size)
{
    if (bytes != data)
        freeOwned();
    data = bytes;
    dataSize = size;
    ownsData = true;
}

void Bitmap::assign(const Bitmap& source)
{
    if (&source == this)
        return;
    if (!source.isUsable()) {
        clear();
        return;
    }
    if (data && source.data == data) {
        // The source shows our own pixels: creating would zero them first.
        Bitmap copy;
        copy.assign(source);
        *this = std::move(copy);
        return;
    }
    create(source.width, source.height, source.bitsPerPixel);
    if (!isUsable())
        return;
    const size_t n = size_t(std::min(source.bytesPerLine, bytesPerLine));
    for (int32_t y = 0; y < height; ++y)
        std::memcpy(row(y), source.row(y), n);
}

Bitmap& Bitmap::copyFrom(const Bitmap& source)
{
    if (&source == this)
        return *this;
    if (data && source.data == data) {
        assign(source);
        return *this;
    }
    clear();
    if (!source.isEmpty())
        assign(source);
    return *this;
}

void Bitmap::share(const Bitmap& source)
{
    if (&source == this)
        return;
    // Sharing a view of our own pixels keeps them owned here.
    const bool keep = ownsData && source.data == data;
    if (!keep)
        freeOwned();
    width = source.width;
    height = source.height;
    bitsPerPixel = source.bitsPerPixel;
    bytesPerLine = source.bytesPerLine;
    dataSize = source.dataSize;
    data = source.data;
    ownsData = keep;
}

void Bitmap::copyData(const uint8_t* bytes, uint32_t size)
{
    if (size == 0 || !bytes) {
        clear();
        return;
    }
    if (ownsData && data && dataSize == size) {
        std::memmove(data, bytes, size);
        return;
    }
    uint8_t* fresh = static_cast<uint8_t*>(std::malloc(size));
    if (!fresh) {
        clear();
        return;
    }
    std::memcpy(fresh, bytes, size);
    freeOwned();
    data = fresh;
    dataSize = size;
    ownsData = true;
}

void Bitmap::copyRegion(const Bitmap& source, int32_t x, int32_t y, int32_t w, int32_t h)
{
    if (&source == this || (data && source.data == data)) {
        Bitmap copy;
        copy.copyRegion(Bitmap(source), x, y, w, h);
        *this = std::move(copy);
        return;
    }
    clear();
    if (!source.isUsable())
        return;
    const int64_t x0 = std::max<int64_t>(x, 0);
    const int64_t x1 = std::min<int64_t>(source.width, int64_t(x) + w);
    const int64_t y0 = std::max<int64_t>(y, 0);
    const int64_t y1 = std::min<int64_t>(source.height, int64_t(y) + h);
    if (x0 >= x1 || y0 >= y1)
        return;
    create(int32_t(x1 - x0), int32_t(y1 - y0), source.bitsPerPixel);
    if (!isUsable())
        return;
    if (bitsPerPixel == 1) {
        for (int32_t j = 0; j < height; ++j)
            for (int32_t i = 0; i < width; ++i)
                setPixel(i, j, source.pixel(int32_t(x0) + i, int32_t(y0) + j));
        return;
    }
    const int64_t skip = x0 * (bitsPerPixel / 8);
    for (int32_t j = 0; j < height; ++j)
        std::memcpy(row(j), source.row(int32_t(y0) + j) + skip, size_t(bytesPerLine));
}

uint8_t* Bitmap::row(int32_t y)
{
    if (!isUsable() || y < 0 || y >= height)
        return nullptr;
    return data + size_t(y) * size_t(bytesPerLine);
}

const uint8_t* Bitmap::row(int32_t y) const
{
    return const_cast<Bitmap*>(this)->row(y);
}

Color Bitmap::pixel(int32_t x, int32_t y) const
{
    if (x < 0 || x >= width)
        return Color();
    const uint8_t* r = row(y);
    if (!r)
        return Color();
    switch (bitsPerPixel) {
    case 1:
        return (r[x >> 3] & (0x80 >> (x & 7))) ? Color(0, 0, 0, 1) : Color();
    case 8:
        return Color(0, 0, 0, r[x] / 255.0);
    case 24: {
        const uint8_t* p = r + size_t(x) * 3;
        return Color(p[0] / 255.0, p[1] / 255.0, p[2] / 255.0, 1.0);
    }
    case 32: {
        const uint8_t* p = r + size_t(x) * 4;
        return Color(p[0] / 255.0, p[1] / 255.0, p[2] / 255.0, p[3] / 255.0);
    }
    }
    return Color();
}

void Bitmap::setPixel(int32_t x, int32_t y, const Color& c)
{
    if (x < 0 || x >= width)
        return;
    uint8_t* r = row(y);
    if (!r)
        return;
    switch (bitsPerPixel) {
    case 1:
        if (c.a >= 0.5)
            r[x >> 3] |= uint8_t(0x80 >> (x & 7));
        else
            r[x >> 3] &= uint8_t(~(0x80 >> (x & 7)));
        break;
    case 8:
        r[x] = colorChannelToByte(c.a);
        break;
    case 24: {
        uint8_t* p = r + size_t(x) * 3;
        p[0] = colorChannelToByte(c.r);
        p[1] = colorChannelToByte(c.g);
        p[2] = colorChannelToByte(c.b);
        break;
    }
    case 32: {
        uint8_t* p = r + size_t(x) * 4;
        p[0] = colorChannelToByte(c.r);
        p[1] = colorChannelToByte(c.g);
        p[2] = colorChannelToByte(c.b);
        p[3] = colorChannelToByte(c.a);
        break;
    }
    }
}

bool Bitmap::emptyRow(int32_t y, int32_t x0, int32_t x1) const
{
    if (x0 >= x1)
        return true;
    const uint8_t* r = row(y);
    if (!r)
        return true;
    const int32_t from = std::max(x0, 0);
    const int32_t to = std::min(x1, width);
    for (int32_t x = from; x < to; ++x) {
        switch (bitsPerPixel) {
        case 1:
            if (r[x >> 3] & (0x80 >> (x & 7)))
                return false;
            break;
        case 8:
            if (r[x] != 0)
                return false;
            break;
        case 24:
            return false;
        case 32:
            if (r[size_t(x) * 4 + 3] != 0)
                return false;
            break;
        }
    }
    return true;
}

void Bitmap::flipVertically()
{
    if (!isUsable())
        return;
    for (int32_t i = 0; i < height / 2; ++i)
        swapBytes(row(i), row(height - 1 - i), uint32_t(bytesPerLine));
}

void Bitmap::fill(const Color& c)
{
    if (!isUsable())
        return;
    const size_t bpl = size_t(bytesPerLine);
    switch (bitsPerPixel) {
    case 1:
    case 8: {
        const uint8_t value = bitsPerPixel == 1 ? (c.a != 0.0 ? 0xFF : 0x00) : colorChannelToByte(c.a);
        for (int32_t y = 0; y < height; ++y)
            std::memset(row(y), value, bpl);
        break;
    }
    case 24:
    case 32: {
        const uint8_t px[4] = {colorChannelToByte(c.r), colorChannelToByte(c.g), colorChannelToByte(c.b),
                               colorChannelToByte(c.a)};
        const size_t step = size_t(bitsPerPixel / 8);
        for (int32_t y = 0; y < height; ++y) {
            uint8_t* r = row(y);
            for (int32_t x = 0; x < width; ++x)
                std::memcpy(r + size_t(x) * step, px, step);
        }
        break;
    }
    }
}

void Bitmap::downsample(const Bitmap& source, int32_t factor)
{
    if (&source == this || (data && source.data == data)) {
        Bitmap copy;
        copy.downsample(Bitmap(source), factor);
        *this = std::move(copy);
        return;
    }
    clear();
    if (factor <= 0 || !source.isUsable())
        return;
    if (factor == 1) {
        assign(source);
        return;
    }
    // The source is read as a 1-bit picture whatever its format.
    create(source.width / factor, source.height / factor, 8);
    if (!isUsable() || (factor != 4 && factor != 8))
        return;
    const int32_t area = factor * factor;
    for (int32_t oy = 0; oy < height; ++oy) {
        uint8_t* out = row(oy);
        for (int32_t ox = 0; ox < width; ++ox) {
            int32_t count = 0;
            for (int32_t j = 0; j < factor; ++j) {
                const uint8_t* src = source.row(oy * factor + j);
                for (int32_t i = 0; i < factor; ++i) {
                    const int32_t sx = ox * factor + i;
                    if (src[sx >> 3] & (0x80 >> (sx & 7)))
                        ++count;
                }
            }
            // count * 255 / area, rounded half away from zero.
            out[ox] = uint8_t((count * 255 * 2 + area) / (2 * area));
        }
    }
}

void Bitmap::applyTo(Transfer& transfer) const
{
    if (!isEmpty())
        transfer.setPicture(*this);
}

std::ostream& Bitmap::dump(std::ostream& out) const
{
    out << "Picture: " << width << " x " << height << ", BPP = " << bitsPerPixel << '\n';
    const int32_t rows = std::min(height, 20);
    const int32_t cols = std::min(width, 20);
    for (int32_t y = 0; y < rows; ++y) {
        for (int32_t x = 0; x < cols; ++x)
            out << (pixel(x, y).a >= 128.0 / 255.0 ? "[]" : "  ");
        out << '\n';
    }
    return out;
}

} // namespace sx
