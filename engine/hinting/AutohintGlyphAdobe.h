#pragma once
// The PostScript autohinter around the AC core: the font's metrics, zones
// and stems become the core's font information, the walked outline its
// path elements, and the core's hint sets become hints and replacement
// commands sent to the target. The core is one process-wide instance: at
// most one of these may exist at a time.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/curves/AutohintGlyph.h"

namespace sx {

class AutohintGlyphBraxel;
struct T1AutohintOptions;

class AutohintGlyphAdobe : public AutohintGlyph {
public:
    explicit AutohintGlyphAdobe(const T1AutohintOptions* options = nullptr, Transfer* target = nullptr);
    ~AutohintGlyphAdobe() override;

    // A new glyph outline starts with a layer or glyph walk; the shapes of
    // a layer all reach the core.
    bool beginGlyph(const std::string& name, int tag) override;
    bool beginLayer(const std::string& name, bool visible, bool locked, int shapeCount) override;
    bool beginShape(const std::string& name, int contourCount, bool hasPicture) override;
    bool beginContour(bool open, int nodeCount) override;
    void moveTo(const Point& p, bool smooth) override;
    void lineTo(const Point& p, bool smooth) override;
    void quadTo(const Point& p, bool smooth) override;
    void curveTo(const Point& c1, const Point& c2, const Point& end, bool smooth) override;
    bool endContour(bool closedByCurve) override;
    // Units per em (kind 0, first), ascender, descender, x-height, cap height.
    void setDimension(int id, double value) override;
    void addStem(double width, bool horizontal, bool postScript, const Stem& stem) override;
    void addZone(double position, double width, bool top, bool postScript, bool family, const Zone& zone) override;

    // Writes the stems and the default zones into the font information.
    void prepare() override;
    // Runs the core on the outline walked in and sends hints and commands.
    void autohint(bool horizontal, bool vertical) override;
    // Layers that already carry hints are checked and rewritten by the own
    // autohinter's replacement.
    bool hasOverlappingHints(const Layer& layer) override;
    void addReplaceCommands(Transfer& target) override;

    int32_t emSize() const { return emSize_; }

private:
    void startOutline();
    void append(int kind, const Point* points, int count, int32_t tag);

    const T1AutohintOptions* options_;
    std::unique_ptr<AutohintGlyphBraxel> replacement_;
    bool capHeightWritten_ = false;
    bool baselineWritten_ = false;
    int32_t emSize_ = 1000;
    int32_t capHeight_ = 700;
    int32_t ascender_ = 750;
    int32_t descender_ = -200;
    int32_t xHeight_ = 500;
    std::vector<int32_t> hStems_;
    std::vector<int32_t> vStems_;
    bool abandoned_ = false; // the core failed while this glyph was fed
    LayerNodeCounter nodes_;
};

} // namespace sx
