// Placement operations of a shape that reach into its data: composite boxes,
// normalising the position and carrying node names over.

#include "model/geometry/PointGeometry.h"
#include "model/shape/ShapeDataImpl.h"
#include "model/shape/ShapeImpl.h"
#include "model/workspace/Preferences.h"

namespace {

// How near a node of the other shape must lie to take a name.
constexpr double kNodeNameDistance = 32.0;

} // namespace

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
