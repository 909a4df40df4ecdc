#include "engine/opentype/FeaTextData.h"

#include <cstring>
#include <ostream>
#include <sstream>

namespace otl {

namespace {

bool isDelimiter(char c)
{
    return c != '\0' && std::strchr(" \t\n\r[];,'\\-={", c) != nullptr;
}

// One token of the text from pos on, comments (from "#" to the line end)
// passed over. Returns false at the end of the text.
bool nextToken(const std::string& text, size_t& pos, size_t& start, size_t& end)
{
    const size_t n = text.size();
    while (pos < n) {
        while (pos < n && isDelimiter(text[pos]))
            ++pos;
        if (pos >= n)
            return false;
        size_t stop = pos;
        while (stop < n && !isDelimiter(text[stop]))
            ++stop;
        if (text[pos] == '#') {
            pos = text.find_first_of("\r\n", pos);
            if (pos == std::string::npos)
                pos = n;
            continue;
        }
        start = pos;
        end = stop;
        pos = stop;
        return true;
    }
    return false;
}

bool isBlank(const std::string& text)
{
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

// The end of the block "feature tag { ... } tag ;" whose tag ends at pos:
// the position after the ";", or npos when the block is not closed.
size_t blockEnd(const std::string& text, size_t pos, const std::string& tag)
{
    size_t start = 0, end = 0;
    bool afterBrace = false;
    while (nextToken(text, pos, start, end)) {
        const std::string token = text.substr(start, end - start);
        // "}" is no delimiter: the closing brace may stick to the tag.
        if (token == "}" + tag || (afterBrace && token == tag)) {
            const size_t semi = text.find_first_not_of(" \t\r\n", end);
            if (semi != std::string::npos && text[semi] == ';')
                return semi + 1;
        }
        afterBrace = token == "}";
    }
    return std::string::npos;
}

} // namespace

bool FeaTextSection::refreshName()
{
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        if (word != "feature")
            continue;
        std::string name;
        if (!(words >> name) || name == tag)
            return false;
        tag = name;
        return true;
    }
    return false;
}

int32_t countLines(const std::string& text)
{
    int32_t lines = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n')
            ++lines;
        else if (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))
            ++lines;
    }
    return lines;
}

FeaTextData::FeaTextData()
{
    prefix_.tag = "PREFIX";
}

bool FeaTextData::isEmpty() const
{
    return sections_.empty() && isBlank(prefix_.text);
}

void FeaTextData::clear()
{
    prefix_.text.clear();
    prefix_.lineCount = 0;
    sections_.clear();
}

void FeaTextData::setPrefix(const std::string& text)
{
    prefix_.text = text;
    prefix_.lineCount = countLines(text);
}

void FeaTextData::read(const std::string& text)
{
    std::string outside;
    size_t copied = 0, pos = 0, start = 0, end = 0;
    while (nextToken(text, pos, start, end)) {
        if (text.compare(start, end - start, "feature") != 0)
            continue;
        size_t tagStart = 0, tagEnd = 0;
        size_t afterTag = end;
        if (!nextToken(text, afterTag, tagStart, tagEnd))
            break;
        const std::string tag = text.substr(tagStart, tagEnd - tagStart);
        const size_t stop = blockEnd(text, afterTag, tag);
        if (stop == std::string::npos)
            break;  // an unclosed block stays in the prefix
        // The block takes its own line: the rest of the closing line too.
        size_t lineEnd = text.find('\n', stop);
        lineEnd = lineEnd == std::string::npos ? text.size() : lineEnd + 1;
        outside += text.substr(copied, start - copied);
        putFeature(tag, text.substr(start, lineEnd - start));
        copied = pos = lineEnd;
    }
    outside += text.substr(copied);
    setPrefix(prefix_.text + outside);
}

void FeaTextData::putFeature(const std::string& tag, const std::string& text)
{
    FeaTextSection section;
    section.tag = tag;
    section.text = text;
    section.lineCount = countLines(text);
    for (FeaTextSection& s : sections_) {
        if (s.tag == tag) {
            s = section;
            renumber();
            return;
        }
    }
    sections_.push_back(section);
    renumber();
}

void FeaTextData::removeFeature(const std::string& tag)
{
    for (auto it = sections_.begin(); it != sections_.end();)
        it = it->tag == tag ? sections_.erase(it) : it + 1;
    renumber();
}

const FeaTextSection* FeaTextData::feature(const std::string& tag) const
{
    for (const FeaTextSection& s : sections_)
        if (s.tag == tag)
            return &s;
    return nullptr;
}

std::vector<std::string> FeaTextData::featureTags() const
{
    std::vector<std::string> tags;
    tags.reserve(sections_.size());
    for (const FeaTextSection& s : sections_)
        tags.push_back(s.tag);
    return tags;
}

void FeaTextData::renumber()
{
    int32_t line = 0;
    for (FeaTextSection& s : sections_) {
        s.firstLine = line;
        line += s.lineCount;
    }
}

void FeaTextData::write(std::ostream& out) const
{
    out << prefix_.text;
    for (const FeaTextSection& s : sections_)
        out << s.text;
}

} // namespace otl
