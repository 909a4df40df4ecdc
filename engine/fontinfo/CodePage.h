#pragma once
// Code pages: the codes of a legacy character set mapped to Unicode values,
// read at start-up from the ".cpg" files of the data folders' "codepage"
// folders:
//
//   %%BRAXEL CODEPAGE: 1252; Western European   (id; name)
//   %%GROUP: Windows
//   %%Source: where it comes from
//   0x41 0x0041                                  (code, Unicode value)
//
// Codes run from 0 to 0xFFFFFF: the first page holds codes 0-255, further
// pages of 256 codes each hold multi-byte codes by their high part.

#include <array>
#include <cstdint>
#include <istream>
#include <map>
#include <string>
#include <vector>

namespace sx {

class CodePage {
public:
    using Values = std::array<int32_t, 256>; // 0 = no character

    struct Page {
        int32_t high = 0; // code >> 8
        Values values{};
    };

    std::string name;
    std::string group;
    std::string source;
    int32_t id = -1;
    int32_t position = -1; // place in the sorted registry

    // Reads a code page file; false when the stream is not good or the
    // first line is no code page header.
    bool read(std::istream& in);

    // The Unicode value of a code, 0 when it has none.
    int32_t unicodeAt(int32_t code) const;
    const Values& firstPage() const { return firstPage_; }
    // Pages of codes above 255 in the order they were first used.
    const std::vector<Page>& furtherPages() const { return furtherPages_; }

    // Registry order: grouped code pages first, by group (a page without a
    // group whose name starts with I, B or M counts as group "IBM"); then
    // by name.
    static bool lessThan(const CodePage& a, const CodePage& b);

private:
    void setValue(int32_t code, int32_t unicode);

    Values firstPage_{};
    std::vector<Page> furtherPages_;
    std::map<int32_t, size_t> pageOfHigh_; // high part -> index in furtherPages_
};

// The process-wide list of code pages.
class CodePageRegistry {
public:
    static CodePageRegistry& global();

    // Tries every ".cpg" file below the folder.
    void loadCodePageFolder(const std::string& folder);
    // Reads one file; true when it was a ".cpg" code page with a new name
    // (the first folder that provides a name wins).
    bool addCodePageFile(const std::string& path);
    // Stable sort by CodePage::lessThan; positions follow the new order.
    void sortCodePages();
    const CodePage* codePageAt(int32_t position) const;
    // The code page of that name (exact); position is written only when found.
    const CodePage* codePageByName(const std::string& name, int32_t* position = nullptr) const;
    const std::vector<CodePage>& codePages() const { return codePages_; }

private:
    std::vector<CodePage> codePages_;
};

} // namespace sx
