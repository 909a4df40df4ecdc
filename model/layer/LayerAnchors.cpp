// Anchors of a layer: naming, automatic placement, and the active shape and
// composite queries.

#include "engine/fontinfo/GlyphCase.h"
#include "engine/model/glyph/Glyph.h"
#include "model/glyph/GlyphImpl.h"
#include "model/layer/Layer.h"
#include "model/layer/LayerImpl.h"
#include "model/package/Package.h"
#include "model/workspace/Preferences.h"

#include <QHash>

#include <cmath>

namespace {

bool nameTaken(const LayerImpl* d, const QString& name, const bxPinPoint& except)
{
    for (const bxPinPoint& a : d->anchors) {
        if (a != except && a.name() == name)
            return true;
    }
    return false;
}

// The name without a ".digits" (or bare ".") ending.
QString anchorStem(const QString& name)
{
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return name;
    for (int i = dot + 1; i < name.size(); ++i) {
        if (!name[i].isDigit())
            return name;
    }
    return name.left(dot);
}

// Half away from zero, as node positions round.
double roundHalfAway(double v)
{
    return std::round(v);
}

} // namespace

void bxLayer::addAnchor(const bxPinPoint& anchor)
{
    LayerImpl* d = layerImpl();
    if (!d || anchor.isNull())
        return;
    d->anchors.append(anchor);
    if (!nameTaken(d, anchor.name(), anchor))
        return;
    const QString stem = anchorStem(anchor.name());
    for (int n = 1;; ++n) {
        const QString candidate = stem + QLatin1Char('.') + QString::number(n);
        if (!nameTaken(d, candidate, anchor)) {
            bxPinPoint(anchor).setName(candidate);
            break;
        }
    }
    d->changed();
}

bool bxLayer::removeAnchor(const bxPinPoint& anchor)
{
    LayerImpl* d = layerImpl();
    if (!d)
        return false;
    const int at = d->anchors.indexOf(anchor);
    if (at < 0)
        return false;
    d->anchors.removeAt(at);
    d->changed();
    return true;
}

void bxLayer::clearAnchors()
{
    if (LayerImpl* d = layerImpl())
        d->anchors.clear();
}

bxPinPoint bxLayer::findAnchor(const QString& name) const
{
    for (const bxPinPoint& a : anchors()) {
        if (a.name() == name)
            return a;
    }
    return bxPinPoint();
}

int bxLayer::counterAnchors()
{
    LayerImpl* d = layerImpl();
    return d ? ++d->anchorCounter : 0;
}

bool bxLayer::isMarkGlyph() const
{
    GlyphImpl* g = liveGlyphImpl();
    const sx::Glyph* engine = g ? g->sxGlyphPtr() : nullptr;
    return engine && !engine->unicodes.empty() && sx::isMarkCodePoint(engine->unicodes.front());
}

bxPinPoint bxLayer::createAnchor(const QPointF& p, bool autoPositioning)
{
    LayerImpl* d = layerImpl();
    if (!d)
        return bxPinPoint();
    const bool mark = isMarkGlyph();
    bxPinPoint anchor = bxPinPoint::create(p);

    GlyphImpl* g = d->liveGlyph();
    const bxPackage package = g ? bxPackage::registered(g->sxPackage()) : bxPackage();
    const double upm = package.isValid() ? package.upm() : 1000.0;
    // y grows upwards here: top is the box's larger y.
    QRectF box = d->inkBox(QTransform());
    box = QRectF(QPointF(box.left() - 0.05 * upm, box.top() - 0.075 * upm),
                 QPointF(box.right() + 0.05 * upm, box.bottom() + 0.075 * upm));
    const double minX = box.left();
    const double maxX = box.right();
    const double minY = box.top();
    const double maxY = box.bottom();
    const double cx = box.center().x();
    const double cy = box.center().y();
    const double w = box.width();
    const double h = box.height();

    // Font guide lines named "top..."/"bot..." move the base positions once
    // the package keeps its guide lines.
    const QHash<QString, QPointF> base{{"top", {cx, maxY}}, {"bottom", {cx, minY}}, {"left", {minX, cy}},
                                       {"right", {maxX, cy}}};
    const QHash<QString, QPointF> marks{{"bottom", {cx, maxY}}, {"top", {cx, minY}}, {"right", {minX, cy}},
                                        {"left", {maxX, cy}}};
    const QString prefix = mark ? QStringLiteral("_") : QString();
    QString name;
    if (autoPositioning) {
        for (const char* side : {"top", "bottom", "left", "right"}) {
            const QString candidate = prefix + QLatin1String(side);
            if (findAnchor(candidate).isNull()) {
                name = candidate;
                anchor.setPoint((mark ? marks : base).value(QLatin1String(side)));
                break;
            }
        }
    } else {
        const double x = p.x();
        const double y = p.y();
        if (std::abs(x - cx) <= w / 3 && std::abs(y - cy) <= h / 3)
            name = mark ? "_center" : "center";
        else if (minX < x && x < maxX && y < cy - h / 3)
            name = mark ? "_top" : "bottom";
        else if (minX < x && x < maxX && y > cy + h / 3)
            name = mark ? "_bottom" : "top";
        else if (minY < y && y < maxY && x < cx - w / 3)
            name = mark ? "_right" : "left";
        else if (minY < y && y < maxY && x > cx + w / 3)
            name = mark ? "_left" : "right";
    }
    if (name.isEmpty())
        name = prefix + QStringLiteral("a%1").arg(d->anchors.size() + 1);
    anchor.setName(name);
    if (bxPreferences::editorRoundCoordinates() != 0 || bxPreferences::strongRound()) {
        const QPointF at = anchor.point();
        anchor.setPoint(QPointF(roundHalfAway(at.x()), roundHalfAway(at.y())));
    }
    addAnchor(anchor);
    return anchor;
}

bool bxLayer::hasComposites() const
{
    for (const bxShape& s : shapes()) {
        if (s.isValid() && s.isComposite())
            return true;
    }
    return false;
}

bool bxLayer::haveActiveComposite() const
{
    for (const bxShape& s : shapes()) {
        if (s.isValid() && s.isComposite() && s.active())
            return true;
    }
    return false;
}

namespace {

bool walkActive(const QList<bxShape>& list, bool deep, bxShape& shape, QTransform& transform)
{
    for (const bxShape& s : list) {
        if (s.isNull())
            continue;
        if (s.active()) {
            shape = s;
            if (!s.isComposite()) {
                transform = s.transform();
                return true;
            }
            transform = transform * s.transform();
        }
        if (deep && s.isComposite() && walkActive(s.includedShapes(), deep, shape, transform))
            return true;
    }
    return false;
}

} // namespace

bool bxLayer::getActiveShape(bxShape& shape, QTransform& transform, bool deep) const
{
    shape = bxShape();
    transform = QTransform();
    return walkActive(shapes(), deep, shape, transform);
}
