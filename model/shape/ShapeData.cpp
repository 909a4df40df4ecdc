// The bxShapeData handle: every operation checks the handle and forwards to
// the implementation.

#include "model/shape/ShapeData.h"

#include "model/builders/Sticker.h"
#include "model/contour/Anchor.h"
#include "model/shape/ShapeDataImpl.h"
#include "model/shape/ShapeImpl.h"

bxShapeData::bxShapeData(const bxObject& object)
    : bxObject(dynamic_cast<ShapeDataImpl*>(object.impl()) ? object : bxObject())
{
}

bxShapeData::bxShapeData(ShapeDataImpl* impl)
    : bxObject(impl)
{
}

bxShapeData bxShapeData::create()
{
    return bxShapeData(new ShapeDataImpl);
}

bxShapeData bxShapeData::create(const QImage& image)
{
    return bxShapeData(new ShapeDataImpl(image));
}

bxShapeData bxShapeData::createFromSvg(const QByteArray& svg)
{
    return bxShapeData(ShapeDataImpl::createFromSvg(svg));
}

bxShapeData bxShapeData::create(const sx::Shape& shape)
{
    return bxShapeData(new ShapeDataImpl(shape));
}

bxShapeData bxShapeData::create(const bxSticker& sticker)
{
    return bxShapeData(new ShapeDataImpl(sticker));
}

bxSticker bxShapeData::sticker() const
{
    const ShapeDataImpl* d = dataImpl();
    return d && d->shapeType == ShapeSticker ? bxSticker(d->sticker) : bxSticker();
}

bool bxShapeData::isShapeData(const bxObject& object)
{
    return object.isValid() && object.type() == kShapeDataKind;
}

ShapeDataImpl* bxShapeData::dataImpl() const
{
    return isNull() ? nullptr : static_cast<ShapeDataImpl*>(impl());
}

ShapeType bxShapeData::shapeType() const
{
    const ShapeDataImpl* d = dataImpl();
    return d ? ShapeType(d->shapeType) : ShapeUndefined;
}

QList<bxContour> bxShapeData::contours() const
{
    const ShapeDataImpl* d = dataImpl();
    return d ? d->contours : QList<bxContour>();
}

void bxShapeData::addContour(const bxContour& contour)
{
    if (ShapeDataImpl* d = dataImpl())
        d->addContour(contour);
}

void bxShapeData::addContours(const QList<bxContour>& contours)
{
    if (ShapeDataImpl* d = dataImpl())
        d->addContours(contours);
}

bool bxShapeData::removeContour(const bxContour& contour)
{
    ShapeDataImpl* d = dataImpl();
    return d && d->removeContour(contour);
}

void bxShapeData::clearContours()
{
    if (ShapeDataImpl* d = dataImpl())
        d->clearContours();
}

bool bxShapeData::arrangeContours()
{
    ShapeDataImpl* d = dataImpl();
    return d && d->arrangeContours();
}

void bxShapeData::sortContours(bool descending)
{
    if (ShapeDataImpl* d = dataImpl())
        d->sortContours(descending);
}

QString bxShapeData::contoursSignature(bool skipFirstNode, double quantum) const
{
    const ShapeDataImpl* d = dataImpl();
    return d ? d->contoursSignature(skipFirstNode, quantum) : QString();
}

bool bxShapeData::isEqualTo(const bxShapeData& other, double tolerance, QPointF* offset) const
{
    const ShapeDataImpl* d = dataImpl();
    const ShapeDataImpl* o = other.dataImpl();
    return d && o && d->isEqualTo(*o, tolerance, offset);
}

QImage bxShapeData::image() const
{
    const ShapeDataImpl* d = dataImpl();
    return d ? d->image : QImage();
}

void bxShapeData::setImage(const QImage& image)
{
    ShapeDataImpl* d = dataImpl();
    if (!d)
        return;
    d->image = image.copy();
    d->shapeType = ShapeImage;
    d->resetGeometryCaches();
    d->changed();
}

double bxShapeData::setSvgSource(const QByteArray& svg)
{
    ShapeDataImpl* d = dataImpl();
    return d ? d->setSvg(svg) : 0.0;
}

QByteArray bxShapeData::svgSource() const
{
    const ShapeDataImpl* d = dataImpl();
    return d ? d->svgSource : QByteArray();
}

int bxShapeData::referenceCount() const
{
    const ShapeDataImpl* d = dataImpl();
    return d ? d->referenceCount() : 0;
}

void bxShapeData::setReferenceCount(int count)
{
    if (ShapeDataImpl* d = dataImpl())
        d->assignedReferenceCount = unsigned(std::max(0, count));
}

int bxShapeData::assignedReferenceCount() const
{
    const ShapeDataImpl* d = dataImpl();
    return d ? int(d->assignedReferenceCount) : 0;
}

QList<bxShape> bxShapeData::referringShapes() const
{
    const ShapeDataImpl* d = dataImpl();
    return d ? d->referringShapes.values() : QList<bxShape>();
}

void bxShapeData::attachShape(const bxShape& shape)
{
    ShapeDataImpl* d = dataImpl();
    if (d && shape.isValid())
        d->attachShape(shape.shapeImpl());
}

void bxShapeData::detachShape(const bxShape& shape)
{
    ShapeDataImpl* d = dataImpl();
    if (d && !shape.isNull())
        d->detachShape(shape.shapeImpl());
}

QList<bxShape> bxShapeData::includesList() const
{
    const ShapeDataImpl* d = dataImpl();
    return d ? d->includesList() : QList<bxShape>();
}

bool bxShapeData::isComposite() const
{
    const ShapeDataImpl* d = dataImpl();
    return d && d->isComposite();
}

bxObject bxShapeData::builder() const
{
    const ShapeDataImpl* d = dataImpl();
    return d ? d->builder : bxObject();
}

void bxShapeData::setBuilder(const bxObject& builder)
{
    if (ShapeDataImpl* d = dataImpl())
        d->setBuilder(builder);
}

bool bxShapeData::contentLocked() const
{
    const ShapeDataImpl* d = dataImpl();
    return d && d->builderLocksContent();
}

QRectF bxShapeData::boundingBox() const
{
    ShapeDataImpl* d = dataImpl();
    return d ? d->boundingBox() : QRectF();
}

QRectF bxShapeData::compositesBoundingBox() const
{
    ShapeDataImpl* d = dataImpl();
    if (!d)
        return QRectF();
    return d->compositesBBox.isNull() ? d->computeCompositesBoundingBox() : d->compositesBBox;
}

void bxShapeData::applyTransform(const QTransform& t, bool flag)
{
    if (ShapeDataImpl* d = dataImpl())
        d->applyTransform(t, flag);
}

bxNode bxShapeData::resolveVectorNode(const bxNode& node, const bxShapeData& d, const QPointF& point) const
{
    Q_UNUSED(d)
    Q_UNUSED(point)
    if (node.isNull())
        return node;
    // Node kinds of vector nodes: VectorNode, IntersectionNode, NodeOnNode,
    // SumNode.
    const int kind = node.impl()->type();
    if (kind != 22 && kind != 23 && kind != 24 && kind != 26)
        return node;
    // A node-on-node would link the node of d found at the point; until
    // node-on-nodes exist every vector node resolves to a plain copy.
    return bxNode::create(node.position(), node.type());
}

bool bxShapeData::applyCommonTransform()
{
    ShapeDataImpl* d = dataImpl();
    return d && d->applyCommonTransform();
}

double bxShapeData::toSxShape(sx::Shape& shape) const
{
    const ShapeDataImpl* d = dataImpl();
    return d ? d->toSxShape(shape) : 0.0;
}

QList<bxAnchor> bxShapeData::anchorsList() const
{
    QList<bxAnchor> list;
    if (const ShapeDataImpl* d = dataImpl())
        d->anchorsList(list);
    return list;
}

QList<bxPinPoint> bxShapeData::pinPoints() const
{
    const ShapeDataImpl* d = dataImpl();
    return d ? d->pinPoints : QList<bxPinPoint>();
}

void bxShapeData::addPinPoint(const bxPinPoint& pin)
{
    if (ShapeDataImpl* d = dataImpl())
        d->addPinPoint(pin);
}

void bxShapeData::removePinPoint(const bxPinPoint& pin)
{
    if (ShapeDataImpl* d = dataImpl())
        d->removePinPoint(pin);
}

int bxShapeData::pinPointIndex(const QString& name) const
{
    const ShapeDataImpl* d = dataImpl();
    return d ? d->pinPointIndex(name) : -1;
}

void bxShapeData::addAnchor(const bxAnchor& anchor)
{
    if (ShapeDataImpl* d = dataImpl())
        d->addAnchor(anchor);
}

void bxShapeData::removeAnchor(const bxAnchor& anchor)
{
    if (ShapeDataImpl* d = dataImpl())
        d->removeAnchor(anchor);
}

GuidelinesHostIntf* bxShapeData::guidelinesHost() const
{
    return dataImpl();
}

QList<bxGuideLine> bxShapeData::guidelines() const
{
    ShapeDataImpl* d = dataImpl();
    return d ? d->guidelinesList() : QList<bxGuideLine>();
}

void bxShapeData::addGuideline(const bxGuideLine& guide)
{
    if (ShapeDataImpl* d = dataImpl())
        d->addGuideline(guide);
}

void bxShapeData::removeGuideline(const bxGuideLine& guide)
{
    if (ShapeDataImpl* d = dataImpl())
        d->removeGuideline(guide);
}

bool bxShapeData::clearGuidelines()
{
    ShapeDataImpl* d = dataImpl();
    if (!d || d->guides.isEmpty())
        return false;
    d->clearGuidelines();
    return true;
}

QString bxShapeData::note() const
{
    const ShapeDataImpl* d = dataImpl();
    return d ? d->note : QString();
}

void bxShapeData::setNote(const QString& note)
{
    if (ShapeDataImpl* d = dataImpl())
        d->note = note;
}

bool bxShapeData::hasNote() const
{
    const ShapeDataImpl* d = dataImpl();
    return d && !d->note.isEmpty();
}

void bxShapeData::assignContours(const QList<bxContour>& contours)
{
    if (ShapeDataImpl* d = dataImpl())
        d->replaceContours(contours);
}

QHash<ObjectImpl*, bxContour> bxShapeData::assignContours(const QList<bxContour>& contours,
                                                          const QHash<ObjectImpl*, bxContour>& map)
{
    QHash<ObjectImpl*, bxContour> result = map;
    if (ShapeDataImpl* d = dataImpl())
        d->replaceContoursMapped(contours, result);
    return result;
}

void bxShapeData::assignContours(const sx::Shape& shape)
{
    if (ShapeDataImpl* d = dataImpl())
        d->setContoursFromSxShape(shape);
}

bool bxShapeData::findNodeNear(const QPointF& point, bxNode& out, int typeMask, double tolerance) const
{
    const ShapeDataImpl* d = dataImpl();
    return d && d->findNodeNear(point, out, typeMask, tolerance);
}

QList<CurveEx> bxShapeData::segments() const
{
    ShapeDataImpl* d = dataImpl();
    return d ? d->segmentsList() : QList<CurveEx>();
}
