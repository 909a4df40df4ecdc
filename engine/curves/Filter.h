#pragma once
// The common link of transfer chains: every operation goes on unchanged to
// the next transfer (not owned) unless a filter overrides it.

#include "engine/curves/Transfer.h"

namespace sx {

class Filter : public Transfer {
public:
    explicit Filter(Transfer* next_) : next(next_) {}

    Transfer* next;

    void setMatrix(const Matrix& matrix) override { next->setMatrix(matrix); }
    void setPicture(const Bitmap& picture) override { next->setPicture(picture); }
    void setColor(const Color& color) override { next->setColor(color); }
    void setOpacity(double opacity) override { next->setOpacity(opacity); }
    void setPoints(int count, const Point* points) override { next->setPoints(count, points); }
    bool beginBrush(int kind) override { return next->beginBrush(kind); }
    void setBrushSize(const Point& size) override { next->setBrushSize(size); }
    void endBrush() override { next->endBrush(); }
    bool beginContour(bool open, int nodeCount) override { return next->beginContour(open, nodeCount); }
    void moveTo(const Point& p, bool smooth) override { next->moveTo(p, smooth); }
    void lineTo(const Point& p, bool smooth) override { next->lineTo(p, smooth); }
    void quadTo(const Point& p, bool smooth) override { next->quadTo(p, smooth); }
    void curveTo(const Point& c1, const Point& c2, const Point& end, bool smooth) override { next->curveTo(c1, c2, end, smooth); }
    void nodeName(const std::string& name) override { next->nodeName(name); }
    void closePath() override { next->closePath(); }
    bool endContour(bool closedByCurve) override { return next->endContour(closedByCurve); }
    bool beginShape(const std::string& name, int contourCount, bool hasPicture) override { return next->beginShape(name, contourCount, hasPicture); }
    void setPen(const Brush& pen) override { next->setPen(pen); }
    void setBody(const Brush& body) override { next->setBody(body); }
    void endShape() override { next->endShape(); }
    bool beginLayer(const std::string& name, bool visible, bool locked, int shapeCount) override { return next->beginLayer(name, visible, locked, shapeCount); }
    void endLayer() override { next->endLayer(); }
    bool beginGlyph(const std::string& name, int tag) override { return next->beginGlyph(name, tag); }
    bool copyGlyph(const Glyph& glyph) override { return next->copyGlyph(glyph); }
    void setAdvance(const Point& advance) override { next->setAdvance(advance); }
    void addTag(const std::string& key, const std::string& value) override { next->addTag(key, value); }
    void addUnicode(uint32_t code) override { next->addUnicode(code); }
    void addGuide(const Point& p1, const Point& p2, const std::string& name, const Color& color) override { next->addGuide(p1, p2, name, color); }
    void addHorizontalGuide(double y, const std::string& name, const Color& color) override { next->addHorizontalGuide(y, name, color); }
    void addVerticalGuide(double x, const std::string& name, const Color& color) override { next->addVerticalGuide(x, name, color); }
    void addHint(double position, double width, bool horizontal) override { next->addHint(position, width, horizontal); }
    void addHintCommand(int command, int value) override { next->addHintCommand(command, value); }
    void addComponent(const std::string& glyphName, const Matrix& matrix) override { next->addComponent(glyphName, matrix); }
    void endGlyph() override { next->endGlyph(); }
    bool beginFont(const std::string& name, int glyphCount) override { return next->beginFont(name, glyphCount); }
    bool copyFont(const Font& font) override { return next->copyFont(font); }
    bool beginStyle(const std::string& name) override { return next->beginStyle(name); }
    bool copyStyle(const Style& style) override { return next->copyStyle(style); }
    void setNameRecord(const std::string& key, const std::string& text, int code) override { next->setNameRecord(key, text, code); }
    void setNameByKey(const std::string& key, const std::string& value) override { next->setNameByKey(key, value); }
    void setName(int id, const std::string& text) override { next->setName(id, text); }
    void setDimensionByKey(const std::string& key, double value) override { next->setDimensionByKey(key, value); }
    void setDimension(int id, double value) override { next->setDimension(id, value); }
    void setFlagByKey(const std::string& key, int value) override { next->setFlagByKey(key, value); }
    void setFlag(int id, bool value) override { next->setFlag(id, value); }
    void styleEntry(int key, const std::string& value) override { next->styleEntry(key, value); }
    void endFont() override { next->endFont(); }
    void endStyle() override { next->endStyle(); }
    void addKerningPair(const std::string& left, const std::string& right, double value) override { next->addKerningPair(left, right, value); }
    void addStem(double width, bool horizontal, bool postScript, const Stem& stem) override { next->addStem(width, horizontal, postScript, stem); }
    void addZone(double position, double width, bool top, bool postScript, bool family, const Zone& zone) override { next->addZone(position, width, top, postScript, family, zone); }
    void addTable(const std::string& key, const std::vector<uint8_t>& value) override { next->addTable(key, value); }
    void styleList(const std::vector<double>& values) override { next->styleList(values); }
    void setSelectionBits(int bits, bool a, bool b) override { next->setSelectionBits(bits, a, b); }
    void addCaret(const Caret& caret, const std::string& name) override { next->addCaret(caret, name); }
    void addAnchor(const OtValue& x, const OtValue& y, const std::string& name, const Color& color) override { next->addAnchor(x, y, name, color); }

protected:
    // For filters that change the number of nodes: the open flag passes,
    // the node count becomes unknown (-1).
    bool beginContourUncounted(bool open) { return next->beginContour(open, -1); }
};

} // namespace sx
