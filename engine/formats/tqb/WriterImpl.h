#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/formats/tqb/RecordBuffer.h"

namespace sx {
class Font;
class Style;
}  // namespace sx

namespace tqb {

// The working state of the `.tqb` writer and its record framing. A record
// is a little-endian header (16-bit identifier, 16-bit length; identifier
// bit 15 set and a second 16-bit half for bodies above 65535 bytes) and a
// body. Every write answers whether the output is still good.
class WriterImpl {
public:
    std::ostream* out = nullptr;
    sx::Font* font = nullptr;
    sx::Style* style = nullptr;
    RecordBuffer buffer;
    // Glyph name to index in the file's glyph order, filled before glyphs.
    std::map<std::string, int32_t> glyphIndex;
    // Kerning pairs by left glyph name: right glyph name and value.
    std::map<std::string, std::vector<std::pair<std::string, double>>> kerning;

    explicit WriterImpl(std::ostream* output = nullptr) : out(output) {}

    bool good() const;
    bool writeHeader(uint16_t id, uint32_t length);
    bool writeShortRecord(uint16_t id, uint16_t value);
    bool writeIntRecord(uint16_t id, uint32_t value);
    bool writeDoubleRecord(uint16_t id, double value);
    // Header and bytes; only the header for length 0.
    bool writeDataRecord(uint16_t id, const void* bytes, size_t length);
    bool writeTextRecord(uint16_t id, const std::string& text);
    // The buffer's bytes as one record (after an encoder filled it).
    bool writeBufferRecord(uint16_t id);
    bool writeBytes(const void* bytes, size_t length);

    void writeRawByte(uint8_t v);
    void writeUInt16(uint16_t v);
    void writeInt16(int16_t v) { writeUInt16(uint16_t(v)); }
    void writeUInt32(uint32_t v);
    void writeInt32(int32_t v) { writeUInt32(uint32_t(v)); }
    void writeRaw8(double v);

    // The glyph's index in the file's glyph order; -1 when not there.
    int32_t glyphIndexByName(const std::string& name) const;
};

}  // namespace tqb
