// The bxShape handle: every operation checks the handle and forwards to the
// shape's implementation or its data.

#include "model/shape/Shape.h"

#include "model/builders/Sticker.h"
#include "model/contour/Anchor.h"
#include "model/contour/ContourGeometry.h"
#include "model/core/PinPoint.h"
#include "model/core/Property.h"
#include "model/geometry/EngineMatrix.h"
#include "model/shape/MonoImage.h"
#include "model/shape/ShapeBuilderQueries.h"
#include "model/shape/ShapeDataImpl.h"
#include "model/shape/ShapeImpl.h"

#include "engine/model/outline/Shape.h"

#include <QHash>

#include <cmath>

bxShape::bxShape(const bxObject& object)
    : bxObject(dynamic_cast<ShapeImpl*>(object.impl()) ? object : bxObject())
{
}

bxShape::bxShape(ShapeImpl* impl)
    : bxObject(impl)
{
}

bxShape bxShape::create()
{
    return bxShape(new ShapeImpl(bxShapeData::create()));
}

bxShape bxShape::createWithoutData()
{
    return bxShape(new ShapeImpl);
}

bxShape bxShape::create(const bxShapeData& data, bool extraReference)
{
    bxShape shape(new ShapeImpl(data));
    if (extraReference && data.isValid()) {
        ShapeDataImpl* d = data.dataImpl();
        d->assignedReferenceCount = unsigned(std::max(1, d->referenceCount()) + 1);
    }
    return shape;
}

bxShape bxShape::create(const QImage& image)
{
    return bxShape(new ShapeImpl(bxShapeData::create(image)));
}

bxShape bxShape::createFromSvg(const QByteArray& svg)
{
    return bxShape(new ShapeImpl(bxShapeData::createFromSvg(svg)));
}

bxShape bxShape::create(const sx::Shape& source)
{
    bxShape shape(new ShapeImpl(bxShapeData::create(source)));
    ShapeImpl* s = shape.shapeImpl();
    s->transformObject.setMatrix(fromEngineMatrix(source.matrix));
    s->setStyleFromSx(source);
    return shape;
}

bxShape bxShape::create(const bxSticker& sticker)
{
    return bxShape(new ShapeImpl(bxShapeData::create(sticker)));
}

bool bxShape::isShape(const bxObject& object)
{
    return object.isValid() && object.type() == kShapeKind;
}

ShapeImpl* bxShape::shapeImpl() const
{
    return isNull() ? nullptr : static_cast<ShapeImpl*>(impl());
}

ShapeDataImpl* bxShape::dataImpl() const
{
    const ShapeImpl* s = shapeImpl();
    return s && s->data.isValid() ? s->dataPtr : nullptr;
}

bxShapeData bxShape::shapeData() const
{
    const ShapeImpl* s = shapeImpl();
    return s ? s->data : bxShapeData();
}

void bxShape::setShapeData(const bxShapeData& data)
{
    if (ShapeImpl* s = shapeImpl())
        s->setShapeData(data);
}

ShapeType bxShape::shapeType() const
{
    const ShapeDataImpl* d = dataImpl();
    return d ? ShapeType(d->shapeType) : ShapeUndefined;
}

bxSticker bxShape::sticker() const
{
    return shapeData().sticker();
}

bxObject bxShape::parent() const
{
    const ShapeImpl* s = shapeImpl();
    return s && s->parent.isValid() ? s->parent : bxObject();
}

void bxShape::setParent(const bxObject& parent)
{
    if (ShapeImpl* s = shapeImpl()) {
        s->parent = parent;
        s->parent.setWeak(true);
    }
}

void bxShape::attachToData()
{
    if (ShapeImpl* s = shapeImpl())
        s->attachToData();
}

void bxShape::detachFromData()
{
    if (ShapeImpl* s = shapeImpl())
        s->detachFromData();
}

bxObject bxShape::shapeBuilder() const
{
    const ShapeDataImpl* d = dataImpl();
    return d ? d->builder : bxObject();
}

// Contours.

QList<bxContour> bxShape::getContours() const
{
    const ShapeDataImpl* d = dataImpl();
    return d ? d->contours : QList<bxContour>();
}

void bxShape::setContours(const QList<bxContour>& contours)
{
    addContours(contours, false);
}

int bxShape::contoursCount() const
{
    const ShapeDataImpl* d = dataImpl();
    return d ? d->contours.size() : 0;
}

void bxShape::addContour(const bxContour& contour, bool unique)
{
    ShapeDataImpl* d = dataImpl();
    if (!d || !contour.isValid() || !contour.impl()->isValid())
        return;
    if (unique && d->contours.contains(contour))
        return;
    d->addContour(contour);
}

void bxShape::addContours(const QList<bxContour>& contours, bool unique)
{
    for (const bxContour& contour : contours)
        addContour(contour, unique);
}

bool bxShape::removeContour(const bxContour& contour)
{
    ShapeDataImpl* d = dataImpl();
    return d && d->removeContour(contour);
}

void bxShape::removeContours(const QList<bxContour>& contours)
{
    for (const bxContour& contour : contours)
        removeContour(contour);
}

void bxShape::removeBackContour()
{
    ShapeDataImpl* d = dataImpl();
    if (d && !d->contours.isEmpty())
        d->removeContour(d->contours.last());
}

void bxShape::clearContours()
{
    if (ShapeDataImpl* d = dataImpl())
        d->clearContours();
}

bool bxShape::hasContours() const
{
    const ShapeDataImpl* d = dataImpl();
    return d && d->shapeType == ShapeContours && !d->contours.isEmpty();
}

bool bxShape::haveClosed() const
{
    for (const bxContour& contour : getContours())
        if (contour.closed())
            return true;
    return false;
}

bool bxShape::haveUnclosed() const
{
    for (const bxContour& contour : getContours())
        if (!contour.closed())
            return true;
    return false;
}

int bxShape::nodesCount() const
{
    int count = 0;
    for (const bxContour& contour : getContours())
        count += contour.nodesCount();
    return count;
}

int bxShape::nodesCountWithoutCurves() const
{
    int count = 0;
    for (const bxContour& contour : getContours())
        for (const bxNode& node : contour.nodes())
            if (node.type() != bxNode::Curve)
                ++count;
    return count;
}

bxNode bxShape::getNodeAt(int index, int typeMask) const
{
    if (index < 0)
        return bxNode();
    for (const bxContour& contour : getContours()) {
        const int count = contour.nodesCount();
        if (index < count) {
            const bxNode node = contour.nodes().at(index);
            return (node.type() & typeMask) ? node : bxNode();
        }
        index -= count;
    }
    return bxNode();
}

bxNode bxShape::findNode(const QString& name) const
{
    for (const bxContour& contour : getContours())
        for (const bxNode& node : contour.nodes())
            if (node.name() == name)
                return node;
    return bxNode();
}

bool bxShape::containsNode(const bxNode& node) const
{
    if (node.isNull())
        return false;
    for (const bxContour& contour : getContours())
        if (contour.containsNode(node))
            return true;
    return false;
}

bool bxShape::hasSelected(int mode) const
{
    const QList<bxContour> contours = getContours();
    if (mode == AnyNodeSelected) {
        for (const bxContour& contour : contours)
            for (const bxNode& node : contour.nodes())
                if (node.selected())
                    return true;
        return false;
    }
    if (mode == AllContourSelected) {
        for (const bxContour& contour : contours)
            for (const bxNode& node : contour.nodes())
                if (!node.selected())
                    return false;
        return true;
    }
    return false;
}

bool bxShape::allSelectedData() const
{
    const ShapeImpl* s = shapeImpl();
    if (!s)
        return false;
    if (shapeType() == ShapeImage)
        return s->selected;
    return hasSelected(AllContourSelected);
}

void bxShape::setAllSelectedData(bool selected)
{
    ShapeImpl* s = shapeImpl();
    if (!s)
        return;
    if (shapeType() == ShapeImage) {
        if (s->selected != selected) {
            s->selected = selected;
            s->changed();
        }
        return;
    }
    for (const bxContour& contour : getContours())
        for (const bxNode& node : contour.nodes())
            bxNode(node).setSelected(selected);
}

void bxShape::unselectAllNodes()
{
    ShapeImpl* s = shapeImpl();
    if (!s)
        return;
    for (const bxContour& contour : getContours())
        for (const bxNode& node : contour.nodes())
            bxNode(node).setSelected(false);
    for (const bxShape& member : includedShapes())
        if (member != *this)
            bxShape(member).unselectAllNodes();
    s->changed();
}

// Image content.

QImage bxShape::image() const
{
    const ShapeDataImpl* d = dataImpl();
    return d ? d->image : QImage();
}

void bxShape::setImage(const QImage& image)
{
    shapeData().setImage(image);
}

bool bxShape::hasImage(bool bitmapOnly) const
{
    const ShapeDataImpl* d = dataImpl();
    if (!d || d->shapeType != ShapeImage)
        return false;
    return bitmapOnly ? !d->image.isNull() : d->hasImageContent();
}

bool bxShape::hasVectorImage() const
{
    const ShapeDataImpl* d = dataImpl();
    return d && d->shapeType == ShapeImage && d->hasValidSvg();
}

QByteArray bxShape::svgSource() const
{
    const ShapeDataImpl* d = dataImpl();
    return d ? d->svgSource : QByteArray();
}

// Style and flags.

QPen bxShape::pen() const
{
    const ShapeImpl* s = shapeImpl();
    return s ? s->strokePen : QPen(Qt::NoPen);
}

void bxShape::setPen(const QPen& pen)
{
    if (ShapeImpl* s = shapeImpl()) {
        s->strokePen = pen;
        s->penIndex = -1;
        s->inkBoxCache = QRectF();
    }
}

QBrush bxShape::brush() const
{
    const ShapeImpl* s = shapeImpl();
    return s ? s->fillBrush : QBrush();
}

void bxShape::setBrush(const QBrush& brush)
{
    if (ShapeImpl* s = shapeImpl()) {
        s->fillBrush = brush;
        s->brushIndex = -1;
    }
}

int bxShape::penIndex() const
{
    const ShapeImpl* s = shapeImpl();
    return s ? s->penIndex : -1;
}

int bxShape::brushIndex() const
{
    const ShapeImpl* s = shapeImpl();
    return s ? s->brushIndex : -1;
}

void bxShape::setPenIndex(int index)
{
    if (ShapeImpl* s = shapeImpl())
        s->penIndex = index;
}

void bxShape::setBrushIndex(int index)
{
    if (ShapeImpl* s = shapeImpl())
        s->brushIndex = index;
}

double bxShape::opacity() const
{
    const ShapeImpl* s = shapeImpl();
    return s ? s->opacity : 0.0;
}

void bxShape::setOpacity(double opacity)
{
    if (ShapeImpl* s = shapeImpl())
        s->opacity = opacity;
}

void bxShape::assignStyle(const bxShape& other)
{
    ShapeImpl* s = shapeImpl();
    const ShapeImpl* o = other.shapeImpl();
    if (s && o && s != o)
        s->assignStyle(*o);
}

bool bxShape::selected() const
{
    const ShapeImpl* s = shapeImpl();
    return s && s->selected;
}

void bxShape::setSelected(bool selected)
{
    ShapeImpl* s = shapeImpl();
    if (s && s->selected != selected) {
        s->selected = selected;
        s->changed();
    }
}

bool bxShape::active() const
{
    const ShapeImpl* s = shapeImpl();
    return s && s->active;
}

void bxShape::setActive(bool active)
{
    if (ShapeImpl* s = shapeImpl())
        s->active = active;
}

bool bxShape::excluded() const
{
    const ShapeImpl* s = shapeImpl();
    return s && s->excluded;
}

void bxShape::setExcluded(bool excluded)
{
    if (ShapeImpl* s = shapeImpl())
        s->excluded = excluded;
}

bool bxShape::contentLocked() const
{
    const ShapeImpl* s = shapeImpl();
    return s && s->isContentLocked();
}

void bxShape::setContentLocked(bool locked)
{
    if (ShapeImpl* s = shapeImpl())
        s->contentLocked = locked;
}

bool bxShape::horzReflection() const
{
    const ShapeImpl* s = shapeImpl();
    return s && s->reflectedH;
}

bool bxShape::vertReflection() const
{
    const ShapeImpl* s = shapeImpl();
    return s && s->reflectedV;
}

void bxShape::setReflected(bool h, bool v)
{
    if (ShapeImpl* s = shapeImpl()) {
        s->reflectedH = h;
        s->reflectedV = v;
    }
}

bool bxShape::isUnbindedDependencies() const
{
    const ShapeImpl* s = shapeImpl();
    return s && s->loaded;
}

void bxShape::setUnbindedDependencies()
{
    if (ShapeImpl* s = shapeImpl())
        s->loaded = true;
}

// Placement.

QTransform bxShape::transform() const
{
    const ShapeImpl* s = shapeImpl();
    return s ? s->matrix() : QTransform();
}

bxTransform bxShape::bx_transform() const
{
    const ShapeImpl* s = shapeImpl();
    return s ? s->transformObject : bxTransform();
}

void bxShape::setBxTransform(const bxTransform& transform)
{
    if (ShapeImpl* s = shapeImpl())
        s->setBxTransform(transform);
}

void bxShape::setTransform(const QTransform& t, bool multiply)
{
    if (ShapeImpl* s = shapeImpl())
        s->setTransform(t, multiply);
}

void bxShape::applyTransform(const QTransform& extra)
{
    if (ShapeImpl* s = shapeImpl())
        s->applyTransform(extra, true);
}

// Geometry.

QRectF bxShape::boundingBox(bool ignorePen) const
{
    ShapeImpl* s = shapeImpl();
    return s ? s->boundingBox(ignorePen) : QRectF();
}

QRectF bxShape::inkBox(const QTransform& tx) const
{
    ShapeImpl* s = shapeImpl();
    return s ? s->inkBox(tx) : QRectF();
}

void bxShape::resetInkBox()
{
    if (ShapeImpl* s = shapeImpl())
        s->resetCaches();
}

double bxShape::getSquare() const
{
    double sum = 0;
    for (const bxContour& contour : getContours())
        if (contour.closed())
            sum += contourSignedArea(contour);
    return sum;
}

bool bxShape::contains(const QPointF& point) const
{
    ShapeDataImpl* d = dataImpl();
    if (!d)
        return false;
    d->ensurePaths();
    return d->closedPath.contains(point);
}

void bxShape::ensurePaths() const
{
    if (ShapeDataImpl* d = dataImpl())
        d->ensurePaths();
}

bool bxShape::isEmpty() const
{
    const ShapeImpl* s = shapeImpl();
    return !s || s->isEmpty();
}

bool bxShape::hasBody() const
{
    const ShapeDataImpl* d = dataImpl();
    if (!d)
        return false;
    if (d->shapeType == ShapeContours)
        return !d->contours.isEmpty();
    return d->shapeType == ShapeImage && d->hasImageContent();
}

bool bxShape::haveData() const
{
    const ShapeDataImpl* d = dataImpl();
    if (!d)
        return false;
    switch (d->shapeType) {
    case ShapeContours:
        return !d->contours.isEmpty();
    case ShapeImage:
        return d->hasImageContent();
    case ShapeSticker:
        return d->sticker.isValid();
    default:
        return false;
    }
}

bool bxShape::isComposite() const
{
    const ShapeDataImpl* d = dataImpl();
    return d && d->isComposite();
}

bool bxShape::isBuilderComposite() const
{
    const ShapeDataImpl* d = dataImpl();
    if (!d || !d->isComposite())
        return false;
    const ShapeBuilderQueries* q = builderQueries(d->builder);
    return q && (q->features() & ShapeBuilderQueries::bfShowsIncludes);
}

QList<bxShape> bxShape::includedShapes() const
{
    const ShapeDataImpl* d = dataImpl();
    return d ? d->includesList() : QList<bxShape>();
}

bool bxShape::isEqualTo(const bxShape& other, double tolerance) const
{
    const ShapeImpl* s = shapeImpl();
    const ShapeImpl* o = other.shapeImpl();
    return s && o && s->isEqualTo(*o, tolerance);
}

bool bxShape::isCompatible(const bxShape& other, bool strong) const
{
    const ShapeDataImpl* a = dataImpl();
    const ShapeDataImpl* b = other.dataImpl();
    if (!a || !b || a->contours.size() != b->contours.size())
        return false;
    for (int i = 0; i < a->contours.size(); ++i)
        if (!a->contours.at(i).isCompatible(b->contours.at(i), strong))
            return false;
    return true;
}

bxLinearInterpolation bxShape::interpolation() const
{
    const ShapeDataImpl* d = dataImpl();
    return d ? d->interpolation : bxLinearInterpolation();
}

bxObject bxShape::leftProperty() const
{
    const ShapeImpl* s = shapeImpl();
    return s ? bxObject(s->leftProperty) : bxObject();
}

bxObject bxShape::rightProperty() const
{
    const ShapeImpl* s = shapeImpl();
    return s ? bxObject(s->rightProperty) : bxObject();
}

bxObject bxShape::topProperty() const
{
    const ShapeImpl* s = shapeImpl();
    return s ? bxObject(s->topProperty) : bxObject();
}

bxObject bxShape::bottomProperty() const
{
    const ShapeImpl* s = shapeImpl();
    return s ? bxObject(s->bottomProperty) : bxObject();
}

void bxShape::setLeftProperty(const bxPropertyPoint& property)
{
    if (ShapeImpl* s = shapeImpl())
        s->leftProperty = property;
}

void bxShape::setRightProperty(const bxPropertyPoint& property)
{
    if (ShapeImpl* s = shapeImpl())
        s->rightProperty = property;
}

void bxShape::setTopProperty(const bxPropertyPoint& property)
{
    if (ShapeImpl* s = shapeImpl())
        s->topProperty = property;
}

void bxShape::setBottomProperty(const bxPropertyPoint& property)
{
    if (ShapeImpl* s = shapeImpl())
        s->bottomProperty = property;
}

bxPropertyPoint bxShape::pinPointProperty(const bxPinPoint& pin) const
{
    const ShapeDataImpl* d = dataImpl();
    if (!d || !bxPinPoint::isPinPoint(pin) || !d->pinPoints.contains(pin))
        return bxPropertyPoint();
    return pin.positionProperty();
}

// Anchors.

QList<bxAnchor> bxShape::getAnchors() const
{
    QList<bxAnchor> list;
    if (const ShapeDataImpl* d = dataImpl())
        d->anchorsList(list);
    return list;
}

bool bxShape::hasAnchors() const
{
    const ShapeDataImpl* d = dataImpl();
    return d && !d->anchors.isEmpty();
}

void bxShape::appendAnchor(const bxAnchor& anchor)
{
    if (ShapeDataImpl* d = dataImpl())
        d->addAnchor(anchor);
}

void bxShape::appendAnchor(const bxNode& node, const bxGuideLine& guide)
{
    ShapeDataImpl* d = dataImpl();
    if (!d || node.isNull() || guide.isNull())
        return;
    bxAnchor found;
    bxNodeToGuidelineCoordsAnchor anchor;
    if (d->anchorForObject(node, found))
        anchor = bxNodeToGuidelineCoordsAnchor(found);
    if (anchor.isNull())
        anchor = bxNodeToGuidelineCoordsAnchor::create(node);
    const QPointF v = guide.vectorPoint() - guide.centerPoint();
    const double length = std::hypot(v.x(), v.y());
    const double sine = length > 0 ? std::abs(v.y()) / length : 0.0;
    if (sine > 0.707)
        anchor.setGuideX(guide);
    else
        anchor.setGuideY(guide);
    if (anchor.anchorImpl()->isValid())
        d->addAnchor(anchor);
}

void bxShape::removeAnchor(const bxAnchor& anchor)
{
    if (ShapeDataImpl* d = dataImpl())
        d->removeAnchor(anchor);
}

void bxShape::removeAnchorsForObject(const bxObject& object)
{
    if (ShapeDataImpl* d = dataImpl())
        d->removeAnchorsForObject(object);
}

// Engine conversion.

void bxShape::assign(const sx::Shape& shape)
{
    if (ShapeImpl* s = shapeImpl())
        s->assignFromSxShape(shape);
}

void bxShape::convertToSxShape(sx::Shape& shape) const
{
    if (const ShapeImpl* s = shapeImpl())
        s->toSxShape(shape);
}

void bxShape::copyToSxShape(sx::Shape& shape) const
{
    if (const ShapeImpl* s = shapeImpl())
        s->copyContoursToSxShape(shape);
}

void bxShape::assignStyleFromSx(const sx::Shape& shape)
{
    if (ShapeImpl* s = shapeImpl())
        s->setStyleFromSx(shape);
}

// Outline likeness.

bool bxShape::renderToImage(QImage& image, QRect& rect, bool keepAspect) const
{
    ShapeImpl* s = shapeImpl();
    return s && s->renderMono(image, rect, !keepAspect);
}

double bxShape::similarity(const bxShape& other, int size, bool keepAspect) const
{
    ShapeImpl* s = shapeImpl();
    ShapeImpl* o = other.shapeImpl();
    return s && o ? s->compareWithShape(*o, size, !keepAspect) : -1.0;
}

double bxShape::similarityToImage(const QImage& image, const QRect& rect, bool keepAspect) const
{
    ShapeImpl* s = shapeImpl();
    return s ? s->compareWithImage(image, rect, !keepAspect) : -1.0;
}

double bxShape::compareImages(const QImage& a, const QImage& b, const QRect& ra, const QRect& rb, bool keepAspect)
{
    return monoImageDifference(a, b, ra, rb, !keepAspect);
}

uint qHash(const bxShape& shape, uint seed)
{
    return ::qHash(static_cast<const void*>(shape.impl()), seed);
}

QRectF bxShape::extendedBoundingBox() const
{
    ShapeImpl* s = shapeImpl();
    if (!s || !s->dataPtr)
        return QRectF();
    const QRectF composites = shapeData().compositesBoundingBox().adjusted(-1, -1, 1, 1);
    return s->boundingBox(false) | composites;
}

QRectF bxShape::getCompositesBounding() const
{
    ShapeImpl* s = shapeImpl();
    return s ? s->compositesBounding() : QRectF();
}

void bxShape::normalizePosition()
{
    if (ShapeImpl* s = shapeImpl())
        s->normalizePosition();
}

bool bxShape::findNodeAt(const QPointF& point, bxNode& out, int typeMask, double tolerance) const
{
    const ShapeDataImpl* d = dataImpl();
    return d && d->findNodeNear(point, out, typeMask, tolerance);
}

void bxShape::copyNodeNames(const bxShape& other) const
{
    const ShapeImpl* s = shapeImpl();
    const ShapeImpl* o = other.shapeImpl();
    if (s && o)
        s->copyNodeNames(*o);
}

QList<bxContour> bxShape::getSelected(int mode) const
{
    QList<bxContour> list;
    if (mode != AnyNodeSelected && mode != AllContourSelected)
        return list;
    for (const bxContour& contour : getContours()) {
        int selected = 0;
        for (const bxNode& node : contour.nodes())
            selected += node.selected() ? 1 : 0;
        if (selected > 0 && (mode == AnyNodeSelected || selected == contour.nodesCount()))
            list.append(contour);
    }
    return list;
}

bool bxShape::hasSmartAngle() const
{
    if (shapeType() != ShapeContours)
        return false;
    for (const bxContour& contour : getContours())
        for (const bxNode& node : contour.nodes())
            if (node.isSmartAngle())
                return true;
    return false;
}

void bxShape::setShapeBuilder(const bxObject& builder)
{
    ShapeDataImpl* d = dataImpl();
    if (!d)
        return;
    d->setBuilder(builder);
    if (ShapeBuilderQueries* q = builderQueries(builder))
        q->setDestShape(*this);
}

void bxShape::activateBuilder()
{
    if (ShapeDataImpl* d = dataImpl())
        d->attachBuilder();
}

void bxShape::detachBuilder()
{
    if (ShapeDataImpl* d = dataImpl())
        d->detachBuilder();
}
