#pragma once

// Glyphs of a test package.

#include "engine/model/font/Font.h"
#include "engine/model/font/FontFace.h"
#include "engine/model/glyph/Glyph.h"
#include "model/glyph/Glyph.h"
#include "model/glyph/GlyphImpl.h"
#include "model/package/Package.h"

#include <QString>

// A new glyph whose engine glyph, named and kept, joins the package's font.
// The caller releases the glyph.
inline bxGlyph addPackageGlyph(bxPackage& package, const QString& name)
{
    bxGlyph glyph = bxGlyph::create(name);
    GlyphImpl* g = glyph.glyphImpl();
    g->registerSxGlyph();
    g->sxGlyphPtr()->name = name.toStdString();
    g->sxGlyphPtr()->retain();
    package.sxPackage()->font->addGlyph(g->sxGlyphPtr());
    return glyph;
}
