#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tqb {

class ParserImpl;
class RecordBuffer;
class WriterImpl;

// Font-level records of a `.tqb` file. Encoders append one body from the
// writer's font and style; decoders read one body into the parser's font
// and style and answer whether their reads stayed inside the body.

// Record identifiers.
enum FontRecordId : uint16_t {
    kMetricsBlock = 1264,
    kVdmx = 1271,
    kZones = 1255,
    kZoneDeltas = 1273,
    kStemProgram23 = 1266,
    kStemProgram2to5 = 1268,
    kStemValues = 1269,
    kStemProgram1 = 1524,
    kCmapRecords = 1141,
    kPclt = 1136,
    kLegacyTable = 1138,
    kNamedQuadruple = 1254,
    kFontOptions = 1743,
};

bool encodeMetricsBlock(WriterImpl& writer, RecordBuffer& buffer);
bool decodeMetricsBlock(ParserImpl& parser, RecordBuffer& buffer);
bool encodeVdmx(WriterImpl& writer, RecordBuffer& buffer);
bool decodeVdmx(ParserImpl& parser, RecordBuffer& buffer);
bool encodeZones(WriterImpl& writer, RecordBuffer& buffer);
bool decodeZones(ParserImpl& parser, RecordBuffer& buffer);
bool encodeZoneDeltas(WriterImpl& writer, RecordBuffer& buffer);
bool decodeZoneDeltas(ParserImpl& parser, RecordBuffer& buffer);
bool encodeStemProgram23(WriterImpl& writer, RecordBuffer& buffer);
bool decodeStemProgram23(ParserImpl& parser, RecordBuffer& buffer);
bool encodeStemProgram2to5(WriterImpl& writer, RecordBuffer& buffer);
bool decodeStemProgram2to5(ParserImpl& parser, RecordBuffer& buffer);
// Names longer than 63 bytes are cut there, at a character boundary.
bool encodeStemValues(WriterImpl& writer, RecordBuffer& buffer);
bool decodeStemValues(ParserImpl& parser, RecordBuffer& buffer);
bool encodeStemProgram1(WriterImpl& writer, RecordBuffer& buffer);
bool decodeStemProgram1(ParserImpl& parser, RecordBuffer& buffer);
bool encodeCmapRecords(WriterImpl& writer, RecordBuffer& buffer);
bool decodeCmapRecords(ParserImpl& parser, RecordBuffer& buffer);
bool encodePclt(WriterImpl& writer, RecordBuffer& buffer);
bool decodePclt(ParserImpl& parser, RecordBuffer& buffer);
bool encodeFontOptions(WriterImpl& writer, RecordBuffer& buffer);
bool decodeFontOptions(ParserImpl& parser, RecordBuffer& buffer);

// One entry of record 1254: a name and four values (each number / 10000).
struct NamedQuadruple {
    std::string name;
    std::array<double, 4> values{};
};
bool decodeNamedQuadruple(ParserImpl& parser, RecordBuffer& buffer, NamedQuadruple& entry);
// Record 1138: read and discarded.
bool skipLegacyTable(ParserImpl& parser, RecordBuffer& buffer);

// Decodes the font record in the parser's buffer by its identifier. A zone
// or stem record that fails writes its line ("Zones parsing error in TQB",
// ...) to the engine's log and answers true, so reading goes on; other
// records answer their decoder's result. Unknown identifiers answer true.
bool decodeFontRecord(ParserImpl& parser, uint16_t id);

// The longest start of text of at most maxBytes bytes that ends on a
// UTF-8 character boundary.
std::string cutUtf8(const std::string& text, size_t maxBytes);

}  // namespace tqb
