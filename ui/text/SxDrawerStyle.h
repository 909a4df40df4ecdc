#pragma once

// The one style record of all glyph painting: pens, brushes, the label
// font, option flags and sizes. Clients build one on the stack, reset it or
// take a preset, adjust a few flags and hand it to a drawer. The fields keep
// the order of the record that the glyph views and the text-block painter
// share; the options without a name here belong to those painters.

#include <QBrush>
#include <QFont>
#include <QPen>
#include <QPolygonF>
#include <QTransform>

#include <cstdint>

struct SxDrawerStyle {
    QPen thinPen;
    QPen outlinePen;  // outline of default-black items when colours are overridden
    QPen markPen;
    QPen blackPen{Qt::black};
    QPen hairlinePen;
    QPen highlightPen;
    QPen guidePen;
    QPen selectedNodePen;
    QPen nodePen;
    QPen handlePen;
    QPen coordinatesPen;
    QBrush fillBrush;  // glyph fill when colours are overridden
    QBrush auxBrush;
    QBrush selectedNodeBrush;
    QBrush nodeBrush;
    QFont labelFont;

    // The 27 option bytes.
    bool showNodes = true;
    bool showControlPoints = false;  // unselected nodes, off-curve points, handle lines
    bool editMode = false;
    bool showFill = true;  // false after the glyph was painted from a cached image
    bool option5 = true;   // text-block painter
    bool option6 = false;  // glyph views
    bool option7 = false;  // glyph views
    bool showCoordinates = false;
    bool option9 = false;   // text-block painter
    bool option10 = false;  // glyph views
    bool option11 = false;  // text-block painter
    bool showServiceLayers = false;
    bool paintGlyph = false;  // drawGlyph paints only when set
    bool noImageCache = false;
    bool hideSelection = false;
    bool option16 = true;  // text-block painter, from the current tool
    bool overrideColors = false;
    bool option18 = true;
    bool option19 = false;
    bool option20 = true;  // text-block painter
    bool option21 = true;  // text-block painter
    bool option22 = true;
    bool option23 = true;
    bool option24 = true;
    bool option25 = false;  // text-block painter
    bool showInstance = false;
    bool activeLayerOnly = false;

    double nodeSize = 2.0;  // node circle radius
    double markerSize = 40.0;
    double ascender = 0;
    double descender = 0;
    double originX = 0;
    bool textBlockFlag = false;
    double viewValue = 0.5;
    bool viewFlags[6] = {true, false, false, false, true, false};  // the fifth is showGrid
    double viewScale = 1.0;
    bool markerFlags[3] = {false, false, false};  // the first gates the mouse marker
    QPolygonF polygon;
    bool polygonFlag = false;
    int32_t mousePosition[2] = {0, 0};
    uint64_t viewWords[4] = {0, 0, 0, 0};
    QTransform transform;  // applied to the glyph before the drawer's transform

    SxDrawerStyle() = default;

    bool showGrid() const { return viewFlags[4]; }

    // Pens, brushes, label font and sizes for a line scale s (pen widths and
    // node sizes are multiples of it).
    void setScale(double s);
    // setScale(1), the reset option column, a solid black fill, no outline pen.
    void reset();
    // setScale(1), the preview column (showFill exactly when not cached),
    // no outline pen, a solid black fill.
    void setPreviewPreset(bool cached);
    // setScale(1) and the edit column.
    void setEditPreset();
};
