// The handle operations on the members of shape data: bxShape and
// bxShapeData forward to the include operations of their implementations.
// A null or released handle changes nothing and answers false, null or an
// empty list.

#include "model/layer/Layer.h"
#include "model/shape/Shape.h"
#include "model/shape/ShapeData.h"
#include "model/shape/ShapeDataImpl.h"
#include "model/shape/ShapeImpl.h"

// ---- bxShape ----

void bxShape::includeShape(const bxShape& shape)
{
    ShapeDataImpl* d = dataImpl();
    if (d && !d->containsInclude(shape))
        d->addInclude(shape);
}

void bxShape::includeShapes(const QList<bxShape>& shapes)
{
    for (const bxShape& shape : shapes)
        includeShape(shape);
}

void bxShape::include(const bxShape& shape, const bxLayer& layer)
{
    include(QList<bxShape>{shape}, layer);
}

void bxShape::include(const QList<bxShape>& shapes, const bxLayer& layer)
{
    ShapeDataImpl* d = dataImpl();
    if (!d)
        return;
    // A shape the composite would refuse (one that shows the composite's
    // data) stays where it is rather than leaving the layer for nowhere.
    for (const bxShape& shape : shapes)
        if (d->canInclude(shape))
            layer.removeShape(shape, true, false);
    for (const bxShape& shape : shapes)
        if (d->canInclude(shape) && !d->containsInclude(shape))
            d->addInclude(shape);
    if (shapes.isEmpty())
        return;
    const ShapeImpl* first = shapes.first().shapeImpl();
    if (first && first != shapeImpl())
        shapeImpl()->assignStyle(*first);
}

void bxShape::includeTo(int index, const bxShape& shape)
{
    ShapeDataImpl* d = dataImpl();
    if (!d)
        return;
    if (!d->containsInclude(shape))
        d->insertInclude(index, shape);
    const ShapeImpl* member = shape.shapeImpl();
    if (member && member != shapeImpl())
        shapeImpl()->assignStyle(*member);
}

void bxShape::setIncludes(const QList<bxShape>& shapes)
{
    if (ShapeDataImpl* d = dataImpl())
        d->setIncludes(shapes);
}

bool bxShape::containsInInclude(const bxShape& shape) const
{
    const ShapeDataImpl* d = dataImpl();
    return d && d->containsInclude(shape);
}

bool bxShape::containsInInclude(quint64 objId) const
{
    const ShapeDataImpl* d = dataImpl();
    return d && d->containsIncludeId(objId);
}

void bxShape::eject(const bxShape& shape)
{
    ShapeDataImpl* d = dataImpl();
    if (!d || !d->containsInclude(shape))
        return;
    independed(shape);
    d->removeInclude(shape);
    d->changed();
}

QList<bxShape> bxShape::ejectTo(bool clone, bool applyTransformation)
{
    QList<bxShape> out;
    if (ShapeImpl* s = shapeImpl())
        s->extractIncludes(out, clone, applyTransformation);
    return out;
}

void bxShape::replaceInclude(const bxShape& oldShape, const bxShape& newShape)
{
    if (ShapeImpl* s = shapeImpl())
        s->replaceInclude(oldShape, newShape);
}

bxShape bxShape::getActiveIncludeShape() const
{
    bxShape found;
    if (const ShapeImpl* s = shapeImpl())
        s->activeInclude(found);
    return found;
}

bxShape bxShape::getActiveComposite() const
{
    const bxShape found = getActiveIncludeShape();
    return found.isComposite() ? found : bxShape();
}

bool bxShape::haveActiveShape() const
{
    return getActiveIncludeShape().isValid();
}

void bxShape::decomposite()
{
    if (ShapeImpl* s = shapeImpl())
        s->decomposite();
}

void bxShape::mergeTopComposite()
{
    ShapeImpl* s = shapeImpl();
    if (!s || !s->dataPtr)
        return;
    QTransform merged;
    s->dataPtr->mergeTopComposite(merged, s->matrix());
    s->setMatrix(merged);
    s->changed();
}

void bxShape::getTransformationPermissions(bool& horizontal, bool& vertical, bool& rotation) const
{
    if (const ShapeDataImpl* d = dataImpl())
        d->transformationPermissions(horizontal, vertical, rotation);
}

bool bxShape::prepareTransformationData()
{
    ShapeImpl* s = shapeImpl();
    if (!s || !s->dataPtr || !s->dataPtr->prepareTransformationData())
        return false;
    s->preparedTransform = s->matrix();
    return true;
}

void bxShape::resetTransformationData()
{
    if (ShapeImpl* s = shapeImpl())
        s->resetTransformationData();
}

void bxShape::bindDependencies()
{
    if (ShapeImpl* s = shapeImpl())
        s->bindIncludeDependencies();
}

// ---- bxShapeData ----

void bxShapeData::include(const bxShape& shape)
{
    ShapeDataImpl* d = dataImpl();
    if (d && !d->containsInclude(shape))
        d->addInclude(shape);
}

void bxShapeData::include(const QList<bxShape>& shapes)
{
    if (ShapeDataImpl* d = dataImpl())
        d->addIncludes(shapes);
}

void bxShapeData::setIncludes(const QList<bxShape>& shapes)
{
    if (ShapeDataImpl* d = dataImpl())
        d->setIncludes(shapes);
}

bool bxShapeData::containsInInclude(const bxShape& shape) const
{
    const ShapeDataImpl* d = dataImpl();
    return d && d->containsInclude(shape);
}

bool bxShapeData::containsInInclude(quint64 objId) const
{
    const ShapeDataImpl* d = dataImpl();
    return d && d->containsIncludeId(objId);
}

void bxShapeData::replaceInclude(const bxShape& oldShape, const bxShape& newShape)
{
    ShapeDataImpl* d = dataImpl();
    if (!d)
        return;
    const int index = d->indexOfInclude(oldShape);
    if (index < 0)
        return;
    d->removeInclude(oldShape);
    d->changed();
    if (!d->containsInclude(newShape))
        d->insertInclude(index, newShape);
}

QList<bxShape> bxShapeData::takeIncludesList()
{
    ShapeDataImpl* d = dataImpl();
    if (!d)
        return QList<bxShape>();
    const QList<bxShape> members = d->includesList();
    d->detachIncludes();
    d->includes.clear();
    d->changed();
    return members;
}

void bxShapeData::clearIncludesList()
{
    takeIncludesList();
}

bool bxShapeData::sendToFront(const bxShape& shape)
{
    ShapeDataImpl* d = dataImpl();
    return d && d->sendToFront(shape);
}

bool bxShapeData::sendToBack(const bxShape& shape)
{
    ShapeDataImpl* d = dataImpl();
    return d && d->sendToBack(shape);
}

bool bxShapeData::goUp(const bxShape& shape)
{
    ShapeDataImpl* d = dataImpl();
    return d && d->goUp(shape);
}

bool bxShapeData::goDown(const bxShape& shape)
{
    ShapeDataImpl* d = dataImpl();
    return d && d->goDown(shape);
}

bool bxShapeData::hasBuilderIncludes() const
{
    const ShapeDataImpl* d = dataImpl();
    return d && d->hasLiveBuilder() && !d->includesList().isEmpty();
}

QTransform bxShapeData::mergeTopComposite(const QTransform& transform)
{
    QTransform merged = transform;
    if (ShapeDataImpl* d = dataImpl())
        d->mergeTopComposite(merged, transform);
    return merged;
}

void bxShapeData::collectLayers(QList<bxLayer>& layers) const
{
    if (const ShapeDataImpl* d = dataImpl())
        d->collectLayers(layers);
}

bool bxShapeData::prepareTransformationData()
{
    ShapeDataImpl* d = dataImpl();
    return d && d->prepareTransformationData();
}

void bxShapeData::resetTransformationData()
{
    if (ShapeDataImpl* d = dataImpl())
        d->resetTransformationData();
}

void bxShapeData::bindDependencies()
{
    if (ShapeDataImpl* d = dataImpl())
        d->bindDependencies();
}
