#pragma once

#include <cstdint>
#include <iosfwd>

#include "engine/model/base/Color.h"

namespace sx {

class Transfer;

// A colour channel (0..1, clamped) as a byte, rounded half away from zero.
uint8_t colorChannelToByte(double channel);

// Exchanges n bytes between two buffers; nothing when either is null.
void swapBytes(uint8_t* a, uint8_t* b, uint32_t n);

// A raster picture. Pixel formats: 1 bit per pixel (most significant bit is
// the leftmost pixel, a set bit is ink), 8 (coverage, read as the alpha of
// black), 24 (r, g, b) and 32 (r, g, b, a). Rows run from the top down and
// are bytesPerLine apart.
//
// A bitmap either owns its buffer or shows another bitmap's pixels (share,
// releaseData); only an owning bitmap frees it. Buffers handed over with the
// constructor over pixels, adopt or setData must come from std::malloc.
//
// Pixel access trusts nothing it was handed: a bitmap whose dataSize is below
// height * bytesPerLine, whose rows are too short for its width, or whose
// format is unknown is treated as empty by row, pixel, setPixel, fill, copies
// and the other pixel operations.
class Bitmap {
public:
    int32_t width = 0;
    int32_t height = 0;
    int32_t bitsPerPixel = 32;
    int32_t bytesPerLine = 0;
    uint32_t dataSize = 0;
    uint8_t* data = nullptr;
    bool ownsData = false;

    Bitmap() = default;
    // Stores the values and takes ownership of data.
    Bitmap(int32_t width, int32_t height, int32_t bytesPerLine, int32_t bitsPerPixel, uint32_t dataSize,
           uint8_t* data);
    // An empty bitmap assigned from the source.
    Bitmap(const Bitmap& other);
    Bitmap(Bitmap&& other) noexcept;
    // Replaces the pixels by a copy of the source (copyFrom).
    Bitmap& operator=(const Bitmap& other);
    Bitmap& operator=(Bitmap&& other) noexcept;
    ~Bitmap();

    // No data or a zero dataSize.
    bool isEmpty() const { return data == nullptr || dataSize == 0; }
    // Has data that covers every row at a known format: what the pixel
    // operations require.
    bool isUsable() const;

    // New zero-filled owned pixels; clears the bitmap when width or height is
    // not positive, the format unknown, or the size beyond 32 bits.
    void create(int32_t width, int32_t height, int32_t bitsPerPixel);
    // Frees owned data; every field back to its default.
    void clear();
    // Frees owned data, stores the values, takes ownership of data.
    void adopt(int32_t width, int32_t height, int32_t bytesPerLine, int32_t bitsPerPixel, uint32_t dataSize,
               uint8_t* data);
    // Frees owned data, stores pointer and size and takes ownership.
    void setData(uint8_t* data, uint32_t dataSize);
    // The caller takes the buffer over.
    void releaseData() { ownsData = false; }

    // create() with the source's size and format, then row-by-row copy.
    void assign(const Bitmap& source);
    // Cleared, then assigned when the source has data.
    Bitmap& copyFrom(const Bitmap& source);
    // Shows the source's pixels without owning them.
    void share(const Bitmap& source);
    // Replaces the pixel bytes, keeping size and format; size 0 clears.
    void copyData(const uint8_t* bytes, uint32_t size);
    // The part of source inside (x, y, w, h), clipped to the source.
    void copyRegion(const Bitmap& source, int32_t x, int32_t y, int32_t w, int32_t h);

    // First byte of row y, or null when unusable or y lies outside.
    uint8_t* row(int32_t y);
    const uint8_t* row(int32_t y) const;
    // (0, 0, 0, 0) outside the bitmap.
    Color pixel(int32_t x, int32_t y) const;
    void setPixel(int32_t x, int32_t y, const Color& color);
    // Whether no pixel x0 <= x < x1 of row y carries ink.
    bool emptyRow(int32_t y, int32_t x0, int32_t x1) const;
    void flipVertically();
    // Every pixel of every row becomes the colour.
    void fill(const Color& color);
    // A smaller 8-bit coverage picture of a 1-bit source; factors 4 and 8
    // average blocks, 1 copies, others give an all-zero picture.
    void downsample(const Bitmap& source, int32_t factor);

    // Hands the bitmap to a transfer as the current shape's picture.
    void applyTo(Transfer& transfer) const;
    // "Picture: W x H, BPP = n" and up to 20 x 20 cells, "[]" for ink.
    std::ostream& dump(std::ostream& out) const;

private:
    void freeOwned();
};

} // namespace sx
