#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/formats/tqb/RecordBuffer.h"

namespace sx {
class Font;
class Style;
}  // namespace sx

namespace tqb {

// One kerning pair as the glyph records give it: indexes in the file's
// glyph order and one value per master, resolved to names after reading.
struct KerningEntry {
    int32_t glyph = 0;
    int32_t right = 0;
    std::vector<int32_t> values;
};

// The working state of the `.tqb` reader and its record framing. Lengths
// read from the file are trusted only as far as the file reaches: a body
// longer than the bytes left is refused before anything is allocated.
class ParserImpl {
public:
    std::istream* in = nullptr;
    sx::Font* font = nullptr;
    sx::Style* style = nullptr;
    RecordBuffer buffer;
    int32_t masterCount = 1;
    std::vector<std::string> masterNames;  // mask layers are "mask." + a name
    bool invertImages = false;              // the file's header asks for inverted image bits
    std::vector<KerningEntry> kerning;
    // Values the font-level records hand to the file reader.
    int32_t unitsPerEm = 0;
    int32_t lineGap = 0;

    explicit ParserImpl(std::istream* input = nullptr) : in(input) {}

    bool good() const;
    // Sets id 2 and length 0, then reads the header; false without a good
    // stream.
    bool readHeader(uint16_t& id, uint32_t& length);
    bool readBytes(void* destination, size_t n);
    bool readText(std::string& text, size_t n);
    bool skip(size_t n);
    // Reads headers and skips bodies until a record with the identifier was
    // passed; its length comes back. False at the end without a match.
    bool skipToRecord(uint16_t id, uint32_t& length);
    // Loads a body of n bytes into the buffer; false when the stream fails
    // or holds fewer than n bytes.
    bool readBody(uint32_t n);

    uint8_t readByte();
    uint16_t readUInt16();
    uint32_t readUInt32();
    int32_t readInt32() { return int32_t(readUInt32()); }
    float readFloat();
    double readDouble();

    // Bytes from the read position to the end of the stream (0 when the
    // stream cannot tell).
    uint64_t bytesLeft() const;
};

}  // namespace tqb
