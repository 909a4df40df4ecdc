#pragma once
// The by-name map of the font's glyph index: an open-addressing table of
// (hash of the name, glyph) slots that compares names through the glyphs
// themselves, so that filling it copies no name and a 65,535-glyph font
// needs a table of 2 MB. Like the rest of the index it reflects the names
// at the last rebuild: a glyph renamed since is found under neither name
// until it is entered again.

#include <cstddef>
#include <string>

#include "engine/model/base/FlatHashMap.h"

namespace sx {

class Glyph;

struct GlyphNameSlot {
    std::size_t hash = 0;
    Glyph* glyph = nullptr;  // null: the slot is free
    bool isUsed() const { return glyph != nullptr; }
};

struct GlyphNameSlotHome {
    std::size_t operator()(const GlyphNameSlot& s) const { return s.hash; }
};

class GlyphNameIndex : public FlatSlotTable<GlyphNameSlot, GlyphNameSlotHome> {
public:
    Glyph* find(const std::string& name) const;
    // The glyph becomes the entry of its name (a later glyph of one name
    // replaces the earlier one).
    void enter(Glyph* glyph);
    // Takes the glyph out, when it is the entry of its current name.
    void erase(const Glyph* glyph);
};

} // namespace sx
