#include "engine/formats/tqb/RecordBuffer.h"

#include "engine/formats/tqb/LittleEndian.h"

#include <cstring>

namespace tqb {

void RecordBuffer::rewind()
{
    owned_.clear();
    attached_ = nullptr;
    attachedSize_ = 0;
    cursor_ = 0;
    overrun_ = false;
}

void RecordBuffer::reserve(size_t n)
{
    if (owned_.size() + n > owned_.capacity())
        owned_.reserve(owned_.size() + n + 512);
}

void RecordBuffer::putByte(uint8_t b)
{
    owned_.push_back(b);
    cursor_ = owned_.size();
}

void RecordBuffer::putBytes(const void* source, size_t n)
{
    if (!source || n == 0)
        return;
    reserve(n);
    const uint8_t* p = static_cast<const uint8_t*>(source);
    owned_.insert(owned_.end(), p, p + n);
    cursor_ = owned_.size();
}

void RecordBuffer::putNumber(int32_t v)
{
    if (v >= -107 && v <= 107) {
        putByte(uint8_t(v + 139));
    } else if (v >= 108 && v <= 1131) {
        putByte(uint8_t(247 + ((v - 108) >> 8)));
        putByte(uint8_t((v - 108) & 255));
    } else if (v >= -1131 && v <= -108) {
        putByte(uint8_t(251 + ((-v - 108) >> 8)));
        putByte(uint8_t((-v - 108) & 255));
    } else {
        uint32_t u = uint32_t(v);
        uint8_t bytes[5] = {255, uint8_t(u >> 24), uint8_t(u >> 16), uint8_t(u >> 8), uint8_t(u)};
        putBytes(bytes, 5);
    }
}

void RecordBuffer::putString(const std::string& text)
{
    putNumber(int32_t(text.size()));
    putBytes(text.data(), text.size());
}

void RecordBuffer::putDouble(double v)
{
    uint8_t bytes[8];
    storeLittleEndian(bytes, doubleBits(v), 8);
    putBytes(bytes, 8);
}

void RecordBuffer::attach(const uint8_t* bytes, size_t n)
{
    owned_.clear();
    attached_ = bytes;
    attachedSize_ = bytes ? n : 0;
    cursor_ = 0;
    overrun_ = false;
}

void RecordBuffer::load(std::vector<uint8_t> bytes)
{
    attach(nullptr, 0);
    owned_ = std::move(bytes);
}

bool RecordBuffer::take(size_t n)
{
    if (n > remaining()) {
        overrun_ = true;
        cursor_ = size();
        return false;
    }
    return true;
}

uint8_t RecordBuffer::getByte()
{
    if (!take(1))
        return 0;
    return data()[cursor_++];
}

bool RecordBuffer::getBytes(void* destination, size_t n)
{
    if (n == 0)
        return true;
    if (!take(n)) {
        std::memset(destination, 0, n);
        return false;
    }
    std::memcpy(destination, data() + cursor_, n);
    cursor_ += n;
    return true;
}

int32_t RecordBuffer::getNumber()
{
    if (atEnd()) {
        overrun_ = true;
        return 0;
    }
    int32_t b = getByte();
    if (b < 32)
        return b;
    if (b <= 246)
        return b - 139;
    if (b <= 250)
        return (b - 247) * 256 + getByte() + 108;
    if (b <= 254)
        return -(b - 251) * 256 - getByte() - 108;
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v = v << 8 | getByte();
    return int32_t(v);
}

double RecordBuffer::getDouble()
{
    uint8_t bytes[8];
    if (!getBytes(bytes, 8))
        return 0;
    return doubleFromBits(loadLittleEndian(bytes, 8));
}

std::string RecordBuffer::getString()
{
    int32_t n = getNumber();
    if (n <= 0)
        return std::string();
    if (size_t(n) > remaining()) {
        overrun_ = true;  // the body is cut inside the text
        return std::string();
    }
    std::string text(reinterpret_cast<const char*>(data()) + cursor_, size_t(n));
    cursor_ += size_t(n);
    return text;
}

}  // namespace tqb
