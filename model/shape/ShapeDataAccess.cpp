// Handle operations that reach into shape data directly: its paths, image,
// SVG renderer, packed contours, builder features and anchors, for the
// shape and the shape data handles alike.

#include "model/shape/Shape.h"
#include "model/shape/ShapeBuilderQueries.h"
#include "model/shape/ShapeData.h"
#include "model/shape/ShapeDataImpl.h"
#include "model/shape/ShapeImpl.h"

#include "model/contour/Anchor.h"

#include <QSvgRenderer>

namespace {

const QPainterPath& emptyPath()
{
    static const QPainterPath path;
    return path;
}

} // namespace

// --- ShapeDataImpl ---

QSvgRenderer* ShapeDataImpl::svgRenderer()
{
    if (!m_svgRenderer)
        m_svgRenderer = std::make_unique<QSvgRenderer>();
    return m_svgRenderer.get();
}

void ShapeDataImpl::unpackNodes()
{
    for (const bxContour& contour : qAsConst(contours))
        bxContour(contour).unpackNodes();
}

bool ShapeDataImpl::updateAnchors()
{
    QHash<ObjectImpl*, QTransform> moved;
    const QList<bxAnchor> list = anchors.values();
    for (const bxAnchor& anchor : list) {
        AnchorImpl* a = anchor.anchorImpl();
        if (a && anchor.isValid() && a->needsUpdate())
            a->apply(moved);
    }
    if (moved.isEmpty())
        return false;
    resetGeometryCaches();
    changed();
    return true;
}

// --- bxShapeData ---

QImage* bxShapeData::imagePtr() const
{
    ShapeDataImpl* d = dataImpl();
    return d ? &d->image : nullptr;
}

QSvgRenderer* bxShapeData::svgRenderer() const
{
    ShapeDataImpl* d = dataImpl();
    return d ? d->svgRenderer() : nullptr;
}

void bxShapeData::unpackNodes()
{
    if (ShapeDataImpl* d = dataImpl())
        d->unpackNodes();
}

// --- bxShape: content ---

QImage* bxShape::imagePtr() const
{
    ShapeDataImpl* d = dataImpl();
    return d ? &d->image : nullptr;
}

QSvgRenderer* bxShape::svgRenderer() const
{
    ShapeDataImpl* d = dataImpl();
    return d ? d->svgRenderer() : nullptr;
}

void bxShape::setSvgSource(const QByteArray& svg)
{
    ShapeDataImpl* d = dataImpl();
    if (!d)
        return;
    const double offset = d->setSvg(svg);
    if (offset != 0)
        setTransform(transform() * QTransform::fromTranslate(0, offset));
}

void bxShape::unpackNodes()
{
    if (ShapeDataImpl* d = dataImpl())
        d->unpackNodes();
}

void bxShape::selectAllData()
{
    setAllSelectedData(true);
}

bool bxShape::hasPath() const
{
    const ShapeDataImpl* d = dataImpl();
    return d && d->pathsValid;
}

const QPainterPath& bxShape::closedPath() const
{
    const ShapeDataImpl* d = dataImpl();
    return d ? d->closedPath : emptyPath();
}

const QPainterPath& bxShape::openedPath() const
{
    const ShapeDataImpl* d = dataImpl();
    return d ? d->openedPath : emptyPath();
}

// --- bxShape: builder ---

bool bxShape::builderHasFeature(unsigned features) const
{
    const ShapeDataImpl* d = dataImpl();
    return d && d->hasLiveBuilder() && (d->builderFeatures() & features) != 0;
}

bool bxShape::isSmartAngleComposite() const
{
    return isComposite() && builderHasFeature(ShapeBuilderQueries::bfSmartAngle);
}

bool bxShape::isUniform() const
{
    const ShapeDataImpl* d = dataImpl();
    if (!d)
        return false;
    return d->isComposite() || d->shapeType != ShapeContours;
}

// --- bxShape: anchors ---

void bxShape::clearAnchors()
{
    if (ShapeDataImpl* d = dataImpl())
        d->clearAnchors();
}

bool bxShape::anchorsForObject(QList<bxAnchor>& out, const bxObject& object) const
{
    out.clear();
    const ShapeDataImpl* d = dataImpl();
    return d && d->anchorsForObject(out, object);
}

bxAnchor bxShape::getAnchorForObject(const bxObject& object) const
{
    const ShapeDataImpl* d = dataImpl();
    bxAnchor anchor;
    if (!d || !d->anchorForObject(object, anchor))
        return bxAnchor();
    return anchor;
}

bool bxShape::hasGlobalAnchoring() const
{
    const ShapeDataImpl* d = dataImpl();
    return d && d->hasGlobalAnchoring();
}

void bxShape::updateAnchors()
{
    if (ShapeDataImpl* d = dataImpl())
        d->updateAnchors();
}
