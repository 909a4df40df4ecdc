#pragma once

// Glyphs of a test package.

#include "engine/model/font/Font.h"
#include "engine/model/font/FontFace.h"
#include "engine/model/font/Style.h"
#include "engine/model/glyph/Glyph.h"
#include "model/glyph/Glyph.h"
#include "model/glyph/GlyphImpl.h"
#include "model/package/Package.h"

#include <QString>

#include <memory>

// An empty engine face of its own, numbered so a package can stand over it.
inline std::unique_ptr<sx::FontFace> makeTestFace()
{
    const auto style = sx::Ref<sx::Style>::adopt(new sx::Style);
    const auto font = sx::Ref<sx::Font>::adopt(new sx::Font);
    auto face = std::make_unique<sx::FontFace>(style.get(), font.get());
    if (face->serial == 0)
        face->renumber();
    return face;
}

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
