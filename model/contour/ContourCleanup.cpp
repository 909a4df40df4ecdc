// Bulk edits of the node list: appending without doubling the joint,
// removing nodes the outline does not need, balancing handles.

#include "model/contour/Contour.h"
#include "model/contour/ContourImpl.h"
#include "model/core/NodeImpl.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

bool coincide(const QPointF& a, const QPointF& b)
{
    return std::fabs(a.x() - b.x()) <= 1e-12 && std::fabs(a.y() - b.y()) <= 1e-12;
}

} // namespace

void ContourImpl::clearSegmentCache()
{
    segments.clear();
    segmentCount = 0;
    invalidateSegments();
}

void ContourImpl::fastAppend(const QList<bxNode>& list)
{
    int from = 0;
    if (!nodes.isEmpty() && !list.isEmpty() && list.first().impl()
        && coincide(list.first().position(), nodes.last().position()))
        from = 1;
    for (int i = from; i < list.size(); ++i)
        if (list.at(i).impl())
            appendNode(list.at(i));
    updateIndices();
}

void ContourImpl::aboutToDelete()
{
    for (const bxNode& node : qAsConst(nodes))
        if (node.contourImpl() == this)
            bxNode(node).setContour(bxContour());
}

bool ContourImpl::removeRedundantNodes(double tolerance, bool keepNamed)
{
    unpackNodes();
    bool removed = false;
    int i = 0;
    while (i < nodes.size()) {
        bxNode node = nodes.at(i);
        if (keepNamed && !node.name().isEmpty()) {
            ++i;
            continue;
        }
        QPointF cubic[4];
        const int verdict = node.canBeRemoved(cubic, tolerance);
        const int n = nodes.size();
        if (verdict == 1) {
            removeAt(i);
        } else if (verdict == 4) {
            // The handles around the node: i - 2, i - 1 before it, i + 1,
            // i + 2 after it, wrapping over the ends of a closed contour.
            const int before2 = wrapNodeIndex(i - 2, n, closed);
            const int after2 = wrapNodeIndex(i + 2, n, closed);
            const int before1 = wrapNodeIndex(i - 1, n, closed);
            const int after1 = wrapNodeIndex(i + 1, n, closed);
            if (before2 < 0 || after2 >= n) {
                ++i;
                continue;
            }
            nodes[before2].setPosition(cubic[1]);
            nodes[after2].setPosition(cubic[2]);
            // Highest index first, so the others keep their place.
            QList<int> gone{after1, i, before1};
            std::sort(gone.begin(), gone.end(), std::greater<int>());
            for (int index : gone)
                removeAt(index);
            // i stays: the merged cubic's second handle or end comes next.
            i = std::min(i, int(nodes.size()));
        } else {
            ++i;
            continue;
        }
        updateIndices();
        removed = true;
    }
    if (removed && closed && nodes.size() > 2) {
        const bxNode first = nodes.first(), last = nodes.last();
        const QPointF d = first.position() - last.position();
        if (first.type() == bxNode::On && last.type() == bxNode::On
            && std::fabs(d.x()) + std::fabs(d.y()) < 0.1 && !(keepNamed && !last.name().isEmpty())) {
            removeAt(nodes.size() - 1);
            updateIndices();
        }
    }
    clearSegmentCache();
    changed();
    return removed;
}

bool ContourImpl::improve()
{
    unpackNodes();
    bool any = false;
    const QList<bxNode> list = nodes;
    for (bxNode node : list)
        any = node.improve() || any;
    if (any)
        clearSegmentCache();
    return any;
}
