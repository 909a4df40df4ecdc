#include "model/shape/ShapeDataImpl.h"

#include "model/builders/Sticker.h"
#include "model/contour/ContourNotifier.h"
#include "model/contour/ContourEngine.h"
#include "model/contour/ContourGeometry.h"
#include "model/core/ItemsNotices.h"
#include "model/core/Model.h"
#include "model/core/Visitor.h"
#include "model/shape/ShapeBuilderQueries.h"
#include "model/shape/ShapeEngine.h"
#include "model/shape/ShapeImpl.h"
#include "model/shape/ShapeList.h"

#include "engine/model/outline/Shape.h"

#include <QSvgRenderer>

#include <cmath>

namespace {

const bool kRegistered = (bxModel::registerKind(kShapeDataKind, &ShapeDataImpl::create), true);

// Kind code of a guide line hosted by shape data.
constexpr int kShapeGuideKind = 261;

} // namespace

ShapeDataImpl::ShapeDataImpl()
{
    initDefaults(true);
}

ShapeDataImpl::ShapeDataImpl(const QImage& source)
{
    initDefaults(false);
    shapeType = ShapeImage;
    image = source.copy();
}

ShapeDataImpl::ShapeDataImpl(const sx::Shape& shape)
{
    initDefaults(false);
    if (!shape.picture.isEmpty()) {
        shapeType = ShapeImage;
        image = pictureToImage(shape.picture);
    } else if (shape.hasImageBytes()) {
        shapeType = ShapeImage;
        setSvg(QByteArray(reinterpret_cast<const char*>(shape.pictureBytes.data()),
                          int(shape.pictureBytes.size())));
    } else {
        setContoursFromSxShape(shape);
    }
}

ShapeDataImpl::ShapeDataImpl(const bxSticker& note)
{
    initDefaults(true);
    shapeType = ShapeSticker;
    sticker = note;
}

ShapeDataImpl* ShapeDataImpl::createFromSvg(const QByteArray& svg)
{
    auto* data = new ShapeDataImpl;
    // Only empty contour data links its include list.
    data->independed(data->includes.impl());
    data->setSvg(svg);
    return data;
}

ShapeDataImpl::~ShapeDataImpl()
{
    // The builder holds this data weakly: cut its link before the data goes.
    detachBuilder();
    forgetClipboardSerial();
    releaseOwnMembers();
}

void ShapeDataImpl::releaseOwnMembers()
{
    // A member and its data hold each other; members this data owns go with
    // it. A composite's sources belong to their own layer and stay.
    ShapeListImpl* list = includeList();
    if (!list)
        return;
    const QList<bxShape> members = list->items();
    list->clear();
    for (bxShape member : members) {
        const ShapeImpl* s = member.shapeImpl();
        if (s && s->parent.isImpl(this))
            member.release();
    }
}

void ShapeDataImpl::initDefaults(bool linkIncludes)
{
    includes = ShapeListImpl::create();
    if (linkIncludes)
        depended(includes.impl());
}

bool ShapeDataImpl::update()
{
    segments.clear();
    pathsValid = false;
    bbox = QRectF();
    computeBoundingBox();
    computeCompositesBoundingBox();
    return true;
}

void ShapeDataImpl::accept(Visitor& visitor)
{
    const QList<bxContour> list = contours;
    for (const bxContour& contour : list)
        if (!visitor.walkChild(contour))
            return;
    const QList<bxGuideLine> guideList = guides;
    for (const bxGuideLine& guide : guideList)
        if (!visitor.walkChild(guide))
            return;
    if (sticker.isValid() && !visitor.walkChild(sticker))
        return;
    if (!visitor.walkChild(includes))
        return;
    if (builder.isValid() && !visitor.walkChild(builder))
        return;
    const QList<bxPinPoint> pinList = pinPoints;
    for (const bxPinPoint& pin : pinList)
        if (!visitor.walkChild(pin))
            return;
    const QList<bxAnchor> anchorList = anchors.values();
    for (const bxAnchor& anchor : anchorList)
        if (!visitor.walkChild(anchor))
            return;
}

void ShapeDataImpl::release()
{
    // The set holds counted handles of the shapes: let them go first.
    QHash<ShapeImpl*, bxShape> shapes;
    shapes.swap(referringShapes);
    for (ShapeImpl* shape : shapes.keys())
        if (shape->dataPtr == this)
            shape->dataPtr = nullptr;
    shapes.clear();
    detachContours();
    QList<bxPinPoint> pins;
    pins.swap(pinPoints);
    for (bxPinPoint& pin : pins)
        pin.release();
    anchors.clear();
    guides.clear();
    releaseOwnMembers();
    HistObjectImpl::release();
}

// Guide lines.

void ShapeDataImpl::clearGuidelines()
{
    for (const bxGuideLine& guide : qAsConst(guides))
        independed(guide.impl());
    guides.clear();
    notifierObject.changed();
}

void ShapeDataImpl::addGuideline(const bxGuideLine& guide)
{
    if (guide.isNull() || guides.contains(guide))
        return;
    bxGuideLine g(guide);
    g.setStyle(kShapeGuideKind);
    g.setHost(bxObject(this));
    guides.append(g);
    notifierObject.changed();
    depended(g.impl());
}

void ShapeDataImpl::removeGuideline(const bxGuideLine& guide)
{
    if (!guides.removeOne(guide))
        return;
    independed(guide.impl());
    notifierObject.changed();
    removeAnchorsForObject(guide);
}

bool ShapeDataImpl::hasGuideline(const QString& name) const
{
    for (const bxGuideLine& guide : guides)
        if (guide.name() == name)
            return true;
    return false;
}

// Contours.

void ShapeDataImpl::contoursChanged(bool pathsToo)
{
    bbox = QRectF();
    compositesBBox = QRectF();
    segments.clear();
    if (pathsToo)
        pathsValid = false;
}

void ShapeDataImpl::addContour(const bxContour& contour)
{
    if (contour.isNull())
        return;
    contours.append(contour);
    contoursChanged(true);
    changed();
    depended(contour.impl());
}

void ShapeDataImpl::addContours(const QList<bxContour>& list)
{
    for (const bxContour& contour : list) {
        if (contour.isNull())
            continue;
        contours.append(contour);
        depended(contour.impl());
    }
    contoursChanged(true);
    changed();
}

bool ShapeDataImpl::removeContour(const bxContour& contour)
{
    const int index = contour.isNull() ? -1 : contours.indexOf(contour);
    if (index < 0)
        return false;
    contours.removeAt(index);
    removeAnchorsForObject(contour);
    independed(contour.impl());
    // The outline changed, so the paths do too.
    contoursChanged(true);
    changed();
    tellRemoved(contour);
    return true;
}

QList<bxContour> ShapeDataImpl::detachContours()
{
    QList<bxContour> old;
    old.swap(contours);
    for (const bxContour& contour : qAsConst(old))
        independed(contour.impl());
    return old;
}

void ShapeDataImpl::clearContours()
{
    const QList<bxContour> old = detachContours();
    contoursChanged(true);
    for (const bxContour& contour : old)
        tellRemoved(contour);
}

void ShapeDataImpl::tellRemoved(const bxContour& contour)
{
    // Canvas items holding the contour drop it when they hear this.
    if (auto* notifier = qobject_cast<ContourNotifier*>(contour.notifier()))
        emit notifier->contourRemoved(contour);
}

void ShapeDataImpl::setContoursFromSxShape(const sx::Shape& shape)
{
    QList<bxContour> old = detachContours();
    for (const sx::Contour& source : shape.contours) {
        bxContour contour = old.isEmpty() ? bxContour::create() : old.takeFirst();
        assignContourFromEngine(contour, source);
        if (contour.isComplete()) {
            contours.append(contour);
            depended(contour.impl());
        }
    }
    contoursChanged(true);
    changed();
}

QString ShapeDataImpl::contoursSignature(bool skipFirstNode, double quantum) const
{
    QString text;
    if (contours.isEmpty() || !(quantum > 0))
        return text;
    text.reserve(9192);
    bool havePrevious = false;
    QPointF previous;
    for (const bxContour& contour : contours) {
        for (const bxNode& node : contour.nodes()) {
            const QPointF p = node.position();
            if (!havePrevious) {
                // The walk starts at the first node; it is written with a
                // zero step only when it is not skipped.
                previous = p;
                havePrevious = true;
                if (skipFirstNode)
                    continue;
            }
            const int type = node.type();
            text += type == bxNode::Curve ? QLatin1Char('c') : type == bxNode::Off ? QLatin1Char('f') : QLatin1Char('l');
            const long long dx = std::llround((p.x() - previous.x()) / quantum);
            const long long dy = std::llround((p.y() - previous.y()) / quantum);
            text += QStringLiteral("%1,%2").arg(dx).arg(dy);
            previous = p;
        }
    }
    return text;
}

// Image content.

double ShapeDataImpl::setSvg(const QByteArray& svg)
{
    svgSource = QByteArray(svg.constData(), svg.size());
    shapeType = ShapeImage;
    if (!m_svgRenderer)
        m_svgRenderer = std::make_unique<QSvgRenderer>();
    m_svgRenderer->load(svgSource);
    bbox = QRectF();
    changed();
    return 0.0;
}

QRectF ShapeDataImpl::svgViewBox() const
{
    return m_svgRenderer ? m_svgRenderer->viewBoxF() : QRectF();
}

bool ShapeDataImpl::hasValidSvg() const
{
    return !svgSource.isEmpty() && m_svgRenderer && m_svgRenderer->isValid();
}

// Geometry.

void ShapeDataImpl::applyTransform(const QTransform& t, bool flag)
{
    Q_UNUSED(flag)  // node moves are not rounded separately here
    bbox = QRectF();
    // Baking drops contours that cannot stand on their own.
    const QList<bxContour> list = contours;
    for (const bxContour& contour : list)
        if (!contour.isComplete())
            removeContour(contour);
    for (const bxContour& contour : qAsConst(contours)) {
        // t first, then the contour's own pending transformation, which is
        // used up by the bake.
        bxContour c(contour);
        const QTransform m = t * c.transform();
        for (const bxNode& node : c.nodes())
            bxNode(node).applyTransform(m);
        if (!c.transform().isIdentity())
            c.setTransform(QTransform());
        c.changed();
    }
    for (bxGuideLine& guide : guides)
        guide.applyTransform(t);
    for (const bxPinPoint& pin : qAsConst(pinPoints))
        pin.setPoint(t.map(pin.point()));
    contoursChanged(true);
    changed();
}

QRectF ShapeDataImpl::computeBoundingBox()
{
    QRectF box;
    bool any = false;
    if (hasLiveBuilder() && (builderFeatures() & ShapeBuilderQueries::bfShowsIncludes)) {
        for (const bxShape& shape : includesList())
            if (shape.isValid())
                box |= shape.transform().mapRect(shape.boundingBox());
        bbox = box;
        return bbox;
    }
    switch (shapeType) {
    case ShapeContours:
        for (const bxContour& contour : qAsConst(contours)) {
            if (contour.nodesCount() == 0)
                continue;
            const QRectF b = contourBoundingBox(contour, contour.transform());
            box = any ? box.united(b) : b;
            any = true;
        }
        break;
    case ShapeImage:
        box = !svgSource.isEmpty() ? svgViewBox() : QRectF(0, 0, image.width(), image.height());
        break;
    case ShapeSticker:
        box = bxSticker(sticker).boundingBox();
        break;
    default:
        break;
    }
    bbox = box;
    return bbox;
}

QRectF ShapeDataImpl::boundingBox()
{
    if (bbox.isNull())
        computeBoundingBox();
    return bbox;
}

QRectF ShapeDataImpl::computeCompositesBoundingBox()
{
    QRectF box = boundingBox();
    for (const bxShape& shape : includesList())
        if (shape.isValid())
            box |= shape.transform().mapRect(shape.boundingBox());
    compositesBBox = box;
    return box;
}

void ShapeDataImpl::resetGeometryCaches()
{
    bbox = QRectF();
}

void ShapeDataImpl::ensurePaths()
{
    if (pathsValid)
        return;
    QPainterPath closed;
    QPainterPath open;
    for (const bxContour& contour : qAsConst(contours))
        (contour.closed() ? closed : open).addPath(contourPath(contour));
    if (!closed.isEmpty())
        closed.setFillRule(Qt::WindingFill);
    closedPath = closed;
    openedPath = open;
    pathsValid = true;
}

// Sharing and composites.

void ShapeDataImpl::attachShape(ShapeImpl* shape)
{
    if (shape && !shape->isReleased() && !referringShapes.contains(shape))
        referringShapes.insert(shape, bxShape(shape));
}

void ShapeDataImpl::detachShape(ShapeImpl* shape)
{
    // Take the handle out first: it may hold the shape's last count.
    bxShape handle = referringShapes.take(shape);
    Q_UNUSED(handle)
}

bool ShapeDataImpl::isComposite() const
{
    if (!hasLiveBuilder())
        return false;
    return builder.type() == kCompositeBuilderKind || !includesList().isEmpty();
}

void ShapeDataImpl::attachBuilder()
{
    if (builder.isNull() || builderAttached)
        return;
    builderAttached = true;
    ObjectImpl* b = builder.impl();
    b->setChangesBlocked(false);
    if (ShapeBuilderQueries* q = builderQueries(builder))
        q->setOwnerData(this);
    b->depended(includes.impl());
    b->changed();
    depended(b);
}

void ShapeDataImpl::detachBuilder()
{
    if (builder.isNull() || !builderAttached)
        return;
    ObjectImpl* b = builder.impl();
    independed(b);
    builderAttached = false;
    if (ShapeBuilderQueries* q = builderQueries(builder))
        q->setOwnerData(nullptr);
    b->independed(includes.impl());
    b->setChangesBlocked(true);
}

void ShapeDataImpl::setBuilder(const bxObject& newBuilder)
{
    if (builder == newBuilder)
        return;
    detachBuilder();
    builder = newBuilder;
    attachBuilder();
    bbox = QRectF();
}

bool ShapeDataImpl::builderLocksContent() const
{
    const ShapeBuilderQueries* q = builderQueries(builder);
    return q && q->contentLocked();
}

unsigned ShapeDataImpl::builderFeatures() const
{
    const ShapeBuilderQueries* q = builderQueries(builder);
    return q ? q->features() : 0u;
}

// Anchors.

void ShapeDataImpl::addAnchor(const bxAnchor& anchor)
{
    if (anchor.isNull())
        return;
    const quint64 key = anchor.key();
    const bxAnchor previous = anchors.value(key);
    if (previous.isValid() && previous != anchor) {
        previous.unbind();
        independed(previous.impl());
    }
    anchors.insert(key, anchor);
    anchor.setOwner(bxObject(this));
    anchor.bind();
    depended(anchor.impl());
    changed();
}

void ShapeDataImpl::removeAnchor(const bxAnchor& anchor)
{
    if (anchor.isNull())
        return;
    anchors.remove(anchor.key());
    anchor.unbind();
    anchor.setOwner(bxObject());
    independed(anchor.impl());
    changed();
}

void ShapeDataImpl::removeAnchors(const QList<bxAnchor>& list)
{
    for (const bxAnchor& anchor : list) {
        anchor.unbind();
        independed(anchor.impl());
        changed();
    }
}

void ShapeDataImpl::clearAnchors()
{
    removeAnchors(anchors.values());
    anchors.clear();
}

void ShapeDataImpl::removeAnchorsForObject(const bxObject& object)
{
    for (auto it = anchors.begin(); it != anchors.end();) {
        if (it.value().refersTo(object)) {
            independed(it.value().impl());
            it = anchors.erase(it);
        } else {
            ++it;
        }
    }
}

bool ShapeDataImpl::anchorForObject(const bxObject& object, bxAnchor& out) const
{
    for (const bxAnchor& anchor : anchors) {
        if (anchor.refersTo(object)) {
            out = anchor;
            return true;
        }
    }
    return false;
}

bool ShapeDataImpl::anchorsForObject(QList<bxAnchor>& out, const bxObject& object) const
{
    bool found = false;
    for (const bxAnchor& anchor : anchors) {
        if (anchor.refersTo(object)) {
            out.append(anchor);
            found = true;
        }
    }
    return found;
}

bool ShapeDataImpl::anchorsList(QList<bxAnchor>& out) const
{
    out.append(anchors.values());
    return !anchors.isEmpty();
}

// Pin points.

void ShapeDataImpl::addPinPoint(const bxPinPoint& pin)
{
    if (!bxPinPoint::isPinPoint(pin))
        return;
    pinPoints.append(pin);
    depended(pin.impl());
    changed();
}

void ShapeDataImpl::removePinPoint(const bxPinPoint& pin)
{
    const int index = pinPoints.indexOf(pin);
    if (index < 0)
        return;
    pinPoints.removeAt(index);
    independed(pin.impl());
    changed();
}

int ShapeDataImpl::pinPointIndex(const QString& name) const
{
    for (int i = 0; i < pinPoints.size(); ++i)
        if (pinPoints.at(i).name() == name)
            return i;
    return -1;
}

void ShapeDataImpl::getProperties(QList<bxObject>& list)
{
    for (const bxGuideLine& guide : qAsConst(guides))
        if (guide.isHorizontal() || guide.isVertical())
            guide.getProperties(list);
    for (const bxAnchor& anchor : qAsConst(anchors))
        anchor.getProperties(list);
}

void ShapeDataImpl::aboutToDelete()
{
    bxItemsNotices::objectDestroyed(this);
}
