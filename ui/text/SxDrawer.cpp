#include "ui/text/SxDrawer.h"

#include "ui/text/GlyphRenderItem.h"
#include "ui/text/SxDrawerStyle.h"

#include "engine/model/base/Matrix.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/model/outline/Node.h"
#include "model/workspace/Preferences.h"

#include <QLineF>
#include <QPainter>
#include <QSvgRenderer>

namespace {

bool isEmptyBrush(const QBrush& brush)
{
    return brush.style() == Qt::NoBrush || brush.color().alpha() == 0;
}

// The pen width as the transform maps it: the length of (width, 0) under
// its linear part.
double mappedWidth(double width, const QTransform& t)
{
    return QLineF(t.map(QPointF(0, 0)), t.map(QPointF(width, 0))).length();
}

void paintPathItem(QPainter& painter, const GlyphRenderItem& item, const QTransform& full,
                   const SxDrawerStyle& style, bool fillOpen)
{
    painter.resetTransform();
    QPen pen = item.pen;
    if (!pen.isCosmetic())
        pen.setWidthF(mappedWidth(pen.widthF(), full));
    const bool emptyBrush = isEmptyBrush(item.brush);
    const bool openUnfilled = item.openContours && !fillOpen;
    if (style.overrideColors && item.brush.color().name() == QLatin1String("#000000")) {
        if (item.pen.style() == Qt::NoPen || item.pen.color().alpha() == 0 || item.pen.widthF() == 0) {
            painter.setPen(style.outlinePen);
        } else if (item.pen.widthF() < 0) {
            painter.setPen(Qt::NoPen);
        } else {
            pen.setColor(style.fillBrush.color());
            painter.setPen(pen);
        }
        painter.setBrush(emptyBrush || openUnfilled ? QBrush(Qt::NoBrush) : style.fillBrush);
    } else {
        painter.setPen(item.pen.widthF() <= 0 ? QPen(Qt::NoPen) : pen);
        const bool fill = (!item.openContours && !emptyBrush) || fillOpen;
        painter.setBrush(fill ? item.brush : QBrush(Qt::NoBrush));
    }
    painter.drawPath((item.transform * full).map(item.path));
}

} // namespace

void SxDrawer::setGlyph(sx::FontFace* package_, sx::Glyph* glyph_, const sxSymbol* symbol_)
{
    package = package_;
    glyph = glyph_;
    symbol = symbol_;
}

void SxDrawer::drawGlyph()
{
    if (!ready() || !style->paintGlyph)
        return;
    const double opacity = painter->opacity();
    const bool fillOpen = bxPreferences::editorFillOpenContours();

    QTransform t = style->transform;
    // A mirrored glyph stays in its advance box.
    if (t.m11() < 0)
        t = QTransform(t.m11(), t.m12(), t.m21(), t.m22(), glyph->getWidth(), t.dy());
    const QTransform full = t * transform;

    GlyphRenderContext context;
    context.showServiceLayers = style->showServiceLayers;
    GlyphRenderItems items;
    glyphRenderItems(&context, items, package, glyph, sx::Matrix());

    painter->save();
    for (const GlyphRenderItem& item : items) {
        painter->setOpacity(opacity * item.opacity);
        if (item.svgRenderer) {
            painter->setTransform(item.transform * full);
            item.svgRenderer->render(painter, item.svgRenderer->viewBoxF());
        } else if (item.image.isNull()) {
            paintPathItem(*painter, item, full, *style, fillOpen);
        } else {
            painter->setRenderHint(QPainter::SmoothPixmapTransform, item.image.format() == QImage::Format_ARGB32);
            painter->setTransform(item.transform * full);
            painter->drawImage(QPointF(0, 0), item.image);
        }
    }
    painter->restore();
}

void SxDrawer::drawNode(const QPointF& center, bool selected, const sx::Node* node)
{
    if (!ready() || !style->showNodes)
        return;
    if (selected)
        painter->setBrush(style->selectedNodeBrush);
    else if (style->showControlPoints)
        painter->setBrush(style->nodeBrush);
    else
        return;
    painter->setPen(selected ? style->selectedNodePen : style->nodePen);
    painter->drawEllipse(center, style->nodeSize, style->nodeSize);
    if (style->showCoordinates && node) {
        painter->setFont(style->labelFont);
        const QString label = QStringLiteral("%1, %2").arg(node->point.x, 0, 'g').arg(node->point.y, 0, 'g');
        painter->setPen(style->coordinatesPen);
        const double offset = 1.5 * style->nodeSize;
        painter->drawText(center + QPointF(offset, -offset), label);
    }
}

void SxDrawer::drawHandleLine(const QPointF& from, const QPointF& to)
{
    if (!ready() || !style->showControlPoints)
        return;
    painter->setPen(style->handlePen);
    painter->drawLine(from, to);
}
