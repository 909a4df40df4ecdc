#include "model/contour/ContourEngine.h"

#include "engine/model/outline/Contour.h"
#include "model/geometry/EnginePoint.h"

namespace {

int engineType(int modelType)
{
    switch (modelType) {
    case bxNode::Off:
        return sx::Node::Off;
    case bxNode::Curve:
        return sx::Node::Curve;
    default:
        return sx::Node::On;
    }
}

int modelType(int engineType)
{
    switch (engineType) {
    case sx::Node::Off:
        return bxNode::Off;
    case sx::Node::Curve:
        return bxNode::Curve;
    default:
        return bxNode::On;  // Move, On and unknown codes
    }
}

} // namespace

void contourToEngine(const bxContour& contour, sx::Contour& out, const QTransform& t)
{
    out.nodes.clear();
    out.open = !contour.closed();
    out.name = contour.name().toStdString();
    bool first = true;
    for (const bxNode& node : contour.nodes()) {
        int type = engineType(node.type());
        if (first && type == sx::Node::On)
            type = sx::Node::Move;
        first = false;
        sx::Node n(type, toEnginePoint(t.map(node.position())), node.smooth());
        n.name = node.name().toStdString();
        out.nodes.push_back(std::move(n));
    }
}

void assignContourFromEngine(bxContour& contour, const sx::Contour& source)
{
    if (contour.isNull())
        return;
    QList<bxNode> nodes = contour.nodes();
    const int count = int(source.nodes.size());
    while (nodes.size() > count)
        nodes.removeLast();
    int i = 0;
    for (const sx::Node& s : source.nodes) {
        int kind = s.smooth ? bxNode::Smooth : 0;
        const int type = modelType(s.type);
        if (i >= nodes.size())
            nodes.append(bxNode::create(fromEnginePoint(s.point), type, kind));
        bxNode node = nodes.at(i);
        node.setNodeState(type, kind);
        node.setPosition(fromEnginePoint(s.point));
        node.setName(QString::fromStdString(s.name));
        ++i;
    }
    contour.setNodes(nodes);
    contour.setClosed(!source.open, false);
    contour.setName(QString::fromStdString(source.name));
}
