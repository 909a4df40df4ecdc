// The glyph handle's attributes: names, mark and note mirrored into the
// active layer and the engine glyph, dates, reflection and dependency
// binding.

#include "model/glyph/Glyph.h"

#include "engine/model/glyph/Glyph.h"
#include "model/glyph/GlyphImpl.h"
#include "model/layer/Layer.h"

QString bxGlyph::glyphName() const
{
    const GlyphImpl* g = glyphImpl();
    return g ? g->sxGlyphName() : QString();
}

void bxGlyph::syncNameFromEngine() const
{
    const GlyphImpl* g = glyphImpl();
    if (g && g->sxGlyphPtr())
        bxGlyph(*this).setName(g->sxGlyphName());
}

int bxGlyph::mark() const
{
    const bxLayer active = activeLayer();
    if (active.isValid())
        return int(active.mark());
    const GlyphImpl* g = glyphImpl();
    return g ? g->mark : 0;
}

void bxGlyph::setMark(int mark) const
{
    bxLayer active = activeLayer();
    GlyphImpl* g = glyphImpl();
    if (!g)
        return;
    if (active.isValid()) {
        active.setMark(mark);
        bxGlyph(*this).changed();
    }
    setRawMark(mark);
    if (sx::Glyph* engine = g->sxGlyphPtr())
        engine->mark = mark;
}

int bxGlyph::rawMark() const
{
    const GlyphImpl* g = glyphImpl();
    return g ? g->mark : 0;
}

void bxGlyph::setRawMark(int mark) const
{
    if (GlyphImpl* g = glyphImpl())
        g->mark = mark;
}

QString bxGlyph::note() const
{
    GlyphImpl* g = glyphImpl();
    if (!g)
        return QString();
    const bxLayer active = g->activeLayer();
    const QString ofLayer = active.isValid() ? active.note() : QString();
    return ofLayer.isEmpty() ? g->note : ofLayer;
}

void bxGlyph::setNote(const QString& note) const
{
    GlyphImpl* g = glyphImpl();
    if (!g)
        return;
    g->note = note;
    bxLayer active = g->activeLayer();
    if (active.isValid())
        active.setNote(note);
}

QDateTime bxGlyph::lastModified() const
{
    const GlyphImpl* g = glyphImpl();
    return g ? g->lastModified : QDateTime();
}

void bxGlyph::setLastModified(const QDateTime& when) const
{
    if (GlyphImpl* g = glyphImpl())
        g->lastModified = when;
}

bool bxGlyph::horzReflection() const
{
    const GlyphImpl* g = glyphImpl();
    return g && g->horizontalReflection;
}

bool bxGlyph::vertReflection() const
{
    const GlyphImpl* g = glyphImpl();
    return g && g->verticalReflection;
}

void bxGlyph::setReflected(bool horizontal, bool vertical) const
{
    if (GlyphImpl* g = glyphImpl()) {
        g->horizontalReflection = horizontal;
        g->verticalReflection = vertical;
    }
}

bool bxGlyph::hasBody() const
{
    GlyphImpl* g = glyphImpl();
    if (!g)
        return false;
    g->loadPendingSxData();
    return g->hasBody();
}

int bxGlyph::nodesCount() const
{
    GlyphImpl* g = glyphImpl();
    return g ? g->nodesCount() : 0;
}

bool bxGlyph::isUnbindedDependecies() const
{
    const GlyphImpl* g = glyphImpl();
    return g && g->dependenciesUnbound;
}

void bxGlyph::bindDependencies() const
{
    if (GlyphImpl* g = glyphImpl())
        g->bindLayers();
}

bxGlyph bxGlyph::cloneWith(int flags, QHash<ObjectImpl*, bxObject>& map) const
{
    GlyphImpl* g = glyphImpl();
    return g ? g->cloneWith(flags, map) : bxGlyph();
}
