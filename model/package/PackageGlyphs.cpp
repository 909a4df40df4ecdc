// Glyph look-up of a package through its engine font.

#include "model/package/Package.h"

#include "engine/model/font/Font.h"
#include "engine/model/font/FontFace.h"
#include "engine/model/glyph/Glyph.h"
#include "model/glyph/Glyph.h"
#include "model/glyph/GlyphImpl.h"

bxGlyph bxPackage::findName(const QString& name) const
{
    const PackageImpl* d = packageImpl();
    sx::FontFace* face = d ? d->existingSxPackage() : nullptr;
    if (!face || !face->font || name.isEmpty())
        return bxGlyph();
    return glyphForSxGlyph(face->font->glyphByName(name.toStdString()), face);
}

namespace {

sx::Font* engineFont(const PackageImpl* d)
{
    return d ? d->existingSxFont() : nullptr;
}

// The font takes a reference of its own; none is taken when it refuses.
bool addToFont(sx::Font* font, sx::Glyph* sxGlyph)
{
    if (!font || !sxGlyph)
        return false;
    sxGlyph->retain();
    if (font->addGlyph(sxGlyph))
        return true;
    sxGlyph->release();
    return false;
}

bool removeFromFont(sx::Font* font, sx::Glyph* sxGlyph)
{
    // Removal drops the stored layout tables and invalidates the index.
    if (!font || !sxGlyph || !font->removeGlyph(sxGlyph, false))
        return false;
    sxGlyph->release();  // the reference the font held
    return true;
}

} // namespace

bool bxPackage::addGlyph(const bxGlyph& glyph) const
{
    PackageImpl* d = packageImpl();
    if (!d || !glyph.glyphImpl())
        return false;
    sx::FontFace* face = d->ensureSxPackage();
    bxGlyph(glyph).setSxPackage(face);
    return addToFont(face->font, glyph.sxGlyph(false));
}

bool bxPackage::addGlyph(sx::Glyph* sxGlyph) const
{
    PackageImpl* d = packageImpl();
    if (!d || !sxGlyph)
        return false;
    sx::FontFace* face = d->ensureSxPackage();
    if (bxGlyph::hasInstance(sxGlyph))
        bxGlyph(sxGlyph, face).setSxPackage(face);
    return addToFont(face->font, sxGlyph);
}

bool bxPackage::deleteGlyph(const bxGlyph& glyph) const
{
    GlyphImpl* g = glyph.glyphImpl();
    sx::Font* font = engineFont(packageImpl());
    if (!font || !g)
        return false;
    bxGlyph(glyph).setSxPackage(nullptr);
    return removeFromFont(font, g->sxGlyphPtr());
}

bool bxPackage::deleteGlyph(sx::Glyph* sxGlyph) const
{
    return removeFromFont(engineFont(packageImpl()), sxGlyph);
}
