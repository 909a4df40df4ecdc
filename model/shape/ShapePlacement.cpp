// Placement operations of a shape that reach into its data: composite boxes,
// normalising the position and carrying node names over.

#include "model/geometry/PointGeometry.h"
#include "model/layer/LayerImpl.h"
#include "model/shape/ShapeDataImpl.h"
#include "model/shape/ShapeImpl.h"
#include "model/workspace/Preferences.h"

namespace {

// How near a node of the other shape must lie to take a name.
constexpr double kNodeNameDistance = 32.0;

// The matrix without its translation.
QTransform linearPart(const QTransform& m)
{
    return QTransform(m.m11(), m.m12(), m.m21(), m.m22(), 0, 0);
}

// The shape is an element of an automatic layer, whose placement belongs to
// the layer's own rebuild.
bool ownedByAutomaticLayer(const ShapeImpl* shape)
{
    const auto* layer = dynamic_cast<const LayerImpl*>(shape->parent.impl());
    return layer && !layer->isReleased() && (layer->isAutoLayer || !layer->sourceLocation.isEmpty());
}

} // namespace

bool ShapeDataImpl::applyCommonTransform()
{
    const QList<bxShape> shapes = referringShapes.values();
    if (shapes.isEmpty())
        return false;
    if (shapes.size() == 1) {
        ShapeImpl* s = shapes.first().shapeImpl();
        if (!s || s->matrix().isIdentity())
            return false;
        s->applyTransform(QTransform(), true);
        s->changed();
        return true;
    }
    bool taken = false;
    bool allEqual = true;
    QTransform m;
    for (const bxShape& shape : shapes) {
        const ShapeImpl* s = shape.shapeImpl();
        if (!s || ownedByAutomaticLayer(s))
            continue;
        if (!taken) {
            m = s->matrix();
            taken = true;
            continue;
        }
        if (linearPart(s->matrix()) != linearPart(m))
            return false;
        allEqual = allEqual && s->matrix() == m;
    }
    if (!taken)
        return false;
    if (allEqual) {
        applyTransform(m, true);
        for (const bxShape& shape : shapes)
            if (ShapeImpl* s = shape.shapeImpl())
                s->setTransform(QTransform(), false);
        return true;
    }
    const QTransform l = linearPart(m);
    if (!l.isIdentity()) {
        applyTransform(l, true);
        for (const bxShape& shape : shapes) {
            ShapeImpl* s = shape.shapeImpl();
            if (!s)
                continue;
            const QTransform translation = QTransform::fromTranslate(s->matrix().dx(), s->matrix().dy());
            if (s->matrix() != translation)
                s->setTransform(translation, false);
        }
    }
    return true;
}

QRectF ShapeImpl::compositesBounding()
{
    if (!dataPtr)
        return QRectF();
    QRectF box = dataPtr->bbox;  // the stored box, not recomputed
    for (const bxShape& member : dataPtr->includesList()) {
        ShapeImpl* s = member.shapeImpl();
        if (!s || s == this || !s->dataPtr)
            continue;
        const QRectF b = s->dataPtr->isComposite() ? s->compositesBounding() : s->boundingBox(false);
        box |= s->matrix().mapRect(b);
    }
    return box;
}

void ShapeImpl::normalizePosition()
{
    if (!dataPtr || (dataPtr->shapeType == ShapeImage && dataPtr->hasImageContent()))
        return;
    applyTransform(QTransform(), true);
    const QRectF ink = inkBox(QTransform());
    if (ink.isNull())
        return;
    applyTransform(QTransform::fromTranslate(-ink.left(), -ink.top()), true);
    QPointF offset = ink.topLeft();
    if (bxPreferences::strongRound())
        offset = QPointF(roundHalfAway(offset.x()), roundHalfAway(offset.y()));
    transformObject.setMatrix(QTransform::fromTranslate(offset.x(), offset.y()));
    transformObject.changed();
    changed();
    inkBoxCache = QRectF();
}

void ShapeImpl::copyNodeNames(const ShapeImpl& other) const
{
    if (!dataPtr || !other.dataPtr)
        return;
    bool invertible = false;
    const QTransform back = other.matrix().inverted(&invertible);
    if (!invertible)
        return;
    const QTransform m = matrix() * back;
    for (const bxContour& contour : qAsConst(dataPtr->contours)) {
        for (const bxNode& node : contour.nodes()) {
            if (node.name().isEmpty())
                continue;
            bxNode found;
            if (other.dataPtr->findNodeNear(m.map(node.position()), found, node.type(), kNodeNameDistance))
                found.setName(node.name());
        }
    }
}
