// The AC core's stem stages: edge segments from the outline, pairs of
// facing segments scored into stem values (and ghost values at zone
// edges), the best value per segment, merging of near-duplicates and the
// bounding-box fallback.

#include <algorithm>
#include <cmath>

#include "engine/hinting/ac/AcCore.h"

namespace sx::ac {

namespace {

constexpr double kSteps = 128.0;         // path steps per unit
constexpr double kFlatSlope = 0.0625;    // a line this flat is an edge
constexpr double kCurveBand = 2 * 128;   // a curve within 2 units of its extreme
constexpr int32_t kGhostWidth = 20 * 128;
constexpr int32_t kMinStem = 2 * 128;
constexpr double kMaxScore = 8000000.0;
constexpr int kCompareFactor = 20;

double cubic(double a, double b, double c, double d, double t)
{
    const double u = 1 - t;
    return u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d;
}

double cubicSlope(double a, double b, double c, double d, double t)
{
    const double u = 1 - t;
    return 3 * u * u * (b - a) + 6 * u * t * (c - b) + 3 * t * t * (d - c);
}

} // namespace

void AcCore::addSegment(bool horizontal, int32_t location, int32_t from, int32_t to, int element, uint16_t kind,
                        int direction)
{
    allocate(sizeof(AcSegment));
    AcSegment s;
    s.location = location;
    s.minimum = std::min(from, to);
    s.maximum = std::max(from, to);
    s.element = element;
    s.kind = kind;
    s.direction = direction;
    std::vector<AcSegment>& list = horizontal ? hSegments_ : vSegments_;
    const auto at = std::upper_bound(list.begin(), list.end(), s,
                                     [](const AcSegment& a, const AcSegment& b) { return a.location < b.location; });
    list.insert(at, s);
}

void AcCore::generateSegments(bool horizontal)
{
    // In the stored form y points down; directions are taken with y up.
    // along: the axis the edge runs on; across: the axis of its location.
    for (int e = first_; e >= 0; e = elements_[size_t(e)].next) {
        const AcElement& el = elements_[size_t(e)];
        if (el.kind == kMoveTo)
            continue;
        AcPoint p0;
        previousEnd(e, p0);
        const auto along = [horizontal](const AcPoint& p) { return double(horizontal ? p.x : -p.y); };
        const auto across = [horizontal](const AcPoint& p) { return double(horizontal ? p.y : p.x); };
        if (el.kind != kCurveTo) {
            // A closepath draws the line back to the subpath's start.
            const AcPoint p1 = endPoint(e);
            const double da = along(p1) - along(p0);
            const double dc = across(p1) - across(p0);
            if (da != 0 && std::fabs(dc) <= std::fabs(da) * kFlatSlope)
                addSegment(horizontal, int32_t(std::lround((across(p0) + across(p1)) / 2)), int32_t(along(p0)),
                           int32_t(along(p1)), e, 0, da > 0 ? 1 : -1);
            continue;
        }
        const AcPoint q[4] = {p0, {el.x1, el.y1}, {el.x2, el.y2}, {el.x3, el.y3}};
        const double a[4] = {along(q[0]), along(q[1]), along(q[2]), along(q[3])};
        const double c[4] = {across(q[0]), across(q[1]), across(q[2]), across(q[3])};
        // Extremes of the across coordinate: the ends with a flat tangent
        // and the roots of its derivative inside the curve.
        std::vector<double> ts;
        if (c[1] == c[0] && a[1] != a[0])
            ts.push_back(0);
        if (c[3] == c[2] && a[3] != a[2])
            ts.push_back(1);
        const double qa = c[3] - 3 * c[2] + 3 * c[1] - c[0], qb = 2 * (c[2] - 2 * c[1] + c[0]), qc = c[1] - c[0];
        const auto addRoot = [&](double t) {
            if (t > 0.001 && t < 0.999)
                ts.push_back(t);
        };
        if (std::fabs(qa) < 1e-9) {
            if (std::fabs(qb) > 1e-9)
                addRoot(-qc / qb);
        } else {
            const double disc = qb * qb - 4 * qa * qc;
            if (disc >= 0) {
                addRoot((-qb + std::sqrt(disc)) / (2 * qa));
                addRoot((-qb - std::sqrt(disc)) / (2 * qa));
            }
        }
        for (double t : ts) {
            const double extreme = cubic(c[0], c[1], c[2], c[3], t);
            const double slope = cubicSlope(a[0], a[1], a[2], a[3], t);
            if (slope == 0)
                continue;
            double lo = cubic(a[0], a[1], a[2], a[3], t), hi = lo;
            for (int i = 0; i <= 64; ++i) {
                const double s = i / 64.0;
                if (std::fabs(cubic(c[0], c[1], c[2], c[3], s) - extreme) > kCurveBand)
                    continue;
                const double v = cubic(a[0], a[1], a[2], a[3], s);
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
            addSegment(horizontal, int32_t(std::lround(extreme)), int32_t(lo), int32_t(hi), e, 1, slope > 0 ? 1 : -1);
        }
    }
}

int AcCore::zoneOf(int32_t y256, bool top) const
{
    const auto& zones = top ? topZones_ : bottomZones_;
    for (size_t i = 0; i < zones.size(); ++i)
        if (y256 >= std::min(zones[i][0], zones[i][1]) && y256 <= std::max(zones[i][0], zones[i][1]))
            return int(i);
    return -1;
}

void AcCore::evaluate(bool horizontal)
{
    std::vector<AcSegment>& segs = horizontal ? hSegments_ : vSegments_;
    std::vector<AcValue>& values = horizontal ? hValues_ : vValues_;
    const std::vector<int32_t>& stems = horizontal ? hStems_ : vStems_;
    const double limit = (horizontal ? maxHDist_ : maxVDist_) / 256.0;
    // Positions with y up: a horizontal location is stored with y down.
    const auto position = [horizontal](const AcSegment& s) { return horizontal ? -s.location : s.location; };
    // The low edge of a black stem runs +x (horizontal) or -y (vertical)
    // when outer contours run counter-clockwise.
    const int lowDirection = horizontal ? orientation_ : -orientation_;
    const size_t real = segs.size();
    for (size_t i = 0; i < real; ++i)
        for (size_t j = 0; j < real; ++j) {
            const AcSegment& lo = segs[i];
            const AcSegment& hi = segs[j];
            if (lo.direction != lowDirection || hi.direction != -lowDirection)
                continue;
            const int32_t d = position(hi) - position(lo);
            if (d < kMinStem)
                continue;
            const int32_t overlap = std::min(lo.maximum, hi.maximum) - std::max(lo.minimum, hi.minimum);
            if (overlap <= 0 || !subpathsNested(lo.element, hi.element))
                continue;
            const double du = d / kSteps, ou = overlap / kSteps;
            if (du >= 2 * limit)
                continue;
            double score = ou * ou / du;
            if (du > limit)
                score *= std::pow(limit / du, 8);
            for (int32_t w : stems)
                if (std::fabs(du - w / 256.0) <= 2) {
                    score *= 3;
                    break;
                }
            allocate(sizeof(AcValue));
            AcValue v;
            v.value = int32_t(std::clamp(score, 1.0, kMaxScore));
            v.seg1 = int(i);
            v.seg2 = int(j);
            v.loc1 = lo.location;
            v.loc2 = hi.location;
            values.push_back(v);
        }
    if (!horizontal)
        return;
    // Ghost values for edges of black that lie in a zone and face it.
    for (size_t i = 0; i < real; ++i) {
        const AcSegment s = segs[i];
        const int32_t y256 = -s.location * 2;
        const bool topEdge = s.direction == -lowDirection && zoneOf(y256, true) >= 0;
        const bool bottomEdge = s.direction == lowDirection && zoneOf(y256, false) >= 0;
        if (!topEdge && !bottomEdge)
            continue;
        AcSegment ghost = s;
        ghost.kind = 3;
        ghost.element = -1;
        ghost.location = topEdge ? s.location + kGhostWidth : s.location - kGhostWidth;
        allocate(sizeof(AcSegment) + sizeof(AcValue));
        segs.push_back(ghost);
        AcValue v;
        v.flags = AcValue::kGhost;
        v.value = std::max(1, int32_t((s.maximum - s.minimum) / kSteps / 4));
        v.seg1 = topEdge ? int(segs.size() - 1) : int(i);
        v.seg2 = topEdge ? int(i) : int(segs.size() - 1);
        v.loc1 = segs[size_t(v.seg1)].location;
        v.loc2 = segs[size_t(v.seg2)].location;
        values.push_back(v);
    }
}

bool AcCore::better(const AcValue& a, const AcValue& b, int factor) const
{
    const double va = a.value, vb = b.value;
    const bool pa = a.spacing > 0, pb = b.spacing > 0;
    if (pa == pb)
        return va > vb;
    if (pb)
        return va > factor * vb;
    return factor * va > vb;
}

void AcCore::mergeValues(std::vector<AcValue>& values)
{
    const std::vector<AcSegment>& segs = &values == &hValues_ ? hSegments_ : vSegments_;
    const auto sameOutline = [&](int s1, int s2) {
        if (s1 == s2 || s1 < 0 || s2 < 0)
            return true;
        const int e1 = segs[size_t(s1)].element, e2 = segs[size_t(s2)].element;
        if (e1 < 0 || e2 < 0)
            return true;
        return e1 == e2 || elements_[size_t(e1)].next == e2 || elements_[size_t(e2)].next == e1;
    };
    for (AcValue& v : values)
        v.flags &= ~AcValue::kMarked;
    while (true) {
        int p = -1;
        for (size_t i = 0; i < values.size(); ++i)
            if (!(values[i].flags & AcValue::kMarked)
                && (p < 0 || better(values[size_t(values[i].best)], values[size_t(values[size_t(p)].best)], kCompareFactor)))
                p = int(i);
        if (p < 0)
            return;
        AcValue& pv = values[size_t(p)];
        pv.flags |= AcValue::kMarked;
        const AcValue pb = values[size_t(pv.best)];
        for (size_t r = 0; r < values.size(); ++r) {
            AcValue& rv = values[r];
            if ((rv.flags & AcValue::kMarked) || (rv.flags & AcValue::kGhost) != (pv.flags & AcValue::kGhost)
                || (rv.loc1 == pv.loc1 && rv.loc2 == pv.loc2))
                continue;
            const AcValue& rb = values[size_t(rv.best)];
            bool replace = false;
            if ((rv.loc2 == pv.loc2 && sameOutline(pv.seg2, rv.seg2)) || (rv.loc1 == pv.loc1 && sameOutline(pv.seg1, rv.seg1))) {
                replace = true;
            } else if (std::abs(rv.loc2 - pv.loc2) <= kMergeNear && std::abs(rv.loc1 - pv.loc1) <= kMergeNear) {
                replace = true;
            } else if (rb.spacing == pb.spacing && pv.seg1 >= 0 && pv.seg2 >= 0 && rv.seg1 >= 0 && rv.seg2 >= 0) {
                const int32_t d1 = std::abs(rv.loc1 - pv.loc1), d2 = std::abs(rv.loc2 - pv.loc2);
                if (d1 <= kMergeNear && d2 <= kMergeFar)
                    replace = segs[size_t(rv.seg2)].kind == 1;
                else
                    replace = d2 <= kMergeNear && d1 <= kMergeFar && pb.value > rb.value && segs[size_t(rv.seg1)].kind == 1;
            }
            if (!replace)
                continue;
            const int32_t r1 = rv.loc1, r2 = rv.loc2;
            for (AcValue& o : values)
                if (!(o.flags & AcValue::kMarked) && o.loc1 == r1 && o.loc2 == r2) {
                    o.loc1 = pv.loc1;
                    o.loc2 = pv.loc2;
                    o.value = pb.value;
                    o.spacing = pb.spacing;
                    o.best = pv.best;
                    o.flags |= AcValue::kMarked;
                }
        }
    }
}

void AcCore::pickBest(bool horizontal)
{
    std::vector<AcValue>& values = horizontal ? hValues_ : vValues_;
    std::vector<AcValue>& final = horizontal ? hFinal_ : vFinal_;
    const std::vector<AcSegment>& segs = horizontal ? hSegments_ : vSegments_;
    final.clear();
    // The best value of each segment is kept.
    std::vector<int> bestOf(segs.size(), -1);
    for (size_t i = 0; i < values.size(); ++i)
        for (int s : {values[i].seg1, values[i].seg2})
            if (s >= 0 && segs[size_t(s)].kind != 3 && (bestOf[size_t(s)] < 0 || values[i].value > values[size_t(bestOf[size_t(s)])].value))
                bestOf[size_t(s)] = int(i);
    std::vector<int> chosen;
    for (int b : bestOf)
        if (b >= 0 && std::find(chosen.begin(), chosen.end(), b) == chosen.end())
            chosen.push_back(b);
    std::stable_sort(chosen.begin(), chosen.end(), [&](int a, int b) { return values[size_t(a)].value > values[size_t(b)].value; });
    for (int c : chosen) {
        const AcValue& v = values[size_t(c)];
        const bool repeat = std::any_of(final.begin(), final.end(), [&](const AcValue& f) {
            return f.loc1 == v.loc1 && f.loc2 == v.loc2;
        });
        if (!repeat)
            final.push_back(v);
    }
}

void AcCore::boundingBoxValue(bool horizontal)
{
    const Box box = boundingBox();
    std::vector<AcValue>& final = horizontal ? hFinal_ : vFinal_;
    std::vector<AcSegment>& segs = horizontal ? hSegments_ : vSegments_;
    AcValue v;
    v.value = 100;
    if (horizontal) {
        // Stored with y down: the bottom is the largest stored y.
        v.loc1 = box.yMax;
        v.loc2 = box.yMin;
        segs.push_back(AcSegment{box.yMax, box.xMax, box.xMin, box.eYMax, 0, 1});
        segs.push_back(AcSegment{box.yMin, box.xMax, box.xMin, box.eYMin, 0, -1});
    } else {
        v.loc1 = box.xMin;
        v.loc2 = box.xMax;
        segs.push_back(AcSegment{box.xMin, box.yMax, box.yMin, box.eXMin, 0, -1});
        segs.push_back(AcSegment{box.xMax, box.yMax, box.yMin, box.eXMax, 0, 1});
    }
    v.seg1 = int(segs.size() - 2);
    v.seg2 = int(segs.size() - 1);
    const int32_t lo = std::min(v.loc1, v.loc2), hi = std::max(v.loc1, v.loc2);
    for (const AcValue& f : final)
        if (std::max(f.loc1, f.loc2) >= lo && std::min(f.loc1, f.loc2) <= hi)
            return;
    final.insert(final.begin(), v);
}

void AcCore::boundingBoxHint(bool horizontal)
{
    const Box box = boundingBox();
    if (horizontal)
        addHintPoint(0, -2 * box.yMax, 0, -2 * box.yMin, 'b', box.eYMax, box.eYMin);
    else
        addHintPoint(2 * box.xMin, 0, 2 * box.xMax, 0, 'y', box.eXMin, box.eXMax);
}

void AcCore::horizontalPass()
{
    // The direction outer contours run in, from the signed area (y up).
    double area = 0;
    AcPoint start{}, previous{};
    for (int e = first_; e >= 0; e = elements_[size_t(e)].next) {
        const AcElement& el = elements_[size_t(e)];
        if (el.kind == kClosePath) {
            area += double(previous.x) * -start.y - double(start.x) * -previous.y;
            continue;
        }
        const AcPoint p = endPoint(e);
        if (el.kind == kMoveTo)
            start = p;
        else
            area += double(previous.x) * -p.y - double(p.x) * -previous.y;
        previous = p;
    }
    orientation_ = area >= 0 ? 1 : -1;

    generateSegments(true);
    evaluate(true);
    for (size_t i = 0; i < hValues_.size(); ++i)
        hValues_[i].best = int(i);
    mergeValues(hValues_);
    pickBest(true);
    if (hFinal_.empty()) {
        boundingBoxHint(true);
        boundingBoxValue(true);
    }
    for (const AcValue& v : hFinal_)
        hintPointFromValue(v, 'b');
}

void AcCore::verticalPass()
{
    generateSegments(false);
    evaluate(false);
    for (size_t i = 0; i < vValues_.size(); ++i)
        vValues_[i].best = int(i);
    mergeValues(vValues_);
    pickBest(false);
    if (vFinal_.empty()) {
        boundingBoxHint(false);
        boundingBoxValue(false);
    }
    for (const AcValue& v : vFinal_) {
        const int32_t a = v.loc1 * 2, b = v.loc2 * 2;
        const int e1 = v.seg1 >= 0 ? vSegments_[size_t(v.seg1)].element : -1;
        const int e2 = v.seg2 >= 0 ? vSegments_[size_t(v.seg2)].element : -1;
        if (a <= b)
            addHintPoint(a, 0, b, 0, 'y', e1, e2);
        else
            addHintPoint(b, 0, a, 0, 'y', e2, e1);
    }
}

} // namespace sx::ac
