#include "engine/formats/tqb/GlyphRecords.h"

#include "engine/formats/tqb/ParserImpl.h"
#include "engine/formats/tqb/RecordBuffer.h"
#include "engine/formats/tqb/RecordNumbers.h"
#include "engine/model/outline/Shape.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace tqb {

namespace {

// Rows of stored images are padded to 16 bits.
int64_t storedRowBytes(int32_t width)
{
    return (int64_t(width) + 15) / 16 * 2;
}

void flushLiteral(std::vector<uint8_t>& out, const uint8_t* data, size_t from, size_t to)
{
    while (from < to) {
        size_t n = std::min<size_t>(128, to - from);
        out.push_back(uint8_t(n - 1));
        out.insert(out.end(), data + from, data + from + n);
        from += n;
    }
}

}  // namespace

std::vector<uint8_t> packImageRows(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> out;
    size_t literal = 0;
    size_t i = 0;
    while (i < size) {
        size_t run = 1;
        while (i + run < size && data[i + run] == data[i])
            ++run;
        if (run < 3) {
            ++i;
            continue;
        }
        flushLiteral(out, data, literal, i);
        while (run >= 3) {
            size_t take = std::min<size_t>(run, 129);
            out.push_back(uint8_t(int8_t(1 - int(take))));
            out.push_back(data[i]);
            i += take;
            run -= take;
        }
        // A remainder of one or two bytes goes on with the following data.
        literal = i;
    }
    flushLiteral(out, data, literal, size);
    return out;
}

size_t unpackImageRows(const uint8_t* data, size_t size, uint8_t* out, size_t outSize)
{
    size_t in = 0, written = 0;
    while (in < size) {
        int c = int8_t(data[in++]);
        if (c >= 0) {
            size_t n = size_t(c) + 1;
            if (n > size - in || n > outSize - written)
                break;
            std::memcpy(out + written, data + in, n);
            in += n;
            written += n;
        } else {
            size_t n = size_t(1 - c);
            if (in >= size || n > outSize - written)
                break;
            std::memset(out + written, data[in++], n);
            written += n;
        }
    }
    return written;
}

bool encodeGlyphImage(WriterImpl&, RecordBuffer& buffer, const sx::Shape& image)
{
    const sx::Bitmap& picture = image.picture;
    if (picture.bitsPerPixel != 1 || !picture.isUsable())
        return false;
    int32_t w = picture.width, h = picture.height;
    sx::Point a = sx::Point(std::min(0, w), std::min(0, h)).transformed(image.matrix);
    sx::Point b = sx::Point(std::max(0, w), std::max(0, h)).transformed(image.matrix);
    for (double v : {a.x, a.y, b.x, b.y})
        buffer.putNumber(truncated(v));
    buffer.putNumber(w);
    buffer.putNumber(h);
    // Rows from the last to the first, each padded with zero bits.
    int32_t rowBytes = int32_t(storedRowBytes(w));
    int32_t copy = std::min(rowBytes, (w + 7) / 8);
    std::vector<uint8_t> rows(size_t(rowBytes) * size_t(h), 0);
    for (int32_t y = 0; y < h; ++y) {
        uint8_t* target = &rows[size_t(h - 1 - y) * size_t(rowBytes)];
        std::memcpy(target, picture.row(y), size_t(copy));
        if (w % 8)
            target[copy - 1] &= uint8_t(0xff << (8 - w % 8));
    }
    std::vector<uint8_t> packed = packImageRows(rows.data(), rows.size());
    buffer.putNumber(int32_t(packed.size()));
    buffer.putBytes(packed.data(), packed.size());
    return true;
}

bool decodeGlyphImage(ParserImpl&, RecordBuffer& buffer, sx::Shape& image, bool invert)
{
    int16_t corners[4];
    for (int16_t& c : corners)
        c = int16_t(buffer.getNumber());
    int32_t w = buffer.getNumber(), h = buffer.getNumber(), n = buffer.getNumber();
    if (!buffer.ok() || n < 0 || !countFits(buffer, n, 1))
        return false;
    std::vector<uint8_t> packed(static_cast<size_t>(n));
    buffer.getBytes(packed.data(), packed.size());
    if (w <= 0 || h <= 0)
        return true;
    if (uint64_t(storedRowBytes(w)) * uint64_t(h) > kMaxImageBytes)
        return false;
    int32_t rowBytes = int32_t(storedRowBytes(w));
    size_t size = size_t(rowBytes) * size_t(h);
    std::vector<uint8_t> rows(size, 0);
    unpackImageRows(packed.data(), packed.size(), rows.data(), rows.size());
    uint8_t* pixels = static_cast<uint8_t*>(std::calloc(size, 1));
    if (!pixels)
        return false;
    // Stored from the picture's last row to its first.
    for (int32_t y = 0; y < h; ++y) {
        const uint8_t* source = &rows[size_t(h - 1 - y) * size_t(rowBytes)];
        uint8_t* target = pixels + size_t(y) * size_t(rowBytes);
        for (int32_t i = 0; i < rowBytes; ++i)
            target[i] = invert ? uint8_t(~source[i]) : source[i];
    }
    image.picture.adopt(w, h, rowBytes, 1, uint32_t(size), pixels);
    image.matrix = sx::Matrix(double(corners[2] - corners[0]) / w, 0, 0, double(corners[3] - corners[1]) / h,
                              corners[0], corners[1]);
    return true;
}

}  // namespace tqb
