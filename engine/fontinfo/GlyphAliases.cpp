// The glyph-alias part of the encoding registry.
#include "engine/fontinfo/EncodingRegistry.h"
#include "engine/fontinfo/InputFile.h"
#include "engine/fontinfo/SplitText.h"
#include "engine/model/names/GlyphNames.h"
#include "engine/opentype/GlyphNameTable.h"

namespace sx {

namespace {

const char kAliasMagic[] = "%%BRAXEL ALIASES";

std::vector<std::string> splitFields(const std::string& text, const char* separators)
{
    std::vector<std::string> out;
    splitAtChars(text, separators, out);
    return out;
}

int32_t nameId(const std::string& name)
{
    return static_cast<int32_t>(otl::GlyphNameTable::idOf(name));
}

} // namespace

const char* const kAliasSeparators = "+_^~<>| \t";

std::vector<std::string> splitAliasExpression(const std::string& expression)
{
    return splitFields(expression, kAliasSeparators);
}

EncodingRegistry& EncodingRegistry::global()
{
    static EncodingRegistry registry;
    return registry;
}

void EncodingRegistry::clearAliases()
{
    aliases_.clear();
    aliasPositions_.clear();
    aliasUsers_.clear();
    linesByName_.clear();
}

bool EncodingRegistry::loadAliases(std::istream* in)
{
    if (!aliases_.empty() || !in || !in->good())
        return false;
    std::string line;
    readLine(*in, line, kMaxAliasLine);
    if (line.compare(0, sizeof(kAliasMagic) - 1, kAliasMagic) != 0)
        return false;
    aliases_.reserve(512);
    while (in->good()) {
        if (size_t(readLine(*in, line, kMaxAliasLine)) > kMaxAliasLine)
            break;  // a line too long for the format ends the file
        if (line.empty() || line[0] == '%')
            continue;
        const std::vector<std::string> fields = splitFields(line, " \t\r");
        if (fields.size() < 2)
            continue;
        GlyphAlias alias;
        alias.name = fields[0];
        alias.nameId = nameId(alias.name);
        alias.expression = fields[1];
        aliases_.push_back(std::move(alias));
    }
    for (size_t i = 0; i < aliases_.size(); ++i) {
        const GlyphAlias& alias = aliases_[i];
        aliasPositions_[alias.nameId] = static_cast<int32_t>(i);
        linesByName_[alias.nameId].push_back(static_cast<int32_t>(i));
        for (const std::string& component : splitAliasExpression(alias.expression))
            aliasUsers_[nameId(component)].insert(alias.name);
    }
    return true;
}

int32_t EncodingRegistry::findAlias(const std::string& name, int32_t start, bool withSynonyms) const
{
    if (start < 0)
        start = 0;
    if (static_cast<size_t>(start) >= aliases_.size() || name.empty())
        return -1;
    std::vector<std::pair<int32_t, std::string>> wanted;
    wanted.emplace_back(nameId(name), name);
    if (withSynonyms) {
        const GlyphNames& names = names_ ? *names_ : GlyphNames::global();
        std::vector<std::string> synonyms;
        std::string suffix;
        names.synonyms(name, synonyms, &suffix);
        for (const std::string& s : synonyms)
            wanted.emplace_back(nameId(s + suffix), s + suffix);
    }
    // The earliest line from start on among the wanted names.
    int32_t best = -1;
    for (const auto& w : wanted) {
        const auto lines = linesByName_.find(w.first);
        if (lines == linesByName_.end())
            continue;
        for (int32_t i : lines->second) {
            if (i < start || (best >= 0 && i >= best))
                continue;
            if (aliases_[static_cast<size_t>(i)].name == w.second) {
                best = i;
                break;
            }
        }
    }
    return best;
}

std::string EncodingRegistry::aliasNameFor(const std::string& expression) const
{
    for (const GlyphAlias& alias : aliases_)
        if (alias.expression == expression)
            return alias.name;
    return std::string();
}

} // namespace sx
