#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sx {

struct EncodingEntry {
    const char* name;
    uint8_t code;
};

// A fixed 8-bit encoding: glyph names by code and codes by name, for the
// PostScript, metrics-file, Macintosh and legacy-editor readers and writers.
// The entries are kept sorted by name (byte order); where a code has several
// names, the one later in name order answers nameOfCode.
class EncodingTable {
public:
    EncodingTable(const EncodingEntry* entries, size_t count, bool sortedByName);

    // Adobe Standard Encoding of Type 1 fonts (149 entries).
    static const EncodingTable& standard();
    // Windows code page 1252 with a few control codes (223 entries).
    static const EncodingTable& windows();
    // The numbering of metrics files: Windows names with Macintosh glyphs at
    // low codes and at 226 to 255 (228 entries).
    static const EncodingTable& metrics();
    // The legacy editor's Macintosh-order table (255 entries).
    static const EncodingTable& legacy();

    // Empty for a code above 255 or without an entry.
    std::string nameOfCode(int32_t code) const;
    // -1 when no entry has the name.
    int32_t codeOfName(const std::string& name) const;

    size_t size() const { return entries_.size(); }
    const std::vector<EncodingEntry>& entries() const { return entries_; }

private:
    std::vector<EncodingEntry> entries_;
    int16_t index_[256];  // entry position by code, -1 for none
};

} // namespace sx
