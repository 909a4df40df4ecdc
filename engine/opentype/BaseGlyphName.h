#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "engine/opentype/GlyphNameTable.h"

namespace otl {

// The key glyph of a glyph list, whose name class and group names are built
// from: the shortest name among the glyphs in list order, the earliest of
// equal length; a one-character name is taken at once. Ids in `exclude` are
// passed over and ids without a name count as the empty name. Empty when
// the list is empty or every glyph is excluded. Any container of ids works.
template <class Ids>
std::string baseGlyphName(const Ids& glyphs, const std::set<uint32_t>* exclude = nullptr)
{
    const std::string* best = nullptr;
    for (uint32_t id : glyphs) {
        if (exclude && exclude->count(id))
            continue;
        const std::string& name = GlyphNameTable::nameOf(id);
        if (!best || name.size() < best->size())
            best = &name;
        if (name.size() == 1)
            break;
    }
    return best ? *best : std::string();
}

} // namespace otl
