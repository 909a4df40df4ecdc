// The elements of a layer, the boxes measured over them and the layer's
// engine form.

#include "model/layer/LayerImpl.h"
#include "model/layer/Layer.h"

#include "engine/model/outline/Layer.h"
#include "engine/model/outline/Shape.h"
#include "model/geometry/EngineMatrix.h"
#include "model/shape/ShapeData.h"
#include "model/shape/ShapeDataImpl.h"
#include "model/shape/ShapeImpl.h"

#include <algorithm>

namespace {

// Engine shapes of the elements in drawing order: excluded elements and
// stickers are left out, composites give their members placed by member
// transform x composite transform x the transform accumulated so far.
void collectSxShapes(const QList<bxShape>& shapes, const QTransform& outer, sx::ShapeList& out, int depth)
{
    // Members cannot include their own composite through the model's
    // editing, but a damaged file could; the depth bound keeps that finite.
    if (depth > 64)
        return;
    for (const bxShape& shape : shapes) {
        if (shape.isNull() || shape.excluded() || shape.shapeType() == ShapeSticker)
            continue;
        const QTransform placed = shape.transform() * outer;
        if (shape.isComposite()) {
            collectSxShapes(shape.includedShapes(), placed, out, depth + 1);
            continue;
        }
        out.emplace_back();
        shape.convertToSxShape(out.back());
        out.back().matrix = toEngineMatrix(placed);
    }
}

// Ungrouping: the members of a composite whose data no other element shows
// leave its include list, nested groups in the same way, and the data lets
// its builder go.
void releaseIncludesOf(const bxShape& shape, int depth)
{
    ShapeDataImpl* d = shape.dataImpl();
    if (!d || depth > 64 || !shape.isComposite() || d->referenceCount() > 1)
        return;
    const QList<bxShape> members = d->includesList();
    for (const bxShape& member : members) {
        if (member.isNull())
            continue;
        shape.impl()->independed(member.impl());
        releaseIncludesOf(member, depth + 1);
        d->removeInclude(member);
    }
    d->detachBuilder();
}

// Depth first through the composites of the list: removes the shape from the
// first include list that holds it and reports that composite changed.
bool removeFromComposites(const QList<bxShape>& shapes, const bxShape& shape, int depth)
{
    if (depth > 64)
        return false;
    for (const bxShape& owner : shapes) {
        ShapeDataImpl* d = owner.dataImpl();
        if (!d || !owner.isComposite())
            continue;
        if (d->containsInclude(shape)) {
            owner.impl()->independed(shape.impl());
            d->removeInclude(shape);
            d->includes.changed();
            bxShape(owner).changed();
            return true;
        }
        if (removeFromComposites(d->includesList(), shape, depth + 1))
            return true;
    }
    return false;
}

} // namespace

bool LayerImpl::removeShape(const bxShape& shape, bool recursive, bool releaseIncludes)
{
    if (shape.isNull())
        return false;
    independed(shape.impl());
    bxShape(shape).setParent(bxObject());
    if (releaseIncludes)
        releaseIncludesOf(shape, 0);
    const int index = m_shapes.indexOf(shape);
    if (index >= 0) {
        bxShape(shape).detachFromData();
        m_shapes.removeAt(index);
        return true;
    }
    return recursive && removeFromComposites(m_shapes, shape, 0);
}

bxShape LayerImpl::addShape(const bxShape& shape)
{
    const bxShapeData data = shape.shapeData();
    if (shape.isNull() || data.isNull() || data.type() != kShapeDataKind)
        return bxShape();
    // The layer depends on exactly the shapes of its list, so the link is
    // the membership test (a lookup, where a scan of a large layer's list
    // made adding its shapes quadratic).
    bxShape added = dependsOn(shape.impl()) ? bxShape::create(data) : shape;
    m_shapes.append(added);
    added.setParent(bxObject(this));
    if (added.isComposite())
        added.activateBuilder();
    depended(added.impl());
    if (ObjectImpl* processor = propertiesProcessor.impl())
        processor->depended(added.impl());
    return added;
}

void LayerImpl::cloneElementsInto(LayerImpl* t, unsigned flags, QHash<ObjectImpl*, bxObject>& map) const
{
    if (!t || t == this || !(flags & (cloneElements | cloneFlattened)))
        return;
    const QList<bxShape> old = t->m_shapes;
    for (const bxShape& shape : old)
        t->removeShape(shape, false, true);
    // Flattened copies replace clones when both are asked for, so the clones
    // are not made then.
    if (flags & cloneFlattened) {
        for (const bxShape& shape : m_shapes) {
            ShapeImpl* source = shape.shapeImpl();
            ShapeDataImpl* sourceData = shape.dataImpl();
            if (!source || !sourceData)
                continue;
            bxShapeData data = bxShapeData::create();
            for (const bxContour& contour : sourceData->contours) {
                const bxContour copy(bxObject::cloneObject(contour));
                if (copy.isValid())
                    data.dataImpl()->addContour(copy);
            }
            bxShape copy = bxShape::create(data);
            copy.shapeImpl()->assignStyle(*source);
            copy.shapeImpl()->setMatrix(QTransform());
            t->addShape(copy);
        }
        return;
    }
    for (const bxShape& shape : m_shapes) {
        ShapeImpl* source = shape.shapeImpl();
        if (!source)
            continue;
        const bxShape copy = source->cloneWithMap(int(flags), map);
        if (copy.isValid())
            t->addShape(copy);
    }
}

bool LayerImpl::hasBody() const
{
    for (const bxShape& shape : m_shapes) {
        if (shape.hasBody())
            return true;
    }
    return false;
}

void LayerImpl::sortShapes(bool (*before)(const bxShape&, const bxShape&))
{
    std::stable_sort(m_shapes.begin(), m_shapes.end(), before);
    changed();
}

QRectF LayerImpl::boundingBox()
{
    if (m_boundingBox.isNull()) {
        m_inkBox = QRectF();
        QRectF box;
        for (const bxShape& shape : qAsConst(m_shapes)) {
            const QRectF r = shape.boundingBox();
            if (!r.isNull())
                box |= shape.transform().mapRect(r);
        }
        m_boundingBox = box;
    }
    return m_boundingBox;
}

QRectF LayerImpl::inkBox(const QTransform& tx)
{
    if (m_inkBox.isNull() || m_inkBoxTransform != tx) {
        m_inkBoxTransform = tx;
        const QTransform t = transform * tx;
        QRectF box;
        for (const bxShape& shape : qAsConst(m_shapes)) {
            const QRectF r = shape.inkBox(t);
            if (!r.isNull())
                box |= r;
        }
        m_inkBox = box;
    }
    return m_inkBox;
}

void LayerImpl::resetInkBox()
{
    m_inkBox = QRectF();
    for (bxShape& shape : m_shapes)
        shape.resetInkBox();
}

QRectF LayerImpl::contourRect()
{
    if (m_contourBox.isNull()) {
        QRectF box;
        for (const bxShape& shape : qAsConst(m_shapes)) {
            const QTransform tx = shape.transform();
            for (const bxContour& contour : shape.getContours()) {
                const QRectF r = contour.boundingBox(tx);
                if (!r.isNull())
                    box |= r;
            }
        }
        m_contourBox = box;
    }
    return m_contourBox;
}

void LayerImpl::resetCachedBoxes()
{
    m_contourBox = QRectF();
    m_boundingBox = QRectF();
    m_inkBox = QRectF();
}

bool LayerImpl::update()
{
    resetCachedBoxes();
    return HistObjectImpl::update();
}

void LayerImpl::fillSxData(sx::Layer& out) const
{
    out.name = name().toStdString();
    out.matrix = toEngineMatrix(transform);
    out.opacity = opacity;
    out.visible = isVisible;
    out.locked = isLocked;
    out.service = isService;
    out.wireframe = isWireframe;
    out.hasWidth = hasAdvanceWidth;
    if (hasAdvanceWidth)
        out.width = advanceWidth;
    out.hasHeight = hasAdvanceHeight;
    if (hasAdvanceHeight)
        out.height = advanceHeight;
    sx::ShapeList shapes;
    collectSxShapes(m_shapes, QTransform(), shapes, 0);
    // One outline direction for the whole layer: the first shape sets it,
    // later shapes drawn the other way (a mirrored placement counts as
    // reversing) are turned round.
    bool first = true;
    bool reference = false;
    for (sx::Shape& shape : shapes) {
        const sx::Matrix& m = shape.matrix;
        bool positive = shape.area() > 0;
        if (m.xScale * m.yScale < 0 && m.xyScale == 0)
            positive = !positive;
        if (first) {
            reference = positive;
            first = false;
        } else if (positive != reference) {
            shape.reverseContours();
        }
    }
    out.shapes.splice(out.shapes.end(), shapes);
}

bool bxLayer::hasShapeData(const bxShapeData& data) const
{
    const LayerImpl* d = layerImpl();
    if (!d || data.isNull())
        return false;
    for (const bxShape& shape : d->shapes()) {
        if (shape.isValid() && shape.shapeData() == data)
            return true;
    }
    return false;
}
