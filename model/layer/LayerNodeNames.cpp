// Node names of a layer kept across an outline change: the named nodes are
// recorded by position before and given back to the nodes nearest to those
// positions after.

#include "model/contour/Contour.h"
#include "model/layer/Layer.h"
#include "model/layer/LayerImpl.h"

namespace {

// How far a node may have moved and still get its name back.
constexpr double kRestoreDistance = 32.0;

// The shapes of a layer with their inverse transforms, taken once for any
// number of searches; shapes whose transform cannot be inverted are left out.
class PlacedShapes {
public:
    explicit PlacedShapes(const QList<bxShape>& shapes)
    {
        for (const bxShape& s : shapes) {
            bool invertible = false;
            const QTransform inverse = s.transform().inverted(&invertible);
            if (invertible)
                m_placed.append({s, inverse});
        }
    }

    // The first shape with a node of the types within the distance of p.
    bool find(const QPointF& p, int typeMask, double maxDistance, bxShape& shape, bxNode& node) const
    {
        for (const Placed& placed : m_placed) {
            if (placed.shape.findNodeAt(placed.inverse.map(p), node, typeMask, maxDistance)) {
                shape = placed.shape;
                return true;
            }
        }
        return false;
    }

private:
    struct Placed {
        bxShape shape;
        QTransform inverse;
    };
    QList<Placed> m_placed;
};

} // namespace

bool bxLayer::findNearestNode(const QPointF& p, int typeMask, double maxDistance, bxShape& shape, bxNode& node) const
{
    return PlacedShapes(shapes()).find(p, typeMask, maxDistance, shape, node);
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
    const PlacedShapes placed(shapes());
    for (const NamedNodeRecord& record : saved) {
        bxShape shape;
        bxNode node;
        if (placed.find(record.position, record.flags & bxNode::AnyNodeMask, kRestoreDistance, shape, node))
            node.setName(record.name);
    }
}
