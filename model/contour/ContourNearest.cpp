// Finding the node nearest to a point, and carrying node names over a
// rebuild of the node list by position.

#include "model/contour/Contour.h"
#include "model/contour/ContourImpl.h"

#include <cmath>

namespace {

// A Curve handle counts for a wanted type it does not have when the node it
// belongs to is selected in a mask.
bool handleOfMaskSelection(const bxNode& node)
{
    bxNode owner;
    if (node.nextNode(owner, bxNode::On | bxNode::Off, 1) || node.prevNode(owner, bxNode::On | bxNode::Off, 1))
        return owner.hasProperty(QStringLiteral("_mask_selection"));
    return false;
}

} // namespace

bool ContourImpl::findNearestNode(const QList<bxNode>& list, const QPointF& p, bxNode& found, int mask,
                                  double& maxDist)
{
    const double start = maxDist;
    double best = maxDist;
    bxNode candidate;
    for (const bxNode& node : list) {
        if (!node.impl())
            continue;
        const bool qualifies = (node.type() & mask) != 0 || (node.type() == bxNode::Curve && handleOfMaskSelection(node));
        if (!qualifies)
            continue;
        const QPointF d = node.position() - p;
        const double distance = std::hypot(d.x(), d.y());
        if (distance < best) {
            best = distance;
            candidate = node;
        }
    }
    if (best == start)
        return false;
    found = candidate;
    maxDist = best;
    return true;
}

bool bxContour::findNearestNode(const QPointF& p, bxNode& found, int mask, double& maxDist) const
{
    // Packed nodes are decoded first: a freshly read contour has nodes too.
    ContourImpl* c = liveContourImpl(*this);
    return c && c->findNearestNode(c->nodes, p, found, mask, maxDist);
}

bool bxContour::findNearestOnNode(const QPointF& p, bxNode& found) const
{
    double maxDist = 0.1;
    return findNearestNode(p, found, bxNode::On, maxDist);
}

void bxContour::restoreNodeNames(const QList<bxNode>& saved, double distance) const
{
    ContourImpl* c = liveContourImpl(*this);
    if (!c)
        return;
    for (bxNode node : qAsConst(c->nodes))
        if (node.impl())
            node.setName(QString());
    for (const bxNode& s : saved) {
        double maxDist = distance;
        bxNode target;
        if (s.impl() && c->findNearestNode(c->nodes, s.position(), target, s.type(), maxDist))
            target.setName(s.name());
    }
}
