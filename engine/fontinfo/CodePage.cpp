#include "engine/fontinfo/CodePage.h"

#include <algorithm>
#include <fstream>

#include "engine/fontinfo/Encoding.h"
#include "engine/fontinfo/FilePaths.h"
#include "engine/fontinfo/FileSystem.h"
#include "engine/fontinfo/InputFile.h"
#include "engine/fontinfo/TextNumbers.h"
#include "engine/formats/NamePrefix.h"

namespace sx {
namespace {

const char kMagic[] = "%%BRAXEL CODEPAGE: ";
constexpr int32_t kCodeLimit = 0x1000000;

// The group a code page sorts under.
std::string sortGroup(const CodePage& page)
{
    if (page.group.empty() && !page.name.empty()
        && (page.name[0] == 'I' || page.name[0] == 'B' || page.name[0] == 'M'))
        return "IBM";
    return page.group;
}

} // namespace

bool CodePage::read(std::istream& in)
{
    if (!in.good())
        return false;
    firstPage_.fill(0);
    name.clear();
    furtherPages_.clear();
    pageOfHigh_.clear();
    std::string line;
    readLine(in, line);
    if (!parseDataHeader(line, kMagic, id, name))
        return false;
    while (in.good()) {
        readLine(in, line);
        if (line.empty())
            continue;
        if (line[0] == '%') {
            std::string rest;
            if (stripNamePrefix(line, "%%GROUP:", rest))
                group = rest;
            else if (stripNamePrefix(line, "%%Source:", rest))
                source = rest;
            continue;
        }
        size_t end = 0, secondEnd = 0;
        int32_t code = 0, unicode = 0;
        if (!parseInteger(line, 0, end, code) || !parseInteger(line.substr(end), 0, secondEnd, unicode))
            continue;
        if (code >= 0 && code < kCodeLimit)
            setValue(code, unicode);
    }
    return true;
}

void CodePage::setValue(int32_t code, int32_t unicode)
{
    if (code < 256) {
        firstPage_[size_t(code)] = unicode;
        return;
    }
    const int32_t high = code >> 8;
    auto [it, added] = pageOfHigh_.emplace(high, furtherPages_.size());
    if (added) {
        furtherPages_.emplace_back();
        furtherPages_.back().high = high;
    }
    furtherPages_[it->second].values[size_t(code & 0xFF)] = unicode;
}

int32_t CodePage::unicodeAt(int32_t code) const
{
    if (code < 0 || code >= kCodeLimit)
        return 0;
    if (code < 256)
        return firstPage_[size_t(code)];
    const auto it = pageOfHigh_.find(code >> 8);
    return it == pageOfHigh_.end() ? 0 : furtherPages_[it->second].values[size_t(code & 0xFF)];
}

bool CodePage::lessThan(const CodePage& a, const CodePage& b)
{
    const std::string groupA = sortGroup(a), groupB = sortGroup(b);
    if ((!groupA.empty() || !groupB.empty()) && groupA != groupB) {
        if (groupA.empty() || groupB.empty())
            return groupB.empty();
        return groupA < groupB;
    }
    return a.name < b.name;
}

CodePageRegistry& CodePageRegistry::global()
{
    static CodePageRegistry registry;
    return registry;
}

void CodePageRegistry::loadCodePageFolder(const std::string& folder)
{
    walkDirectory(folder, std::nullopt, true,
                  [this](const std::string& path, const std::optional<std::string>&) { return addCodePageFile(path); },
                  false);
}

bool CodePageRegistry::addCodePageFile(const std::string& path)
{
    if (splitFileName(path).extension != ".cpg" || isDirectory(path))
        return false;
    std::ifstream in;
    openInputFile(in, path, std::ios::binary);
    CodePage page;
    if (!page.read(in) || codePageByName(page.name))
        return false;
    codePages_.push_back(std::move(page));
    return true;
}

void CodePageRegistry::sortCodePages()
{
    std::stable_sort(codePages_.begin(), codePages_.end(), CodePage::lessThan);
    for (size_t i = 0; i < codePages_.size(); ++i)
        codePages_[i].position = int32_t(i);
}

const CodePage* CodePageRegistry::codePageAt(int32_t position) const
{
    return position >= 0 && size_t(position) < codePages_.size() ? &codePages_[size_t(position)] : nullptr;
}

const CodePage* CodePageRegistry::codePageByName(const std::string& name, int32_t* position) const
{
    for (size_t i = 0; i < codePages_.size(); ++i) {
        if (codePages_[i].name == name) {
            if (position)
                *position = int32_t(i);
            return &codePages_[i];
        }
    }
    return nullptr;
}

} // namespace sx
