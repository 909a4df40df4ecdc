#pragma once
// Named ranges of Unicode values, read once at start-up from the Unicode
// range file of the data folders:
//
//   %%BRAXEL UNICODE RANGES
//   % comment
//   0x0000, 0x007F, Basic Latin          (first, last, plain name)
//   0x0080,0x00FF,1 Latin-1 Supplement   (no blank after the comma: the name's
//                                         first word is a prefix look-ups skip)
//   0x0100, 0x017F                       (repeats the previous line's name)

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace sx {

// The code points first..last, both included: a Unicode block, or the
// span of one row of the OS/2 range table (Os2UnicodeRanges.h).
struct CodePointRange {
    int32_t first = 0;
    int32_t last = 0;
    bool contains(int32_t codePoint) const { return codePoint >= first && codePoint <= last; }
};

struct UnicodeRange : CodePointRange {
    std::string name;
    bool prefixed = false; // the name's first word is not part of its look-up name

    UnicodeRange() = default;
    UnicodeRange(std::string name, int32_t first, int32_t last, bool prefixed)
        : CodePointRange{first, last}, name(std::move(name)), prefixed(prefixed) {}
};

// The process-wide list, in file order.
std::vector<UnicodeRange>& unicodeRanges();

// Loads the list once: false when it holds ranges already (nothing
// changes), the file cannot be opened or lacks the header. Ranges with a
// negative first value or a last value below the first are skipped.
bool readUnicodeRanges(const std::string& path);
// Reads into a given list (the process-wide one through readUnicodeRanges).
bool readUnicodeRanges(std::istream& in, std::vector<UnicodeRange>& ranges);

// Index of the first range of that name (a prefixed range by its name after
// the first blank), -1 when none.
int32_t unicodeRangeIndex(const std::string& name);
int32_t unicodeRangeIndex(const std::vector<UnicodeRange>& ranges, const std::string& name);

} // namespace sx
