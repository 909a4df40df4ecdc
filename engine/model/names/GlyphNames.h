#pragma once

#include <cstdint>
#include <istream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace sx {

// Relates glyph names to Unicode values through a dictionary loaded from a
// name-table file:
//
//   %%BRAXEL NAMETABLE            (first line; may continue after the magic)
//   0x0041 A                      (a number in C notation and a name)
//   0x00C5 !Angstrom              ("!" marks an alternative name)
//
// Lines starting with "%", lines without both a number and a name and
// negative numbers are skipped. Names outside the dictionary are understood
// through the uniXXXX and uXXXX[XX] conventions.
//
// One process-wide instance serves the engine (global()); separate instances
// are only for tests and tools. Not locked: reload only while nothing else
// reads the dictionary.
class GlyphNames {
public:
    struct Record {
        std::string name;
        int32_t unicode = 0;
        bool alternative = false;  // not the primary name of its character
    };

    GlyphNames();

    static GlyphNames& global();

    void clear();

    // Loads a name table. The new dictionary replaces the current one only
    // when the stream is readable and starts with the magic line; otherwise
    // the current contents stay as they were and the answer is false.
    bool readNameTable(std::istream& in);

    // Start-up loading: the file at preferredPath (the preference
    // kPathPreference), or the file at defaultPath when preferredPath is
    // empty or names no existing file. False when the chosen file cannot be
    // read or is no name table; the dictionary then stays as it was (empty
    // at start-up).
    bool loadNameTableFile(const std::string& preferredPath, const std::string& defaultPath);
    static constexpr const char* kPathPreference = "font.nam_file_name";

    bool empty() const { return records_.empty(); }
    const std::vector<Record>& records() const { return records_; }

    // The Unicode value of a name: the dictionary's, else the value that a
    // uniXXXX (exactly four hex digits) or uXXXX to uXXXXXX (at most
    // 0x10FFFF) name spells; -1 for anything else and for the empty name.
    int32_t unicodeOf(const std::string& name) const;

    // The primary dictionary name of a value below 0x10000, else its
    // uni-style name ("uni%.4X" or "u%X"); empty for a negative value.
    std::string nameOf(int32_t unicode) const;

    static std::string uniName(int32_t unicode);
    static bool isUniName(const std::string& name);

    // Whether two names stand for the same character.
    bool sameCharacter(const std::string& a, const std::string& b) const;

    // The other names of the same character. A name without a value of its
    // own is looked up by its part before the first "."; that suffix (from
    // the "." on) is handed back in suffix when given. The uni-style name is
    // added when no name listed under the value is one.
    int synonyms(const std::string& name, std::vector<std::string>& out, std::string* suffix = nullptr) const;
    int synonymsOfUnicode(int32_t unicode, std::vector<std::string>& out) const;

    // Longest glyph name read from a file; longer entries are skipped.
    static constexpr size_t kMaxNameLength = 511;
    // Longest line read from a file; the rest of a longer line is ignored.
    static constexpr size_t kMaxLineLength = 2046;

private:
    const Record* findRecord(const std::string& name) const;
    void appendListed(int32_t unicode, const std::string& except, std::vector<std::string>& out) const;

    std::vector<int32_t> primaryIndex_;  // 1 + record position by value below 0x10000, or 0
    std::vector<Record> records_;        // sorted by name, byte order
    std::multimap<int32_t, uint32_t> byUnicode_;  // value -> 1 + record position
};

// Among the names of the glyph-name ids, the shortest (the first in id order
// of several equally short ones); ids without a name are passed over. Empty
// for an empty set.
std::string shortestName(const std::set<uint32_t>& ids);

// The name itself when existing does not hold it; otherwise the name with a
// trailing numeric suffix (".001", or a bare ".") removed and ".N" appended,
// N taken from counter (which goes up by one per candidate) until the
// candidate is free.
std::string makeUniqueName(const std::set<std::string>& existing, const std::string& name, uint32_t& counter);

// The name itself when used does not hold it; otherwise the name followed by
// the first counter from 2 up (with "_" before it when underscore is set)
// that gives a free name. The set is not changed.
std::string makeUniqueName(const std::string& name, const std::set<std::string>& used, bool underscore);

} // namespace sx
