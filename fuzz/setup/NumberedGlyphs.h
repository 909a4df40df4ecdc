#pragma once
// A glyph map for the engine targets: indices 0 .. count-1 named "g0",
// "g1", ... so the readers have names to resolve glyph ids to.
#include "engine/opentype/GlyphIndexMap.h"
#include "engine/opentype/GlyphNameTable.h"

#include <cstdint>
#include <string>

inline otl::GlyphIndexMap numberedGlyphs(int count)
{
    otl::GlyphIndexMap map;
    for (int i = 0; i < count; ++i)
        map.set(uint16_t(i), otl::GlyphNameTable::idOf("g" + std::to_string(i)));
    return map;
}
