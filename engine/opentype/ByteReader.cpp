#include "engine/opentype/ByteReader.h"

#include "engine/opentype/ErrorCodes.h"
#include "engine/opentype/Exception.h"

#include <cstring>

namespace ot {

void ByteReader::require(uint64_t offset, uint64_t length) const
{
    if (!contains(offset, length))
        throw Exception(error::kTruncated);
}

void ByteReader::seek(uint64_t position)
{
    require(position, 0);
    pos_ = static_cast<size_t>(position);
}

void ByteReader::skip(uint64_t count)
{
    require(pos_, count);
    pos_ += static_cast<size_t>(count);
}

uint8_t ByteReader::u8()
{
    require(pos_, 1);
    return data_[pos_++];
}

uint16_t ByteReader::u16()
{
    require(pos_, 2);
    const uint8_t* p = data_ + pos_;
    pos_ += 2;
    return static_cast<uint16_t>((p[0] << 8) | p[1]);
}

uint32_t ByteReader::u24()
{
    require(pos_, 3);
    const uint8_t* p = data_ + pos_;
    pos_ += 3;
    return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
}

uint32_t ByteReader::u32()
{
    require(pos_, 4);
    const uint8_t* p = data_ + pos_;
    pos_ += 4;
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

int64_t ByteReader::i64()
{
    uint64_t high = u32();
    uint64_t low = u32();
    return static_cast<int64_t>((high << 32) | low);
}

uint32_t ByteReader::tag()
{
    require(pos_, 4);
    uint32_t t;
    std::memcpy(&t, data_ + pos_, 4);
    pos_ += 4;
    return t;
}

const uint8_t* ByteReader::bytes(uint64_t count)
{
    require(pos_, count);
    const uint8_t* p = data_ + pos_;
    pos_ += static_cast<size_t>(count);
    return p;
}

ByteReader ByteReader::sub(uint64_t offset, uint64_t length) const
{
    require(offset, length);
    return ByteReader(data_ + offset, static_cast<size_t>(length));
}

ByteReader ByteReader::from(uint64_t offset) const
{
    require(offset, 0);
    return ByteReader(data_ + offset, size_ - static_cast<size_t>(offset));
}

}  // namespace ot
