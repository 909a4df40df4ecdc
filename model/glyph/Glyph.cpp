#include "model/glyph/Glyph.h"

#include "model/glyph/GlyphImpl.h"

bxGlyph::bxGlyph(const bxObject& object)
    : bxObject(object.type() == GlyphImpl::Kind ? object.impl() : nullptr)
{
}

bxGlyph::bxGlyph(GlyphImpl* impl)
    : bxObject(impl)
{
}

bxGlyph bxGlyph::create(const QString& name)
{
    return bxGlyph(new GlyphImpl(name, 0));
}

GlyphImpl* bxGlyph::glyphImpl() const
{
    return isNull() ? nullptr : static_cast<GlyphImpl*>(impl());
}
