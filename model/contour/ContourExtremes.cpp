// Splitting a contour's cubics at their horizontal and vertical extremes,
// with the optional clean-up that drops old on-curve nodes a single cubic
// can replace.

#include "model/contour/Contour.h"
#include "model/contour/ContourImpl.h"
#include "model/geometry/EnginePoint.h"

#include "engine/curves/CurveSegment.h"
#include "engine/curves/MergeCubics.h"

#include <QSet>

#include <algorithm>

namespace {

// Cubics shorter than this (mean of chord and control polygon) stay whole.
constexpr double kMinSplitLength = 7.0;
// An extreme closer than this to the previous split or to the end is left out.
constexpr double kMinSplitDistance = 2.0;
// Tolerance of the clean-up's merge of two cubics.
constexpr double kMergeTolerance = 1.5;
// Names go back to the nearest node of their type within this distance.
constexpr double kNameDistance = 40.0;

double squaredDistance(const sx::Point& a, const sx::Point& b)
{
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// The split parameters of one cubic, ascending: its x and y extremes,
// each dropped when it lies too close to the last one kept (or the start)
// or to the end. The engine also reports extremes at the ends themselves
// (parameters 0 and 1); the check against both ends keeps them from making
// a second node on an end.
QVector<double> splitParameters(const sx::CurveSegment& cubic, bool horizontal, bool vertical)
{
    double found[4];
    int count = 0;
    if (horizontal)
        count += cubic.getExtrema(true, found + count);
    if (vertical)
        count += cubic.getExtrema(false, found + count);
    std::sort(found, found + count);
    QVector<double> kept;
    sx::Point previous = cubic.q0;
    const double minSquared = kMinSplitDistance * kMinSplitDistance;
    for (int i = 0; i < count; ++i) {
        const sx::Point p = cubic.point(found[i]);
        if (squaredDistance(p, previous) < minSquared || squaredDistance(p, cubic.q3) < minSquared)
            continue;
        kept.append(found[i]);
        previous = p;
    }
    return kept;
}

class ExtremesBuilder {
public:
    ExtremesBuilder(const QList<bxNode>& nodes, bool closed) : m_nodes(nodes), m_closed(closed) {}

    // The new node list with the cubics split.
    void split(bool horizontal, bool vertical)
    {
        const int n = m_nodes.size();
        const int last = m_closed ? n : n - 1;
        for (int i = 0; i <= last; ++i) {
            const bxNode& node = m_nodes.at(i % n);
            const bool closing = i == n;
            if (node.type() == bxNode::Curve)
                continue;
            sx::CurveSegment cubic;
            // The first node ends no cubic: a closed contour's closing cubic
            // is rebuilt on the pass that visits it again.
            if (node.type() != bxNode::On || i == 0 || !cubicEndingAt(i, cubic)) {
                if (!closing)  // the closing pass only rebuilds a cubic
                    m_result.append(node);
                continue;
            }
            appendSplit(cubic, node, horizontal, vertical);
        }
        // A closed outline does not repeat its first node at the end.
        if (m_closed && m_result.size() > 1) {
            const bxNode lastNode = m_result.last();
            const QPointF d = lastNode.position() - m_result.first().position();
            if (lastNode.type() == bxNode::On && qAbs(d.x()) + qAbs(d.y()) <= 0.1) {
                m_result.removeLast();
                m_added.remove(lastNode.impl());
            }
        }
    }

    // Old On nodes between two cubics that one cubic can replace go, when
    // a neighbouring On node is a new extreme. Indices wrap on a closed
    // contour, so the three nodes removed may sit at both ends of the list:
    // they are removed from the highest index down and the two handles
    // that take the merged cubic are held by handle, not by index.
    void cleanUp()
    {
        int i = 0;
        while (i < m_result.size()) {
            if (!mergeAt(i))
                ++i;
        }
    }

    const QList<bxNode>& result() const { return m_result; }

private:
    // The cubic from the On node three places before i through the two
    // Curve nodes before i to node i (indices wrap on a closed contour).
    bool cubicEndingAt(int i, sx::CurveSegment& out) const
    {
        bxNode c1, c2, p0;
        if (!nodeAt(m_nodes, i - 1, c2) || c2.type() != bxNode::Curve || !nodeAt(m_nodes, i - 2, c1)
            || !nodeAt(m_nodes, i - 3, p0))
            return false;
        out = sx::CurveSegment(toEnginePoint(p0.position()), toEnginePoint(c1.position()),
                               toEnginePoint(c2.position()), toEnginePoint(m_nodes.at(i % m_nodes.size()).position()));
        return true;
    }

    bool nodeAt(const QList<bxNode>& list, int i, bxNode& out) const
    {
        const int n = list.size();
        if (n == 0)
            return false;
        if (i < 0 || i >= n) {
            if (!m_closed)
                return false;
            i = ((i % n) + n) % n;
        }
        out = list.at(i);
        return true;
    }

    void appendSplit(const sx::CurveSegment& cubic, const bxNode& end, bool horizontal, bool vertical)
    {
        const QVector<double> params = cubic.quickLength() < kMinSplitLength
                                           ? QVector<double>()
                                           : splitParameters(cubic, horizontal, vertical);
        double u = 0;
        for (int k = 0; k <= params.size(); ++k) {
            const double v = k < params.size() ? params.at(k) : 1.0;
            const sx::CurveSegment part = params.isEmpty() ? cubic : cubic.segment(u, v);
            m_result.append(bxNode::create(fromEnginePoint(part.q1), bxNode::Curve));
            m_result.append(bxNode::create(fromEnginePoint(part.q2), bxNode::Curve));
            if (k == params.size()) {
                m_result.append(end);
            } else {
                const bxNode extreme = bxNode::create(fromEnginePoint(part.q3), bxNode::On, bxNode::Smooth);
                m_result.append(extreme);
                m_added.insert(extreme.impl());
            }
            u = v;
        }
    }

    int wrapped(int i) const
    {
        const int n = m_result.size();
        return m_closed ? ((i % n) + n) % n : i;
    }

    bool isType(int i, int type) const
    {
        bxNode node;
        return nodeAt(m_result, i, node) && node.type() == type;
    }

    bool mergeAt(int i)
    {
        const bxNode node = m_result.at(i);
        if (node.type() != bxNode::On || m_added.contains(node.impl()) || m_result.size() < 7)
            return false;
        if (!isType(i + 1, bxNode::Curve) || !isType(i + 2, bxNode::Curve) || !isType(i + 3, bxNode::On)
            || !isType(i - 1, bxNode::Curve) || !isType(i - 2, bxNode::Curve) || !isType(i - 3, bxNode::On))
            return false;
        const bxNode before = m_result.at(wrapped(i - 3));
        const bxNode after = m_result.at(wrapped(i + 3));
        if (!m_added.contains(before.impl()) && !m_added.contains(after.impl()))
            return false;
        bxNode h1 = m_result.at(wrapped(i - 2));
        bxNode h2 = m_result.at(wrapped(i - 1));
        const bxNode h3 = m_result.at(wrapped(i + 1));
        const bxNode h4 = m_result.at(wrapped(i + 2));
        const sx::CurveSegment a(toEnginePoint(before.position()), toEnginePoint(h1.position()),
                                 toEnginePoint(h2.position()), toEnginePoint(node.position()));
        const sx::CurveSegment b(toEnginePoint(node.position()), toEnginePoint(h3.position()),
                                 toEnginePoint(h4.position()), toEnginePoint(after.position()));
        sx::CurveSegment merged;
        if (!sx::mergeCubics(a, b, kMergeTolerance, merged) || merged.hasExtrema(true, true))
            return false;
        int gone[3] = {i, wrapped(i + 1), wrapped(i + 2)};
        std::sort(gone, gone + 3);
        for (int k = 2; k >= 0; --k)
            m_result.removeAt(gone[k]);
        h1.setPosition(fromEnginePoint(merged.q1));
        h2.setPosition(fromEnginePoint(merged.q2));
        return true;
    }

    const QList<bxNode>& m_nodes;
    const bool m_closed;
    QList<bxNode> m_result;
    QSet<const void*> m_added;
};

} // namespace

void bxContour::addNodesAtExtremes(bool horizontal, bool vertical, bool cleanUp)
{
    ContourImpl* c = liveContourImpl(*this);
    if (!c || c->nodes.isEmpty())
        return;
    QList<bxNode> named;
    saveNodeNames(named);
    c->updateIndices();
    ExtremesBuilder builder(c->nodes, c->closed);
    builder.split(horizontal, vertical);
    if (cleanUp)
        builder.cleanUp();
    setNodes(builder.result());
    c->clearSegmentCache();
    if (!named.isEmpty())
        restoreNodeNames(named, kNameDistance);
}
