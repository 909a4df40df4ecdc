#include "ui/text/SxDrawerStyle.h"

namespace {

QPen linePen(const QColor& color, double width)
{
    return QPen(QBrush(color), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

} // namespace

void SxDrawerStyle::setScale(double s)
{
    thinPen = linePen(QColor(0, 0, 0, 40), 0.5 * s);
    outlinePen = QPen(QBrush(Qt::gray), 1);
    outlinePen.setCosmetic(true);
    markPen = linePen(Qt::red, 1);
    markPen.setCosmetic(true);
    hairlinePen = linePen(QColor(0, 0, 0, 80), s == 0 ? 0.5 : 0.5 * s);
    hairlinePen.setCosmetic(true);
    highlightPen = QPen(QBrush(QColor(50, 50, 255, 80)), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    guidePen = linePen(QColor(0, 0, 255, 20), 0.5 * s);
    selectedNodePen = linePen(QColor(0, 0, 128, 80), 0.5 * s);
    nodePen = QPen(Qt::transparent);
    handlePen = linePen(QColor(128, 128, 128, 60), 0.7 * s);
    coordinatesPen = QPen(QColor(128, 140, 140, 200));
    fillBrush = QBrush(Qt::black);
    selectedNodeBrush = QBrush(QColor(0, 128, 255, 128));
    nodeBrush = QBrush(QColor(140, 140, 140, 60));
    labelFont = QFont();
    labelFont.setPointSizeF(8);
    nodeSize = 2 * s;
    markerSize = 6 * s;
}

void SxDrawerStyle::reset()
{
    setScale(1.0);
    showNodes = false;
    showControlPoints = false;
    editMode = false;
    showFill = true;
    option5 = false;
    option6 = false;
    option7 = false;
    showCoordinates = false;
    option9 = false;
    showServiceLayers = false;
    option16 = false;
    fillBrush = QBrush(Qt::black);
    outlinePen = QPen(Qt::NoPen);
}

void SxDrawerStyle::setPreviewPreset(bool cached)
{
    reset();
    showFill = !cached;
    option5 = true;
    option7 = true;
}

void SxDrawerStyle::setEditPreset()
{
    setScale(1.0);
    showNodes = true;
    showControlPoints = true;
    editMode = true;
    showFill = true;
    option5 = true;
    option6 = true;
    option7 = true;
    option9 = true;
    showServiceLayers = true;
    option16 = true;
}
