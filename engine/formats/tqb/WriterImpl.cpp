#include "engine/formats/tqb/WriterImpl.h"

#include "engine/formats/tqb/LittleEndian.h"

#include <ostream>

namespace tqb {

bool WriterImpl::good() const
{
    return out && out->good();
}

bool WriterImpl::writeBytes(const void* bytes, size_t length)
{
    if (!out)
        return false;
    if (length)
        out->write(static_cast<const char*>(bytes), std::streamsize(length));
    return good();
}

void WriterImpl::writeRawByte(uint8_t v)
{
    writeBytes(&v, 1);
}

void WriterImpl::writeUInt16(uint16_t v)
{
    uint8_t b[2];
    storeLittleEndian(b, v, 2);
    writeBytes(b, 2);
}

void WriterImpl::writeUInt32(uint32_t v)
{
    uint8_t b[4];
    storeLittleEndian(b, v, 4);
    writeBytes(b, 4);
}

void WriterImpl::writeRaw8(double v)
{
    uint8_t b[8];
    storeLittleEndian(b, doubleBits(v), 8);
    writeBytes(b, 8);
}

bool WriterImpl::writeHeader(uint16_t id, uint32_t length)
{
    if (!good())
        return false;
    if (length <= 0xffff) {
        writeUInt16(id & 0x7fff);
        writeUInt16(uint16_t(length));
    } else {
        writeUInt16(uint16_t(id | 0x8000));
        writeUInt16(uint16_t(length));
        writeUInt16(uint16_t(length >> 16));
    }
    return good();
}

bool WriterImpl::writeShortRecord(uint16_t id, uint16_t value)
{
    writeHeader(id, 2);
    writeUInt16(value);
    return good();
}

bool WriterImpl::writeIntRecord(uint16_t id, uint32_t value)
{
    writeHeader(id, 4);
    writeUInt32(value);
    return good();
}

bool WriterImpl::writeDoubleRecord(uint16_t id, double value)
{
    writeHeader(id, 8);
    writeRaw8(value);
    return good();
}

bool WriterImpl::writeDataRecord(uint16_t id, const void* bytes, size_t length)
{
    if (length > 0xffffffffu || !writeHeader(id, uint32_t(length)))
        return false;
    return writeBytes(bytes, length);
}

bool WriterImpl::writeTextRecord(uint16_t id, const std::string& text)
{
    return writeDataRecord(id, text.data(), text.size());
}

bool WriterImpl::writeBufferRecord(uint16_t id)
{
    return writeDataRecord(id, buffer.data(), buffer.size());
}

int32_t WriterImpl::glyphIndexByName(const std::string& name) const
{
    auto found = glyphIndex.find(name);
    return found == glyphIndex.end() ? -1 : found->second;
}

}  // namespace tqb
