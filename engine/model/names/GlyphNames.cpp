#include "engine/model/names/GlyphNames.h"

#include "engine/curves/Numerics.h"
#include "engine/fontinfo/InputFile.h"
#include "engine/fontinfo/TextNumbers.h"
#include "engine/opentype/GlyphNameTable.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace sx {

namespace {

const char kMagic[] = "%%BRAXEL NAMETABLE";

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

bool allHex(const std::string& text, size_t from)
{
    if (from >= text.size())
        return false;
    for (size_t i = from; i < text.size(); ++i)
        if (hexDigitValue(text[i]) < 0)
            return false;
    return true;
}

bool byName(const GlyphNames::Record& a, const GlyphNames::Record& b)
{
    return a.name < b.name;  // std::string compares bytes as unsigned
}

} // namespace

GlyphNames::GlyphNames() : primaryIndex_(0x10000, 0) {}

GlyphNames& GlyphNames::global()
{
    static GlyphNames instance;
    return instance;
}

void GlyphNames::clear()
{
    std::fill(primaryIndex_.begin(), primaryIndex_.end(), 0);
    records_.clear();
    byUnicode_.clear();
}

bool GlyphNames::readNameTable(std::istream& in)
{
    if (!in.good())
        return false;
    std::string line;
    readLine(in, line, kMaxLineLength);
    if (line.compare(0, sizeof kMagic - 1, kMagic) != 0)
        return false;

    GlyphNames loaded;
    loaded.records_.reserve(6000);
    while (in.good()) {
        readLine(in, line, kMaxLineLength);
        if (line.empty() || line[0] == '%')
            continue;
        size_t pos = 0;
        while (pos < line.size() && isBlank(line[pos]))
            ++pos;
        size_t numberEnd = 0;
        int32_t value = 0;
        if (!parseInteger(line.substr(pos), 0, numberEnd, value) || value < 0)
            continue;
        pos += numberEnd;
        if (pos >= line.size() || !isBlank(line[pos]))
            continue;  // the number must be followed by blanks
        while (pos < line.size() && isBlank(line[pos]))
            ++pos;
        size_t end = pos;
        while (end < line.size() && !isBlank(line[end]))
            ++end;
        if (end == pos || end - pos > kMaxNameLength)
            continue;
        Record record;
        record.alternative = line[pos] == '!';
        record.name = line.substr(pos + (record.alternative ? 1 : 0), end - pos - (record.alternative ? 1 : 0));
        if (record.name.empty())
            continue;
        record.unicode = static_cast<int32_t>(value);
        loaded.records_.push_back(std::move(record));
    }
    std::stable_sort(loaded.records_.begin(), loaded.records_.end(), byName);
    for (size_t i = 0; i < loaded.records_.size(); ++i) {
        const Record& r = loaded.records_[i];
        const uint32_t number = static_cast<uint32_t>(i + 1);
        if (!r.alternative && r.unicode >= 0 && r.unicode < 0x10000)
            loaded.primaryIndex_[r.unicode] = static_cast<int32_t>(number);
        if (r.unicode != 0 && r.unicode != -1)
            loaded.byUnicode_.emplace(r.unicode, number);
    }
    std::swap(primaryIndex_, loaded.primaryIndex_);
    std::swap(records_, loaded.records_);
    std::swap(byUnicode_, loaded.byUnicode_);
    return true;
}

bool GlyphNames::loadNameTableFile(const std::string& preferredPath, const std::string& defaultPath)
{
    std::ifstream in;
    if (!preferredPath.empty())
        openInputFile(in, preferredPath, std::ios::binary);
    if (!in.is_open()) {
        in.clear();
        if (defaultPath.empty())
            return false;
        openInputFile(in, defaultPath, std::ios::binary);
    }
    return in.is_open() && readNameTable(in);
}

const GlyphNames::Record* GlyphNames::findRecord(const std::string& name) const
{
    auto it = std::lower_bound(records_.begin(), records_.end(), name,
                               [](const Record& r, const std::string& n) { return r.name < n; });
    return it != records_.end() && it->name == name ? &*it : nullptr;
}

int32_t GlyphNames::unicodeOf(const std::string& name) const
{
    if (name.empty())
        return -1;
    if (const Record* r = findRecord(name))
        return r->unicode;
    if (name[0] != 'u')
        return -1;
    size_t from = 1;
    if (name.compare(0, 3, "uni") == 0 && name.size() >= 4) {
        if (name.size() != 7)
            return -1;
        from = 3;
    } else if (name.size() < 5 || name.size() > 7) {
        return -1;  // a "u" name holds 4 to 6 hex digits
    }
    if (!allHex(name, from))
        return -1;
    int64_t value = 0;
    for (size_t i = from; i < name.size(); ++i)
        value = value * 16 + hexDigitValue(name[i]);
    return value <= 0x10FFFF ? static_cast<int32_t>(value) : -1;
}

std::string GlyphNames::uniName(int32_t unicode)
{
    if (unicode < 0)
        return std::string();
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, unicode > 0xFFFF ? "u%X" : "uni%.4X", static_cast<unsigned>(unicode));
    return buffer;
}

std::string GlyphNames::nameOf(int32_t unicode) const
{
    if (unicode >= 0 && unicode < 0x10000 && !records_.empty()) {
        const int32_t number = primaryIndex_[unicode];
        if (number > 0)
            return records_[number - 1].name;
    }
    return uniName(unicode);
}

bool GlyphNames::isUniName(const std::string& name)
{
    if (name.compare(0, 3, "uni") == 0)
        return name.size() > 3 && allHex(name, 3);
    return !name.empty() && name[0] == 'u' && name.size() >= 5 && allHex(name, 1);
}

bool GlyphNames::sameCharacter(const std::string& a, const std::string& b) const
{
    if (a == b)
        return true;
    if (a.empty() || b.empty())
        return false;
    const int32_t u = unicodeOf(a);
    return u != -1 && u == unicodeOf(b);
}

void GlyphNames::appendListed(int32_t unicode, const std::string& except, std::vector<std::string>& out) const
{
    bool haveUniName = false;
    auto range = byUnicode_.equal_range(unicode);
    for (auto it = range.first; it != range.second; ++it) {
        const std::string& listed = records_[it->second - 1].name;
        haveUniName = haveUniName || isUniName(listed);
        if (listed != except)
            out.push_back(listed);
    }
    if (!haveUniName)
        out.push_back(uniName(unicode));
}

int GlyphNames::synonyms(const std::string& name, std::vector<std::string>& out, std::string* suffix) const
{
    out.clear();
    if (suffix)
        suffix->clear();
    if (name.empty())
        return 0;
    int32_t u = unicodeOf(name);
    if (u == 0 || u == -1) {
        const size_t dot = name.find('.');
        if (dot != std::string::npos) {
            u = unicodeOf(name.substr(0, dot));
            if (suffix)
                *suffix = name.substr(dot);
        }
    }
    if (u == 0 || u == -1)
        return 0;
    appendListed(u, name, out);
    return static_cast<int>(out.size());
}

int GlyphNames::synonymsOfUnicode(int32_t unicode, std::vector<std::string>& out) const
{
    out.clear();
    if (unicode == 0 || unicode == -1)
        return 0;
    bool haveUniName = false;
    auto range = byUnicode_.equal_range(unicode);
    for (auto it = range.first; it != range.second; ++it) {
        out.push_back(records_[it->second - 1].name);
        haveUniName = haveUniName || isUniName(out.back());
    }
    if (!haveUniName)
        out.push_back(uniName(unicode));
    return static_cast<int>(out.size());
}

std::string shortestName(const std::set<uint32_t>& ids)
{
    const std::string* best = nullptr;
    for (uint32_t id : ids) {
        const std::string& name = otl::GlyphNameTable::nameOf(id);
        if (!name.empty() && (!best || name.size() < best->size()))
            best = &name;
    }
    return best ? *best : std::string();
}

std::string makeUniqueName(const std::set<std::string>& existing, const std::string& name, uint32_t& counter)
{
    if (existing.count(name) == 0)
        return name;
    std::string stem = name;
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos
        && std::all_of(name.begin() + dot + 1, name.end(), [](char c) { return c >= '0' && c <= '9'; }))
        stem.erase(dot);
    for (;;) {
        std::string candidate = stem + "." + std::to_string(counter++);
        if (existing.count(candidate) == 0)
            return candidate;
    }
}

std::string makeUniqueName(const std::string& name, const std::set<std::string>& used, bool underscore)
{
    if (used.count(name) == 0)
        return name;
    const std::string stem = underscore ? name + "_" : name;
    for (uint32_t n = 2;; ++n) {
        std::string candidate = stem + std::to_string(n);
        if (used.count(candidate) == 0)
            return candidate;
    }
}

} // namespace sx
