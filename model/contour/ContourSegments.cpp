#include "model/contour/ContourSegments.h"

#include "model/contour/ContourImpl.h"
#include "model/contour/SegmentWalk.h"
#include "model/geometry/CurveView.h"

#include <cmath>

namespace {

bool isStale(const ContourImpl& c)
{
    return c.segmentsStale || c.segments.size() != c.segmentCount;
}

// Loads the segment of t into the evaluator; returns its index.
int loadSegment(ContourImpl& c, double t)
{
    const int s = c.segmentCount;
    int k = t == s ? s - 1 : int(std::fmod(std::trunc(t), double(s)));
    if (k < 0 || k >= c.segments.size())
        k = 0;
    if (k != c.evalSegmentIx) {
        c.evalSegment = c.segments.at(k);
        c.evalSegmentIx = k;
    }
    return k;
}

bool isOnOff(const bxNode& node)
{
    return node.impl() && (node.type() & (bxNode::On | bxNode::Off));
}

bool isCurve(const bxNode& node)
{
    return node.impl() && (node.type() & bxNode::Curve);
}

double fraction(double v)
{
    return v - std::trunc(v);
}

// The node index a node-index position p falls on (wrapped on a closed
// contour); false without nodes, for a non-finite p or out of range.
bool nodeIndexAt(const bxContour& contour, double p, int& j)
{
    const int n = contour.nodes().size();
    if (n == 0 || !std::isfinite(p))
        return false;
    j = wrapNodeIndex(int(p), n, contour.closed());
    return j >= 0 && j < n;
}

} // namespace

void updateSegments(const bxContour& contour)
{
    ContourImpl* c = liveContourImpl(contour);
    if (!c)
        return;
    const QList<bxNode>& nodes = contour.nodes(); // decodes packed nodes
    if (!isStale(*c))
        return;
    c->segments.clear();
    collectSegments(nodes, c->closed, -1, c->segments);
    c->segmentCount = c->segments.size();
    c->evalSegmentIx = -1;
    c->segmentsStale = false;
}

int segmentCount(const bxContour& contour)
{
    updateSegments(contour);
    const ContourImpl* c = liveContourImpl(contour);
    return c ? c->segmentCount : 0;
}

bool validateT(const bxContour& contour, double& t)
{
    const int s = segmentCount(contour);
    if (s == 0 || !std::isfinite(t) || std::fabs(t) > 5.0 * s)
        return false;
    if (!contour.closed()) {
        if (t < 0) {
            t = 0;
            return false;
        }
        if (t > s) {
            t = s;
            return false;
        }
        return true;
    }
    while (t < 0)
        t += s;
    while (t > s)
        t -= s;
    return true;
}

namespace {

// Runs f on the evaluator loaded for t; false without segments.
template <class F>
bool evaluate(const bxContour& contour, double t, F&& f)
{
    ContourImpl* c = liveContourImpl(contour);
    if (!c || segmentCount(contour) == 0)
        return false;
    const int k = loadSegment(*c, t);
    const CurveView view(c->evalSegment);
    f(view, t - k);
    return true;
}

void setFound(bool* found, bool value)
{
    if (found)
        *found = value;
}

} // namespace

QPointF calculate(const bxContour& contour, double t, bool* found)
{
    QPointF p;
    if (evaluate(contour, t, [&](const CurveView& v, double local) { p = v.pointAt(local); })) {
        setFound(found, true);
        return p;
    }
    const QList<bxNode>& nodes = contour.nodes();
    const bool hasNode = !nodes.isEmpty() && nodes.first().impl();
    setFound(found, hasNode);
    return hasNode ? nodes.first().position() : QPointF(0, 0);
}

QPointF derivative(const bxContour& contour, double t, bool* found)
{
    QPointF d(0, 0);
    setFound(found, evaluate(contour, t, [&](const CurveView& v, double local) { d = v.tangentAt(local); }));
    return d;
}

double curvature(const bxContour& contour, double t, bool* found)
{
    double k = 0;
    setFound(found, evaluate(contour, t, [&](const CurveView& v, double local) { k = v.curvatureAt(local); }));
    return k;
}

double convertTtoEx(const bxContour& contour, double t)
{
    // A t that cannot be validated would index outside the segment list:
    // it is handed back unchanged.
    const int s = segmentCount(contour);
    if (s == 0 || !std::isfinite(t) || std::fabs(t) > 5.0 * s)
        return t;
    double v = t;
    validateT(contour, v);
    const ContourImpl* c = liveContourImpl(contour);
    const int n = contour.nodesCount();
    const int wrapCount = contour.closed() ? n : n - 1;
    // A closed contour ends where its closing segment does: n, or past it
    // when the list starts inside that segment.
    if (v == s)
        return contour.closed() ? c->segments.last().rightIdx : wrapCount;
    const int k = int(v);
    if (k < 0 || k >= c->segments.size())
        return t;
    double ex = fraction(v) + c->segments.at(k).leftIdx;
    if (t > s)
        ex += wrapCount;
    return ex;
}

double convertExToT(const bxContour& contour, double exT)
{
    updateSegments(contour);
    const ContourImpl* c = liveContourImpl(contour);
    if (!c)
        return 0;
    // A closed contour's ex_t past the end of its closing segment lies one
    // lap on.
    if (contour.closed() && !c->segments.isEmpty() && exT > c->segments.last().rightIdx)
        exT -= contour.nodesCount();
    double sum = 0;
    for (const CurveEx& seg : c->segments) {
        if (exT < seg.leftIdx)
            continue;
        if (exT < seg.rightIdx)
            sum += exT - seg.leftIdx;
        else if (exT > seg.leftIdx)
            sum += 1;
    }
    return sum;
}

double normalizeExT(const bxContour& contour, double exT)
{
    if (!std::isfinite(exT))
        return exT;
    const QList<bxNode>& nodes = contour.nodes();
    int k = int(exT);
    if (k == 0)
        return exT;
    k = std::min(k, int(nodes.size()));
    double result = exT;
    for (int walked = 0; walked < k && walked < nodes.size();) {
        if (isCurve(nodes.at(walked))) {
            walked += 3;
            result -= 2;
        } else {
            walked += 1;
        }
    }
    return result;
}

int getT(const bxContour& contour, const bxNode& node)
{
    updateSegments(contour);
    const ContourImpl* c = liveContourImpl(contour);
    const QList<bxNode>& nodes = contour.nodes();
    const int n = nodes.size();
    if (!c || node.isNull() || n == 0)
        return -1;
    int b = node.index();
    if (b < 0 || b >= n || nodes.at(b).impl() != node.impl())
        return -1;
    // A cubic control point belongs to the segment of the node before it.
    for (int steps = 0; isCurve(nodes.at(b)); ++steps) {
        if (steps >= n)
            return -1;
        b = wrapNodeIndex(b - 1, n, contour.closed());
        if (b < 0)
            return -1;
    }
    // A closed contour stored from inside its closing segment: the control
    // nodes before the first segment's start belong to the closing segment,
    // whose indices run past n.
    if (contour.closed() && !c->segments.isEmpty() && b < c->segments.first().leftIdx)
        b += n;
    for (int i = std::min(b, c->segmentCount - 1); i >= 0; --i) {
        const CurveEx& seg = c->segments.at(i);
        if ((seg.rightIdx < seg.leftIdx && b >= seg.leftIdx) || (seg.leftIdx <= b && b <= seg.rightIdx))
            return i;
    }
    return -1;
}

bool getNextT(const bxContour& contour, double base, double offset, double& out)
{
    double p = base + offset;
    out = p;
    int j;
    if (!nodeIndexAt(contour, p, j))
        return false;
    const QList<bxNode>& nodes = contour.nodes();
    if (!isCurve(nodes.at(j)))
        return true;
    const int n = nodes.size();
    const bool closed = contour.closed();
    const int j1 = wrapNodeIndex(j + 1, n, closed);
    if (j1 >= 0 && j1 < n && isOnOff(nodes.at(j1))) {
        out = (j + 1) + fraction(p);
        return true;
    }
    bxNode next;
    if (contour.getNext(j + 1, next, bxNode::On | bxNode::Off)) {
        out = (j + 2) + fraction(p);
        return true;
    }
    return false;
}

bool getPrevT(const bxContour& contour, double base, double offset, double& out)
{
    double p = base - offset;
    if (p < 0)
        p += lastOnOffIndex(contour);
    out = p;
    int j;
    if (!nodeIndexAt(contour, p, j))
        return false;
    const QList<bxNode>& nodes = contour.nodes();
    if (!isCurve(nodes.at(j)))
        return true;
    const int n = nodes.size();
    const bool closed = contour.closed();
    const int j1 = wrapNodeIndex(j - 1, n, closed);
    if (j1 >= 0 && j1 < n && isOnOff(nodes.at(j1))) {
        out = j - offset;
        return true;
    }
    bxNode prev;
    if (contour.getPrev(j - 1, prev, bxNode::On | bxNode::Off)) {
        out = (j - 1) - offset;
        return true;
    }
    return false;
}

int lastOnOffIndex(const bxContour& contour)
{
    const int n = contour.nodesCount();
    bxNode prev;
    if (n == 0 || !contour.getPrev(n - 1, prev, bxNode::On | bxNode::Off))
        return -1;
    return prev.index();
}

bool isSelected(const bxContour& contour, double exT)
{
    int j;
    if (!nodeIndexAt(contour, exT, j))
        return false;
    const QList<bxNode>& nodes = contour.nodes();
    const int n = nodes.size();
    const bool closed = contour.closed();
    const bxNode& node = nodes.at(j);
    if (exT == std::trunc(exT))
        return node.selected();
    int k = j;
    for (int step = 0; step < 5; ++step) {
        k = wrapNodeIndex(k + 1, n, closed);
        if (k < 0 || k >= n)
            return false;
        const bxNode& next = nodes.at(k);
        if (next.impl() && (next.type() & bxNode::On))
            return node.selected() && next.selected();
    }
    return false;
}
