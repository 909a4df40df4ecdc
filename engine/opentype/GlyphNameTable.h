#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace sx {
class Glyph;
}

namespace otl {

// The process-wide dictionary of glyph names. Kerning pairs, kerning groups,
// feature classes, the layout model and every engine glyph (its name atom)
// name glyphs by these 32-bit ids. An id, once given to a name, stands for it
// until the process ends; nothing is ever removed. The empty name is never
// entered and has id 0.
//
// Unguarded process-wide state: use it from one thread at a time.
class GlyphNameTable {
public:
    // The id of the name; a name not seen before gets last id + 1. The empty
    // name gives 0 and registers nothing. Returned by value: no caller can
    // hold on to, or change, the table's own entry or counter.
    static uint32_t idOf(const std::string& name);

    // The name of the id, or an empty string for 0 and for ids without one.
    static const std::string& nameOf(uint32_t id);

    static bool hasId(uint32_t id);
    static bool hasName(const std::string& name);

    // Registers the names of the glyphs in list order; null entries, empty
    // names and names already known are skipped.
    static void addNames(const std::vector<sx::Glyph*>& glyphs);

    // The last id handed out (0 in a fresh process).
    static uint32_t lastId();
    // Hands out the next id without a name (fresh ids of glyphs that have
    // none, see GlyphIndexMap::assignFreshIds).
    static uint32_t freshId();

private:
    struct Maps;
    static Maps& maps();
};

} // namespace otl
