// Feature-file statements of the feature parameters and their name records.
#include "engine/opentype/FeatureParams.h"

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <vector>

#include "engine/model/base/LogStream.h"
#include "engine/opentype/NameText.h"

namespace otl {

namespace {

std::string hexEscape(unsigned value, int digits)
{
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "\\%0*x", digits, value);
    return buffer;
}

// The name statement's IDs: none for Windows English, " 1" for Macintosh
// Roman English, otherwise platform, encoding and language in full.
std::string recordIds(const ot::NameRecord& r)
{
    if (r.platformId == 3 && r.encodingId == 1 && r.languageId == 0x409)
        return "";
    if (r.platformId == 1 && r.encodingId == 0 && r.languageId == 0)
        return " 1";
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, " %d %u 0x%x", r.platformId, unsigned(r.encodingId),
                  unsigned(r.languageId));
    return buffer;
}

int platformRank(int32_t platform)
{
    return platform == 3 ? 0 : platform == 1 ? 1 : 2;
}

} // namespace

bool nameRecordLess(const ot::NameRecord& a, const ot::NameRecord& b)
{
    if (a.platformId != b.platformId) {
        const int ra = platformRank(a.platformId), rb = platformRank(b.platformId);
        return ra != rb ? ra < rb : a.platformId < b.platformId;
    }
    if (a.encodingId != b.encodingId) {
        if (a.platformId == 3 && (a.encodingId == 1 || b.encodingId == 1))
            return a.encodingId == 1;
        return a.encodingId < b.encodingId;
    }
    if (a.languageId != b.languageId) {
        if (a.platformId == 3 && (a.languageId == 0x409 || b.languageId == 0x409))
            return a.languageId == 0x409;
        return a.languageId < b.languageId;
    }
    return a.nameId < b.nameId;
}

bool escapeFeaNameString(const std::string& text, std::string& out, bool windows, bool* lossy)
{
    out.clear();
    bool escaped = false;
    if (lossy)
        *lossy = false;
    for (char32_t c : ot::utf8ToCodePoints(text)) {
        if (c == '\\' || c == '"') {
            out += hexEscape(unsigned(c), windows ? 4 : 2);
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (windows) {
            std::string one;
            ot::appendUtf8(one, c);
            const std::vector<uint8_t> units = ot::utf8ToUtf16BE(one);
            for (size_t i = 0; i + 1 < units.size(); i += 2)
                out += hexEscape((unsigned(units[i]) << 8) | units[i + 1], 4);
            escaped = true;
        } else {
            std::string one;
            ot::appendUtf8(one, c);
            const std::vector<uint8_t> mac = ot::utf8ToMacRoman(one);
            const uint8_t byte = mac.empty() ? uint8_t('?') : mac[0];
            if (byte < 0x80) {  // no Mac Roman form: '?'
                out += static_cast<char>(byte);
                if (lossy)
                    *lossy = true;
            } else {
                out += hexEscape(byte, 2);
                escaped = true;
            }
        }
    }
    return escaped;
}

bool FeatureParams::hasRecords(const NameRecordMap* names, uint16_t nameId)
{
    return names && names->count(nameId) != 0;
}

void FeatureParams::writeNameStatements(std::ostream& out, const char* keyword, uint16_t nameId,
                                        const NameRecordMap* names, int indent, bool comments)
{
    if (!names)
        return;
    auto range = names->equal_range(nameId);
    std::vector<ot::NameRecord> records;
    for (auto it = range.first; it != range.second; ++it)
        records.push_back(it->second);
    std::stable_sort(records.begin(), records.end(), nameRecordLess);
    for (const ot::NameRecord& r : records) {
        std::string text;
        bool lossy = false;
        const bool escaped = escapeFeaNameString(r.text, text, r.platformId == 3, &lossy);
        if (lossy)
            sx::logStream() << "Name " << nameId << " has characters without a Mac Roman form: \""
                            << r.text << "\"\n";
        out << std::string(static_cast<size_t>(std::max(indent, 0)), ' ') << keyword << recordIds(r)
            << " \"" << text << "\";";
        if (comments && escaped)
            out << " # \"" << r.text << '"';
        out << '\n';
    }
}

void FeatureParams_size::writeFea(std::ostream& out, const NameRecordMap* names,
                                  bool comments) const
{
    if (designSize == 0)
        return;
    out << "  parameters " << designSize;
    if (subfamilyId == 0) {
        out << " 0;";
        if (comments)
            out << " # Indicate intended design size to be " << designSize << " pts.";
        out << '\n';
        return;
    }
    out << (comments ? "# design size(decipoints)" : "") << '\n';
    out << "    " << subfamilyId << (comments ? "# subfamily identifier" : "") << '\n';
    out << "    " << rangeStart << (comments ? "# range start(exclusive, decipoints)" : "") << '\n';
    out << "    " << rangeEnd << ';' << (comments ? "# range end(inclusive, decipoints)" : "")
        << '\n';
    if (subfamilyNameId != 0)
        writeNameStatements(out, "sizemenuname", subfamilyNameId, names, 4, comments);
}

void FeatureParams_cv01_cv99::writeFea(std::ostream& out, const NameRecordMap* names,
                                       bool comments) const
{
    struct Block {
        const char* keyword;
        uint16_t nameId;
    };
    std::vector<Block> blocks;
    for (const Block& b : {Block{"FeatUILabelNameID{", featUILabelNameId},
                           Block{"FeatUITooltipTextNameID{", featUITooltipTextNameId},
                           Block{"SampleTextNameID{", sampleTextNameId}})
        if (b.nameId && hasRecords(names, b.nameId))
            blocks.push_back(b);
    // One label block per named parameter, at consecutive name IDs.
    const uint32_t parameters = std::max<uint32_t>(numNamedParameters, 1);
    for (uint32_t i = 0; firstParamUILabelNameId && i < parameters; ++i) {
        const uint32_t id = firstParamUILabelNameId + i;
        if (id <= 0xFFFF && hasRecords(names, static_cast<uint16_t>(id)))
            blocks.push_back({"ParamUILabelNameID{", static_cast<uint16_t>(id)});
    }
    if (blocks.empty() && characters.empty())
        return;
    out << "  cvParameters{\n";
    for (const Block& b : blocks) {
        out << "    " << b.keyword << '\n';
        writeNameStatements(out, "name", b.nameId, names, 6, comments);
        out << "    };\n";
    }
    char buffer[24];
    for (uint32_t c : characters) {
        std::snprintf(buffer, sizeof buffer, "0x%x", unsigned(c));
        out << "    Character " << buffer << ";\n";
    }
    out << "  };\n";
}

void FeatureParams_ss01_ss20::writeFea(std::ostream& out, const NameRecordMap* names,
                                       bool comments) const
{
    if (uiNameId == 0 || !hasRecords(names, uiNameId))
        return;
    out << "  featureNames {\n";
    writeNameStatements(out, "name", uiNameId, names, 4, comments);
    out << "  };\n\n";
}

} // namespace otl
