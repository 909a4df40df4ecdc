#pragma once
// Edits of a glyph list and a list of records paired with it by position.

#include <list>

#include "engine/opentype/Coverage.h"

namespace otl {

// Drops every position for which drop(glyph, record) holds from both lists;
// the record is null where the records run out before the glyphs.
template <class Records, class Drop>
bool removePaired(GlyphIdList& glyphs, Records& records, Drop drop)
{
    bool changed = false;
    auto record = records.begin();
    for (auto glyph = glyphs.begin(); glyph != glyphs.end();) {
        const bool hasRecord = record != records.end();
        if (drop(*glyph, hasRecord ? &*record : nullptr)) {
            glyph = glyphs.erase(glyph);
            if (hasRecord)
                record = records.erase(record);
            changed = true;
        } else {
            ++glyph;
            if (hasRecord)
                ++record;
        }
    }
    return changed;
}

} // namespace otl
