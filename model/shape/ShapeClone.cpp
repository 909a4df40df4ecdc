// Cloning shapes and shape data. One clone pass shares a map from every
// source object met (shape, data, contour, guide line, pin point) to its
// clone, so data shown by two shapes of a cloned group is copied once and
// both clones show that one copy.

#include "model/shape/NestingDepth.h"
#include "model/shape/ShapeBuilderQueries.h"
#include "model/shape/ShapeDataImpl.h"
#include "model/shape/ShapeImpl.h"
#include "model/shape/ShapeTypes.h"

#include "model/builders/Sticker.h"
#include "model/contour/Contour.h"
#include "model/core/GuideLine.h"
#include "model/core/PinPoint.h"

namespace {

// Include lists that name their own composite (a damaged file) would
// recurse for ever; past the nesting limit members are not cloned.
thread_local int cloneDepth = 0;

} // namespace

bxObject ShapeDataImpl::clone()
{
    QHash<ObjectImpl*, bxObject> map;
    return cloneWithMap(cloneAll, map);
}

bxShapeData ShapeDataImpl::cloneWithMap(int flags, QHash<ObjectImpl*, bxObject>& map)
{
    const auto it = map.constFind(this);
    if (it != map.constEnd())
        return bxShapeData(*it);
    const NestingDepth depth(cloneDepth);
    bxShapeData result;
    if (shapeType == ShapeContours) {
        result = bxShapeData::create();
        ShapeDataImpl* d = result.dataImpl();
        // Recorded before the members so that a member showing this data
        // (a cycle) finds the copy instead of cloning again.
        map.insert(this, result);
        if (flags & cloneContours) {
            const QList<bxShape> members = includesList();
            if (!members.isEmpty() && (flags & cloneComposite) && !depth.tooDeep()) {
                for (const bxShape& member : members) {
                    ShapeImpl* m = member.shapeImpl();
                    if (!m)
                        continue;
                    const bxShape copy = m->cloneWithMap(cloneAll, map);
                    if (copy.isValid() && !d->containsInclude(copy))
                        d->addInclude(copy);
                }
                if (builder.isValid())
                    d->setBuilder(bxObject::cloneObject(builder));
            }
            for (const bxContour& contour : contours) {
                bxContour copy(bxObject::cloneObject(contour));
                if (copy.isNull())
                    continue;
                copy.checkSmooth();
                d->addContour(copy);
                map.insert(contour.impl(), copy);
            }
        }
    } else if (shapeType == ShapeImage) {
        result = !svgSource.isEmpty() ? bxShapeData::createFromSvg(svgSource) : bxShapeData::create(image);
        map.insert(this, result);
    } else if (shapeType == ShapeSticker) {
        result = bxShapeData::create(bxSticker(bxObject::cloneObject(sticker)));
        map.insert(this, result);
    } else {
        return bxShapeData();
    }
    ShapeDataImpl* d = result.dataImpl();
    if (!d)
        return result;
    if (flags & cloneShapeGuidelines) {
        for (const bxGuideLine& guide : guides) {
            const bxGuideLine copy(bxObject::cloneObject(guide));
            if (copy.isNull())
                continue;
            d->addGuideline(copy);
            map.insert(guide.impl(), copy);
        }
    }
    if ((flags & cloneAnchors) && !anchors.isEmpty())
        cloneNodeAnchorsInto(*d, map);
    if (flags & cloneShapePinPoints) {
        for (const bxPinPoint& pin : pinPoints) {
            const bxPinPoint copy(bxObject::cloneObject(pin));
            if (copy.isNull())
                continue;
            d->addPinPoint(copy);
            map.insert(pin.impl(), copy);
        }
    }
    // Name, note and interpolation object stay with the source.
    return result;
}

void ShapeDataImpl::cloneNodeAnchorsInto(ShapeDataImpl& d, const QHash<ObjectImpl*, bxObject>& map) const
{
    // Where each source node sits: its contour and index, looked up once.
    QHash<ObjectImpl*, QPair<ObjectImpl*, int>> places;
    for (const bxContour& contour : contours) {
        const QList<bxNode> nodes = contour.nodes();
        for (int i = 0; i < nodes.size(); ++i)
            places.insert(nodes[i].impl(), qMakePair(contour.impl(), i));
    }
    for (const bxAnchor& anchor : anchors) {
        const bxNodeToGuidelineCoordsAnchor source(anchor);
        if (source.isNull() || source.node().isNull())
            continue;
        const auto place = places.constFind(source.node().impl());
        if (place == places.constEnd())
            continue;
        // Anchors whose contour was not cloned in this pass are not copied.
        const bxContour contourCopy(map.value(place->first));
        if (contourCopy.isNull())
            continue;
        const QList<bxNode> nodes = contourCopy.nodes();
        if (place->second >= nodes.size())
            continue;
        const auto guideCopy = [&map](const bxGuideLine& guide) {
            return guide.isNull() ? bxGuideLine() : bxGuideLine(map.value(guide.impl()));
        };
        d.addAnchor(bxNodeToGuidelineCoordsAnchor::create(nodes[place->second], guideCopy(source.guideX()),
                                                          guideCopy(source.guideY())));
    }
}

bxObject ShapeImpl::clone()
{
    QHash<ObjectImpl*, bxObject> map;
    return cloneWithMap(cloneAll, map);
}

bxShape ShapeImpl::cloneWithMap(int flags, QHash<ObjectImpl*, bxObject>& map)
{
    const auto it = map.constFind(this);
    if (it != map.constEnd())
        return bxShape(*it);
    bxShape result;
    if ((flags & cloneContours) && dataPtr) {
        const bxShapeData copy = dataPtr->cloneWithMap(flags, map);
        result = bxShape::create(copy);
    } else {
        result = bxShape::create();
    }
    map.insert(this, result);
    ShapeImpl* c = result.shapeImpl();
    if (!c)
        return result;
    // A cloned builder builds into the clone, not into this shape.
    if (c->dataPtr && c->dataPtr->builder.isValid()) {
        if (ShapeBuilderQueries* q = builderQueries(c->dataPtr->builder))
            q->setDestShape(result);
    }
    // The style carries the matrix along with pen, brush, opacity and name.
    c->assignStyle(*this);
    if (flags & cloneShapeTransform)
        c->setMatrix(matrix());
    c->resetCaches();
    c->changed();
    return result;
}
