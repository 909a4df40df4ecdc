// Moving a layer's TrueType hinting program to a compatible layer: the point
// names the program refers to travel with the outline structure, then the
// program is copied.

#include "engine/model/outline/Layer.h"
#include "model/layer/Layer.h"
#include "model/layer/LayerImpl.h"

namespace {

// How far a target node may lie from the matched engine node.
constexpr double kTransferDistance = 4.0;

// The layer node type an engine node type stands for.
int layerNodeType(int32_t engineType)
{
    switch (engineType) {
    case sx::Node::Off:
        return bxNode::Off;
    case sx::Node::Curve:
        return bxNode::Curve;
    default:
        return bxNode::On;
    }
}

} // namespace

bool bxLayer::transferTTH(const bxLayer& target) const
{
    LayerImpl* d = layerImpl();
    LayerImpl* t = target.layerImpl();
    if (!d || !t)
        return false;
    sx::Layer source;
    fillSxData(source, false, true, true);
    sx::Layer matched;
    target.fillSxData(matched, false, true, true);
    // Node positions in the target layer's own space, as its shapes place
    // them (the layer transform stays out, as in findNearestNode).
    matched.matrix = sx::Matrix();
    matched.applyTransform();
    if (source.shapes.empty() || source.shapes.size() != matched.shapes.size())
        return false;
    if (source.compareShapes(matched, false) == 0)
        return false;
    auto to = matched.shapes.begin();
    for (const sx::Shape& shape : source.shapes)
        shape.copyNodeNamesByPosition(*to++);

    target.clearNodeNames(true);
    for (const sx::Shape& shape : matched.shapes) {
        for (const sx::Contour& contour : shape.contours) {
            for (const sx::Node& node : contour.nodes) {
                if (node.name.empty())
                    continue;
                bxShape found;
                bxNode targetNode;
                if (target.findNearestNode(QPointF(node.point.x, node.point.y), layerNodeType(node.type),
                                           kTransferDistance, found, targetNode))
                    targetNode.setName(QString::fromStdString(node.name));
            }
        }
    }
    // Zones and stems keep their names: mapping them onto the target
    // package's lists needs the packages' TrueType zones and stems.
    t->tthProgram = d->tthProgram;
    t->changed();
    return true;
}
