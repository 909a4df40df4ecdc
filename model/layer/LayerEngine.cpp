// A layer taken from and written into an engine layer: placement, flags,
// own advances, elements, guide lines and anchors.

#include "engine/model/outline/Layer.h"
#include "model/layer/Layer.h"
#include "model/layer/LayerImpl.h"
#include "model/geometry/EngineMatrix.h"

#include <algorithm>

namespace {

QColor fromSxColor(const sx::Color& c)
{
    QColor color;
    color.setRgbF(qBound(0.0, c.r, 1.0), qBound(0.0, c.g, 1.0), qBound(0.0, c.b, 1.0), qBound(0.0, c.a, 1.0));
    return color;
}

} // namespace

void LayerImpl::assignSxLayer(const sx::Layer& in, bool doGuides, bool doHints, bool doAnchors, bool doShapes)
{
    setName(QString::fromStdString(in.name));
    transform = fromEngineMatrix(in.matrix);
    opacity = in.opacity;
    isVisible = in.visible;
    isLocked = in.locked;
    isService = in.service;
    isWireframe = in.wireframe;
    hasAdvanceWidth = in.hasWidth;
    advanceWidth = in.hasWidth ? in.width : 0;
    hasAdvanceHeight = in.hasHeight;
    advanceHeight = in.hasHeight ? in.height : 0;
    if (doShapes) {
        for (const sx::Shape& s : in.shapes) {
            bxShape shape = bxShape::create(s);
            addShape(shape);
        }
    }
    if (doGuides) {
        for (const sx::Guide& g : in.guides) {
            bxGuideLine line = bxGuideLine::createThrough(QPointF(g.p0.x, g.p0.y), QPointF(g.p1.x, g.p1.y));
            line.setName(QString::fromStdString(g.name));
            if (g.color.a > 0)
                line.setColor(fromSxColor(g.color));
            guidelines.append(line);
        }
    }
    if (doHints) {
        // The engine's hints replace the layer's.
        removeLines(true, true, true);
        assignSxHints(in);
    }
    if (doAnchors) {
        for (const sx::Anchor& a : in.anchors) {
            bxPinPoint pin = bxPinPoint::create(QPointF(a.x.coordinate, a.y.coordinate));
            pin.setName(QString::fromStdString(a.name));
            pin.setAnchor(true);
            anchors.append(pin);
        }
    }
    changed();
}

void LayerImpl::fillSxGuides(sx::Layer& out) const
{
    if (!out.guides.empty())
        return;
    for (const bxGuideLine& line : guidelines) {
        if (line.isNull() || line.isHint())
            continue;
        sx::Guide g;
        const QPointF c = line.centerPoint();
        if (line.isHorizontal()) {
            g.p0 = sx::Point(c.x(), c.y());
            g.p1 = sx::Point(c.x() + 100, c.y());
        } else if (line.isVertical()) {
            g.p0 = sx::Point(c.x(), c.y());
            g.p1 = sx::Point(c.x(), c.y() + 100);
        } else {
            const QPointF v = line.vectorPoint();
            g.p0 = sx::Point(c.x(), c.y());
            g.p1 = sx::Point(v.x(), v.y());
        }
        g.name = line.name().toStdString();
        const QColor color = line.color();
        g.color = sx::Color(color.redF(), color.greenF(), color.blueF(), color.alphaF());
        out.guides.push_back(g);
    }
}

void LayerImpl::fillSxHints(sx::Layer& out) const
{
    if (!out.hints.empty())
        return;
    for (const bxGuideLine& line : guidelines) {
        if (line.isNull() || !line.isHint())
            continue;
        const QPointF c = line.centerPoint();
        if (line.isHorizontal())
            out.hints.emplace_back(c.y(), line.extPosition(), true);
        else if (line.isVertical())
            out.hints.emplace_back(c.x(), line.extPosition(), false);
    }
}

void LayerImpl::assignSxHints(const sx::Layer& in)
{
    for (const sx::Hint& hint : in.hints) {
        // A vertical hint line points down so that its extension (the hint
        // width) lies to the right, as the width runs.
        bxGuideLine line = hint.horizontal
            ? bxGuideLine::createThrough(QPointF(0, hint.v), QPointF(100, hint.v))
            : bxGuideLine::createThrough(QPointF(hint.v, 100), QPointF(hint.v, -100));
        line.setExtPosition(hint.dv);
        line.setHint(true);
        guidelines.append(line);
    }
}

void LayerImpl::fillSxAnchors(sx::Layer& out) const
{
    for (const bxPinPoint& pin : anchors) {
        if (pin.isNull())
            continue;
        const QPointF p = pin.point();
        out.anchors.emplace_back(pin.name().toStdString(), p.x(), p.y());
    }
}

void bxLayer::assignSxLayer(const sx::Layer& in, bool doGuides, bool doHints, bool doAnchors, bool doShapes, bool)
{
    if (LayerImpl* d = layerImpl())
        d->assignSxLayer(in, doGuides, doHints, doAnchors, doShapes);
}

void bxLayer::fillSxData(sx::Layer& out, bool doGuides, bool doHints, bool doAnchors) const
{
    LayerImpl* d = layerImpl();
    if (!d)
        return;
    d->fillSxData(out);
    out.active = isActive();
    if (doGuides)
        d->fillSxGuides(out);
    if (doHints)
        d->fillSxHints(out);
    if (doAnchors)
        d->fillSxAnchors(out);
}
