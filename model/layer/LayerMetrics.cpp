// Advances, side bearings and metrics expressions of a layer, and its guide
// lines and anchors as the metric operations move them.

#include "model/glyph/GlyphImpl.h"
#include "model/layer/Layer.h"
#include "model/core/Objects.h"
#include "model/layer/LayerImpl.h"
#include "model/layer/LayerKinds.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>


namespace {

QString ownOrGlyph(const LayerImpl* d, bool own, const QString& mine, QString GlyphImpl::*theirs)
{
    if (!d)
        return QString();
    if (own)
        return mine;
    GlyphImpl* g = d->liveGlyph();
    return g ? g->*theirs : QString();
}

void resetExpression(LayerImpl* d, bool own, QString& expression)
{
    if (d && own && !bxLayer::isNumericExpression(expression))
        expression.clear();
}


} // namespace

bool bxLayer::hasAdvanceHeight() const
{
    LayerImpl* d = layerImpl();
    return d && d->hasAdvanceHeight;
}

double bxLayer::advanceHeight() const
{
    LayerImpl* d = layerImpl();
    if (!d)
        return 0;
    if (d->hasAdvanceHeight)
        return d->advanceHeight;
    GlyphImpl* g = d->liveGlyph();
    return g ? g->advanceHeight() : 0;
}

void bxLayer::setAdvanceHeight(double height)
{
    if (LayerImpl* d = layerImpl()) {
        d->advanceHeight = height;
        d->hasAdvanceHeight = true;
        d->changed();
    }
}

QString bxLayer::metricsLeft() const
{
    LayerImpl* d = layerImpl();
    return d ? ownOrGlyph(d, d->hasMetricsLeft, d->metricsLeft, &GlyphImpl::metricsLeft) : QString();
}

QString bxLayer::metricsRight() const
{
    LayerImpl* d = layerImpl();
    return d ? ownOrGlyph(d, d->hasMetricsRight, d->metricsRight, &GlyphImpl::metricsRight) : QString();
}

QString bxLayer::metricsWidth() const
{
    LayerImpl* d = layerImpl();
    return d ? ownOrGlyph(d, d->hasMetricsWidth, d->metricsWidth, &GlyphImpl::metricsWidth) : QString();
}

void bxLayer::setMetricsLeft(const QString& expression)
{
    if (LayerImpl* d = layerImpl()) {
        d->metricsLeft = expression;
        d->hasMetricsLeft = true;
    }
}

void bxLayer::setMetricsRight(const QString& expression)
{
    if (LayerImpl* d = layerImpl()) {
        d->metricsRight = expression;
        d->hasMetricsRight = true;
    }
}

void bxLayer::setMetricsWidth(const QString& expression)
{
    if (LayerImpl* d = layerImpl()) {
        d->metricsWidth = expression;
        d->hasMetricsWidth = true;
    }
}

void bxLayer::resetMetricsLeft()
{
    if (LayerImpl* d = layerImpl())
        resetExpression(d, d->hasMetricsLeft, d->metricsLeft);
}

void bxLayer::resetMetricsRight()
{
    if (LayerImpl* d = layerImpl())
        resetExpression(d, d->hasMetricsRight, d->metricsRight);
}

void bxLayer::resetMetricsWidth()
{
    if (LayerImpl* d = layerImpl())
        resetExpression(d, d->hasMetricsWidth, d->metricsWidth);
}

bool bxLayer::isNumericExpression(const QString& expression)
{
    static const QRegularExpression number(QStringLiteral("^[-+]?[0-9]*\\.?[0-9]+([eE][-+]?[0-9]+)?$"));
    return expression.startsWith(QLatin1Char('=')) && number.match(expression.mid(1)).hasMatch();
}

bool bxLayer::numericMetricValue(const QString& expression, double& value)
{
    const QString text = expression.simplified();
    if (!isNumericExpression(text))
        return false;
    value = text.mid(1).toDouble();
    return true;
}

bool bxLayer::applyNumericMetrics(bool withMask)
{
    LayerImpl* d = layerImpl();
    if (!d)
        return false;
    // The slanted measure of italic fonts waits for the package's italic
    // angle; the upright measure stands for it.
    const QTransform tx;
    bool changedAny = false;
    double value = 0;
    if (bxLayer::numericMetricValue(metricsLeft(), value))
        changedAny |= setLSB(value, true, tx);
    if (bxLayer::numericMetricValue(metricsRight(), value))
        changedAny |= setRSB(value, tx);
    if (bxLayer::numericMetricValue(metricsWidth(), value)) {
        setAdvanceWidth(value);
        changedAny = true;
    }
    if (withMask) {
        bxLayer mask = getMaskLayer(false);
        if (mask.isValid() && mask != *this)
            mask.applyNumericMetrics(false);
    }
    return changedAny;
}

namespace {

// The horizontal extent of the outline parts that belong to the set: a
// contour or shape in the set counts whole, a node in it by its position.
// Each contour is mapped by its shape's transform and then tx. False when
// nothing of the layer is in the set.
bool objectsExtent(const LayerImpl* d, const bxObjects& objects, const QTransform& tx, double& minX, double& maxX)
{
    QSet<ObjectImpl*> members;
    for (const bxObject& o : objects.items())
        members.insert(o.impl());
    members.remove(nullptr);
    bool found = false;
    auto take = [&](double lo, double hi) {
        minX = found ? std::min(minX, lo) : lo;
        maxX = found ? std::max(maxX, hi) : hi;
        found = true;
    };
    for (const bxShape& shape : d->shapes()) {
        const QTransform m = shape.transform() * tx;
        const bool wholeShape = members.contains(shape.impl());
        for (const bxContour& contour : shape.getContours()) {
            if (wholeShape || members.contains(contour.impl())) {
                const QRectF box = contour.boundingBox(m);
                if (!box.isNull())
                    take(box.left(), box.right());
                continue;
            }
            for (const bxNode& node : contour.nodes()) {
                if (members.contains(node.impl())) {
                    const double x = m.map(node.position()).x();
                    take(x, x);
                }
            }
        }
    }
    return found;
}

} // namespace

void bxLayer::getSidebearings(double& left, double& right, const QTransform& tx) const
{
    getSidebearings(left, right, bxObjects::none(), tx);
}

void bxLayer::getSidebearings(double& left, double& right, const bxObjects& objects, const QTransform& tx) const
{
    left = right = 0;
    LayerImpl* d = layerImpl();
    if (!d)
        return;
    double minX = 0;
    double maxX = 0;
    if (objects.isValid() && objectsExtent(d, objects, tx, minX, maxX)) {
        left = minX;
        right = advanceWidth() - maxX;
        return;
    }
    const QRectF box = d->inkBox(tx);
    if (box.isNull())
        return;
    left = box.left();
    right = advanceWidth() - box.right();
}

double bxLayer::getLSB(const QTransform& tx) const
{
    return getLSB(bxObjects::none(), tx);
}

double bxLayer::getLSB(const bxObjects& objects, const QTransform& tx) const
{
    double left = 0;
    double right = 0;
    getSidebearings(left, right, objects, tx);
    return left;
}

double bxLayer::getRSB(const QTransform& tx) const
{
    return getRSB(bxObjects::none(), tx);
}

double bxLayer::getRSB(const bxObjects& objects, const QTransform& tx) const
{
    double left = 0;
    double right = 0;
    getSidebearings(left, right, objects, tx);
    return right;
}

namespace {

void moveOutlines(LayerImpl* d, double dx, bool moveGuides)
{
    const QTransform shift = QTransform::fromTranslate(dx, 0);
    for (bxShape shape : d->shapes())
        shape.setTransform(shift, true);
    if (moveGuides) {
        for (const bxGuideLine& guide : qAsConst(d->guidelines))
            guide.applyTransform(shift);
        for (const bxPinPoint& anchor : qAsConst(d->anchors))
            anchor.translate(QPointF(dx, 0));
    }
    for (bxShape shape : d->shapes())
        shape.updateAnchors();
    d->changed();
    d->resetInkBox();
}

} // namespace

bool bxLayer::setLSB(double value, bool moveGuides, const QTransform& tx)
{
    return setLSB(value, moveGuides, bxObjects::none(), tx);
}

bool bxLayer::setLSB(double value, bool moveGuides, const bxObjects& objects, const QTransform& tx)
{
    return setSidebearings(value, getRSB(objects, tx), moveGuides, objects, tx);
}

bool bxLayer::setRSB(double value, const QTransform& tx)
{
    return setRSB(value, bxObjects::none(), tx);
}

bool bxLayer::setRSB(double value, const bxObjects& objects, const QTransform& tx)
{
    LayerImpl* d = layerImpl();
    if (!d)
        return false;
    const double current = getRSB(objects, tx);
    if (current == value)
        return false;
    setAdvanceWidth(snapAdvance(advanceWidth() + value - current));
    return true;
}

bool bxLayer::setSidebearings(double left, double right, bool moveGuides, const QTransform& tx)
{
    return setSidebearings(left, right, moveGuides, bxObjects::none(), tx);
}

bool bxLayer::setSidebearings(double left, double right, bool moveGuides, const bxObjects& objects,
                              const QTransform& tx)
{
    LayerImpl* d = layerImpl();
    if (!d)
        return false;
    double curLeft = 0;
    double curRight = 0;
    getSidebearings(curLeft, curRight, objects, tx);
    if (curLeft == left && curRight == right)
        return false;
    const double dx = left - curLeft;
    const double advance = advanceWidth();
    if (dx != 0)
        moveOutlines(d, dx, moveGuides);
    setAdvanceWidth(snapAdvance(advance + dx + (right - curRight)));
    return true;
}

QRectF bxLayer::boundingBox() const
{
    LayerImpl* d = layerImpl();
    return d ? d->boundingBox() : QRectF();
}

QRectF bxLayer::contourRect() const
{
    LayerImpl* d = layerImpl();
    return d ? d->contourRect() : QRectF();
}

void bxLayer::resetInkBox()
{
    if (LayerImpl* d = layerImpl())
        d->resetInkBox();
}

QList<bxGuideLine> bxLayer::guidelines() const
{
    LayerImpl* d = layerImpl();
    return d ? d->guidelines : QList<bxGuideLine>();
}

void bxLayer::appendGuidelines(const QList<bxGuideLine>& lines)
{
    if (LayerImpl* d = layerImpl()) {
        d->guidelines.append(lines);
        d->changed();
    }
}

bool bxLayer::hasGuides() const
{
    for (const bxGuideLine& g : guidelines()) {
        if (!g.isHint())
            return true;
    }
    return false;
}

bool bxLayer::hasHints() const
{
    for (const bxGuideLine& g : guidelines()) {
        if (g.isHint())
            return true;
    }
    return false;
}

QList<bxPinPoint> bxLayer::anchors() const
{
    LayerImpl* d = layerImpl();
    return d ? d->anchors : QList<bxPinPoint>();
}

namespace {

void removeAndReport(LayerImpl* d, bool hints, bool horizontal, bool vertical)
{
    if (d && d->removeLines(hints, horizontal, vertical))
        d->changed();
}

} // namespace

bool LayerImpl::removeLines(bool hints, bool horizontal, bool vertical)
{
    const int before = guidelines.size();
    guidelines.erase(std::remove_if(guidelines.begin(), guidelines.end(),
                                    [&](const bxGuideLine& g) {
                                        return g.isHint() == hints
                                            && ((horizontal && g.isHorizontal()) || (vertical && g.isVertical()));
                                    }),
                     guidelines.end());
    return guidelines.size() != before;
}

void bxLayer::removeGuides(bool horizontal, bool vertical)
{
    removeAndReport(layerImpl(), false, horizontal, vertical);
}

void bxLayer::removeHints(bool horizontal, bool vertical)
{
    removeAndReport(layerImpl(), true, horizontal, vertical);
}

void bxLayer::applyTransform(const QTransform& t)
{
    LayerImpl* d = layerImpl();
    if (!d || t.isIdentity())
        return;
    for (bxShape shape : d->shapes())
        shape.setTransform(t, true);
    for (const bxPinPoint& anchor : qAsConst(d->anchors))
        anchor.setPoint(t.map(anchor.point()));
    for (const bxGuideLine& guide : qAsConst(d->guidelines))
        guide.applyTransform(t);
    for (bxShape shape : d->shapes())
        shape.updateAnchors();
    d->changed();
    d->resetInkBox();
}

int bxLayer::nodesCount() const
{
    int count = 0;
    for (const bxShape& s : shapes())
        count += s.nodesCount();
    return count;
}
