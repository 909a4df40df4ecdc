#pragma once

#include <cstdint>

namespace sx {

// An abstract byte file: a read/write position over a byte sequence.
// Sizes and positions are 64-bit. status: 0 good, -1 out of memory, 1 a read
// reached the end.
class TheFile {
public:
    virtual ~TheFile() = default;
    // Pushes buffered bytes to the backing store; nothing to do in memory.
    virtual void flush() {}
    // Writes n bytes at the position; answers n, or 0 on failure.
    virtual int64_t write(const void* bytes, int64_t n) = 0;
    // Reads up to n bytes; answers the number read.
    virtual int64_t read(void* bytes, int64_t n) = 0;
    // The byte at the position, or -1 at or past the end.
    virtual int getByte() = 0;
    // Answers 1 when the byte was written, 0 on failure.
    virtual int putByte(uint8_t b) = 0;
    // whence 0: from the start, 1: from the position, 2: from the end of the
    // contents. Answers the new position.
    virtual int64_t seek(int64_t offset, int whence) = 0;
    virtual int64_t tell() const = 0;
    virtual int64_t length() const = 0;
    // Gives back resources held for the open file; nothing in memory.
    virtual void close() = 0;
    virtual bool good() const { return status == 0; }

    int32_t status = 0;
};

} // namespace sx
