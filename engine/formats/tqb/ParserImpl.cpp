#include "engine/formats/tqb/ParserImpl.h"

#include "engine/formats/tqb/LittleEndian.h"

#include <cstring>
#include <istream>

namespace tqb {

bool ParserImpl::good() const
{
    return in && in->good();
}

uint64_t ParserImpl::bytesLeft() const
{
    if (!good())
        return 0;
    std::streampos here = in->tellg();
    if (here < 0)
        return 0;
    in->seekg(0, std::ios::end);
    std::streampos end = in->tellg();
    in->seekg(here);
    return end > here ? uint64_t(end - here) : 0;
}

bool ParserImpl::readBytes(void* destination, size_t n)
{
    if (!in)
        return false;
    if (n)
        in->read(static_cast<char*>(destination), std::streamsize(n));
    return good() || (in->eof() && !in->bad() && size_t(in->gcount()) == n);
}

uint8_t ParserImpl::readByte()
{
    uint8_t b = 0;
    readBytes(&b, 1);
    return b;
}

uint16_t ParserImpl::readUInt16()
{
    uint8_t b[2] = {};
    readBytes(b, 2);
    return uint16_t(loadLittleEndian(b, 2));
}

uint32_t ParserImpl::readUInt32()
{
    uint8_t b[4] = {};
    readBytes(b, 4);
    return uint32_t(loadLittleEndian(b, 4));
}

float ParserImpl::readFloat()
{
    uint32_t bits = readUInt32();
    float v;
    std::memcpy(&v, &bits, 4);
    return v;
}

double ParserImpl::readDouble()
{
    uint8_t b[8] = {};
    readBytes(b, 8);
    return doubleFromBits(loadLittleEndian(b, 8));
}

bool ParserImpl::readHeader(uint16_t& id, uint32_t& length)
{
    id = 2;
    length = 0;
    if (!good())
        return false;
    uint16_t word = readUInt16();
    uint32_t low = readUInt16();
    if (word & 0x8000) {
        word &= 0x7fff;
        low |= uint32_t(readUInt16()) << 16;
    }
    if (!good())
        return false;
    id = word;
    length = low;
    return true;
}

bool ParserImpl::readText(std::string& text, size_t n)
{
    text.clear();
    if (n == 0)
        return good();
    if (n > bytesLeft())
        return false;
    text.resize(n);
    return readBytes(&text[0], n);
}

bool ParserImpl::skip(size_t n)
{
    if (!good())
        return false;
    if (n > bytesLeft()) {
        in->setstate(std::ios::failbit);
        return false;
    }
    in->seekg(std::streamoff(n), std::ios::cur);
    return good();
}

bool ParserImpl::skipToRecord(uint16_t id, uint32_t& length)
{
    uint16_t current;
    while (readHeader(current, length)) {
        if (!skip(length))
            return false;
        if (current == id)
            return true;
    }
    return false;
}

bool ParserImpl::readBody(uint32_t n)
{
    if (!good() || n > bytesLeft())
        return false;
    std::vector<uint8_t> body(n);
    if (!readBytes(body.data(), n))
        return false;
    buffer.load(std::move(body));
    return true;
}

}  // namespace tqb
