#pragma once

// Glyphs over engine glyphs for the Unicode and tag tests.

#include "engine/model/glyph/Glyph.h"
#include "engine/model/names/GlyphNames.h"
#include "model/glyph/Glyph.h"
#include "model/glyph/GlyphImpl.h"

#include <fstream>
#include <vector>

// The committed standard name table as the process-wide one.
inline bool loadStandardNames()
{
    std::ifstream table(BRAXEL_SOURCE_DIR "/engine/model/names/data/standard.nam");
    return sx::GlyphNames::global().readNameTable(table);
}

// A glyph attached to a new engine glyph of that name and values; the
// caller releases it.
inline bxGlyph glyphOf(const char* name, std::vector<int32_t> unicodes)
{
    auto engine = sx::Ref<sx::Glyph>::adopt(new sx::Glyph(name));
    engine->unicodes = std::move(unicodes);
    engine->renewId();
    bxGlyph glyph = bxGlyph::create(QString::fromLatin1(name));
    GlyphImpl::attachSxGlyph(engine.get(), glyph.glyphImpl(), quint32(engine->id), nullptr);
    return glyph;
}
