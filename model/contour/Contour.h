#pragma once

// bxContour: the handle of one closed or open outline, an ordered list of
// nodes. Each node links back to its contour (weakly) and carries its index
// in the list; the list-editing operations keep both right.

#include "model/core/Node.h"
#include "model/core/Object.h"

#include <QList>
#include <QPointF>

class ContourImpl;

class bxContour : public bxObject {
public:
    static constexpr int kKind = 47;

    // A null contour.
    bxContour() = default;
    bxContour(const bxObject& other) : bxObject(other) {}
    bxContour(const bxContour& other) = default;
    explicit bxContour(ContourImpl* impl);
    bxContour& operator=(const bxContour& other) = default;

    // A new empty open contour.
    static bxContour create();
    // A new contour holding the nodes (appended in order); the closed flag is
    // stored as given.
    static bxContour create(const QList<bxNode>& nodes, bool closed);

    ContourImpl* contourImpl() const;

    // The node list (an empty list for a null contour).
    const QList<bxNode>& nodes() const;
    int nodesCount() const;
    bxNode first() const;
    bxNode last() const;
    // Node (i + n) mod n, on open and closed contours alike; null node when
    // empty or when i < -n.
    bxNode at(int i) const;

    bool closed() const;
    // notify false: stores the flag only. notify true: closing drops a last
    // On node lying within Manhattan 0.01 of the first; opening appends a
    // copy of the first node; an empty contour stays open.
    void setClosed(bool closed, bool notify = true);
    // More than three nodes, or two or three whose first and last are On.
    bool isComplete() const;

    // Neighbour lookups from an index: j = index + 1 (next) or index - 1
    // (previous), wrapped on a closed contour. When 0 <= j < count, out gets
    // the node and the answer is whether its type matches the mask;
    // otherwise false with out untouched. The point forms write only on a match.
    bool getNext(int index, bxNode& out, int typeMask = bxNode::On) const;
    bool getPrev(int index, bxNode& out, int typeMask = bxNode::On) const;
    bool getNext(int index, QPointF& out, int typeMask = bxNode::On) const;
    bool getPrev(int index, QPointF& out, int typeMask = bxNode::On) const;

    // False on a closed contour and for Curve nodes; otherwise index 0,
    // respectively the last index.
    bool isFirst(const bxNode& node) const;
    bool isLast(const bxNode& node) const;
    bool containsNode(const bxNode& node) const;

    // Links every node to this contour and gives it its list position.
    void updateIndices();
    // Appends the node: links it, sets its index, rounds it (with
    // "editor.strong_round"). Reports no change.
    void add(const bxNode& node);
    void add(const QPointF& position);
    // Inserts at index (clamped into the list), renumbers, reports the change.
    void insertNodes(int index, const bxNode& node);
    void insertNodes(int index, const QList<bxNode>& nodes);
    // Replaces the list, renumbers, reports the change.
    void setNodes(const QList<bxNode>& nodes);
    // Removal unlinks the node, renumbers and reports the change; an index
    // outside the list or a node not in it changes nothing.
    void removeAt(int index);
    void removeLast();
    void removeOne(const bxNode& node);

    // A node's selection changed: the selection outlines must be rebuilt.
    void selectionChanged();
    void changed();
};
