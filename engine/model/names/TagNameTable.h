#pragma once
// The readable names of OpenType script, language system and feature tags,
// which the feature-file writer puts into its comments. One process-wide
// list, filled with the built-in names of the OpenType tag registry when the
// first layout model is made, and extended or overridden from tag-name list
// files. Unguarded: use it from one thread at a time.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace sx {

class TagNameTable {
public:
    enum Kind : int { Script = 1, Language = 2, Feature = 3 };

    struct Entry {
        uint32_t tag = 0;  // four characters, zero-filled when shorter
        int kind = 0;
        std::string name;
    };

    // The entries in the order they were added.
    static const std::vector<Entry>& entries();
    // Appends the built-in script, language system and feature names, in
    // this order. Callers add them once, while the list is empty.
    static void loadBuiltIn();
    // Reads a tag-name list: comma-separated fields, each holding its text
    // in double quotes; entries are "SCRIPT", "LANGUAGE" or "FEATURE" (any
    // case), a name and a tag, and the list ends with "END" or the input. A
    // known kind and tag gets the new name, anything else is appended.
    // Reading stops at a field longer than 255 characters.
    static void read(std::istream& in);
    // The name of the first entry of the kind and tag; false (name left
    // alone) when there is none.
    static bool name(uint32_t tag, int kind, std::string& name);
    // The position of the first entry of the kind and tag, or -1.
    static int indexOf(uint32_t tag, int kind);
    // Empties the list (tests).
    static void clear();

private:
    static std::vector<Entry>& list();
};

} // namespace sx
