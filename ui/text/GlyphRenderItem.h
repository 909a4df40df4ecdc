#pragma once

// Render items: every glyph painter first turns a glyph into a flat list of
// items and then paints the list (the drawer with its style's colour rules,
// the glyph image cache into a pixmap). One item carries everything needed
// to paint it: a path with pen and brush, an image, or SVG artwork.
//
// The list comes from the engine glyph: its components (looked up by name,
// each through its matrix followed by the parent's), then either the
// application glyph's layers (when the engine glyph carries one whose data
// is loaded) or the engine glyph's own outline data.

#include <QBrush>
#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QPen>
#include <QTransform>

#include <memory>
#include <vector>

class QSvgRenderer;
class bxGlyph;
class bxLayer;
class bxShape;

namespace sx {
class Glyph;
struct FontFace;
struct Matrix;
struct Shape;
}

struct GlyphRenderItem {
    QPen pen{Qt::NoPen};  // no outline unless stroked
    QBrush brush;
    QPainterPath path;  // in shape coordinates, winding fill; empty for images and SVG
    QImage image;       // a bitmap shape's picture
    // SVG artwork, shared by the copies of the item and freed with the last.
    std::shared_ptr<QSvgRenderer> svgRenderer;
    QTransform transform;  // shape coordinates to glyph coordinates
    double opacity = 1.0;
    bool openContours = false;  // filled only with "editor.fill_open_contours"
    bool activeShape = false;   // the active shape of the active layer
};

using GlyphRenderItems = std::vector<GlyphRenderItem>;

// What the item collection reads of its caller: whether service (mask)
// layers are drawn. The glyph image cache is one.
struct GlyphRenderContext {
    bool showServiceLayers = false;
};

// The default pen of unstroked engine outlines: black, 0.5, solid, square
// cap, miter join with limit 3, cosmetic.
QPen defaultOutlinePen();

// Appends the items of the glyph to the list and returns it. The layer
// filter and the single shape go to collectApplicationItems; a null context
// draws no service layers.
GlyphRenderItems& glyphRenderItems(const GlyphRenderContext* context, GlyphRenderItems& items,
                                   const sx::FontFace* package, const sx::Glyph* glyph,
                                   const sx::Matrix& parent, const bxLayer* layerFilter = nullptr,
                                   const bxShape* singleShape = nullptr);

// The layers (or one layer, or one shape) of an application glyph.
void collectApplicationItems(const GlyphRenderContext* context, GlyphRenderItems& items,
                             const QTransform& parent, const bxGlyph& glyph, const bxLayer* layerFilter,
                             const bxShape* singleShape);
void collectShapeListItems(GlyphRenderItems& items, const QTransform& transform, double opacity, bool active,
                           bool wireframe, const QColor& wireframeColor, const QColor& strokeColor,
                           const QList<bxShape>& shapes);
void collectShapeItems(GlyphRenderItems& items, const QTransform& transform, double opacity, bool active,
                       bool wireframe, const QColor& wireframeColor, const QColor& strokeColor, const bxShape& shape);

// The engine shape's open or closed contours, each node mapped through the
// transform; a stroke width replaces the path by its stroke outline. True
// when no closed contour went in and no stroke outline replaced the path.
bool buildContourPath(QPainterPath& path, const sx::Shape& shape, const QTransform& transform, bool open);
