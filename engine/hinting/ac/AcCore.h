#pragma once
// The AC autohinter core: from a font information table (zones and stem
// widths as text) and one glyph outline given as path elements it finds
// horizontal and vertical stems and delivers hint sets tied to the path
// elements. One process-wide instance, used by one thread at a time.
//
// Coordinates: path elements are stored at 128 steps per font unit with y
// pointing down; zones and hint points use 256 steps per unit with y up.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace sx::ac {

// Thrown to end a run at a fatal error (after the failure handler ran).
struct AcFailure {
    int code;
};

enum ElementKind : int16_t { kMoveTo = 0, kLineTo = 1, kCurveTo = 2, kClosePath = 3 };

struct AcPoint {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const AcPoint& o) const { return x == o.x && y == o.y; }
};

struct AcElement {
    int prev = -1;
    int next = -1;
    int16_t hintSet = 0; // the hint set that starts here, 0 for none
    int16_t kind = kMoveTo;
    int32_t x = 0, y = 0;                        // moveto, lineto
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0; // curveto
    int32_t tag = -1; // the caller's own number for the element
};

struct AcSegment {
    int32_t location = 0; // y (horizontal) or x (vertical), 128 steps per unit, y down
    int32_t maximum = 0;  // extent along the other axis
    int32_t minimum = 0;
    int element = -1;
    uint16_t kind = 0;    // 0 line, 1 curve, 2 bend, 3 artificial ghost edge
    int direction = 0;    // +1 or -1: direction of travel along the other axis (y up)
};

struct AcValue {
    int32_t value = 0;   // score
    int32_t spacing = 0; // second score
    int32_t loc1 = 0, loc2 = 0;
    uint32_t flags = 0;  // kGhost, kMarked
    int seg1 = -1, seg2 = -1;
    int best = -1;       // index of the value whose score it took (itself when unchanged)

    static constexpr uint32_t kGhost = 1;
    static constexpr uint32_t kMarked = 4;
};

struct AcHintPoint {
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int e0 = -1, e1 = -1;
    char letter = 'b';
    bool done = false;
};

struct AcHintRecord {
    int16_t count = 0;
    uint8_t changed = 0;
    uint8_t vertical = 0;
    int32_t position = 0;
    int32_t width = 0;
};

// What one step of the output iteration reports.
struct AcOutputStep {
    int kind = -1; // -1 for the first step (the initial set only)
    int32_t tag = -1;
    AcPoint points[3];
    size_t firstNewRecord = 0; // records from here on came with this step
};

class AcCore {
public:
    static constexpr size_t kFontInfoKeys = 25;
    static constexpr size_t kWorkAreaBytes = 1000000;
    static constexpr size_t kMaxMessage = 500;
    static constexpr size_t kMaxStemValues = 20;
    static constexpr int32_t kConflictMargin = 3840; // 15 units at 256 steps
    static constexpr int32_t kMergeNear = 256;        // 2 units at 128 steps
    static constexpr int32_t kMergeFar = 768;         // 6 units
    static constexpr int kHintSetGrowth = 5;

    using Channel = std::function<void(const std::string&)>;

    // Font information.
    void initFontInfo();
    void releaseFontInfo();
    void setFontInfo(const std::string& key, const std::string& text);
    void setFontInfoInt(const std::string& key, int32_t value);
    // A copy of the key's value (possibly empty); nothing for a key that is
    // not in the table.
    std::optional<std::string> fontInfo(const std::string& key) const;

    // Messages.
    void setChannels(Channel report, bool alsoInformation);
    void clearChannels();
    void setFailureHandler(std::function<void(int)> handler) { failureHandler_ = std::move(handler); }
    // Levels 0 information, 1 warning, 2 error; an error with code 1 or 2
    // ends the run (throws AcFailure).
    void log(const std::string& text, int level, int code);

    // Mode 0: new table and start-up values, then as mode 1; mode 1:
    // clears the path, the work area and the hint sets.
    void resetGlyph(int mode);
    // Points in integer font units; moveto and lineto take one, curveto
    // three, closepath none. tag is the caller's number for the element.
    void appendPathElement(int kind, const AcPoint* points, int32_t tag = -1);

    // One run: 0 on success, -1 when the outline check fails, another
    // non-zero value after a fatal error.
    int autohint(bool fixNearMisses, bool changeOutline, bool hintReplacement);

    // Output iteration: false at the end. The first call reports the
    // initial set only (kind -1).
    bool nextHintedElement(AcOutputStep& step);
    const std::vector<AcHintRecord>& records() const { return records_; }

    // Outline access (AcPath.cpp).
    AcPoint endPoint(int element) const;
    void unlinkElement(int element);
    bool preCheckForHints();
    void removeZeroLength();
    void bendPass();
    struct Box {
        int32_t xMin = 0, yMin = 0, xMax = 0, yMax = 0;
        int eXMin = -1, eYMin = -1, eXMax = -1, eYMax = -1;
        // Grows the box to hold p, noting element e for each side it moves.
        void include(const AcPoint& p, int e)
        {
            if (p.x < xMin) xMin = p.x, eXMin = e;
            if (p.y < yMin) yMin = p.y, eYMin = e;
            if (p.x > xMax) xMax = p.x, eXMax = e;
            if (p.y > yMax) yMax = p.y, eYMax = e;
        }
    };
    Box boundingBox() const;
    // The box of the subpath holding the element; next receives the
    // element after its closepath (-1 at the end).
    Box subpathBoundingBox(int element, int& next) const;
    bool curveBandSearch(int element, int32_t v, int axis, int32_t& first, int32_t& last) const;
    bool subpathsNested(int a, int b) const;

    // Stems (AcStems.cpp) and hint sets (AcHintSets.cpp).
    void horizontalPass();
    void verticalPass();
    void boundingBoxValue(bool horizontal);
    void boundingBoxHint(bool horizontal);
    void addHintPoint(int32_t x0, int32_t y0, int32_t x1, int32_t y1, char letter, int e0, int e1);
    void hintPointFromValue(const AcValue& v, char letter);
    // Adds the final horizontal value that contains, or lies nearest to,
    // the element's end point.
    void nearestHorizontalHint(int element);
    void startHintSet();
    void buildHintSets();

    // Read access for tests.
    const std::vector<AcElement>& elements() const { return elements_; }
    int firstElement() const { return first_; }
    const std::vector<int32_t>& hStems() const { return hStems_; }
    const std::vector<int32_t>& vStems() const { return vStems_; }
    const std::vector<std::array<int32_t, 2>>& topZones() const { return topZones_; }
    const std::vector<std::array<int32_t, 2>>& bottomZones() const { return bottomZones_; }
    int32_t maxHDistance() const { return maxHDist_; }
    int32_t maxVDistance() const { return maxVDist_; }
    bool flex() const { return flex_; }
    const std::vector<std::vector<AcHintPoint>>& hintSets() const { return hintSets_; }
    const std::vector<AcValue>& hValues() const { return hValues_; }
    const std::vector<AcSegment>& hSegments() const { return hSegments_; }
    const std::vector<AcValue>& vValues() const { return vValues_; }
    size_t workAreaUsed() const { return workUsed_; }
    // Takes n bytes of the work area (rounded up to 4); fatal when full.
    void allocate(size_t n);

private:
    void readFontInfo();
    void parseStems(const std::string& text, std::vector<int32_t>& out);
    void emit(const std::string& text, int level);
    void flushRepeats();
    void prepareOutline();
    int previousEnd(int element, AcPoint& p) const;
    void flatten(const AcPoint& p0, const AcPoint& p1, const AcPoint& p2, const AcPoint& p3,
                 const std::function<void(const AcPoint&)>& visit) const;
    void bendDetector(int element);

    // Stems.
    void generateSegments(bool horizontal);
    void addSegment(bool horizontal, int32_t location, int32_t from, int32_t to, int element, uint16_t kind,
                    int direction);
    void evaluate(bool horizontal);
    void mergeValues(std::vector<AcValue>& values);
    void pickBest(bool horizontal);
    bool better(const AcValue& a, const AcValue& b, int factor) const;
    int zoneOf(int32_t y256, bool top) const;

    void convertSet(size_t set);

    std::vector<std::pair<std::string, std::string>> fontInfo_;
    bool hasFontInfo_ = false;

    Channel report_;
    Channel information_;
    std::function<void(int)> failureHandler_;
    std::string lastMessage_;
    int lastLevel_ = -1;
    int repeats_ = 0;

    size_t workUsed_ = 0;
    std::vector<AcElement> elements_;
    int first_ = -1;
    int last_ = -1;
    std::string glyphName_;

    std::vector<int32_t> hStems_, vStems_;
    std::vector<std::array<int32_t, 2>> topZones_, bottomZones_;
    int32_t maxHDist_ = 0, maxVDist_ = 0;
    bool flex_ = false;
    int orientation_ = 1; // +1 when outer contours run counter-clockwise (y up)

    // Boxes of subpaths by their first element, measured once per run.
    mutable std::map<int, Box> subpathBoxes_;
    std::vector<AcSegment> hSegments_, vSegments_;
    std::vector<AcValue> hValues_, vValues_;
    std::vector<AcValue> hFinal_, vFinal_;

    std::vector<std::vector<AcHintPoint>> hintSets_;
    size_t currentSet_ = 0;
    bool replacement_ = true;

    std::vector<AcHintRecord> records_;
    int iterator_ = -2; // -2 before the first call, -1 past the end
};

// The process-wide core.
AcCore& acCore();

} // namespace sx::ac
