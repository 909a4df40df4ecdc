#include "engine/fontinfo/UnicodeRanges.h"

#include <fstream>

#include "engine/fontinfo/TextNumbers.h"
#include "engine/fontinfo/InputFile.h"
#include "engine/fontinfo/SplitText.h"

namespace sx {
namespace {

const char kMagic[] = "%%BRAXEL UNICODE RANGES";

bool isBlank(char c) { return static_cast<unsigned char>(c) <= 0x20; }

int32_t fieldValue(const std::string& field)
{
    size_t end = 0;
    int32_t value = 0;
    return parseInteger(field, 0, end, value) ? value : 0;
}

} // namespace

std::vector<UnicodeRange>& unicodeRanges()
{
    static std::vector<UnicodeRange> ranges;
    return ranges;
}

bool readUnicodeRanges(const std::string& path)
{
    if (!unicodeRanges().empty())
        return false;
    std::ifstream in;
    openInputFile(in, path, std::ios::binary);
    return readUnicodeRanges(in, unicodeRanges());
}

bool readUnicodeRanges(std::istream& in, std::vector<UnicodeRange>& ranges)
{
    if (!ranges.empty() || !in.good())
        return false;
    std::string line;
    readLine(in, line);
    if (line.compare(0, sizeof kMagic - 1, kMagic) != 0)
        return false;
    ranges.reserve(512);
    std::string name;
    bool prefixed = false;
    std::vector<std::string> fields;
    while (in.good()) {
        readLine(in, line);
        if (line.empty() || line[0] == '%')
            continue;
        splitAtChars(line, ",", fields);
        if (fields.size() < 2)
            continue;
        if (fields.size() > 2) {
            std::string& text = fields[2];
            size_t start = 0;
            while (start < text.size() && isBlank(text[start]))
                ++start;
            prefixed = start == 0;
            size_t end = text.size();
            while (end > start && isBlank(text[end - 1]))
                --end;
            name = text.substr(start, end - start);
        }
        const int32_t first = fieldValue(fields[0]);
        const int32_t last = fieldValue(fields[1]);
        if (first >= 0 && last >= first)
            ranges.push_back(UnicodeRange{name, first, last, prefixed});
    }
    return true;
}

int32_t unicodeRangeIndex(const std::string& name) { return unicodeRangeIndex(unicodeRanges(), name); }

int32_t unicodeRangeIndex(const std::vector<UnicodeRange>& ranges, const std::string& name)
{
    for (size_t i = 0; i < ranges.size(); ++i) {
        const UnicodeRange& range = ranges[i];
        size_t start = 0;
        if (range.prefixed) {
            const size_t blank = range.name.find(' ');
            start = blank == std::string::npos ? 0 : blank + 1;
        }
        if (range.name.compare(start, std::string::npos, name) == 0)
            return int32_t(i);
    }
    return -1;
}

} // namespace sx
