// A layer's composites (shapes that include other shapes), its glyph
// components and its automatic-layer state.

#include "model/glyph/Glyph.h"
#include "model/layer/Layer.h"
#include "model/layer/LayerImpl.h"
#include "model/shape/ShapeData.h"

#include <QSet>

int bxShapeData::ownerLayersCount() const
{
    QSet<ObjectImpl*> counted;
    for (const bxShape& shape : referringShapes()) {
        const bxObject parent = shape.parent();
        if (parent.type() != LayerImpl::Kind || counted.contains(parent.impl()))
            continue;
        const bxLayer layer(parent);
        if (!layer.isDerivedLayer())
            counted.insert(parent.impl());
    }
    return counted.size();
}

bool bxLayer::findShapePath(const QList<bxShape>& list, const bxShape& shape, QList<bxShape>& path)
{
    if (list.contains(shape))
        return true;
    for (const bxShape& s : list) {
        const QList<bxShape> members = s.includedShapes();
        if (members.isEmpty())
            continue;
        path.append(s);
        if (findShapePath(members, shape, path))
            return true;
        path.removeLast();
    }
    return false;
}

QTransform bxLayer::shapePathTransform(const bxShape& shape) const
{
    QList<bxShape> path;
    QTransform result;
    if (findShapePath(shapes(), shape, path)) {
        for (const bxShape& composite : qAsConst(path))
            result = result * composite.transform();
    }
    return result;
}

bool bxLayer::hasGlyphComposite() const
{
    const bxGlyph owner = glyph();
    if (!owner.isValid())
        return false;
    const QList<bxShape> outlines = getShapes(kOutlineShapes);
    if (outlines.size() != 1)
        return false;
    const bxShapeData data = outlines.first().shapeData();
    return data.name() == owner.name() && data.ownerLayersCount() > 1;
}

bool bxLayer::hasSharedComposite() const
{
    if (!glyph().isValid())
        return false;
    for (const bxShape& shape : getShapes(kOutlineShapes)) {
        if (shape.shapeData().ownerLayersCount() > 1)
            return true;
    }
    return false;
}

bool bxLayer::isAutoLayer() const
{
    LayerImpl* d = layerImpl();
    return d && d->isAutoLayer;
}

void bxLayer::setAutoLayer(bool on)
{
    if (LayerImpl* d = layerImpl())
        d->isAutoLayer = on;
}

bool bxLayer::isDerivedLayer() const
{
    LayerImpl* d = layerImpl();
    return d && (d->isAutoLayer || !d->sourceLocation.isEmpty());
}

QString bxLayer::autoSource() const
{
    LayerImpl* d = layerImpl();
    return d ? d->autoRecipe : QString();
}

void bxLayer::setAutoSource(const QString& source)
{
    LayerImpl* d = layerImpl();
    if (!d)
        return;
    const bxGlyph owner = glyph();
    d->autoRecipe = owner.isValid() && source == owner.name() ? QString() : source;
    d->autoBuilt = 0;
}

void bxLayer::killAuto()
{
    if (LayerImpl* d = layerImpl())
        d->autoBuilt = 0;
}

QString bxLayer::virtualSource() const
{
    LayerImpl* d = layerImpl();
    return d ? d->sourceLocation : QString();
}

void bxLayer::setVirtualSource(const QString& source)
{
    if (LayerImpl* d = layerImpl())
        d->sourceLocation = source;
}

bool bxLayer::hasVirtualSource() const
{
    return !virtualSource().isEmpty();
}

QList<GlyphComponent> bxLayer::components() const
{
    LayerImpl* d = layerImpl();
    return d ? d->components : QList<GlyphComponent>();
}

void bxLayer::setComponents(const QList<GlyphComponent>& components)
{
    if (LayerImpl* d = layerImpl())
        d->components = components;
}

void bxLayer::addComponent(const GlyphComponent& component)
{
    if (LayerImpl* d = layerImpl())
        d->components.append(component);
}

void bxLayer::clearComponents()
{
    if (LayerImpl* d = layerImpl())
        d->components.clear();
}

bool bxLayer::hasComponents() const
{
    return componentsCount() > 0;
}

int bxLayer::componentsCount() const
{
    LayerImpl* d = layerImpl();
    return d ? d->components.size() : 0;
}
