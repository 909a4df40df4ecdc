#include "model/contour/ContourEngine.h"

#include "engine/model/outline/Contour.h"
#include "model/contour/ContourImpl.h"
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

// The flags both sides know: interpolation in x and y, G2.
uint32_t engineFlags(int state)
{
    uint32_t flags = 0;
    if (state & bxNode::InterpolatedX)
        flags |= sx::Node::InterpolatedX;
    if (state & bxNode::InterpolatedY)
        flags |= sx::Node::InterpolatedY;
    if (state & bxNode::G2)
        flags |= sx::Node::G2;
    return flags;
}

// The node state of an engine node: a negative (unknown) kind is a plain On
// node; otherwise type, the shared flags and Smooth on on-curve nodes.
int modelState(const sx::Node& n)
{
    if (n.type < 0)
        return bxNode::On;
    int kind = 0;
    if (n.flags & sx::Node::InterpolatedX)
        kind |= bxNode::InterpolatedX;
    if (n.flags & sx::Node::InterpolatedY)
        kind |= bxNode::InterpolatedY;
    if (n.flags & sx::Node::G2)
        kind |= bxNode::G2;
    switch (n.type) {
    case sx::Node::Move:
    case sx::Node::On:
        return bxNode::On | kind | (n.smooth ? bxNode::Smooth : 0);
    case sx::Node::Off:
        return bxNode::Off | kind;
    case sx::Node::Curve:
        return bxNode::Curve | kind;
    default:
        return bxNode::On;
    }
}

} // namespace

void contourToEngine(const bxContour& contour, sx::Contour& out, const QTransform& t)
{
    out.nodes.clear();
    out.open = !contour.closed();
    out.name = contour.name().toStdString();
    const bool mapped = !t.isIdentity();
    bool firstOn = true;
    for (const bxNode& node : contour.nodes()) {
        int type = engineType(node.type());
        const bool on = type == sx::Node::On;
        if (on && firstOn) {
            type = sx::Node::Move;
            firstOn = false;
        }
        const QPointF p = mapped ? t.map(node.position()) : node.position();
        sx::Node n(type, toEnginePoint(p), on && node.smooth());
        n.name = node.name().toStdString();
        n.flags = engineFlags(node.nodeState());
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
        if (i >= nodes.size())
            nodes.append(bxNode::create());
        bxNode node = nodes.at(i);
        node.setNodeState(modelState(s));
        node.setPosition(fromEnginePoint(s.point));
        node.round();
        node.setName(QString::fromStdString(s.name));
        ++i;
    }
    contour.setNodes(nodes);
    contour.setClosed(!source.open, false);
    contour.setName(QString::fromStdString(source.name));
    // Nodes that cannot be smooth where they stand lose the flag.
    for (bxNode node : contour.nodes())
        if (node.smooth() && !node.canBeSmooth(false))
            node.setSmooth(false);
}
