#include "engine/opentype/Stream.h"

#include "engine/opentype/LayoutExceptions.h"

#include <algorithm>
#include <cstring>
#include <istream>
#include <ostream>

#include "engine/opentype/Exception.h"

namespace ot {

std::istream& Stream::checkedInput()
{
    if (!input_ || !input_->good())
        throw Exception(Exception::kInput);
    return *input_;
}

std::ostream& Stream::checkedOutput()
{
    if (!output_ || !output_->good())
        throw Exception(Exception::kOutput);
    return *output_;
}

void Stream::readExactly(uint8_t* bytes, int n)
{
    std::istream& in = checkedInput();
    in.read(reinterpret_cast<char*>(bytes), n);
    // A short read must not turn end-of-file into a value.
    if (in.gcount() != n || in.fail())
        throw Exception(Exception::kInput);
}

void Stream::writeExactly(const uint8_t* bytes, int n)
{
    std::ostream& out = checkedOutput();
    out.write(reinterpret_cast<const char*>(bytes), n);
    if (!out.good())
        throw Exception(Exception::kOutput);
}

int Stream::readByte()
{
    if (!input_)
        throw Exception(Exception::kInput);
    return input_->get();
}

uint32_t Stream::readUInt32()
{
    uint8_t b[4];
    readExactly(b, 4);
    return (uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | uint32_t(b[3]);
}

int32_t Stream::readInt32()
{
    return int32_t(readUInt32());
}

uint16_t Stream::readUInt16()
{
    uint8_t b[2];
    readExactly(b, 2);
    return uint16_t((b[0] << 8) | b[1]);
}

int16_t Stream::readInt16()
{
    return int16_t(readUInt16());
}

void Stream::readTag(uint32_t& tag)
{
    uint8_t b[4];
    readExactly(b, 4);
    std::memcpy(&tag, b, 4);
}

void Stream::readTagAt(uint32_t& tag, uint32_t& offset)
{
    std::istream& in = checkedInput();
    in.seekg(std::streamoff(offset), std::ios::beg);
    readTag(tag);
    offset += 4;
}

void Stream::writeByte(uint8_t value)
{
    writeExactly(&value, 1);
}

void Stream::writeUInt32(uint32_t v)
{
    const uint8_t b[4] = {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
    writeExactly(b, 4);
}

void Stream::writeInt32(int32_t v)
{
    writeUInt32(uint32_t(v));
}

void Stream::writeUInt16(uint16_t v)
{
    const uint8_t b[2] = {uint8_t(v >> 8), uint8_t(v)};
    writeExactly(b, 2);
}

void Stream::writeInt16(int16_t v)
{
    writeUInt16(uint16_t(v));
}

void Stream::writeTag(uint32_t tag)
{
    uint8_t b[4];
    std::memcpy(b, &tag, 4);
    writeExactly(b, 4);
}

uint64_t Stream::outputPosition() const
{
    if (!output_)
        return 0;
    const std::streampos pos = output_->tellp();
    return pos == std::streampos(-1) ? 0 : uint64_t(std::streamoff(pos));
}

uint32_t Stream::inputPosition()
{
    std::istream& in = checkedInput();
    const std::streampos pos = in.tellg();
    return pos == std::streampos(-1) ? 0 : uint32_t(std::streamoff(pos));
}

void Stream::patchOffset16(uint32_t base, uint32_t placeholder)
{
    const uint64_t current = outputPosition();
    const uint64_t distance = current - base;
    if (current < base || distance >= 0xFFFF)
        throw otl::ot_bin_layout::SubtableOffsetException(1);
    seekOutput(placeholder);
    writeUInt16(static_cast<uint16_t>(distance));
    seekOutput(current);
}

void Stream::seekInput(uint64_t position)
{
    if (!input_)
        throw Exception(Exception::kInput);
    // A stream read to its end may still move back.
    input_->clear(input_->rdstate() & ~std::ios::eofbit);
    if (!input_->good() || !input_->seekg(std::streamoff(position)))
        throw Exception(Exception::kInput);
}

void Stream::seekOutput(uint64_t position)
{
    std::ostream& out = checkedOutput();
    if (!out.seekp(std::streamoff(position)))
        throw Exception(Exception::kOutput);
}

std::vector<uint8_t> Stream::readBytes(uint64_t length)
{
    std::istream& in = checkedInput();
    std::vector<uint8_t> bytes;
    if (length > 0) {
        constexpr uint64_t kChunk = 1 << 20;
        while (bytes.size() < length) {
            const size_t want = size_t(std::min<uint64_t>(kChunk, length - bytes.size()));
            const size_t at = bytes.size();
            bytes.resize(at + want);
            in.read(reinterpret_cast<char*>(bytes.data() + at), std::streamsize(want));
            if (size_t(in.gcount()) != want)
                throw Exception(Exception::kInput);
        }
        return bytes;
    }
    char buffer[1 << 16];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
        bytes.insert(bytes.end(), buffer, buffer + in.gcount());
    in.clear(in.rdstate() & ~(std::ios::eofbit | std::ios::failbit));
    return bytes;
}

void Stream::writeBytes(const uint8_t* data, size_t size)
{
    std::ostream& out = checkedOutput();
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    if (!out.good())
        throw Exception(Exception::kOutput);
}

void padStreamTo4(Stream& stream)
{
    for (uint64_t pos = stream.outputPosition(); pos % 4 != 0; ++pos)
        stream.writeByte(0);
}

} // namespace ot
