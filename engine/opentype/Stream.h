#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <vector>

namespace ot {

// Big-endian reading and writing of the OpenType file format's integers and
// tags over an input and an output byte stream (either may be absent, and
// neither is owned). A reader throws ot::Exception code 2 when the input is
// absent, not good, or runs out during the read; a writer throws code 6 when
// the output is absent or not good, before or after writing.
//
// Tags are held as four bytes in file order (see TableTags.h).
class Stream {
public:
    explicit Stream(std::istream* input = nullptr, std::ostream* output = nullptr)
        : input_(input), output_(output)
    {
    }

    std::istream* input() const { return input_; }
    std::ostream* output() const { return output_; }
    void setInput(std::istream* input) { input_ = input; }
    void setOutput(std::ostream* output) { output_ = output; }

    // The next byte, or the stream's end-of-file value at the end; only an
    // absent input throws.
    int readByte();
    uint32_t readUInt32();
    int32_t readInt32();
    uint16_t readUInt16();
    int16_t readInt16();
    // Four bytes as they stand.
    void readTag(uint32_t& tag);
    // Moves the input to the absolute offset, reads a tag, advances offset by 4.
    void readTagAt(uint32_t& tag, uint32_t& offset);

    void writeByte(uint8_t value);
    void writeUInt32(uint32_t value);
    void writeInt32(int32_t value);
    void writeUInt16(uint16_t value);
    void writeInt16(int16_t value);
    void writeTag(uint32_t tag);

    // The output's position, or 0 when it reports none.
    uint64_t outputPosition() const;
    // The input's read position, or 0 when it reports none; an absent or
    // failed input throws code 2.
    uint32_t inputPosition();

    // Writes the distance from base to the current output position into the
    // 16-bit placeholder written earlier at `placeholder`, and returns to the
    // current position. A distance of 0xFFFF or more (or a current position
    // before base) throws otl::ot_bin_layout::SubtableOffsetException code 1.
    void patchOffset16(uint32_t base, uint32_t placeholder);

    // Moves the input (code 2) or the output (code 6) to an absolute
    // position; an absent or failed stream, or a failed seek, throws.
    void seekInput(uint64_t position);
    void seekOutput(uint64_t position);

    // Bulk moves for the container and the readers that decode from memory.
    // Reads `length` bytes from the input's position, or everything to its
    // end when length is 0; fewer bytes than asked for throws 2. The buffer
    // grows as bytes arrive, so a length taken from a damaged file cannot
    // allocate more than the stream holds.
    std::vector<uint8_t> readBytes(uint64_t length);
    void writeBytes(const uint8_t* data, size_t size);

private:
    std::istream& checkedInput();
    std::ostream& checkedOutput();
    void readExactly(uint8_t* bytes, int n);
    void writeExactly(const uint8_t* bytes, int n);

    std::istream* input_;
    std::ostream* output_;
};

// Writes zero bytes up to the next multiple of 4 of the output position.
void padStreamTo4(Stream& stream);

} // namespace ot
