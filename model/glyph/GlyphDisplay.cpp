// What the glyph painters ask of a glyph: its engine link and its layers.

#include "model/glyph/Glyph.h"

#include "engine/model/glyph/Glyph.h"
#include "engine/model/outline/SarnixData.h"
#include "model/glyph/GlyphImpl.h"
#include "model/glyph/OndrelData.h"
#include "model/layer/Layer.h"

bool bxGlyph::hasInstance(const sx::Glyph* sxGlyph)
{
    if (!sxGlyph)
        return false;
    const auto* data = dynamic_cast<const OndrelData*>(sxGlyph->data(sx::dtOndrel));
    return data && data->hasValidGlyph();
}

bool bxGlyph::isSxDataPending() const
{
    const GlyphImpl* g = glyphImpl();
    return g && g->sxDataPending();
}

void bxGlyph::syncSxGlyph() const
{
    GlyphImpl* g = glyphImpl();
    if (g && !g->isReleased())
        g->syncSxData();
}

QList<bxLayer> bxGlyph::layers() const
{
    const GlyphImpl* g = glyphImpl();
    return g ? g->layers() : QList<bxLayer>();
}

bxLayer bxGlyph::activeLayer() const
{
    GlyphImpl* g = glyphImpl();
    return g ? g->activeLayer() : bxLayer();
}

double bxGlyph::advanceWidth() const
{
    GlyphImpl* g = glyphImpl();
    if (!g)
        return 0;
    const bxLayer active = g->activeLayer();
    return active.isValid() ? active.advanceWidth() : g->advanceWidth();
}
