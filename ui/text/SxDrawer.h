#pragma once

// SxDrawer paints one engine glyph with a QPainter according to a
// SxDrawerStyle: its outlines, images and SVG artwork, and for editing views
// its nodes and the handle lines to their control points. Subclasses (the
// canvas text block) replace drawGlyph with their own painter and keep the
// node and handle operations.

#include <QPointF>
#include <QTransform>

class QPainter;
class sxSymbol;
struct SxDrawerStyle;

namespace sx {
class Glyph;
struct FontFace;
struct Node;
struct Shape;
}

class SxDrawer {
public:
    SxDrawer() = default;
    virtual ~SxDrawer() = default;

    // Glyph space to device; the glyph goes through the style's transform
    // first, then this one.
    QTransform transform;
    QPainter* painter = nullptr;      // not owned
    SxDrawerStyle* style = nullptr;   // not owned
    sx::Glyph* glyph = nullptr;       // not owned
    sx::FontFace* package = nullptr;  // not owned: resolves components and application data
    const sxSymbol* symbol = nullptr; // the symbol the glyph stands for in a paragraph, or null

    // Stores the three pointers; nothing is drawn.
    void setGlyph(sx::FontFace* package, sx::Glyph* glyph, const sxSymbol* symbol);

    // Paints the glyph's render items; nothing unless painter, style and
    // glyph are set and the style's paintGlyph is on.
    virtual void drawGlyph();
    // A node circle of radius nodeSize: selected nodes with showNodes, the
    // others only with showControlPoints too; with showCoordinates a label
    // of the node's x and y (none for a null node).
    virtual void drawNode(const QPointF& center, bool selected, const sx::Node* node);
    // One line in handlePen, only with showControlPoints.
    virtual void drawHandleLine(const QPointF& from, const QPointF& to);

private:
    bool ready() const { return painter && style && glyph; }
};

// Renders the glyph at size pixels per em into the shape's picture (32-bit,
// red and blue swapped, a one-pixel margin) and sets the shape's transform
// so that the picture covers the glyph in font units. False without package
// or glyph, for a glyph without content, and for an ink box that is not
// finite. Each side of the picture is capped at kMaxGlyphImageSide pixels.
bool drawGlyphImage(sx::Shape& shape, sx::FontFace* package, sx::Glyph* glyph, double size);

constexpr int kMaxGlyphImageSide = 16384;
