#include "engine/formats/tqb/FontRecords.h"

#include "engine/formats/tqb/ParserImpl.h"
#include "engine/formats/tqb/RecordBuffer.h"
#include "engine/formats/tqb/RecordNumbers.h"
#include "engine/formats/tqb/WriterImpl.h"
#include "engine/model/base/LogStream.h"
#include "engine/model/font/Font.h"
#include "engine/model/font/Style.h"

#include <algorithm>
#include <ostream>
#include <tuple>
#include <vector>

namespace tqb {

namespace {

constexpr size_t kMaxName = 63;

// Zones in the file's numbering: bottom zones first, then top zones.
std::vector<sx::Zone*> numberedZones(std::vector<sx::Zone>& zones)
{
    std::vector<sx::Zone*> out;
    for (bool top : {false, true})
        for (sx::Zone& z : zones)
            if (z.top == top)
                out.push_back(&z);
    return out;
}

int32_t programValue(const sx::Stem& stem, int pixels)
{
    auto found = stem.program.find(pixels);
    return found == stem.program.end() ? 0 : found->second;
}

void setProgram(sx::Stem& stem, int pixels, int32_t value)
{
    if (value != 0)
        stem.program[pixels] = value;
}

// Stem records 1266 and 1268: per group a count, then per stem the
// program values of the pixel counts from first to last.
bool encodeStemPrograms(WriterImpl& writer, RecordBuffer& buffer, int first, int last)
{
    if (!writer.font)
        return false;
    for (const std::vector<sx::Stem>* group : {&writer.font->hinting.stemsH, &writer.font->hinting.stemsV}) {
        buffer.putNumber(int32_t(group->size()));
        for (const sx::Stem& stem : *group)
            for (int k = first; k <= last; ++k)
                buffer.putNumber(programValue(stem, k));
    }
    return true;
}

bool decodeStemPrograms(ParserImpl& parser, RecordBuffer& buffer, int first, int last)
{
    if (!parser.font)
        return false;
    for (std::vector<sx::Stem>* group : {&parser.font->hinting.stemsH, &parser.font->hinting.stemsV}) {
        int32_t n = buffer.getNumber();
        if (n < 0)
            return buffer.ok();  // ends the record, stems as they were
        if (!countFits(buffer, n, size_t(last - first + 1)))
            return false;
        group->resize(size_t(n));
        for (sx::Stem& stem : *group)
            for (int k = first; k <= last; ++k)
                setProgram(stem, k, buffer.getNumber());
    }
    return buffer.ok();
}

}  // namespace

std::string cutUtf8(const std::string& text, size_t maxBytes)
{
    if (text.size() <= maxBytes)
        return text;
    size_t cut = maxBytes;
    while (cut > 0 && (uint8_t(text[cut]) & 0xc0) == 0x80)
        --cut;
    return text.substr(0, cut);
}

bool encodeVdmx(WriterImpl& writer, RecordBuffer& buffer)
{
    if (!writer.font)
        return false;
    buffer.putNumber(int32_t(writer.font->hinting.vdmx.size()));
    for (const auto& r : writer.font->hinting.vdmx) {
        buffer.putNumber(r.yPelHeight);
        buffer.putNumber(r.yMax);
        buffer.putNumber(r.yMin);
    }
    return true;
}

bool decodeVdmx(ParserImpl& parser, RecordBuffer& buffer)
{
    if (!parser.font)
        return false;
    int32_t n = buffer.getNumber();
    if (!countFits(buffer, n, 3))
        return false;
    auto& vdmx = parser.font->hinting.vdmx;
    vdmx.resize(size_t(n));
    for (auto& r : vdmx) {
        r.yPelHeight = uint16_t(buffer.getNumber());
        r.yMax = int16_t(buffer.getNumber());
        r.yMin = int16_t(buffer.getNumber());
    }
    return buffer.ok();
}

bool encodeZones(WriterImpl& writer, RecordBuffer& buffer)
{
    if (!writer.font)
        return false;
    for (bool top : {true, false}) {
        int32_t n = 0;
        for (const sx::Zone& z : writer.font->hinting.zones)
            n += z.top == top;
        buffer.putNumber(n);
        for (const sx::Zone& z : writer.font->hinting.zones)
            if (z.top == top) {
                buffer.putNumber(truncated(z.position));
                buffer.putNumber(truncated(z.width));
                buffer.putString(z.name);
            }
    }
    return true;
}

bool decodeZones(ParserImpl& parser, RecordBuffer& buffer)
{
    if (!parser.font)
        return false;
    for (bool top : {true, false}) {
        int32_t n = buffer.getNumber();
        if (!countFits(buffer, n, 3))
            return false;
        for (int32_t i = 0; i < n && buffer.ok(); ++i) {
            sx::Zone zone;
            zone.top = top;
            zone.position = buffer.getNumber();
            zone.width = buffer.getNumber();
            zone.name = buffer.getString();
            if (buffer.ok())
                parser.font->hinting.zones.push_back(zone);
        }
    }
    return buffer.ok();
}

bool encodeZoneDeltas(WriterImpl& writer, RecordBuffer& buffer)
{
    if (!writer.font)
        return false;
    std::vector<std::tuple<int32_t, int32_t, int32_t>> triples;
    std::vector<sx::Zone> zones = writer.font->hinting.zones;
    std::vector<sx::Zone*> numbered = numberedZones(zones);
    for (size_t i = 0; i < numbered.size(); ++i)
        for (const auto& [ppm, delta] : numbered[i]->program)
            triples.emplace_back(int32_t(i), ppm, delta);
    std::stable_sort(triples.begin(), triples.end(), [](const auto& a, const auto& b) {
        return std::tie(std::get<0>(a), std::get<1>(a)) < std::tie(std::get<0>(b), std::get<1>(b));
    });
    buffer.putNumber(int32_t(triples.size()));
    for (const auto& [zone, ppm, delta] : triples) {
        buffer.putNumber(zone);
        buffer.putNumber(ppm);
        buffer.putNumber(delta);
    }
    return true;
}

bool decodeZoneDeltas(ParserImpl& parser, RecordBuffer& buffer)
{
    if (!parser.font)
        return false;
    int32_t n = buffer.getNumber();
    if (!countFits(buffer, n, 3))
        return false;
    std::vector<sx::Zone*> numbered = numberedZones(parser.font->hinting.zones);
    for (int32_t i = 0; i < n; ++i) {
        int32_t zone = buffer.getNumber(), ppm = buffer.getNumber(), delta = buffer.getNumber();
        if (zone < 0 || size_t(zone) >= numbered.size())
            continue;  // a zone that does not exist
        numbered[size_t(zone)]->program[uint16_t(ppm)] = int16_t(delta);
    }
    return buffer.ok();
}

bool encodeStemProgram23(WriterImpl& writer, RecordBuffer& buffer)
{
    return encodeStemPrograms(writer, buffer, 2, 3);
}

bool decodeStemProgram23(ParserImpl& parser, RecordBuffer& buffer)
{
    return decodeStemPrograms(parser, buffer, 2, 3);
}

bool encodeStemProgram2to5(WriterImpl& writer, RecordBuffer& buffer)
{
    return encodeStemPrograms(writer, buffer, 2, 5);
}

bool decodeStemProgram2to5(ParserImpl& parser, RecordBuffer& buffer)
{
    return decodeStemPrograms(parser, buffer, 2, 5);
}

bool encodeStemValues(WriterImpl& writer, RecordBuffer& buffer)
{
    if (!writer.font)
        return false;
    for (const std::vector<sx::Stem>* group : {&writer.font->hinting.stemsH, &writer.font->hinting.stemsV}) {
        buffer.putNumber(int32_t(group->size()));
        for (const sx::Stem& stem : *group) {
            // The reader refuses names above 63 bytes.
            std::string name = cutUtf8(stem.name, kMaxName);
            buffer.putNumber(truncated(stem.value));
            buffer.putByte(uint8_t(name.size()));
            buffer.putBytes(name.data(), name.size());
            buffer.putNumber(programValue(stem, 6));
        }
    }
    return true;
}

bool decodeStemValues(ParserImpl& parser, RecordBuffer& buffer)
{
    if (!parser.font)
        return false;
    for (std::vector<sx::Stem>* group : {&parser.font->hinting.stemsH, &parser.font->hinting.stemsV}) {
        int32_t n = buffer.getNumber();
        if (n < 0)
            return buffer.ok();
        if (!countFits(buffer, n, 3))
            return false;
        group->resize(size_t(n));
        for (sx::Stem& stem : *group) {
            stem.value = buffer.getNumber();
            uint8_t length = buffer.getByte();
            if (length > kMaxName)
                return false;
            std::string name(length, '\0');
            buffer.getBytes(&name[0], length);
            stem.name = name;
            setProgram(stem, 6, buffer.getNumber());
            if (!buffer.ok())
                return false;
        }
    }
    return buffer.ok();
}

bool encodeStemProgram1(WriterImpl& writer, RecordBuffer& buffer)
{
    if (!writer.font)
        return false;
    for (const std::vector<sx::Stem>* group : {&writer.font->hinting.stemsH, &writer.font->hinting.stemsV})
        for (const sx::Stem& stem : *group)
            buffer.putNumber(programValue(stem, 1));
    return true;
}

bool decodeStemProgram1(ParserImpl& parser, RecordBuffer& buffer)
{
    if (!parser.font)
        return false;
    for (std::vector<sx::Stem>* group : {&parser.font->hinting.stemsH, &parser.font->hinting.stemsV})
        for (sx::Stem& stem : *group)
            setProgram(stem, 1, buffer.getNumber());
    return buffer.ok();
}

bool encodeCmapRecords(WriterImpl& writer, RecordBuffer& buffer)
{
    if (!writer.style)
        return false;
    const auto& cmaps = writer.style->coding.cmaps;
    buffer.putNumber(int32_t(cmaps.size()));
    for (const auto& r : cmaps) {
        for (int32_t v : {int32_t(r.platformId), int32_t(r.encodingId), int32_t(r.languageId), int32_t(r.format), r.type})
            buffer.putNumber(v);
        buffer.putString(r.pageName);
    }
    return true;
}

bool decodeCmapRecords(ParserImpl& parser, RecordBuffer& buffer)
{
    if (!parser.style)
        return false;
    int32_t n = buffer.getNumber();
    if (!countFits(buffer, n, 6))
        return false;
    for (int32_t i = 0; i < n && buffer.ok(); ++i) {
        sx::Style::CmapRecord r;
        r.platformId = uint16_t(buffer.getNumber());
        r.encodingId = uint16_t(buffer.getNumber());
        r.languageId = uint16_t(buffer.getNumber());
        r.format = uint16_t(buffer.getNumber());
        r.type = buffer.getNumber();
        r.pageName = cutUtf8(buffer.getString(), kMaxName);
        if (buffer.ok())
            parser.style->coding.cmaps.push_back(r);
    }
    return buffer.ok();
}

bool encodePclt(WriterImpl& writer, RecordBuffer& buffer)
{
    if (!writer.style || writer.style->pclt.absent)
        return false;
    const sx::PcltRecord& p = writer.style->pclt;
    for (int32_t v : {int32_t(p.fontNumber), int32_t(p.pitch), int32_t(p.xHeight), int32_t(p.style),
                      int32_t(p.typeFamily), int32_t(p.capHeight), int32_t(p.symbolSet)})
        buffer.putNumber(v);
    buffer.putBytes(p.typeface.data(), p.typeface.size());
    buffer.putBytes(p.characterComplement.data(), p.characterComplement.size());
    buffer.putBytes(p.fileName.data(), p.fileName.size());
    buffer.putByte(uint8_t(p.strokeWeight));
    buffer.putByte(uint8_t(p.widthType));
    buffer.putByte(p.serifStyle);
    return true;
}

bool decodePclt(ParserImpl& parser, RecordBuffer& buffer)
{
    if (!parser.style)
        return false;
    sx::PcltRecord& p = parser.style->pclt;
    p.fontNumber = uint32_t(buffer.getNumber());
    p.pitch = uint16_t(buffer.getNumber());
    p.xHeight = uint16_t(buffer.getNumber());
    p.style = uint16_t(buffer.getNumber());
    p.typeFamily = uint16_t(buffer.getNumber());
    p.capHeight = uint16_t(buffer.getNumber());
    p.symbolSet = uint16_t(buffer.getNumber());
    buffer.getBytes(p.typeface.data(), p.typeface.size());
    buffer.getBytes(p.characterComplement.data(), p.characterComplement.size());
    buffer.getBytes(p.fileName.data(), p.fileName.size());
    p.strokeWeight = int8_t(buffer.getByte());
    p.widthType = int8_t(buffer.getByte());
    p.serifStyle = buffer.getByte();
    p.absent = !buffer.ok();
    return buffer.ok();
}

bool decodeNamedQuadruple(ParserImpl&, RecordBuffer& buffer, NamedQuadruple& entry)
{
    entry = NamedQuadruple();
    entry.name = buffer.getString();
    for (double& v : entry.values) {
        if (buffer.atEnd())
            break;
        v = buffer.getNumber() / 10000.0;
    }
    return buffer.ok();
}

bool skipLegacyTable(ParserImpl&, RecordBuffer& buffer)
{
    int32_t n = buffer.getNumber();
    if (!countFits(buffer, n, 5))
        return false;
    for (int32_t i = 0; i < n && buffer.ok(); ++i) {
        for (int k = 0; k < 4; ++k)
            buffer.getNumber();
        int32_t m = buffer.getNumber();
        if (!countFits(buffer, m, 1))
            return false;
        for (int32_t k = 0; k < m; ++k)
            buffer.getNumber();
    }
    return buffer.ok();
}

bool decodeFontRecord(ParserImpl& parser, uint16_t id)
{
    RecordBuffer& b = parser.buffer;
    const char* message = nullptr;
    bool ok = true;
    switch (id) {
    case kMetricsBlock: return decodeMetricsBlock(parser, b);
    case kVdmx: return decodeVdmx(parser, b);
    case kCmapRecords: return decodeCmapRecords(parser, b);
    case kPclt: return decodePclt(parser, b);
    case kLegacyTable: return skipLegacyTable(parser, b);
    case kFontOptions: return decodeFontOptions(parser, b);
    case kZones: ok = decodeZones(parser, b), message = "Zones parsing error in TQB"; break;
    case kZoneDeltas: ok = decodeZoneDeltas(parser, b), message = "Zones delta parsing error in TQB"; break;
    case kStemProgram23: ok = decodeStemProgram23(parser, b), message = "Stems delta 1 parsing error in TQB"; break;
    case kStemProgram2to5: ok = decodeStemProgram2to5(parser, b), message = "Stems delta 2 parsing error in TQB"; break;
    case kStemValues: ok = decodeStemValues(parser, b), message = "Stems value and name parsing error in TQB"; break;
    case kStemProgram1: ok = decodeStemProgram1(parser, b), message = "Stems delta 3 parsing error in TQB"; break;
    default: return true;
    }
    if (!ok)
        sx::logStream() << message << '\n';
    return true;
}

}  // namespace tqb
