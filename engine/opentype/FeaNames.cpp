#include "engine/opentype/FeaNames.h"

#include <algorithm>
#include <iterator>
#include <ostream>
#include <set>

#include "engine/opentype/GlyphNameTable.h"

namespace otl {

namespace {

const std::set<std::string>& keywords()
{
    static const std::set<std::string> set = {
        "anchor", "anchordef", "anonymous", "anon", "base", "by", "contour", "cursive", "device",
        "enumerate", "enum", "excludedflt", "exclude_dflt", "feature", "from", "ignore",
        "ignorebaseglyphs", "ignoreligatures", "ignoremarks", "markattachmenttype",
        "usemarkfilteringset", "include", "includedflt", "include_dflt", "language",
        "languagesystem", "ligature", "ligcomponent", "lookup", "lookupflag", "mark", "markclass",
        "nameid", "parameters", "position", "pos", "righttoleft", "reversesub", "rsub", "script",
        "substitute", "sub", "subtable", "table", "useExtension", "valuerecorddef",
        "horizaxis.basetaglist", "horizaxis.basescriptlist", "horizaxis.minmax",
        "vertaxis.basetaglist", "vertaxis.basescriptlist", "vertaxis.minmax", "glyphclassdef",
        "attach", "ligaturecaretbydev", "ligaturecaretbyindex", "ligaturecaretbypos",
        "markattachclass", "fontrevision", "caretoffset", "ascender", "descender", "linegap",
        "panose", "typoascender", "typodescender", "typolinegap", "winascent", "windescent",
        "unicoderange", "codepagerange", "xheight", "capheight", "vendor", "sizemenuname",
        "verttypoascender", "verttypodescender", "verttypolinegap", "vertoriginy",
        "vertadvancey"};
    return set;
}

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

bool isFeaKeyword(const std::string& text) { return keywords().count(text) != 0; }

std::string feaGlyphName(const std::string& name)
{
    std::string lower = name;
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return isFeaKeyword(lower) ? "\\" + name : name;
}

std::string feaGlyphName(uint32_t id) { return feaGlyphName(GlyphNameTable::nameOf(id)); }

void writeFeaGlyphName(std::ostream& out, const std::string& name) { out << feaGlyphName(name); }

void writeFeaGlyphName(std::ostream& out, uint32_t id) { out << feaGlyphName(id); }

void writeWrappedGlyphList(const std::list<uint32_t>& ids, std::ostream& out, int perLine)
{
    out << '[';
    int counter = 0;
    bool first = true;
    for (uint32_t id : ids) {
        if (!first)
            out << ' ';
        first = false;
        if (counter == perLine) {
            out << "\n    ";
            counter = 0;
        }
        writeFeaGlyphName(out, id);
        ++counter;
    }
    out << ']';
}

void writeGlyphList(const std::list<uint32_t>& ids, std::ostream& out, int mode, int first, int count)
{
    const long long size = static_cast<long long>(ids.size());
    long long end = size;
    if (count >= 0 && static_cast<long long>(first) + count < size)
        end = static_cast<long long>(first) + count;
    const bool brackets = mode == 0 ? end != 1 : mode != 2;
    auto from = ids.begin();
    long long start = std::max<long long>(first, 0);
    if (start > size)
        start = size;
    std::advance(from, start);
    writeGlyphRun(out, from, end > start ? size_t(end - start) : 0, brackets);
}

void writeGlyphRun(std::ostream& out, std::list<uint32_t>::const_iterator from, size_t count,
                   bool brackets)
{
    if (brackets)
        out << '[';
    for (size_t i = 0; i < count; ++i, ++from) {
        if (i)
            out << ' ';
        writeFeaGlyphName(out, *from);
    }
    if (brackets)
        out << ']';
}

bool isValidFeaGlyphName(const std::string& name)
{
    if (name.empty() || name.size() > 31)
        return false;
    if (name[0] == '.')
        return name == ".notdef";
    if (isAsciiDigit(name[0]))
        return false;
    for (char c : name)
        if (!isAsciiLetter(c) && !isAsciiDigit(c) && c != '.' && c != '_')
            return false;
    return true;
}

bool isValidFeaClassName(const std::string& name)
{
    return name.size() >= 2 && name.size() <= 31 && name[0] == '@' &&
           isValidFeaGlyphName(name.substr(1));
}

} // namespace otl
