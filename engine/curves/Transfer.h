#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/model/base/Matrix.h"
#include "engine/model/base/Point.h"

namespace sx {

class Bitmap;
class Font;
class Glyph;
class Style;
struct Brush;
struct Caret;
struct Color;
struct OtValue;
struct Stem;
struct Zone;

// The outline walker interface. Engine objects (fonts, styles, glyphs,
// layers, shapes, contours) walk themselves into a transfer by calling these
// operations in a fixed order; subclasses measure, convert, render, write or
// rebuild. The declaration order of the virtual operations is part of the
// protocol. Operations answering bool answer false by default (a walker then
// skips the object); every other operation does nothing by default.
class Transfer {
public:
    virtual ~Transfer() = default;

    // Transform of what follows (layer, shape, style).
    virtual void setMatrix(const Matrix& matrix) { (void)matrix; }
    // Image content of the current shape.
    virtual void setPicture(const Bitmap& picture) { (void)picture; }
    virtual void setColor(const Color& color) { (void)color; }
    // Opacity of the current layer or shape.
    virtual void setOpacity(double opacity) { (void)opacity; }
    // The font's point list.
    virtual void setPoints(int count, const Point* points) { (void)count; (void)points; }
    virtual bool beginBrush(int kind) { (void)kind; return false; }
    virtual void setBrushSize(const Point& size) { (void)size; }
    virtual void endBrush() {}

    // Contour start; nodeCount is -1 when not given. False skips the contour.
    virtual bool beginContour(bool open, int nodeCount) { (void)open; (void)nodeCount; return false; }
    virtual void moveTo(const Point& p, bool smooth) { (void)p; (void)smooth; }
    virtual void lineTo(const Point& p, bool smooth) { (void)p; (void)smooth; }
    // Quadratic off-curve node.
    virtual void quadTo(const Point& p, bool smooth) { (void)p; (void)smooth; }
    // Cubic segment from the current point; smooth belongs to the end node.
    virtual void curveTo(const Point& c1, const Point& c2, const Point& end, bool smooth)
    {
        (void)c1; (void)c2; (void)end; (void)smooth;
    }
    // Name of the node just emitted.
    virtual void nodeName(const std::string& name) { (void)name; }
    // The contour is closed.
    virtual void closePath() {}
    // Contour end; closedByCurve tells that the last cubic was emitted onto
    // the start point.
    virtual bool endContour(bool closedByCurve) { (void)closedByCurve; return false; }

    virtual bool beginShape(const std::string& name, int contourCount, bool hasPicture)
    {
        (void)name; (void)contourCount; (void)hasPicture;
        return false;
    }
    virtual void setPen(const Brush& pen) { (void)pen; }
    virtual void setBody(const Brush& body) { (void)body; }
    virtual void endShape() {}

    virtual bool beginLayer(const std::string& name, bool visible, bool locked, int shapeCount)
    {
        (void)name; (void)visible; (void)locked; (void)shapeCount;
        return false;
    }
    virtual void endLayer() {}

    virtual bool beginGlyph(const std::string& name, int tag) { (void)name; (void)tag; return false; }
    // Offers the whole glyph; true makes the walker skip the glyph's parts.
    virtual bool copyGlyph(const Glyph& glyph) { (void)glyph; return false; }
    // Advance of the glyph as (advance, 0).
    virtual void setAdvance(const Point& advance) { (void)advance; }
    virtual void addTag(const std::string& key, const std::string& value) { (void)key; (void)value; }
    virtual void addUnicode(uint32_t code) { (void)code; }
    virtual void addGuide(const Point& p1, const Point& p2, const std::string& name, const Color& color)
    {
        (void)p1; (void)p2; (void)name; (void)color;
    }
    virtual void addHorizontalGuide(double y, const std::string& name, const Color& color)
    {
        (void)y; (void)name; (void)color;
    }
    virtual void addVerticalGuide(double x, const std::string& name, const Color& color)
    {
        (void)x; (void)name; (void)color;
    }
    virtual void addHint(double position, double width, bool horizontal)
    {
        (void)position; (void)width; (void)horizontal;
    }
    virtual void addHintCommand(int command, int value) { (void)command; (void)value; }
    virtual void addComponent(const std::string& glyphName, const Matrix& matrix)
    {
        (void)glyphName; (void)matrix;
    }
    virtual void endGlyph() {}

    virtual bool beginFont(const std::string& name, int glyphCount) { (void)name; (void)glyphCount; return false; }
    // Offers the whole font; true makes the walker skip the font's parts.
    virtual bool copyFont(const Font& font) { (void)font; return false; }
    virtual bool beginStyle(const std::string& name) { (void)name; return false; }
    // Offers the whole style; true makes the walker skip the style's parts.
    virtual bool copyStyle(const Style& style) { (void)style; return false; }
    virtual void setNameRecord(const std::string& key, const std::string& text, int code)
    {
        (void)key; (void)text; (void)code;
    }
    virtual void setNameByKey(const std::string& key, const std::string& value) { (void)key; (void)value; }
    virtual void setName(int id, const std::string& text) { (void)id; (void)text; }
    virtual void setDimensionByKey(const std::string& key, double value) { (void)key; (void)value; }
    virtual void setDimension(int id, double value) { (void)id; (void)value; }
    virtual void setFlagByKey(const std::string& key, int value) { (void)key; (void)value; }
    virtual void setFlag(int id, bool value) { (void)id; (void)value; }
    // One entry of the style's integer-keyed map (code to glyph name).
    virtual void styleEntry(int key, const std::string& value) { (void)key; (void)value; }
    virtual void endFont() {}
    virtual void endStyle() {}
    virtual void addKerningPair(const std::string& left, const std::string& right, double value)
    {
        (void)left; (void)right; (void)value;
    }
    // Font-level stem; the record carries its name and per-size map.
    virtual void addStem(double width, bool horizontal, bool postScript, const Stem& stem)
    {
        (void)width; (void)horizontal; (void)postScript; (void)stem;
    }
    // Font-level alignment zone; the record carries its name and per-size map.
    virtual void addZone(double position, double width, bool top, bool postScript, bool family,
                         const Zone& zone)
    {
        (void)position; (void)width; (void)top; (void)postScript; (void)family; (void)zone;
    }
    // One raw table of the font (tag and bytes).
    virtual void addTable(const std::string& key, const std::vector<uint8_t>& value)
    {
        (void)key; (void)value;
    }
    // The style's list of plain values; emitted only when not empty.
    virtual void styleList(const std::vector<double>& values) { (void)values; }
    virtual void setSelectionBits(int bits, bool a, bool b) { (void)bits; (void)a; (void)b; }
    virtual void addCaret(const Caret& caret, const std::string& name) { (void)caret; (void)name; }
    virtual void addAnchor(const OtValue& x, const OtValue& y, const std::string& name, const Color& color)
    {
        (void)x; (void)y; (void)name; (void)color;
    }
};

} // namespace sx
