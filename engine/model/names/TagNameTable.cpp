#include "engine/model/names/TagNameTable.h"

#include <istream>
#include <iterator>

#include "engine/formats/XmlEscape.h"
#include "engine/opentype/TagText.h"

namespace sx {

namespace {

struct BuiltInTagName {
    const char* tag;
    const char* name;
};

#include "engine/model/names/TagNameTableData.inc"

constexpr size_t kLongestField = 255;

// Reads one comma-separated field; false at the end of the input or for a
// field too long to be one.
bool readField(std::istream& in, std::string& field)
{
    field.clear();
    char c;
    bool any = false;
    while (in.get(c)) {
        any = true;
        if (c == ',')
            return true;
        if (field.size() == kLongestField)
            return false;
        field += c;
    }
    return any;
}

// The text between the field's first double quote and the next one (or the
// field's end); a field without a quote keeps the previous token.
bool readToken(std::istream& in, std::string& token)
{
    std::string field;
    if (!readField(in, field))
        return false;
    const size_t open = field.find('"');
    if (open == std::string::npos)
        return true;
    const size_t close = field.find('"', open + 1);
    token = field.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
    return true;
}

int kindOf(const std::string& keyword)
{
    if (equalIgnoreCase(keyword, "SCRIPT"))
        return TagNameTable::Script;
    if (equalIgnoreCase(keyword, "LANGUAGE"))
        return TagNameTable::Language;
    if (equalIgnoreCase(keyword, "FEATURE"))
        return TagNameTable::Feature;
    return 0;
}

} // namespace

std::vector<TagNameTable::Entry>& TagNameTable::list()
{
    static std::vector<Entry> entries;
    return entries;
}

const std::vector<TagNameTable::Entry>& TagNameTable::entries() { return list(); }

void TagNameTable::clear() { list().clear(); }

void TagNameTable::loadBuiltIn()
{
    std::vector<Entry>& entries = list();
    entries.reserve(entries.size() + std::size(kScriptNames) + std::size(kLanguageNames) + std::size(kFeatureNames));
    auto append = [&entries](const auto& table, int kind) {
        for (const BuiltInTagName& row : table)
            entries.push_back(Entry{makeTagFromString(row.tag), kind, row.name});
    };
    append(kScriptNames, Script);
    append(kLanguageNames, Language);
    append(kFeatureNames, Feature);
}

void TagNameTable::read(std::istream& in)
{
    std::string token;
    for (;;) {
        if (!readToken(in, token))
            return;
        if (const int kind = kindOf(token)) {
            std::string name;
            if (!readToken(in, token))
                return;
            name = token;
            if (!readToken(in, token))
                return;
            const uint32_t tag = makeTagFromString(token);
            const int at = indexOf(tag, kind);
            if (at >= 0)
                list()[size_t(at)].name = name;
            else
                list().push_back(Entry{tag, kind, name});
        }
        if (token.empty() || equalIgnoreCase(token, "END"))
            return;
    }
}

bool TagNameTable::name(uint32_t tag, int kind, std::string& name)
{
    const int at = indexOf(tag, kind);
    if (at < 0)
        return false;
    name = list()[size_t(at)].name;
    return true;
}

int TagNameTable::indexOf(uint32_t tag, int kind)
{
    const std::vector<Entry>& entries = list();
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].tag == tag && entries[i].kind == kind)
            return int(i);
    return -1;
}

} // namespace sx
