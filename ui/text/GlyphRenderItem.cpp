// Render items of engine glyphs: components first, then the application
// glyph's layers or the engine outline data.

#include "ui/text/GlyphRenderItem.h"

#include "engine/model/font/Font.h"
#include "engine/model/font/FontFace.h"
#include "engine/model/glyph/Bitmap.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/model/outline/Layer.h"
#include "engine/model/outline/SarnixData.h"
#include "engine/model/outline/Shape.h"
#include "model/geometry/EngineMatrix.h"
#include "model/geometry/EnginePoint.h"
#include "model/glyph/Glyph.h"
#include "model/glyph/GlyphImpl.h"
#include "model/layer/Layer.h"
#include "model/shape/Shape.h"
#include "model/shape/ShapeDataImpl.h"
#include "model/shape/ShapeEngine.h"
#include "model/workspace/Preferences.h"

#include <QPainterPathStroker>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>

namespace {

QColor toColor(const sx::Color& c, double alpha)
{
    return QColor(sx::colorChannelToByte(c.r), sx::colorChannelToByte(c.g), sx::colorChannelToByte(c.b),
                  sx::colorChannelToByte(alpha));
}

QPointF toPoint(const sx::Point& p, const QTransform& t)
{
    return t.map(fromEnginePoint(p));
}

Qt::PenCapStyle capStyle(int32_t index)
{
    return index == 1 ? Qt::SquareCap : index == 2 ? Qt::RoundCap : Qt::FlatCap;
}

Qt::PenJoinStyle joinStyle(int32_t index)
{
    return index == 0 ? Qt::BevelJoin : index == 1 ? Qt::RoundJoin : Qt::MiterJoin;
}

// The control points waiting for the on-curve point that ends their curve.
struct PendingCurve {
    int count = 0;       // 0 none, 1 or 2 control points
    bool quad = false;   // one quadratic control point
    QPointF c1, c2;

    void finish(QPainterPath& path, const QPointF& end)
    {
        if (count == 1 && quad)
            path.quadTo(c1, end);
        else if (count == 1)
            path.cubicTo(c1, end, end);
        else if (count == 2)
            path.cubicTo(c1, c2, end);
        count = 0;
        quad = false;
    }
};

void addContour(QPainterPath& path, const sx::Contour& contour, const QTransform& t)
{
    PendingCurve pending;
    QPointF first;
    bool started = false;
    for (const sx::Node& node : contour.nodes) {
        const QPointF p = toPoint(node.point, t);
        if (!started) {
            path.moveTo(p);
            first = p;
            started = true;
            continue;
        }
        switch (node.type) {
        case sx::Node::Move:
            if (!contour.open)
                pending.finish(path, first);
            pending.count = 0;
            path.moveTo(p);
            break;
        case sx::Node::Off:
            if (pending.count == 1 && pending.quad)
                path.quadTo(pending.c1, (pending.c1 + p) / 2);
            pending.count = 1;
            pending.quad = true;
            pending.c1 = p;
            break;
        case sx::Node::Curve:
            if (pending.count == 1 && !pending.quad) {
                pending.c2 = p;
                pending.count = 2;
            } else if (pending.count == 2) {
                // A third control point in a row: the curve so far ends
                // half-way to it.
                const QPointF mid = (pending.c2 + p) / 2;
                path.cubicTo(pending.c1, pending.c2, mid);
                pending.c1 = p;
                pending.count = 1;
            } else {
                pending.c1 = p;
                pending.count = 1;
                pending.quad = false;
            }
            break;
        default:  // on-curve
            if (pending.count == 0)
                path.lineTo(p);
            else
                pending.finish(path, p);
            break;
        }
    }
    if (!contour.open) {
        pending.finish(path, first);
        path.closeSubpath();
    }
}

QPen wireframePen(const QColor& color)
{
    QPen pen(QBrush(color), 0.5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    pen.setMiterLimit(3);
    pen.setCosmetic(true);
    return pen;
}

bool isDefaultPen(const QPen& pen)
{
    return pen == defaultOutlinePen();
}

// Component chains deeper than this (or a glyph that contains itself) stop.
struct ComponentWalk {
    std::vector<const sx::Glyph*> path;
};

void collectGlyph(const GlyphRenderContext* context, GlyphRenderItems& items, const sx::FontFace* package,
                  const sx::Glyph* glyph, const QTransform& parent, const bxLayer* layerFilter,
                  const bxShape* singleShape, ComponentWalk& walk);

void collectEngineItems(const GlyphRenderContext* /*context*/, GlyphRenderItems& items, const sx::Glyph* glyph,
                        const QTransform& parent)
{
    const sx::SarnixData* data = glyph->sarnixData();
    if (!data)
        return;
    const bool fillOpen = bxPreferences::editorFillOpenContours();
    for (const sx::Layer& layer : data->layers) {
        if (!(layer.visible || layer.active) || layer.service)
            continue;
        const QTransform layerTransform = fromEngineMatrix(layer.matrix) * parent;
        for (const sx::Shape& shape : layer.shapes) {
            GlyphRenderItem item;
            item.transform = fromEngineMatrix(shape.matrix) * layerTransform;
            item.opacity = shape.opacity * layer.opacity;
            if (shape.hasImageBytes()) {
                const QByteArray bytes(reinterpret_cast<const char*>(shape.pictureBytes.data()),
                                       int(shape.pictureBytes.size()));
                auto renderer = std::make_shared<QSvgRenderer>(bytes);
                if (renderer->isValid()) {
                    item.svgRenderer = std::move(renderer);
                    items.push_back(std::move(item));
                }
                continue;
            }
            if (!shape.picture.isEmpty())
                item.image = pictureToImage(shape.picture);
            item.brush = shape.body.kind == sx::Brush::Empty ? QBrush(Qt::NoBrush)
                                                              : QBrush(toColor(shape.body.solid, shape.body.solid.a));
            const bool stroked = shape.pen.kind != sx::Brush::Empty;
            if (stroked) {
                QPen pen(QBrush(toColor(shape.pen.solid, shape.pen.solid.a)),
                         std::hypot(shape.pen.size.x, shape.pen.size.y), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
                pen.setMiterLimit(3);
                item.pen = pen;
            }
            QPainterPath closed, open;
            const bool closedPlain = buildContourPath(closed, shape, QTransform(), false);
            const bool openPlain = buildContourPath(open, shape, QTransform(), true);
            // One item per non-empty path; unstroked outlines get the
            // default pen only where no closed contour or stroke outline is.
            const auto pathItem = [&](const QPainterPath& path, bool plain) {
                GlyphRenderItem out = item;
                out.path = path;
                out.path.setFillRule(Qt::WindingFill);
                out.openContours = plain;
                if (!stroked)
                    out.pen = plain ? defaultOutlinePen() : QPen(Qt::NoPen);
                return out;
            };
            if (!closed.isEmpty())
                items.push_back(pathItem(closed, closedPlain));
            if (!open.isEmpty()) {
                GlyphRenderItem o = pathItem(open, openPlain);
                if (fillOpen && isDefaultPen(o.pen))
                    o.pen = QPen(Qt::NoPen);
                if (!fillOpen && openPlain)
                    o.brush = QBrush(Qt::NoBrush);
                // The picture goes with the first item only.
                if (!closed.isEmpty())
                    o.image = QImage();
                items.push_back(std::move(o));
            }
            if (closed.isEmpty() && open.isEmpty() && !item.image.isNull())
                items.push_back(std::move(item));
        }
    }
}

void collectGlyph(const GlyphRenderContext* context, GlyphRenderItems& items, const sx::FontFace* package,
                  const sx::Glyph* glyph, const QTransform& parent, const bxLayer* layerFilter,
                  const bxShape* singleShape, ComponentWalk& walk)
{
    if (!glyph)
        return;
    const sx::Font* font = package ? package->font : nullptr;
    if (font && !glyph->components.empty() && int(walk.path.size()) < sx::Glyph::kMaxComponentDepth) {
        walk.path.push_back(glyph);
        for (const sx::Component& component : glyph->components) {
            const sx::Glyph* base = font->glyphByName(component.baseGlyph);
            if (!base || std::find(walk.path.begin(), walk.path.end(), base) != walk.path.end())
                continue;
            collectGlyph(context, items, package, base, fromEngineMatrix(component.matrix) * parent, nullptr, nullptr,
                         walk);
        }
        walk.path.pop_back();
    }
    if (bxGlyph::hasInstance(glyph)) {
        const bxGlyph app = glyphForSxGlyph(const_cast<sx::Glyph*>(glyph), const_cast<sx::FontFace*>(package));
        if (app.isValid() && !app.isSxDataPending()) {
            collectApplicationItems(context, items, parent, app, layerFilter, singleShape);
            return;
        }
    }
    collectEngineItems(context, items, glyph, parent);
}

} // namespace

QPen defaultOutlinePen()
{
    return wireframePen(Qt::black);
}

GlyphRenderItems& glyphRenderItems(const GlyphRenderContext* context, GlyphRenderItems& items,
                                   const sx::FontFace* package, const sx::Glyph* glyph, const sx::Matrix& parent,
                                   const bxLayer* layerFilter, const bxShape* singleShape)
{
    ComponentWalk walk;
    collectGlyph(context, items, package, glyph, fromEngineMatrix(parent), layerFilter, singleShape, walk);
    return items;
}

bool buildContourPath(QPainterPath& path, const sx::Shape& shape, const QTransform& transform, bool open)
{
    bool result = true;
    for (const sx::Contour& contour : shape.contours) {
        if (contour.nodes.size() < 2 || contour.open != open)
            continue;
        addContour(path, contour, transform);
        if (!contour.open)
            result = false;
    }
    path.setFillRule(Qt::WindingFill);
    const double width = std::fabs(shape.width);
    if (width != 0 && std::isfinite(width)) {
        QPainterPathStroker stroker;
        stroker.setCapStyle(capStyle(shape.cap_type));
        stroker.setJoinStyle(joinStyle(shape.join_type));
        stroker.setMiterLimit(3);
        stroker.setWidth(width);
        path = stroker.createStroke(path);
        path.setFillRule(Qt::WindingFill);
        result = false;
    }
    return result;
}

void collectApplicationItems(const GlyphRenderContext* context, GlyphRenderItems& items, const QTransform& parent,
                             const bxGlyph& glyph, const bxLayer* layerFilter, const bxShape* singleShape)
{
    if (!glyph.isValid())
        return;
    glyph.syncSxGlyph();
    const QColor black(Qt::black);
    if (singleShape) {
        collectShapeItems(items, parent, 1.0, false, false, black, black, *singleShape);
        return;
    }
    const bool showService = context && context->showServiceLayers;
    const bxLayer active = glyph.activeLayer();
    for (const bxLayer& layer : glyph.layers()) {
        if (!layer.isValid() || !layer.isVisibleA())
            continue;
        if (layer.isServiceMA() && !showService)
            continue;
        if (layerFilter && *layerFilter != layer)
            continue;
        const bool isActive = layer == active;
        const bool wireframe = !layerFilter && (!layer.isMaskLayer() || !isActive) && layer.isWireframe();
        collectShapeListItems(items, layer.transform() * parent, layer.opacity(), isActive, wireframe,
                              layer.wireframeColor(), black, layer.shapes());
    }
}

void collectShapeListItems(GlyphRenderItems& items, const QTransform& transform, double opacity, bool active,
                           bool wireframe, const QColor& wireframeColor, const QColor& strokeColor,
                           const QList<bxShape>& shapes)
{
    for (const bxShape& shape : shapes)
        collectShapeItems(items, transform, opacity, active, wireframe, wireframeColor, strokeColor, shape);
}

void collectShapeItems(GlyphRenderItems& items, const QTransform& transform, double opacity, bool active,
                       bool wireframe, const QColor& wireframeColor, const QColor& strokeColor, const bxShape& shape)
{
    if (!shape.isValid())
        return;
    const QTransform t = shape.transform() * transform;
    const double itemOpacity = shape.opacity() * opacity;
    const bool itemActive = active && shape.active();

    if (shape.shapeType() == ShapeImage) {
        GlyphRenderItem item;
        if (shape.hasVectorImage())
            item.svgRenderer = std::make_shared<QSvgRenderer>(shape.svgSource());
        else
            item.image = shape.image();
        item.opacity = wireframe ? itemOpacity / 2 : itemOpacity;
        item.activeShape = itemActive;
        item.transform = t;
        items.push_back(std::move(item));
        return;
    }
    if (shape.isBuilderComposite()) {
        collectShapeListItems(items, t, itemOpacity, itemActive, wireframe, wireframeColor, strokeColor,
                              shape.includedShapes());
        return;
    }

    ShapeDataImpl* data = shape.dataImpl();
    if (!data)
        return;
    data->ensurePaths();
    const bool fillOpen = bxPreferences::editorFillOpenContours();
    GlyphRenderItem base;
    base.pen = shape.pen();
    base.brush = shape.brush();
    base.activeShape = itemActive;
    base.opacity = itemOpacity;
    base.transform = t;
    if (!data->closedPath.isEmpty()) {
        GlyphRenderItem item = base;
        item.path = data->closedPath;
        item.path.setFillRule(Qt::WindingFill);
        if (wireframe) {
            item.brush = QBrush(Qt::NoBrush);
            item.pen = wireframePen(wireframeColor);
        }
        items.push_back(std::move(item));
    }
    if (!data->openedPath.isEmpty()) {
        GlyphRenderItem item = base;
        item.path = data->openedPath;
        item.path.setFillRule(Qt::WindingFill);
        item.openContours = true;
        if (item.pen.style() == Qt::NoPen || item.pen.color().alpha() == 0)
            item.pen = wireframePen(strokeColor);
        if (wireframe) {
            item.pen = wireframePen(wireframeColor);
            item.brush = QBrush(Qt::NoBrush);
        }
        if (!fillOpen)
            item.brush = QBrush(Qt::NoBrush);
        else if (!wireframe && item.pen.isCosmetic())
            item.pen = QPen(Qt::NoPen);
        items.push_back(std::move(item));
    }
}
