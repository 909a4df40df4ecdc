// Node names of a layer kept across an outline change: the named nodes are
// recorded by position before and given back to the nodes nearest to those
// positions after.

#include "model/contour/Contour.h"
#include "model/layer/Layer.h"
#include "model/layer/LayerImpl.h"

namespace {

// How far a node may have moved and still get its name back.
constexpr double kRestoreDistance = 32.0;

} // namespace

bool bxLayer::findNearestNode(const QPointF& p, int typeMask, double maxDistance, bxShape& shape, bxNode& node) const
{
    for (const bxShape& s : shapes()) {
        bool invertible = false;
        const QTransform inverse = s.transform().inverted(&invertible);
        if (invertible && s.findNodeAt(inverse.map(p), node, typeMask, maxDistance)) {
            shape = s;
            return true;
        }
    }
    return false;
}

void bxLayer::collectNamedNodes(QList<NamedNodeRecord>& out) const
{
    for (const bxShape& shape : shapes()) {
        const QTransform tx = shape.transform();
        for (const bxContour& contour : shape.getContours()) {
            for (const bxNode& node : contour.nodes()) {
                if (node.isValid() && !node.name().isEmpty())
                    out.append({tx.map(node.position()), node.nodeState(), node.name()});
            }
        }
    }
}

namespace {

void clearNames(const QList<bxShape>& shapes, bool withIncluded)
{
    for (const bxShape& shape : shapes) {
        for (bxContour contour : shape.getContours())
            contour.clearNodeNames();
        if (withIncluded)
            clearNames(shape.includedShapes(), true);
    }
}

} // namespace

void bxLayer::clearNodeNames(bool withIncluded) const
{
    clearNames(shapes(), withIncluded);
}

void bxLayer::restoreNodeNames(const QList<NamedNodeRecord>& saved) const
{
    clearNodeNames();
    if (saved.isEmpty())
        return;
    // findNearestNode's search, with each shape's inverse transform taken
    // once for all the records.
    struct Placed {
        bxShape shape;
        QTransform inverse;
    };
    QList<Placed> placed;
    for (const bxShape& s : shapes()) {
        bool invertible = false;
        const QTransform inverse = s.transform().inverted(&invertible);
        if (invertible)
            placed.append({s, inverse});
    }
    for (const NamedNodeRecord& record : saved) {
        const int typeMask = record.flags & bxNode::AnyNodeMask;
        for (const Placed& p : qAsConst(placed)) {
            bxNode node;
            if (p.shape.findNodeAt(p.inverse.map(record.position), node, typeMask, kRestoreDistance)) {
                node.setName(record.name);
                break;
            }
        }
    }
}
