// Glyph look-up of a package through its engine font.

#include "model/package/Package.h"

#include "engine/model/font/Font.h"
#include "engine/model/font/FontFace.h"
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
