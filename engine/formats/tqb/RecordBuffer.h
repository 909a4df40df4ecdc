#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tqb {

// The buffer in which the bodies of `.tqb` records are assembled and
// parsed. Encoded numbers (the integer form of Type 1 charstrings) put
// their four-byte form most significant byte first; raw doubles are
// little-endian like every fixed-width field of the format.
//
// Writing appends to owned storage that grows on demand. Reading works on
// a body of known length (owned, or attached storage of the caller): a
// read that the body no longer holds gives 0 (an empty string) and sets the
// overrun mark, which a decoder reports as failure. Nothing is ever read
// past the body.
class RecordBuffer {
public:
    RecordBuffer() = default;

    // Writing.
    void rewind();             // empty, cursor at the start, owned storage kept
    void reserve(size_t n);    // room for n more bytes
    void putByte(uint8_t b);
    void putBytes(const void* source, size_t n);
    void putNumber(int32_t v);
    void putString(const std::string& text);
    void putDouble(double v);

    // Reading.
    // Makes the buffer read n bytes of storage it does not own.
    void attach(const uint8_t* bytes, size_t n);
    // Makes the buffer read a copy of the bytes.
    void load(std::vector<uint8_t> bytes);
    uint8_t getByte();
    // Copies n bytes when they fit; else zero-fills the destination.
    bool getBytes(void* destination, size_t n);
    int32_t getNumber();
    double getDouble();
    // Empty when the length is 0 or negative; empty with the overrun mark
    // when the text runs past the body.
    std::string getString();

    const uint8_t* data() const { return attached_ ? attached_ : owned_.data(); }
    size_t size() const { return attached_ ? attachedSize_ : owned_.size(); }
    size_t position() const { return cursor_; }
    size_t remaining() const { return cursor_ < size() ? size() - cursor_ : 0; }
    // True while no read has run past the body.
    bool ok() const { return !overrun_; }
    bool atEnd() const { return cursor_ >= size(); }

private:
    bool take(size_t n);

    std::vector<uint8_t> owned_;
    const uint8_t* attached_ = nullptr;
    size_t attachedSize_ = 0;
    size_t cursor_ = 0;
    bool overrun_ = false;
};

}  // namespace tqb
