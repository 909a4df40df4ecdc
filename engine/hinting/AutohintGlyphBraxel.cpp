#include "engine/hinting/AutohintGlyphBraxel.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "engine/curves/Numerics.h"
#include "engine/model/base/LogStream.h"
#include "engine/model/font/AutohintOptions.h"
#include "engine/model/outline/Layer.h"

namespace sx {

namespace {

// A stretch counts as axis-parallel when its unit vector leans less than
// this off the axis.
constexpr double kAxisSlack = 0.08;
// How far a curve tangent is lengthened, and more at a smooth extremum
// between two cubic curves.
constexpr double kTangentFactor = 1.3;
constexpr double kExtremumFactor = 2.3;
// Edges closer than this (thousandths of the em) merge.
constexpr double kMergeTolerance = 12;
// Hints reserved per direction.
constexpr size_t kHintRoom = 300;

int sign(double v)
{
    return v > 0 ? 1 : v < 0 ? -1 : 0;
}

bool sameHint(const Hint& a, const Hint& b)
{
    if (b.point0.empty())
        return a.v == b.v && a.dv == b.dv;
    return a.point0 == b.point0 && a.point1 == b.point1;
}

void appendUnique(std::vector<Hint>& hints, const Hint& h)
{
    for (const Hint& e : hints)
        if (sameHint(e, h))
            return;
    hints.push_back(h);
}

} // namespace

AutohintGlyphBraxel::AutohintGlyphBraxel(const T1AutohintOptions& options, Transfer* target)
    : AutohintGlyph(target), options_(&options)
{
}

bool AutohintGlyphBraxel::beginLayer(const std::string&, bool, bool, int)
{
    hEdges_.clear();
    vEdges_.clear();
    hSegments_.clear();
    vSegments_.clear();
    zoneEdges_.clear();
    hHints_.clear();
    vHints_.clear();
    layerHints_.clear();
    points_.clear();
    points_.reserve(kPointRoom);
    pointRoom_ = kPointRoom;
    outlineBox_ = Rect();
    segmentBox_ = Rect();
    nodes_.reset();
    return true;
}

bool AutohintGlyphBraxel::beginGlyph(const std::string&, int)
{
    return true;
}

bool AutohintGlyphBraxel::beginShape(const std::string&, int, bool)
{
    return true;
}

bool AutohintGlyphBraxel::beginContour(bool open, int nodeCount)
{
    firstPending_ = prevCubic_ = prevQuad_ = firstWasCubic_ = false;
    nodes_.beginContour(nodeCount);
    return !open;
}

void AutohintGlyphBraxel::setDimension(int id, double value)
{
    if (id == 0 && value > 0)
        unitsPerEm_ = value;
}

void AutohintGlyphBraxel::addZone(double position, double width, bool top, bool postScript, bool family,
                                  const Zone&)
{
    if (postScript && !family)
        zones_.emplace_back(position, width, top);
}

void AutohintGlyphBraxel::addHint(double position, double width, bool horizontal)
{
    if (!collectHints_)
        return;
    const Hint h(position, width, horizontal);
    layerHints_.push_back(h);
    (horizontal ? hHints_ : vHints_).push_back(h);
}

void AutohintGlyphBraxel::addPoint(const Point& p, bool contourStart)
{
    if (points_.size() == pointRoom_) {
        logStream() << "points.size " << points_.size() << "\n";
        pointRoom_ += pointRoom_ / 2;
        points_.reserve(pointRoom_);
    }
    points_.push_back(HintPoint{p.x, p.y, contourStart, nodes_.next()});
}

void AutohintGlyphBraxel::record(const Point& a, const Point& b, Form form, double factor)
{
    const Point n = (b - a).normalized();
    HintSegment s;
    double ca, cb;
    bool vertical;
    if (std::fabs(n.x) < kAxisSlack && n.y != 0) {
        vertical = true;
        s.exact = n.x == 0;
        ca = a.x, cb = b.x;
        s.from = a.y, s.to = b.y;
    } else if (std::fabs(n.y) < kAxisSlack && n.x != 0) {
        vertical = false;
        s.exact = n.y == 0;
        ca = a.y, cb = b.y;
        s.from = a.x, s.to = b.x;
    } else {
        return;
    }
    switch (form) {
    case Form::Line:
        s.position = (ca + cb) / 2;
        s.spanFrom = s.from;
        s.spanTo = s.to;
        break;
    case Form::StartTangent:
        s.position = ca;
        s.spanFrom = s.from;
        s.spanTo = s.from + factor * (s.to - s.from);
        break;
    case Form::EndTangent:
        s.position = cb;
        s.spanFrom = s.to - factor * (s.to - s.from);
        s.spanTo = s.to;
        break;
    }
    if (vertical) {
        segmentBox_.add(Point(s.position, s.spanFrom));
        segmentBox_.add(Point(s.position, s.spanTo));
        vSegments_.push_back(s);
    } else {
        segmentBox_.add(Point(s.spanFrom, s.position));
        segmentBox_.add(Point(s.spanTo, s.position));
        hSegments_.push_back(s);
    }
}

bool AutohintGlyphBraxel::curveEndTangent(const Point* n1, const Point* n2)
{
    if (!prevCubic_)
        return false;
    const Point& e = current_;
    bool extremum = false;
    if (n1 && Point::isSameDirection(e - lastC2_, *n1 - e)) {
        const Point m = (*n1 - lastC2_).normalized();
        if (m.x != 0 && m.y == 0)
            extremum = sign(e.y - lastC1_.y) == sign(e.y - n2->y);
        else if (m.x == 0 && m.y != 0)
            extremum = sign(e.x - lastC1_.x) == sign(e.x - n2->x);
    }
    if (!(lastC2_ == e))
        record(lastC2_, e, Form::EndTangent, extremum ? kExtremumFactor : kTangentFactor);
    return extremum;
}

void AutohintGlyphBraxel::moveTo(const Point& p, bool)
{
    start_ = current_ = p;
    firstPending_ = true;
    prevCubic_ = prevQuad_ = firstWasCubic_ = false;
    outlineBox_.add(p);
    addPoint(p, true);
    skipCurveEnd_ = false;
}

void AutohintGlyphBraxel::lineTo(const Point& p, bool)
{
    curveEndTangent(nullptr, nullptr);
    if (prevQuad_) {
        if (!(p == lastQuad_))
            record(lastQuad_, p, Form::EndTangent, kTangentFactor);
    } else if (!(p == current_)) {
        record(current_, p, Form::Line, 1);
    }
    prevCubic_ = prevQuad_ = firstPending_ = false;
    current_ = p;
    outlineBox_.add(p);
    addPoint(p, false);
    skipCurveEnd_ = false;
}

void AutohintGlyphBraxel::quadTo(const Point& p, bool)
{
    curveEndTangent(nullptr, nullptr);
    // The tangent leaves the last point of the run: the on-curve point, or
    // the previous off-curve point.
    const Point from = prevQuad_ ? lastQuad_ : current_;
    if (!(p == from))
        record(from, p, Form::StartTangent, kTangentFactor);
    prevQuad_ = true;
    prevCubic_ = firstPending_ = false;
    lastQuad_ = p;
    outlineBox_.add(p);
    addPoint(p, false);
    skipCurveEnd_ = false;
}

void AutohintGlyphBraxel::curveTo(const Point& c1, const Point& c2, const Point& p, bool)
{
    const bool extremum = curveEndTangent(&c1, &c2);
    if (!(c1 == current_))
        record(current_, c1, Form::StartTangent, extremum ? kExtremumFactor : kTangentFactor);
    if (firstPending_) {
        firstC1_ = c1;
        firstC2_ = c2;
        firstWasCubic_ = true;
    }
    prevCubic_ = true;
    prevQuad_ = firstPending_ = false;
    lastC1_ = c1;
    lastC2_ = c2;
    current_ = p;
    outlineBox_.add(c1);
    outlineBox_.add(c2);
    outlineBox_.add(p);
    addPoint(c1, false);
    addPoint(c2, false);
    if (!skipCurveEnd_)
        addPoint(p, false);
    skipCurveEnd_ = false;
}

void AutohintGlyphBraxel::closePath()
{
    skipCurveEnd_ = true;
}

bool AutohintGlyphBraxel::endContour(bool)
{
    // The closing stretch back to the start: after quadratic off-curve
    // points their last tangent, else a line, or at the start point the
    // tangent joining the last curve to the first.
    if (prevQuad_) {
        if (!(lastQuad_ == start_))
            record(lastQuad_, start_, Form::EndTangent, kTangentFactor);
    } else if (!(current_ == start_)) {
        curveEndTangent(nullptr, nullptr);
        record(current_, start_, Form::Line, 1);
    } else if (firstWasCubic_) {
        curveEndTangent(&firstC1_, &firstC2_);
    } else {
        curveEndTangent(nullptr, nullptr);
    }
    prevCubic_ = prevQuad_ = false;
    skipCurveEnd_ = false;
    return true;
}

int AutohintGlyphBraxel::zoneOf(double y) const
{
    for (size_t i = 0; i < zones_.size(); ++i) {
        const Zone& z = zones_[i];
        const double lo = z.top ? z.position : z.position - z.width;
        const double hi = z.top ? z.position + z.width : z.position;
        if (y >= lo && y <= hi)
            return int(i);
    }
    return -1;
}

void AutohintGlyphBraxel::mergeSegment(std::vector<HintEdge>& edges, const HintSegment& s, double scale,
                                       double offset) const
{
    const double span = s.spanTo - s.spanFrom;
    HintEdge* edge = nullptr;
    for (HintEdge& e : edges)
        if (e.length != 0 && std::fabs(e.position - s.position) < tolerance_ && sign(e.length) == sign(span)) {
            edge = &e;
            break;
        }
    if (!edge) {
        edges.emplace_back();
        edge = &edges.back();
        edge->position = s.position;
        edge->exact = s.exact;
    } else {
        if (std::fabs(span) > std::fabs(edge->length))
            edge->position = s.position;
        if (!s.exact)
            edge->exact = false;
    }
    const double c1 = std::trunc(sx::roundedHalfAway(scale * s.from) + offset);
    const double c2 = std::trunc(sx::roundedHalfAway(scale * s.to) + offset);
    const int lo = int(std::clamp(std::min(c1, c2) + 1, 0.0, double(kGridCells - 1)));
    const int hi = int(std::clamp(std::max(c1, c2) - 1, 0.0, double(kGridCells - 1)));
    for (int c = lo; lo < hi && c <= hi; ++c)
        edge->cells.set(size_t(c));
    edge->length += span;
}

int AutohintGlyphBraxel::classify(const HintEdge& a, const HintEdge& b, double minWidth, double maxWidth,
                                  double ratio) const
{
    const double u = unitsPerEm_ / 1000;
    const double d = std::fabs(a.position - b.position);
    if (d > maxWidth * u)
        return 2;
    if (d < minWidth * u)
        return 1;
    const double m = std::trunc(std::max(std::fabs(a.length), std::fabs(b.length)));
    if (m <= 0)
        return 2;
    return d / m > ratio ? 2 : 0;
}

void AutohintGlyphBraxel::makeHint(const HintEdge& a, const HintEdge& b, bool horizontal)
{
    Hint h(a.position, b.position - a.position, horizontal);
    // Every stem is turned round, so that a stem 20 or 21 units wide found
    // from its upper edge is not taken for a ghost hint.
    if (h.dv < 0) {
        h.v += h.dv;
        h.dv = -h.dv;
    }
    appendUnique(horizontal ? hHints_ : vHints_, h);
}

void AutohintGlyphBraxel::pairEdges(const std::vector<HintEdge>& e, bool horizontal, double minWidth,
                                    double maxWidth, double ratio)
{
    const int n = int(e.size());
    const auto faces = [&](int a, int b) {
        return sign(e[a].length) != sign(e[b].length) && (e[a].cells & e[b].cells).any();
    };
    const auto sameDirection = [&](int a, int b) { return sign(e[a].length) == sign(e[b].length); };
    const auto nextFacing = [&](int j, int after) {
        for (int i = after + 1; i < n; ++i)
            if (faces(j, i))
                return i;
        return -1;
    };
    const auto previousFacing = [&](int j, int before) {
        for (int i = before - 1; i >= 0; --i)
            if (faces(j, i))
                return i;
        return -1;
    };

    int j = 0;
    int k = n > 1 ? nextFacing(j, j) : -1;
    while (j < n - 1 && k != -1) {
        const int c = classify(e[j], e[k], minWidth, maxWidth, ratio);
        if (c == 1) {
            k = nextFacing(j, k);
            continue;
        }
        if (c == 0)
            makeHint(e[j], e[k], horizontal);
        int next = n;
        for (int i = j + 1; i < n; ++i)
            if (sameDirection(j, i)) {
                next = i;
                break;
            }
        j = next;
        k = j >= n - 1 ? -1 : nextFacing(j, j);
    }

    j = n - 1;
    k = j > 0 ? previousFacing(j, j) : -1;
    while (j > 0 && k != -1) {
        const int c = classify(e[j], e[k], minWidth, maxWidth, ratio);
        if (c == 1) {
            k = previousFacing(j, k);
            continue;
        }
        if (c == 0)
            makeHint(e[j], e[k], horizontal);
        int previous = -1;
        for (int i = j - 1; i >= 0; --i)
            if (sameDirection(j, i)) {
                previous = i;
                break;
            }
        j = previous;
        k = j <= 0 ? -1 : previousFacing(j, j);
    }
}

void AutohintGlyphBraxel::autohint(bool horizontal, bool vertical)
{
    tolerance_ = unitsPerEm_ * kMergeTolerance / 1000;
    hEdges_.clear();
    vEdges_.clear();
    zoneEdges_.clear();
    hHints_.clear();
    vHints_.clear();
    if (outlineBox_.empty)
        return;

    const bool hasBox = !segmentBox_.empty;
    const double minX = hasBox ? segmentBox_.xMin : 0, maxX = hasBox ? segmentBox_.xMax : 0;
    const double minY = hasBox ? segmentBox_.yMin : 0, maxY = hasBox ? segmentBox_.yMax : 0;
    // A box without extent on an axis gets scale 0: all its cells are cell 0.
    const double scaleX = maxX > minX ? 255 / (maxX - minX) : 0;
    const double scaleY = maxY > minY ? 255 / (maxY - minY) : 0;
    const double offsetX = -minX * scaleX;
    const double offsetY = -minY * scaleY;

    const size_t fontZones = zones_.size();
    zones_.emplace_back(outlineBox_.yMin, 1, false);
    zones_.emplace_back(outlineBox_.yMax, 1, true);

    if (vertical)
        for (const HintSegment& s : vSegments_)
            mergeSegment(vEdges_, s, scaleY, offsetY);
    if (horizontal)
        for (const HintSegment& s : hSegments_)
            mergeSegment(hEdges_, s, scaleX, offsetX);

    const double u = unitsPerEm_ / 1000;
    const auto shorterThan = [](double limit) {
        return [limit](const HintEdge& e) { return std::fabs(e.length) < limit; };
    };
    vEdges_.erase(std::remove_if(vEdges_.begin(), vEdges_.end(), shorterThan(options_->minVLen * u)), vEdges_.end());
    hEdges_.erase(std::remove_if(hEdges_.begin(), hEdges_.end(), shorterThan(options_->minHLen * u)), hEdges_.end());
    for (const HintEdge& e : hEdges_) {
        const int z = e.exact ? zoneOf(e.position) : -1;
        if (z >= 0)
            zoneEdges_.push_back(ZoneEdge{z, e.position});
    }
    const auto byPosition = [](const HintEdge& a, const HintEdge& b) { return a.position < b.position; };
    std::stable_sort(vEdges_.begin(), vEdges_.end(), byPosition);
    std::stable_sort(hEdges_.begin(), hEdges_.end(), byPosition);

    hHints_.reserve(kHintRoom);
    vHints_.reserve(kHintRoom);
    if (vertical) {
        pairEdges(vEdges_, false, options_->minVWidth, options_->maxVWidth, options_->ratioV);
        if (target_)
            for (const Hint& h : vHints_)
                target_->addHint(h.v, h.dv, false);
    }
    if (horizontal) {
        pairEdges(hEdges_, true, options_->minHWidth, options_->maxHWidth, options_->ratioH);
        for (const ZoneEdge& z : zoneEdges_) {
            const bool onHint = std::any_of(hHints_.begin(), hHints_.end(), [&](const Hint& h) {
                return h.v == z.y || h.v + h.dv == z.y;
            });
            if (onHint)
                continue;
            appendUnique(hHints_, zones_[size_t(z.zone)].top ? Hint(z.y, -20, true) : Hint(z.y + 21, -21, true));
        }
        if (target_)
            for (const Hint& h : hHints_)
                target_->addHint(h.v, h.dv, true);
    }
    zones_.resize(fontZones);
    if (horizontal && vertical)
        makeReplacement(nullptr);
}

} // namespace sx
