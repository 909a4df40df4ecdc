#pragma once
// The transfer that rebuilds engine objects from a walk: a font with its
// glyphs, glyph layers, shapes and contours, and the names, dimensions and
// flags of a style handed to it.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/curves/Transfer.h"
#include "engine/model/base/Brush.h"
#include "engine/model/base/Color.h"
#include "engine/model/outline/Contour.h"
#include "engine/model/outline/Layer.h"
#include "engine/model/base/Matrix.h"
#include "engine/model/base/Point.h"
#include "engine/model/outline/Shape.h"

namespace sx {

class Font;
class Glyph;
class Style;

class Builder : public Transfer {
public:
    Builder();
    ~Builder() override;
    Builder(const Builder&) = delete;
    Builder& operator=(const Builder&) = delete;

    // With this set, lines shorter than 0.1 units and tiny or flat curves
    // are dropped or simplified while building contours.
    bool dropTinySegments = false;

    // Later writes go into the caller's font (or style); the builder never
    // destroys it. A font or style the builder owned is destroyed first.
    void setFont(Font* font);
    void setStyle(Style* style);

    Font* font() const { return font_; }
    Style* style() const { return style_; }
    bool ownsFontAndStyle() const { return owns_; }

    // The objects under construction (null when none is open).
    Glyph* currentGlyph() const { return glyph_; }
    Layer* currentLayer() const { return layer_.get(); }
    Shape* currentShape() const { return shape_.get(); }
    // A contour finished while no shape is open stays current until the next
    // beginContour replaces it; nothing else keeps it. To collect the
    // contours of a walk, open a shape first (beginShape("", 0, false)) and
    // read currentShape()->contours.
    Contour* currentContour() const { return contour_.get(); }
    const Brush* openBrush() const { return brush_.get(); }
    const std::vector<Point>* points() const { return points_.get(); }
    const Matrix& matrix() const { return matrix_; }
    const Color& color() const { return color_; }
    double opacity() const { return opacity_; }

    // Key tables: name, dimension and flag keys to their transfer ids.
    const std::map<std::string, int>& nameKeys() const { return nameKeys_; }
    const std::map<std::string, int>& dimensionKeys() const { return dimensionKeys_; }
    const std::map<std::string, int>& flagKeys() const { return flagKeys_; }

    void setMatrix(const Matrix& matrix) override;
    void setPicture(const Bitmap& picture) override;
    void setColor(const Color& color) override;
    void setOpacity(double opacity) override;
    void setPoints(int count, const Point* points) override;
    bool beginBrush(int kind) override;
    void setBrushSize(const Point& size) override;
    void endBrush() override;

    bool beginContour(bool open, int nodeCount) override;
    void moveTo(const Point& p, bool smooth) override;
    void lineTo(const Point& p, bool smooth) override;
    void quadTo(const Point& p, bool smooth) override;
    void curveTo(const Point& c1, const Point& c2, const Point& end, bool smooth) override;
    void nodeName(const std::string& name) override;
    bool endContour(bool closedByCurve) override;

    bool beginShape(const std::string& name, int contourCount, bool hasPicture) override;
    void setPen(const Brush& pen) override;
    void setBody(const Brush& body) override;
    void endShape() override;

    bool beginLayer(const std::string& name, bool visible, bool locked, int shapeCount) override;
    void endLayer() override;

    bool beginGlyph(const std::string& name, int tag) override;
    bool copyGlyph(const Glyph& glyph) override;
    void addTag(const std::string& key, const std::string& value) override;
    void addUnicode(uint32_t code) override;
    void addGuide(const Point& p1, const Point& p2, const std::string& name, const Color& color) override;
    void addHorizontalGuide(double y, const std::string& name, const Color& color) override;
    void addVerticalGuide(double x, const std::string& name, const Color& color) override;
    void addHint(double position, double width, bool horizontal) override;
    void addHintCommand(int command, int value) override;
    void addComponent(const std::string& glyphName, const Matrix& matrix) override;
    void endGlyph() override;

    bool beginFont(const std::string& name, int glyphCount) override;
    bool copyFont(const Font& font) override;
    void endFont() override;

    void setNameRecord(const std::string& key, const std::string& text, int code) override;
    void setNameByKey(const std::string& key, const std::string& value) override;
    void setName(int id, const std::string& text) override;
    void setDimensionByKey(const std::string& key, double value) override;
    void setDimension(int id, double value) override;
    void setFlagByKey(const std::string& key, int value) override;
    void setFlag(int id, bool value) override;

    // Called by endFont with the finished font, before the builder lets go
    // of a font it owns; retain the font to keep it.
    virtual void fontDone(Font* font);

private:
    void fillKeyTables();
    void releaseFont();
    void releaseStyle();
    void releaseGlyph();

    Font* font_ = nullptr;
    Style* style_ = nullptr;
    Glyph* glyph_ = nullptr;
    std::unique_ptr<Layer> layer_;
    std::unique_ptr<Shape> shape_;
    std::unique_ptr<Contour> contour_;
    std::unique_ptr<Brush> brush_;
    std::unique_ptr<std::vector<Point>> points_;
    Matrix matrix_;
    Color color_;
    double opacity_ = 1.0;
    bool owns_ = true;
    std::map<std::string, int> nameKeys_;
    std::map<std::string, int> dimensionKeys_;
    std::map<std::string, int> flagKeys_;
};

} // namespace sx
