// What the glyph painters ask of a glyph: its engine link, its layers and
// the state of its interpolated instance layer.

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

int bxGlyph::instanceState() const
{
    const GlyphImpl* g = glyphImpl();
    return g ? g->previewState : 0;
}

void bxGlyph::markInstanceStale() const
{
    if (GlyphImpl* g = glyphImpl())
        g->previewState = 1;
}

int bxGlyph::updateInstanceLayer() const
{
    GlyphImpl* g = glyphImpl();
    if (!g || g->isReleased())
        return 0;
    if (g->previewState != 1)
        return g->previewState;
    // Interpolation needs the package's current instance location, which
    // packages do not hold yet: the stale layer goes.
    const bxLayer instance = g->findLayer(QStringLiteral("#instance"), Qt::CaseSensitive);
    if (instance.isValid())
        g->removeLayer(instance);
    g->previewState = 0;
    return 0;
}
