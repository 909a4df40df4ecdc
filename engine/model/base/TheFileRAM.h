#pragma once

#include <cstdint>

#include "engine/model/base/TheFile.h"

namespace sx {

// A growable file in memory (C allocator). Writes past the capacity grow the
// buffer by the write's size when that is at least 4096 bytes, else by 4096.
// Bytes between the end of the contents and a write that lands beyond it
// read as zero. Never throws: an allocation failure sets status -1 and the
// operation answers 0.
class TheFileRAM : public TheFile {
public:
    static constexpr int64_t kGrowStep = 4096;
    // Larger buffers are refused as out of memory rather than attempted.
    static constexpr int64_t kMaxCapacity = int64_t(1) << 40;

    explicit TheFileRAM(int64_t capacity);
    ~TheFileRAM() override;
    TheFileRAM(const TheFileRAM&) = delete;
    TheFileRAM& operator=(const TheFileRAM&) = delete;

    int64_t write(const void* bytes, int64_t n) override;
    // A request of 0 bytes reads nothing and leaves the status alone; a
    // request that finds no byte left sets status 1.
    int64_t read(void* bytes, int64_t n) override;
    int getByte() override;
    int putByte(uint8_t b) override;
    // The result is kept within 0 .. capacity; whence 2 counts from the end
    // of the contents (length + offset). Other whence values change nothing.
    int64_t seek(int64_t offset, int whence) override;
    int64_t tell() const override { return position_; }
    int64_t length() const override { return length_; }
    void close() override {}

    int64_t capacity() const { return capacity_; }
    // The buffer (contents are the first length() bytes); null after an
    // allocation failure.
    const uint8_t* data() const { return data_; }

private:
    // Makes room for `end` bytes, growing by `grow` at least; false on failure.
    bool reserve(int64_t end, int64_t grow);
    // Zero-fills the gap between the contents and the position.
    void fillGap();

    uint8_t* data_ = nullptr;
    int64_t capacity_ = 0;
    int64_t position_ = 0;
    int64_t length_ = 0;
};

} // namespace sx
