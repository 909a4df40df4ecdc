#pragma once

// Nodes computed from other objects: "VectorNode" 22 (a node on a guide
// line), "IntersectionNode" 23, "NodeOnNode" 24 (absolute position taken
// from a base node) and "SumNode" 26. Snap lines treat them apart from plain
// nodes: a centre move is handed to a vector or intersection node, a
// node-on-node vector is absolute, and a node that cannot be stored with its
// line is stored as a plain node. The concrete kinds implement this
// interface next to their implementations.

#include "model/core/Node.h"

#include <QPointF>

class ComputedNodeAccess {
public:
    enum Kind { VectorNode = 22, IntersectionNode = 23, NodeOnNode = 24, SumNode = 26 };

    virtual ~ComputedNodeAccess() = default;
    // Asks the node to move to the target (vector and intersection nodes).
    virtual void moveRequest(const QPointF& target) = 0;
    // False when the node cannot be written with its line.
    virtual bool canBeStored() const = 0;
    // The node a node-on-node follows; null for other kinds.
    virtual bxNode baseNode() const = 0;
    // The guide line a vector node lies on; null for other kinds.
    virtual bxObject guideline() const = 0;

    static bool isComputedKind(int kind)
    {
        return kind == VectorNode || kind == IntersectionNode || kind == NodeOnNode || kind == SumNode;
    }
    // The interface of a live computed node, or null.
    static ComputedNodeAccess* of(const bxObject& node)
    {
        return node.isValid() && isComputedKind(node.type()) ? dynamic_cast<ComputedNodeAccess*>(node.impl())
                                                             : nullptr;
    }
};
