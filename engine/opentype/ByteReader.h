#pragma once

#include <cstddef>
#include <cstdint>

namespace ot {

// A checked cursor over bytes already in memory (a table, a subtable, a whole
// font file). Every read is tested against the end of the span first, in
// 64-bit arithmetic, and a read past it throws ot::Exception with
// error::kTruncated; nothing is ever read outside the span. Sub-readers narrow
// the span to a subtable so that its own offsets are checked against it.
class ByteReader {
public:
    ByteReader() = default;
    ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    size_t size() const { return size_; }
    size_t position() const { return pos_; }
    size_t remaining() const { return size_ - pos_; }
    const uint8_t* data() const { return data_; }

    // Moves to an absolute position inside the span (the end itself allowed).
    void seek(uint64_t position);
    void skip(uint64_t count);

    uint8_t u8();
    uint16_t u16();
    int16_t i16() { return static_cast<int16_t>(u16()); }
    uint32_t u24();
    uint32_t u32();
    int32_t i32() { return static_cast<int32_t>(u32()); }
    int64_t i64();
    // Four bytes as they stand in the file (the first in the lowest address).
    uint32_t tag();
    // The next count bytes; the pointer stays valid as long as the span does.
    const uint8_t* bytes(uint64_t count);

    // A reader over [offset, offset + length) of this span, positioned at 0.
    ByteReader sub(uint64_t offset, uint64_t length) const;
    // A reader from offset to the end of this span.
    ByteReader from(uint64_t offset) const;

    // True when [offset, offset + length) lies inside the span.
    bool contains(uint64_t offset, uint64_t length) const
    {
        return offset <= size_ && length <= size_ - offset;
    }
    // Throws error::kTruncated unless [offset, offset + length) is inside.
    void require(uint64_t offset, uint64_t length) const;

private:
    const uint8_t* data_ = nullptr;
    size_t size_ = 0;
    size_t pos_ = 0;
};

}  // namespace ot
