#include "engine/fontinfo/Encoding.h"

#include <limits>
#include <vector>

#include "engine/fontinfo/InputFile.h"
#include "engine/fontinfo/SplitText.h"
#include "engine/fontinfo/TextNumbers.h"
#include "engine/formats/NamePrefix.h"
#include "engine/model/names/GlyphNames.h"
#include "engine/opentype/GlyphNameTable.h"

namespace sx {
namespace {

const char kMagic[] = "%%BRAXEL ENCODING: ";

bool isBlank(char c) { return static_cast<unsigned char>(c) <= 0x20; }

int32_t find(const std::map<int32_t, int32_t>& map, int32_t key)
{
    const auto it = map.find(key);
    return it == map.end() ? -1 : it->second;
}

// The id of a known glyph name, without entering new names in the table.
int32_t knownNameId(const std::string& glyphName)
{
    if (glyphName.empty() || !otl::GlyphNameTable::hasName(glyphName))
        return -1;
    return static_cast<int32_t>(otl::GlyphNameTable::idOf(glyphName));
}

} // namespace

bool parseDataHeader(const std::string& line, const std::string& magic, int32_t& id, std::string& name)
{
    if (line.compare(0, magic.size(), magic) != 0)
        return false;
    const size_t semicolon = line.find(';', magic.size());
    if (semicolon == std::string::npos)
        return false;
    size_t end = 0;
    int32_t value = 0;
    id = parseInteger(line.substr(magic.size(), semicolon - magic.size()), 10, end, value) ? value : 0;
    stripNamePrefix(line.substr(semicolon + 1), std::string(), name);
    return true;
}

void Encoding::clearSlots()
{
    namesByCode_.clear();
    codesByName_.clear();
    unicodeByCode_.clear();
    codesByUnicode_.clear();
}

bool Encoding::read(std::istream& in)
{
    if (!in.good())
        return false;
    clearSlots();
    std::string line;
    if (size_t(readLine(in, line, kMaxLine)) > kMaxLine || !parseDataHeader(line, kMagic, id, name))
        return false;
    int64_t code = 0;
    while (in.good()) {
        if (size_t(readLine(in, line, kMaxLine)) > kMaxLine)
            break; // what was read so far stays
        if (line.empty())
            continue;
        if (line[0] != '%') {
            readSlotLine(line, code);
            continue;
        }
        std::string rest;
        if (stripNamePrefix(line, "%%GROUP:", rest)) {
            group = rest;
        } else if (stripNamePrefix(line, "%%Source:", rest)) {
            source = rest;
        } else if (stripNamePrefix(line, "%!Windows Charset:", rest)) {
            size_t end = 0;
            int32_t charset = 0;
            if (parseInteger(rest, 10, end, charset) && end == rest.size())
                windowsCharset = charset;
        }
    }
    return true;
}

void Encoding::readSlotLine(const std::string& line, int64_t& code)
{
    size_t start = 0;
    while (start < line.size() && isBlank(line[start]))
        ++start;
    std::vector<std::string> fields;
    splitAtChars(line.substr(start), " \t\r,;", fields);
    if (fields.empty())
        return;
    if (fields.size() > 1) {
        size_t end = 0;
        int32_t value = 0;
        if (parseInteger(fields[1], 0, end, value) && value > code)
            code = value;
    }
    const std::string& glyphName = fields[0];
    if (code < 0 || code > std::numeric_limits<int32_t>::max() || hasName(glyphName))
        return;
    const int32_t slot = static_cast<int32_t>(code);
    const int32_t nameId = static_cast<int32_t>(otl::GlyphNameTable::idOf(glyphName));
    namesByCode_[slot] = nameId;
    codesByName_[nameId] = slot;
    const int32_t unicode = GlyphNames::global().unicodeOf(glyphName);
    if (unicode >= 0) {
        unicodeByCode_[slot] = unicode;
        codesByUnicode_[unicode] = slot;
    }
    ++code;
}

std::string Encoding::nameAt(int32_t code) const
{
    const int32_t nameId = nameIdAt(code);
    return nameId < 0 ? std::string() : otl::GlyphNameTable::nameOf(static_cast<uint32_t>(nameId));
}

int32_t Encoding::nameIdAt(int32_t code) const { return code < 0 ? -1 : find(namesByCode_, code); }

int32_t Encoding::unicodeAt(int32_t code) const { return find(unicodeByCode_, code); }

bool Encoding::hasUnicode(int32_t unicode) const { return codesByUnicode_.count(unicode) != 0; }

bool Encoding::hasCode(int32_t code) const { return code >= 0 && namesByCode_.count(code) != 0; }

bool Encoding::hasName(const std::string& glyphName) const { return codeOfName(glyphName) >= 0; }

int32_t Encoding::codeOfName(const std::string& glyphName) const
{
    const int32_t nameId = knownNameId(glyphName);
    return nameId < 0 ? -1 : find(codesByName_, nameId);
}

int32_t Encoding::codeOfUnicode(int32_t unicode) const { return find(codesByUnicode_, unicode); }

int32_t Encoding::lastCode() const { return namesByCode_.empty() ? 0 : namesByCode_.rbegin()->first; }

bool Encoding::lessThan(const Encoding& a, const Encoding& b)
{
    if ((!a.group.empty() || !b.group.empty()) && a.group != b.group) {
        if (a.group.empty() || b.group.empty())
            return b.group.empty();
        return a.group < b.group;
    }
    return a.name < b.name;
}

} // namespace sx
