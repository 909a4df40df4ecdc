// Included shapes and composites: adding, removing and ordering the members
// of shape data, extracting and merging them, and the walks over members
// that bind dependencies, collect layers and prepare transformations.

#include "model/core/ObjectBlocks.h"
#include "model/layer/Layer.h"
#include "model/layer/LayerImpl.h"
#include "model/shape/ShapeBuilderQueries.h"
#include "model/shape/ShapeDataImpl.h"
#include "model/shape/ShapeImpl.h"
#include "model/shape/ShapeList.h"

#include <QSet>

namespace {

// True when `target` is `from` or shows, at any depth, through the members
// of `from`. Guards against including a shape in its own data.
bool reaches(const ShapeDataImpl* from, const ShapeDataImpl* target, QSet<const ShapeDataImpl*>& seen)
{
    if (!from)
        return false;
    if (from == target)
        return true;
    if (seen.contains(from))
        return false;
    seen.insert(from);
    for (const bxShape& member : from->includesList()) {
        if (reaches(member.dataImpl(), target, seen))
            return true;
    }
    return false;
}

// A contour with copies of the nodes, for contours whose kind makes no copy.
bxContour copyContour(const bxContour& contour)
{
    const bxContour clone(bxObject::cloneObject(contour));
    if (clone.isValid())
        return clone;
    QList<bxNode> nodes;
    for (const bxNode& node : contour.nodes())
        nodes.append(node.cloneMapped(QTransform()));
    bxContour copy = bxContour::create(nodes, contour.closed());
    copy.setName(contour.name());
    return copy;
}

// A shape of its own: the shape's clone, or else a shape with copied
// contours (or image) placed and styled like the original.
bxShape copyShape(const bxShape& shape)
{
    const bxShape clone(bxObject::cloneObject(shape));
    if (clone.isValid())
        return clone;
    ShapeImpl* source = shape.shapeImpl();
    ShapeDataImpl* sourceData = shape.dataImpl();
    if (!source || !sourceData)
        return bxShape();
    bxShapeData data = sourceData->shapeType == ShapeImage && !sourceData->image.isNull()
                           ? bxShapeData::create(sourceData->image)
                           : bxShapeData::create();
    QList<bxContour> contours;
    for (const bxContour& contour : sourceData->contours)
        contours.append(copyContour(contour));
    data.addContours(contours);
    bxShape copy = bxShape::create(data);
    copy.shapeImpl()->assignStyle(*source);
    return copy;
}

// A new shape showing the same data as the original, with its style.
bxShape sharingShape(const bxShape& shape)
{
    bxShape copy = bxShape::create(shape.shapeData());
    if (ShapeImpl* source = shape.shapeImpl())
        copy.shapeImpl()->assignStyle(*source);
    return copy;
}

void collectPermissions(const ShapeDataImpl* data, bool& horizontal, bool& vertical, bool& rotation,
                        QSet<const ShapeDataImpl*>& seen)
{
    if (!data || seen.contains(data))
        return;
    seen.insert(data);
    for (const bxAnchor& anchor : data->anchors) {
        if (!anchor.isValid() || !anchor.isGlobal())
            continue;
        horizontal &= !anchor.isHorizontalFixed();
        vertical &= !anchor.isVerticalFixed();
        rotation &= horizontal && vertical;
    }
    for (const bxShape& member : data->includesList())
        collectPermissions(member.dataImpl(), horizontal, vertical, rotation, seen);
}

bool findGlobalAnchor(const ShapeDataImpl* data, QSet<const ShapeDataImpl*>& seen)
{
    if (!data || seen.contains(data))
        return false;
    seen.insert(data);
    for (const bxAnchor& anchor : data->anchors) {
        if (anchor.isValid() && anchor.isGlobal())
            return true;
    }
    for (const bxShape& member : data->includesList()) {
        if (findGlobalAnchor(member.dataImpl(), seen))
            return true;
    }
    return false;
}

void collectLayersOf(const ShapeDataImpl* data, QList<bxLayer>& layers, QSet<const ObjectImpl*>& found,
                     QSet<const ShapeDataImpl*>& seen)
{
    if (!data || seen.contains(data))
        return;
    seen.insert(data);
    for (ShapeImpl* shape : data->referringShapes.keys()) {
        const bxObject parent = shape->parent;
        if (parent.isNull())
            continue;
        if (parent.type() == LayerImpl::Kind) {
            if (!found.contains(parent.impl())) {
                found.insert(parent.impl());
                layers.append(bxLayer(parent));
            }
        } else if (parent.type() == kShapeDataKind) {
            collectLayersOf(bxShapeData(parent).dataImpl(), layers, found, seen);
        }
    }
}

} // namespace

// ---- ShapeDataImpl: the include list ----

ShapeListImpl* ShapeDataImpl::includeList() const
{
    return ShapeListImpl::of(includes);
}

bool ShapeDataImpl::canInclude(const bxShape& shape) const
{
    QSet<const ShapeDataImpl*> seen;
    return includeList() && shape.isValid() && !isReleased() && !reaches(shape.dataImpl(), this, seen);
}

void ShapeDataImpl::addInclude(const bxShape& shape)
{
    insertInclude(includesList().size(), shape);
}

void ShapeDataImpl::insertInclude(int index, const bxShape& shape)
{
    ShapeListImpl* list = includeList();
    if (!list || shape.isNull() || isReleased())
        return;
    // A shape that shows this data, directly or through its own members,
    // would make every walk over the members endless.
    QSet<const ShapeDataImpl*> seen;
    if (reaches(shape.dataImpl(), this, seen))
        return;
    list->insert(index, shape);
    list->changed();
    bxShape(shape).setParent(bxShapeData(this));
    changed();
}

void ShapeDataImpl::addIncludes(const QList<bxShape>& shapes)
{
    for (const bxShape& shape : shapes) {
        if (!containsInclude(shape))
            addInclude(shape);
    }
}

void ShapeDataImpl::setIncludes(const QList<bxShape>& shapes)
{
    detachIncludes();
    includes.clear();
    changed();
    for (const bxShape& shape : shapes)
        addInclude(shape);
}

void ShapeDataImpl::detachIncludes()
{
    for (const bxShape& shape : includesList()) {
        ShapeImpl* s = shape.shapeImpl();
        // A source shape listed by a composite builder keeps its own owner.
        if (s && s->parent.isImpl(this))
            s->parent = bxObject();
    }
}

bool ShapeDataImpl::setSourceIncludes(const QList<bxShape>& shapes)
{
    ShapeListImpl* list = includeList();
    if (!list || isReleased())
        return false;
    for (const bxShape& shape : shapes) {
        QSet<const ShapeDataImpl*> seen;
        if (shape.isNull() || reaches(shape.dataImpl(), this, seen))
            return false;
    }
    list->setItems(shapes);
    list->changed();
    changed();
    return true;
}

void ShapeDataImpl::removeInclude(const bxShape& shape)
{
    ShapeListImpl* list = includeList();
    const int index = indexOfInclude(shape);
    if (!list || index < 0)
        return;
    list->removeAt(index);
    list->changed();
    ShapeImpl* s = shape.shapeImpl();
    if (s && s->parent.isImpl(this))
        s->parent = bxObject();
    changed();
}

int ShapeDataImpl::indexOfInclude(const bxShape& shape) const
{
    return includesList().indexOf(shape);
}

bool ShapeDataImpl::containsInclude(const bxShape& shape) const
{
    return indexOfInclude(shape) >= 0;
}

bool ShapeDataImpl::containsIncludeId(quint64 id) const
{
    for (const bxShape& shape : includesList()) {
        if (shape.impl() && objectKey(shape) == id)
            return true;
    }
    return false;
}

bool ShapeDataImpl::goUp(const bxShape& shape)
{
    ShapeListImpl* list = includeList();
    const int index = indexOfInclude(shape);
    if (!list || index < 0 || index + 1 >= list->count())
        return false;
    list->swapAt(index, index + 1);
    list->changed();
    changed();
    return true;
}

bool ShapeDataImpl::goDown(const bxShape& shape)
{
    ShapeListImpl* list = includeList();
    const int index = indexOfInclude(shape);
    if (!list || index <= 0)
        return false;
    list->swapAt(index, index - 1);
    list->changed();
    changed();
    return true;
}

bool ShapeDataImpl::sendToBack(const bxShape& shape)
{
    ShapeListImpl* list = includeList();
    const int index = indexOfInclude(shape);
    if (!list || index <= 0)
        return false;
    list->move(index, 0);
    list->changed();
    changed();
    return true;
}

bool ShapeDataImpl::sendToFront(const bxShape& shape)
{
    ShapeListImpl* list = includeList();
    const int index = indexOfInclude(shape);
    if (!list || index < 0 || index + 1 >= list->count())
        return false;
    list->move(index, list->count() - 1);
    list->changed();
    changed();
    return true;
}

// ---- ShapeDataImpl: merging a single member ----

void ShapeDataImpl::mergeTopComposite(QTransform& t, const QTransform& g)
{
    const QList<bxShape> members = includesList();
    ShapeListImpl* list = includeList();
    ShapeDataImpl* source = members.size() == 1 ? members.first().dataImpl() : nullptr;
    if (!list || !source || source == this) {
        t = g;
        return;
    }
    const bxShape c = members.first();
    detachIncludes();
    list->clear();
    changed();

    bxObject builderTaken;
    QList<bxContour> contoursTaken;
    QList<bxGuideLine> guidesTaken;
    QList<bxShape> membersTaken;
    if (source->referenceCount() > 1) {
        // Other shapes show the member's data (components shared between
        // glyphs): take copies and leave that data as it is.
        builderTaken = bxObject::cloneObject(source->builder);
        for (const bxContour& contour : source->contours)
            contoursTaken.append(copyContour(contour));
        for (const bxGuideLine& guide : source->guides) {
            const bxGuideLine copy(bxObject::cloneObject(guide));
            if (copy.isValid())
                guidesTaken.append(copy);
        }
        for (const bxShape& member : source->includesList()) {
            if (member.isNull())
                continue;
            const bxShape copy(bxObject::cloneObject(member));
            membersTaken.append(copy.isValid() ? copy : sharingShape(member));
        }
    } else {
        builderTaken = source->builder;
        bxShape(c).setShapeBuilder(bxObject());
        contoursTaken = source->contours;
        source->clearContours();
        guidesTaken = source->guides;
        membersTaken = source->includesList();
        source->includes.clear();
    }

    setBuilder(builderTaken);
    clearContours();
    addContours(contoursTaken);
    for (const bxGuideLine& guide : guidesTaken)
        addGuideline(guide);
    // The list object stays: its history and the links of its dependents
    // (this data, the builder) carry over to the new members.
    list->setItems(membersTaken);
    list->changed();
    const bxShapeData self(this);
    for (bxShape member : membersTaken)
        member.setParent(self);
    changed();
    t = c.transform() * g;
}

// ---- ShapeDataImpl: walks over the members ----

void ShapeDataImpl::transformationPermissions(bool& horizontal, bool& vertical, bool& rotation) const
{
    QSet<const ShapeDataImpl*> seen;
    collectPermissions(this, horizontal, vertical, rotation, seen);
}

bool ShapeDataImpl::hasGlobalAnchoring() const
{
    // Members count too, as in the permission walk: a globally anchored
    // member restricts the composite as much as an own anchor.
    QSet<const ShapeDataImpl*> seen;
    return findGlobalAnchor(this, seen);
}

void ShapeDataImpl::collectLayers(QList<bxLayer>& layers) const
{
    QSet<const ObjectImpl*> found;
    for (const bxLayer& layer : layers)
        found.insert(layer.impl());
    QSet<const ShapeDataImpl*> seen;
    collectLayersOf(this, layers, found, seen);
}

bool ShapeDataImpl::prepareTransformationData()
{
    if (ShapeBuilderQueries* b = builderQueries(builder))
        b->prepareTransformationData();
    if (!anchors.isEmpty()) {
        QList<bxObject> list;
        for (const bxAnchor& anchor : qAsConst(anchors))
            list.append(anchor);
        interpolation = bxLinearInterpolation::create(list);
    }
    for (const bxShape& member : includesList()) {
        ShapeImpl* s = member.shapeImpl();
        if (!s)
            continue;
        if (s->dataPtr && s->dataPtr != this)
            s->dataPtr->prepareTransformationData();
        s->preparedTransform = s->matrix();
    }
    return true;
}

void ShapeDataImpl::resetTransformationData()
{
    if (ShapeBuilderQueries* b = builderQueries(builder))
        b->resetTransformationData();
    if (interpolation.impl()) {
        interpolation.release();
        interpolation = bxLinearInterpolation();
    }
    for (const bxShape& member : includesList()) {
        ShapeImpl* s = member.shapeImpl();
        if (s && s->dataPtr != this)
            s->resetTransformationData();
    }
    changed();
}

void ShapeDataImpl::bindDependencies()
{
    if (shapeType == ShapeContours) {
        for (const bxContour& contour : contours) {
            if (contour.isNull())
                continue;
            depended(contour.impl());
            contour.impl()->update();
        }
    }
    for (const bxShape& member : includesList()) {
        if (ShapeImpl* s = member.shapeImpl())
            s->bindIncludeDependencies();
    }
    update();
}

// ---- ShapeImpl: operations on the members of its data ----

void ShapeImpl::replaceInclude(const bxShape& oldShape, const bxShape& newShape)
{
    if (!dataPtr)
        return;
    const int index = dataPtr->indexOfInclude(oldShape);
    if (index < 0)
        return;
    independed(oldShape.impl());
    dataPtr->removeInclude(oldShape);
    dataPtr->changed();
    if (!dataPtr->containsInclude(newShape))
        dataPtr->insertInclude(index, newShape);
    dataPtr->changed();
}

bool ShapeImpl::activeInclude(bxShape& out) const
{
    if (!dataPtr)
        return false;
    for (const bxShape& member : dataPtr->includesList()) {
        const ShapeImpl* s = member.shapeImpl();
        if (s && s->active) {
            out = member;
            return true;
        }
    }
    return false;
}

void ShapeImpl::extractIncludes(QList<bxShape>& out, bool copy, bool applyTransform)
{
    if (!dataPtr)
        return;
    ShapeDataImpl* data = dataPtr;
    const QList<bxShape> members = data->includesList();
    for (const bxShape& s : members) {
        if (s.isNull() || !s.shapeImpl())
            continue;
        bxShape n = copy ? copyShape(s) : sharingShape(s);
        if (n.isNull())
            continue;
        if (n.isHistoryCapable())
            n.checkInitHistoryState(0);
        out.append(n);
        if (applyTransform) {
            n.shapeImpl()->setMatrix(s.transform() * matrix());
            n.shapeImpl()->resetCaches();
        }
        if (!copy) {
            if (ShapeListImpl* list = data->includeList()) {
                list->removeAt(list->indexOf(s));
                list->changed();
            }
            s.shapeImpl()->parent = bxObject();
        }
        n.changed();
    }
}

void ShapeImpl::decomposite()
{
    if (!dataPtr)
        return;
    if (ShapeBuilderQueries* queries = builderQueries(dataPtr->builder))
        queries->setDestShape(bxObject());
    bxShape(this).setShapeBuilder(bxObject());
    dataPtr->detachIncludes();
    dataPtr->includes.clear();
    dataPtr->changed();
    changed();
}

void ShapeImpl::resetTransformationData()
{
    removeProperty(QStringLiteral("before_process"));
    removeProperty(QStringLiteral("after_process"));
    if (dataPtr)
        dataPtr->resetTransformationData();
    preparedTransform = QTransform();
}

void ShapeImpl::bindIncludeDependencies()
{
    if (!loaded)
        return;
    // Cleared first: a member that leads back here ends the walk.
    loaded = false;
    if (dataPtr) {
        depended(dataPtr);
        dataPtr->bindDependencies();
    }
    update();
}
