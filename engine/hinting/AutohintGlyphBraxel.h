#pragma once
// The system's own PostScript stem autohinter. It reads one glyph outline,
// finds the stretches that run horizontally or vertically (straight lines
// and the tangents at curve ends), merges them into edges, pairs facing
// edges into stems and sends them as hints; horizontal edges in an
// alignment zone that belong to no stem get ghost hints. With both
// directions hinted it also splits overlapping hints into replacement
// groups (AutohintReplacement.cpp).

#include <bitset>
#include <cstdint>
#include <vector>

#include "engine/curves/AutohintGlyph.h"
#include "engine/model/base/Rect.h"
#include "engine/model/font/Zone.h"
#include "engine/model/outline/Hint.h"

namespace sx {

struct T1AutohintOptions;

class AutohintGlyphBraxel : public AutohintGlyph {
public:
    // Cells of the grid along an edge on which facing edges are compared.
    static constexpr int kGridCells = 256;
    // Points reserved per glyph; more are logged as the room grows.
    static constexpr size_t kPointRoom = 1024;

    // One axis-parallel stretch of the outline.
    struct HintSegment {
        double position = 0;   // x of a vertical stretch, y of a horizontal one
        double spanFrom = 0;   // the stretch along the other axis, possibly lengthened
        double spanTo = 0;
        double from = 0;       // its true extent along the other axis
        double to = 0;
        bool exact = false;    // exactly axis-parallel
    };
    // Segments merged at one position.
    struct HintEdge {
        std::bitset<kGridCells> cells;
        double position = 0;
        bool exact = false;
        double length = 0; // signed: its sign is the edge's direction
    };
    struct HintPoint {
        double x = 0;
        double y = 0;
        bool contourStart = false;
        int32_t node = -1; // index of the layer node the point stands for
    };
    struct ZoneEdge {
        int zone = 0;
        double y = 0;
    };

    // The options are read while hinting and must outlive the autohinter.
    AutohintGlyphBraxel(const T1AutohintOptions& options, Transfer* target = nullptr);

    bool beginContour(bool open, int nodeCount) override;
    void moveTo(const Point& p, bool smooth) override;
    void lineTo(const Point& p, bool smooth) override;
    void quadTo(const Point& p, bool smooth) override;
    void curveTo(const Point& c1, const Point& c2, const Point& end, bool smooth) override;
    void closePath() override;
    bool endContour(bool closedByCurve) override;
    bool beginShape(const std::string& name, int contourCount, bool hasPicture) override;
    bool beginLayer(const std::string& name, bool visible, bool locked, int shapeCount) override;
    bool beginGlyph(const std::string& name, int tag) override;
    // Stored only while checking a layer's own hints.
    void addHint(double position, double width, bool horizontal) override;
    // Kind 0 (units per em) is used; other kinds are ignored.
    void setDimension(int id, double value) override;
    // PostScript zones (not family zones) are kept for ghost hints.
    void addZone(double position, double width, bool top, bool postScript, bool family, const Zone& zone) override;

    void autohint(bool horizontal, bool vertical) override;
    // Walks the layer in with its hints; true when hints of one of its
    // replacement groups overlap and the outline has points to place the
    // replacements at.
    bool hasOverlappingHints(const Layer& layer) override;
    // The hints of the layer read last and their replacement commands.
    void addReplaceCommands(Transfer& target) override;
    // Rewrites a layer's hints and commands when its hints overlap; true
    // when it did.
    bool addReplaceCommands(Layer& layer);
    // Groups the hints along the points; the hints go to the target (when
    // given) and the commands, when replacement is needed, to the target or
    // else to the autohinter's own target.
    void makeReplacement(Transfer* target);

    const std::vector<Hint>& horizontalHints() const { return hHints_; }
    const std::vector<Hint>& verticalHints() const { return vHints_; }
    const std::vector<HintEdge>& horizontalEdges() const { return hEdges_; }
    const std::vector<HintEdge>& verticalEdges() const { return vEdges_; }
    const std::vector<HintSegment>& horizontalSegments() const { return hSegments_; }
    const std::vector<HintSegment>& verticalSegments() const { return vSegments_; }
    const std::vector<HintPoint>& points() const { return points_; }
    double unitsPerEm() const { return unitsPerEm_; }

private:
    enum class Form { Line, StartTangent, EndTangent };
    struct GroupEntry {
        int32_t code;
        int32_t index;
    };

    void record(const Point& a, const Point& b, Form form, double factor);
    bool curveEndTangent(const Point* n1, const Point* n2);
    void addPoint(const Point& p, bool contourStart);
    void mergeSegment(std::vector<HintEdge>& edges, const HintSegment& s, double scale, double offset) const;
    void pairEdges(const std::vector<HintEdge>& edges, bool horizontal, double minWidth, double maxWidth,
                   double ratio);
    int classify(const HintEdge& a, const HintEdge& b, double minWidth, double maxWidth, double ratio) const;
    void makeHint(const HintEdge& a, const HintEdge& b, bool horizontal);
    int zoneOf(double y) const;

    // Replacement (AutohintReplacement.cpp).
    void visitPoint(int a);
    bool addToGroup(int32_t code, int h, bool resolve);
    void flushGroup();
    bool liesOn(int point, const Hint& hint) const;
    const Hint& hintOf(int32_t code, int index) const;
    bool groupHasSameEdges(int32_t code, int index) const;

    const T1AutohintOptions* options_;
    double unitsPerEm_ = 1000;
    bool collectHints_ = false;
    std::vector<HintEdge> hEdges_, vEdges_;
    std::vector<HintSegment> hSegments_, vSegments_;
    std::vector<ZoneEdge> zoneEdges_;
    double tolerance_ = 0;
    Rect outlineBox_;
    Rect segmentBox_;
    std::vector<Hint> hHints_, vHints_;
    std::vector<Hint> layerHints_; // a checked layer's hints in its own order
    std::vector<Zone> zones_;
    std::vector<HintPoint> points_;
    size_t pointRoom_ = kPointRoom;
    bool skipCurveEnd_ = false;

    // Contour state.
    Point start_, current_, lastQuad_;
    Point firstC1_, firstC2_, lastC1_, lastC2_;
    bool firstPending_ = false;
    bool prevCubic_ = false;
    bool prevQuad_ = false;
    bool firstWasCubic_ = false;
    LayerNodeCounter nodes_;

    // Replacement state.
    std::vector<GroupEntry> activeGroup_;
    std::vector<GroupEntry> commands_;
    std::vector<bool> hFree_, vFree_;
    int currentPoint_ = 0;
    int groupStart_ = 1;
    int pointCount_ = 0;
    bool replacementNeeded_ = false;
};

} // namespace sx
