// The glyph handle's tags, its shape operations across layers and the
// audit; the work is GlyphImpl's (GlyphTags.cpp, GlyphShapes.cpp).

#include "model/glyph/Glyph.h"

#include "model/contour/AuditInfo.h"
#include "model/glyph/GlyphImpl.h"
#include "model/shape/Shape.h"
#include "model/shape/ShapeData.h"

#include <QBrush>
#include <QPen>

QSet<QString> bxGlyph::tags() const
{
    const GlyphImpl* g = glyphImpl();
    return g ? g->tags : QSet<QString>();
}

void bxGlyph::setTags(const QStringList& tags) const
{
    if (GlyphImpl* g = glyphImpl())
        g->setTags(tags);
}

QStringList bxGlyph::tagList() const
{
    return tags().values();
}

void bxGlyph::setTag(const QString& tag, bool on) const
{
    GlyphImpl* g = glyphImpl();
    if (!g)
        return;
    if (on)
        g->tags.insert(tag);
    else
        g->tags.remove(tag);
}

QSet<QString> bxGlyph::virtualTags() const
{
    QSet<QString> out;
    if (GlyphImpl* g = glyphImpl())
        g->virtualTags(out);
    return out;
}

QList<bxAuditInfo> bxGlyph::getAuditInfo() const
{
    const GlyphImpl* g = glyphImpl();
    return g ? g->getAuditInfo() : QList<bxAuditInfo>();
}

bool bxGlyph::hasDaduVazaz() const
{
    const GlyphImpl* g = glyphImpl();
    return g && !g->getAuditInfo().isEmpty();
}

void bxGlyph::updateAudit(const QList<int>& skip) const
{
    if (GlyphImpl* g = glyphImpl())
        g->updateAudit(skip);
}

void bxGlyph::clearAudit() const
{
    if (GlyphImpl* g = glyphImpl())
        g->clearAudit();
}

void bxGlyph::deactivateAll() const
{
    if (GlyphImpl* g = glyphImpl())
        g->deactivateAll();
}

void bxGlyph::setAllShapesSelected(bool selected) const
{
    if (GlyphImpl* g = glyphImpl())
        g->setAllShapesSelected(selected);
}

bool bxGlyph::haveSelected(int mode) const
{
    const GlyphImpl* g = glyphImpl();
    return g && g->haveSelected(mode);
}

void bxGlyph::issele(bool selected) const
{
    if (GlyphImpl* g = glyphImpl())
        g->setAllSelected(selected);
}

void bxGlyph::removeEmptyShapes() const
{
    if (GlyphImpl* g = glyphImpl())
        g->removeEmptyShapes();
}

void bxGlyph::purgeEmptyShapes() const
{
    if (GlyphImpl* g = glyphImpl())
        g->purgeEmptyShapes();
}

void bxGlyph::collectVisibleShapes(QSet<bxShape>& out, const QTransform&) const
{
    if (const GlyphImpl* g = glyphImpl())
        g->collectVisibleShapes(out);
}

int bxGlyph::placeShapes(const QPen& pen, const QBrush& brush, const QList<bxShapeData>& data,
                         const std::optional<QPointF>& point, bool toOrigin) const
{
    GlyphImpl* g = glyphImpl();
    return g && g->placeShapes(pen, brush, data, point, toOrigin) ? 1 : 0;
}
