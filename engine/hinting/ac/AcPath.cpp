// The AC core's outline: the list of path elements, its preparation and
// structural check, the bend detector and the outline queries of the stem
// stages.

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/hinting/ac/AcCore.h"

namespace sx::ac {

namespace {

constexpr int32_t kStepsPerUnit = 128;
constexpr int32_t kTinyElement = 255;     // just under 2 units
constexpr int32_t kBendReach = 1024;      // 8 units
constexpr int32_t kBendOffset = 1280;     // 10 units
constexpr int32_t kBandHalfWidth = 2560;  // 20 units
constexpr int32_t kFar = 2560000;         // 20000 units
constexpr int kFlattenDepth = 6;

int32_t roundToUnit(int32_t v)
{
    return (v + 64) & ~127;
}

std::string withName(const char* pattern, const std::string& name, const char* second = nullptr)
{
    char buffer[512];
    if (second)
        std::snprintf(buffer, sizeof buffer, pattern, name.c_str(), second);
    else
        std::snprintf(buffer, sizeof buffer, pattern, name.c_str());
    return buffer;
}

const char* kindName(int kind)
{
    return kind == kLineTo ? "lineto" : kind == kCurveTo ? "curveto" : "closepath";
}

} // namespace

void AcCore::appendPathElement(int kind, const AcPoint* pts, int32_t tag)
{
    allocate(sizeof(AcElement));
    AcElement e;
    e.kind = int16_t(kind);
    e.tag = tag;
    const auto store = [](const AcPoint& p, int32_t& x, int32_t& y) {
        x = p.x * kStepsPerUnit;
        y = -p.y * kStepsPerUnit;
    };
    if ((kind == kMoveTo || kind == kLineTo) && pts)
        store(pts[0], e.x, e.y);
    else if (kind == kCurveTo && pts) {
        store(pts[0], e.x1, e.y1);
        store(pts[1], e.x2, e.y2);
        store(pts[2], e.x3, e.y3);
    }
    e.prev = last_;
    const int index = int(elements_.size());
    elements_.push_back(e);
    if (last_ >= 0)
        elements_[size_t(last_)].next = index;
    else
        first_ = index;
    last_ = index;
}

void AcCore::unlinkElement(int element)
{
    AcElement& e = elements_[size_t(element)];
    if (e.prev >= 0)
        elements_[size_t(e.prev)].next = e.next;
    else
        first_ = e.next;
    if (e.next >= 0)
        elements_[size_t(e.next)].prev = e.prev;
    else
        last_ = e.prev;
    e.prev = e.next = -1;
}

AcPoint AcCore::endPoint(int element) const
{
    const AcElement& e = elements_[size_t(element)];
    switch (e.kind) {
    case kMoveTo:
    case kLineTo:
        return {e.x, e.y};
    case kCurveTo:
        return {e.x3, e.y3};
    case kClosePath: {
        int m = element;
        while (m >= 0 && elements_[size_t(m)].kind != kMoveTo)
            m = elements_[size_t(m)].prev;
        if (m < 0)
            m = first_;
        if (m < 0 || elements_[size_t(m)].kind == kClosePath)
            const_cast<AcCore*>(this)->log(withName("Bad character description file: %s.\n", glyphName_), 2, 1);
        return {elements_[size_t(m)].x, elements_[size_t(m)].y};
    }
    default:
        const_cast<AcCore*>(this)->log(withName("Illegal operator in character file: %s.\n", glyphName_), 2, 1);
        return {};
    }
}

int AcCore::previousEnd(int element, AcPoint& p) const
{
    const int prev = elements_[size_t(element)].prev;
    p = prev >= 0 ? endPoint(prev) : AcPoint{};
    return prev;
}

void AcCore::prepareOutline()
{
    for (AcElement& e : elements_)
        for (int32_t* v : {&e.x, &e.y, &e.x1, &e.y1, &e.x2, &e.y2, &e.x3, &e.y3})
            *v = roundToUnit(*v);
    for (int e = first_; e >= 0;) {
        const int next = elements_[size_t(e)].next;
        if (elements_[size_t(e)].kind == kMoveTo && next >= 0 && elements_[size_t(next)].kind == kMoveTo)
            unlinkElement(e);
        e = next;
    }
}

bool AcCore::preCheckForHints()
{
    while (last_ >= 0 && elements_[size_t(last_)].kind == kMoveTo)
        unlinkElement(last_);
    const char* missingClose = "Missing closepath in %s character.\n  The file is probably truncated.";
    if (last_ >= 0 && elements_[size_t(last_)].kind != kClosePath) {
        log(withName(missingClose, glyphName_), 2, 1);
        return false;
    }
    for (int e = first_; e >= 0;) {
        const int next = elements_[size_t(e)].next;
        if (elements_[size_t(e)].kind == kClosePath && next >= 0 && elements_[size_t(next)].kind == kClosePath) {
            unlinkElement(next);
            continue;
        }
        e = next;
    }
    for (int e = first_; e >= 0;) {
        const int kind = elements_[size_t(e)].kind;
        if (kind != kMoveTo) {
            log(withName("Path for %s character has a %s where a moveto was expected.\n  The file is probably truncated.",
                         glyphName_, kindName(kind)),
                2, 1);
            return false;
        }
        e = elements_[size_t(e)].next;
        while (e >= 0 && elements_[size_t(e)].kind != kClosePath && elements_[size_t(e)].kind != kMoveTo)
            e = elements_[size_t(e)].next;
        if (e < 0 || elements_[size_t(e)].kind == kMoveTo) {
            log(withName(missingClose, glyphName_), 2, 1);
            return false;
        }
        e = elements_[size_t(e)].next;
    }
    return true;
}

void AcCore::removeZeroLength()
{
    for (int e = first_; e >= 0;) {
        const int next = elements_[size_t(e)].next;
        const AcElement& el = elements_[size_t(e)];
        if (el.kind == kLineTo || el.kind == kCurveTo) {
            AcPoint p;
            previousEnd(e, p);
            const bool zero = el.kind == kLineTo
                                  ? AcPoint{el.x, el.y} == p
                                  : AcPoint{el.x3, el.y3} == p && AcPoint{el.x1, el.y1} == p && AcPoint{el.x2, el.y2} == p;
            if (zero)
                unlinkElement(e);
        }
        e = next;
    }
}

void AcCore::flatten(const AcPoint& p0, const AcPoint& p1, const AcPoint& p2, const AcPoint& p3,
                     const std::function<void(const AcPoint&)>& visit) const
{
    // Recursive halving to a fixed depth; the points run from start to end.
    struct Halver {
        const std::function<void(const AcPoint&)>& visit;
        void run(double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3, int depth)
        {
            const double flat = std::abs(x1 - x0) + std::abs(y1 - y0) + std::abs(x2 - x3) + std::abs(y2 - y3);
            if (depth == 0 || flat < kStepsPerUnit) {
                visit(AcPoint{int32_t(x3), int32_t(y3)});
                return;
            }
            const double ax = (x0 + x1) / 2, ay = (y0 + y1) / 2, bx = (x1 + x2) / 2, by = (y1 + y2) / 2;
            const double cx = (x2 + x3) / 2, cy = (y2 + y3) / 2, dx = (ax + bx) / 2, dy = (ay + by) / 2;
            const double ex = (bx + cx) / 2, ey = (by + cy) / 2, mx = (dx + ex) / 2, my = (dy + ey) / 2;
            run(x0, y0, ax, ay, dx, dy, mx, my, depth - 1);
            run(mx, my, ex, ey, cx, cy, x3, y3, depth - 1);
        }
    } halver{visit};
    halver.run(p0.x, p0.y, p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, kFlattenDepth);
}

void AcCore::bendDetector(int element)
{
    const AcElement& el = elements_[size_t(element)];
    AcPoint p0;
    previousEnd(element, p0);
    const AcPoint p3{el.x3, el.y3};
    struct Track {
        int initial = 0, last = 0;
        bool haveT1 = false, haveT2 = false, complete = false;
        AcPoint t1, t2;
    } v, h;
    AcPoint previous = p0;
    bool stop = false;
    // along: the coordinate whose reversals are tracked; across: the other.
    const auto track = [&](Track& t, const AcPoint& p, bool vertical) {
        if (t.complete)
            return;
        const int32_t along = vertical ? p.y : p.x, prevAlong = vertical ? previous.y : previous.x;
        const int32_t across = vertical ? p.x : p.y, prevAcross = vertical ? previous.x : previous.y;
        const int dir = along > prevAlong ? 1 : along < prevAlong ? -1 : 0;
        if (dir != 0) {
            if (t.initial == 0)
                t.initial = dir;
            else if (!t.haveT1 && dir != t.initial)
                t.haveT1 = true, t.t1 = previous;
            else if (t.haveT1 && !t.haveT2 && dir == t.initial && t.last != t.initial)
                t.haveT2 = true, t.t2 = previous;
            t.last = dir;
        }
        if (t.haveT1 && dir == t.initial && across != prevAcross) {
            if (!t.haveT2)
                t.t2 = previous;
            t.haveT2 = true;
            t.complete = true;
            const int32_t a1 = vertical ? t.t1.y : t.t1.x, a2 = vertical ? t.t2.y : t.t2.x;
            const int32_t s0 = vertical ? p0.y : p0.x, s3 = vertical ? p3.y : p3.x;
            if (std::abs(a1 - s0) > kBendReach && std::abs(a2 - s3) > kBendReach) {
                const bool tall = t.initial > 0 ? a1 - a2 > kBendReach : a2 - a1 > kBendReach;
                if (tall) {
                    stop = true;
                    return;
                }
                const int32_t c1 = vertical ? t.t1.x : t.t1.y, c2 = vertical ? t.t2.x : t.t2.y;
                if (std::abs(c1 - c2) > kBendOffset)
                    addSegment(vertical, (a1 + a2) / 2, c1, c2, element, 2, c2 > c1 ? 1 : -1);
            }
        }
    };
    flatten(p0, {el.x1, el.y1}, {el.x2, el.y2}, p3, [&](const AcPoint& p) {
        stop = false;
        track(v, p, true);
        if (!stop)
            track(h, p, false);
        if (!stop)
            previous = p;
    });
}

void AcCore::bendPass()
{
    for (int e = first_; e >= 0; e = elements_[size_t(e)].next) {
        const AcElement& el = elements_[size_t(e)];
        if (el.kind == kMoveTo || el.kind == kClosePath)
            continue;
        AcPoint p0;
        previousEnd(e, p0);
        const AcPoint end = endPoint(e);
        if (std::abs(end.x - p0.x) <= kTinyElement && std::abs(end.y - p0.y) <= kTinyElement)
            continue;
        if (el.kind != kCurveTo)
            continue;
        const int64_t x0 = p0.x >> 6, y0 = p0.y >> 6, x1 = el.x1 >> 6, y1 = el.y1 >> 6;
        const int64_t x2 = el.x2 >> 6, y2 = el.y2 >> 6, x3 = el.x3 >> 6, y3 = el.y3 >> 6;
        const int64_t a = x2 * (y0 - y1) + (y2 - y0) * x1 + (y1 - y2) * x0;
        const int64_t b = x2 * (y3 - y1) + x1 * (y2 - y3) + (y1 - y2) * x3;
        if (a != 0 && b != 0 && (a > 0) != (b > 0))
            bendDetector(e);
    }
}

AcCore::Box AcCore::boundingBox() const
{
    Box box{kFar, kFar, -kFar, -kFar};
    bool any = false;
    const auto visit = [&](const AcPoint& p, int e) {
        any = true;
        box.include(p, e);
    };
    for (int e = first_; e >= 0; e = elements_[size_t(e)].next) {
        const AcElement& el = elements_[size_t(e)];
        if (el.kind == kMoveTo || el.kind == kLineTo) {
            visit({el.x, el.y}, e);
        } else if (el.kind == kCurveTo) {
            AcPoint p0;
            previousEnd(e, p0);
            flatten(p0, {el.x1, el.y1}, {el.x2, el.y2}, {el.x3, el.y3}, [&](const AcPoint& p) { visit(p, e); });
        } else if (el.kind != kClosePath) {
            const_cast<AcCore*>(this)->log(withName("Undefined operator in %s character.\n", glyphName_), 2, 1);
        }
    }
    if (!any)
        return Box{};
    for (int32_t* v : {&box.xMin, &box.yMin, &box.xMax, &box.yMax})
        *v = roundToUnit(*v);
    return box;
}

bool AcCore::curveBandSearch(int element, int32_t v, int axis, int32_t& first, int32_t& last) const
{
    const AcElement& el = elements_[size_t(element)];
    if (el.kind != kCurveTo)
        const_cast<AcCore*>(this)->log(withName("Malformed path list in %s.\n", glyphName_), 2, 1);
    AcPoint p0;
    previousEnd(element, p0);
    bool inside = false, left = false, found = false;
    const auto visit = [&](const AcPoint& p) {
        if (left)
            return;
        const int32_t probe = axis == 0 ? p.y : p.x;
        const int32_t reported = axis == 0 ? p.x : p.y;
        const bool in = std::abs(probe - v) <= kBandHalfWidth;
        if (in && !inside && !found) {
            inside = found = true;
            first = last = reported;
            return;
        }
        if (inside) {
            last = reported;
            if (!in)
                left = true, inside = false;
        }
    };
    visit(p0);
    flatten(p0, {el.x1, el.y1}, {el.x2, el.y2}, {el.x3, el.y3}, visit);
    return found;
}

AcCore::Box AcCore::subpathBoundingBox(int element, int& next) const
{
    int start = element;
    while (start >= 0 && elements_[size_t(start)].kind != kMoveTo)
        start = elements_[size_t(start)].prev;
    if (start < 0)
        start = first_;
    Box box{kFar, kFar, -kFar, -kFar};
    next = -1;
    AcPoint previous{};
    const auto visit = [&](const AcPoint& p, int e) {
        box.include(p, e);
    };
    for (int e = start; e >= 0; e = elements_[size_t(e)].next) {
        const AcElement& el = elements_[size_t(e)];
        if (el.kind == kClosePath) {
            next = el.next;
            break;
        }
        if (el.kind == kCurveTo)
            flatten(previous, {el.x1, el.y1}, {el.x2, el.y2}, {el.x3, el.y3}, [&](const AcPoint& p) { visit(p, e); });
        else
            visit({el.x, el.y}, e);
        previous = endPoint(e);
    }
    for (int32_t* v : {&box.xMin, &box.yMin, &box.xMax, &box.yMax})
        *v = roundToUnit(*v);
    return box;
}

bool AcCore::subpathsNested(int a, int b) const
{
    const auto subpathStart = [this](int e) {
        while (e >= 0 && elements_[size_t(e)].kind != kMoveTo)
            e = elements_[size_t(e)].prev;
        return e;
    };
    if (subpathStart(a) == subpathStart(b))
        return true;
    const auto boxOf = [this](int start) {
        auto it = subpathBoxes_.find(start);
        if (it == subpathBoxes_.end()) {
            int next;
            it = subpathBoxes_.emplace(start, subpathBoundingBox(start, next)).first;
        }
        return it->second;
    };
    const Box ba = boxOf(subpathStart(a)), bb = boxOf(subpathStart(b));
    const auto contains = [](const Box& o, const Box& i) {
        return o.xMin <= i.xMin && o.yMin <= i.yMin && o.xMax >= i.xMax && o.yMax >= i.yMax;
    };
    return contains(ba, bb) || contains(bb, ba);
}

} // namespace sx::ac
