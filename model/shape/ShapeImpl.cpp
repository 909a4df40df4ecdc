#include "model/shape/ShapeImpl.h"

#include "model/builders/Sticker.h"
#include "model/contour/ContourGeometry.h"
#include "model/core/ItemsNotices.h"
#include "model/core/Model.h"
#include "model/core/Visitor.h"
#include "model/shape/ShapeDataImpl.h"

#include <algorithm>

namespace {

const bool kRegistered = (bxModel::registerKind(kShapeKind, &ShapeImpl::create), true);

// The process-wide default fill: solid black.
const QBrush& defaultBrush()
{
    static const QBrush brush(Qt::black, Qt::SolidPattern);
    return brush;
}

bool penVisible(const QPen& pen)
{
    return pen.style() != Qt::NoPen && pen.color().alpha() != 0;
}

} // namespace

ShapeImpl::ShapeImpl()
{
    transformObject = bxTransform::create();
    resetDefaults();
}

ShapeImpl::ShapeImpl(const bxShapeData& shapeData)
    : data(shapeData)
{
    transformObject = bxTransform::create();
    resetDefaults();
}

ShapeImpl::~ShapeImpl() = default;

void ShapeImpl::resetDefaults()
{
    loaded = true;
    fillBrush = defaultBrush();
    strokePen = QPen(Qt::NoPen);
    opacity = 1.0;
    selected = active = excluded = false;
    reflectedH = reflectedV = contentLocked = false;
    penIndex = brushIndex = -1;
    if (data.isValid()) {
        depended(data.impl());
        refreshDataPointer();
        attachToData();
        bindSticker(true);
    }
}

void ShapeImpl::bindSticker(bool bind)
{
    if (!dataPtr || dataPtr->shapeType != ShapeSticker)
        return;
    bxSticker note(dataPtr->sticker);
    if (bind)
        note.setShape(bxObject(this));
    else if (note.shape().impl() == this)
        note.setShape(bxObject());  // no handle may outlive this shape
}

void ShapeImpl::refreshDataPointer()
{
    dataPtr = data.isValid() ? data.dataImpl() : nullptr;
}

bool ShapeImpl::update()
{
    inkBoxCache = QRectF();
    refreshDataPointer();
    return true;
}

void ShapeImpl::accept(Visitor& visitor)
{
    if (data.isValid())
        visitor.walkChild(data);
}

void ShapeImpl::release()
{
    bxShape self(this);  // keeps this object alive while it leaves its data
    bindSticker(false);
    detachFromData();
    if (data.isValid())
        independed(data.impl());
    data = bxShapeData();
    dataPtr = nullptr;
    parent = bxObject();
    HistObjectImpl::release();
    for (bxPropertyPoint* side : {&leftProperty, &rightProperty, &topProperty, &bottomProperty}) {
        if (!side->isNull())
            side->release();
        *side = bxPropertyPoint();
    }
}

void ShapeImpl::getProperties(QList<bxObject>& list)
{
    if (dataPtr) {
        dataPtr->getProperties(list);
        for (const bxPinPoint& pin : qAsConst(dataPtr->pinPoints)) {
            const bxPropertyPoint property = pin.positionProperty();
            if (property.isNull())
                continue;
            if (transformObject.isValid())
                property.impl()->depended(transformObject.impl());
            list.append(property);
        }
    }
    for (const bxPropertyPoint* side : {&leftProperty, &rightProperty, &topProperty, &bottomProperty})
        if (side->isValid())
            list.append(*side);
}

bool ShapeImpl::hasHistoryChanges() const
{
    return HistObjectImpl::hasHistoryChanges() || (dataPtr && dataPtr->hasHistoryChanges());
}

void ShapeImpl::setStyleIndexes(int pen, int brush)
{
    penIndex = pen;
    brushIndex = brush;
}

QList<bxObject> ShapeImpl::includedShapes() const
{
    QList<bxObject> list;
    if (dataPtr)
        for (const bxShape& shape : dataPtr->includesList())
            list.append(shape);
    return list;
}

bxObject ShapeImpl::shapeBuilder() const
{
    return dataPtr ? dataPtr->builder : bxObject();
}

void ShapeImpl::setShapeData(const bxShapeData& newData)
{
    if (data.isValid()) {
        bindSticker(false);
        detachFromData();
        independed(data.impl());
    }
    data = newData;
    refreshDataPointer();
    if (dataPtr) {
        depended(data.impl());
        attachToData();
        bindSticker(true);
    }
    inkBoxCache = QRectF();
}

void ShapeImpl::attachToData()
{
    if (dataPtr)
        dataPtr->attachShape(this);
}

void ShapeImpl::detachFromData()
{
    if (dataPtr)
        dataPtr->detachShape(this);
}

void ShapeImpl::setMatrix(const QTransform& m)
{
    transformObject.setMatrix(m);
    transformObject.changed();
    inkBoxCache = QRectF();
}

void ShapeImpl::setBxTransform(const bxTransform& transform)
{
    if (transform.isNull())
        return;
    independed(transformObject.impl());
    transformObject = transform;
    depended(transformObject.impl());
    inkBoxCache = QRectF();
}

bool ShapeImpl::isContentLocked() const
{
    return contentLocked || (dataPtr && dataPtr->builderLocksContent());
}

void ShapeImpl::setTransform(const QTransform& t, bool multiply)
{
    QTransform m = matrix();
    if (!multiply) {
        m = t;
    } else {
        const bool bake = dataPtr && !contentLocked && !dataPtr->builderLocksContent() && !dataPtr->isComposite()
                          && dataPtr->referenceCount() <= 1 && m.isIdentity();
        if (bake) {
            applyTransform(t, true);
            return;
        }
        m = m * t;
    }
    transformObject.setMatrix(m);
    transformObject.changed();
    resetCaches();
}

void ShapeImpl::applyTransform(const QTransform& extra, bool flag)
{
    resetCaches();
    const QTransform t = matrix() * extra;
    if (!dataPtr) {
        transformObject.setMatrix(t);
        transformObject.changed();
        return;
    }
    if (dataPtr->shapeType == ShapeImage && dataPtr->hasImageContent()) {
        // Images are never baked: they keep the placement as their matrix.
        transformObject.setMatrix(t);
        transformObject.changed();
        return;
    }
    for (const bxShape& member : dataPtr->includesList()) {
        ShapeImpl* s = member.shapeImpl();
        if (!s || !s->dataPtr || s->dataPtr->referenceCount() > 1)
            continue;
        s->setTransform(s->matrix() * t, false);
        s->applyTransform(QTransform(), flag);
    }
    dataPtr->applyTransform(t, flag);
    transformObject.setMatrix(QTransform());
    transformObject.changed();
    changed();
}

void ShapeImpl::resetCaches()
{
    inkBoxCache = QRectF();
    inkTransform = QTransform();
    if (!dataPtr)
        return;
    dataPtr->resetGeometryCaches();
    for (const bxShape& member : dataPtr->includesList())
        if (ShapeImpl* s = member.shapeImpl())
            if (s != this)
                s->resetCaches();
}

QRectF ShapeImpl::boundingBox(bool ignorePen)
{
    if (!dataPtr)
        return QRectF();
    const QRectF box = dataPtr->boundingBox();
    double margin = 0;
    if (!ignorePen && penVisible(strokePen)) {
        const double width = strokePen.widthF();
        margin = width * 1.5 * 0.5;
        if (strokePen.joinStyle() == Qt::MiterJoin)
            margin = std::max(margin, strokePen.miterLimit() * width);
    }
    return box.adjusted(-margin, -margin, margin, margin);
}

QRectF ShapeImpl::inkBox(const QTransform& tx)
{
    if (!dataPtr)
        return QRectF();
    if (inkBoxCache.isNull() || inkTransform != tx) {
        inkTransform = tx;
        const QTransform m = matrix() * tx;
        QRectF box;
        if (dataPtr->shapeType == ShapeImage) {
            const QRectF r = !dataPtr->svgSource.isEmpty()
                                 ? dataPtr->svgViewBox()
                                 : QRectF(0, 0, dataPtr->image.width(), dataPtr->image.height());
            box = m.mapRect(r).normalized();
        } else {
            bool any = false;
            for (const bxContour& contour : qAsConst(dataPtr->contours)) {
                if (contour.nodesCount() == 0)
                    continue;
                const QRectF b = contourInkBox(contour, m);
                box = any ? box.united(b) : b;
                any = true;
            }
        }
        inkBoxCache = box;
    }
    if (!inkBoxCache.isNull() && dataPtr->shapeType == ShapeContours && penVisible(strokePen)) {
        const double margin = std::max(strokePen.widthF() * 0.5, 0.0);
        return inkBoxCache.adjusted(-margin, -margin, margin, margin);
    }
    return inkBoxCache;
}

bool ShapeImpl::isEmpty() const
{
    if (!dataPtr)
        return true;
    if (dataPtr->shapeType == ShapeSticker)
        return dataPtr->sticker.isNull() || !dataPtr->sticker.isValid();
    if (dataPtr->shapeType == ShapeUndefined)
        return true;
    if (!dataPtr->name().isEmpty() || !dataPtr->includesList().isEmpty() || dataPtr->referenceCount() > 1)
        return false;
    for (const bxContour& contour : qAsConst(dataPtr->contours))
        if (contour.nodesCount() > 0)
            return false;
    return dataPtr->image.isNull() && dataPtr->svgSource.isEmpty();
}

bool ShapeImpl::isEqualTo(const ShapeImpl& other, double tolerance) const
{
    if (!dataPtr || !other.dataPtr)
        return false;
    if ((dataPtr->shapeType == ShapeImage && dataPtr->hasImageContent())
        || (other.dataPtr->shapeType == ShapeImage && other.dataPtr->hasImageContent()))
        return false;
    if (dataPtr->name() != other.dataPtr->name() || matrix() != other.matrix() || strokePen != other.strokePen
        || fillBrush != other.fillBrush || opacity != other.opacity || isContentLocked() != other.isContentLocked())
        return false;
    return dataPtr->isEqualTo(*other.dataPtr, tolerance, nullptr);
}

void ShapeImpl::assignStyle(const ShapeImpl& other)
{
    strokePen = other.strokePen;
    fillBrush = other.fillBrush;
    penIndex = brushIndex = -1;
    opacity = other.opacity;
    transformObject.setMatrix(other.matrix());
    transformObject.changed();
    setName(other.name());
    excluded = other.excluded;
    contentLocked = other.isContentLocked();
    inkBoxCache = QRectF();
    changed();
}

void ShapeImpl::aboutToDelete()
{
    bxItemsNotices::objectDestroyed(this);
}
