#pragma once

#include <cstdint>
#include <iosfwd>
#include <list>
#include <string>

#include "engine/model/outline/Node.h"

namespace sx {

struct Matrix;
class Transfer;

// One contour of a shape. Contours are closed unless marked open.
struct Contour {
    LeanString name;
    bool open = false;
    NodeList nodes;
    uint64_t contourValue = 0; // carried with the contour, not interpreted here

    Contour() = default;
    explicit Contour(bool open_) : open(open_) {}

    // Appends a node of the type (Node::Move, On, Off or Curve) with an
    // empty name; answers it.
    Node& addNode(int32_t type, const Point& position, bool smooth = false)
    {
        nodes.emplace_back(type, position, smooth);
        return nodes.back();
    }

    // Maps every node position through the matrix; nothing for the identity.
    Contour& transform(const Matrix& matrix);
    Contour transformed(const Matrix& matrix) const;

    // Feeds the contour to a transfer as moveTo / lineTo / quadTo / curveTo
    // calls; answers the transfer's endContour, or false when it refused the
    // contour in beginContour.
    bool applyTransfer(Transfer& transfer) const;

    // The contour order of Shape::sortContours: contours with nodes first,
    // closed before open, positive area before negative, then by the
    // position of the node box's centre (above the baseline before below,
    // each by distance from it; centres less than 200 apart in y from left
    // to right).
    bool sortsBefore(const Contour& other) const;

    // "<contour" with open, name and count, one "<node" line per node,
    // "</contour>"; " />" alone without nodes.
    std::ostream& writeXml(std::ostream& out) const;

    // Node operations (engine/curves/ContourOps.cpp).

    // A closed contour of 3 or more nodes whose last node is on-curve (Move
    // or On) within 1e-5 of the first in x and y ends with a closing
    // duplicate: true. With remove that node is dropped; when the new last
    // node and the second node are both cubic control points, the first
    // node's smooth flag follows Point::isSmoothJoin of its two handles.
    bool removeClosingDuplicate(bool remove);
    // Recomputes every node's smooth flag: an on-curve node next to a
    // control point is smooth when its incoming and outgoing vectors make a
    // smooth join. True when any flag changed.
    bool autoSmooth();
    // Marks an On node between two control points with Node::InterpolatedY
    // when the three x are equal, else Node::InterpolatedX when the three y
    // are equal. Bits are never cleared; true when any node was marked.
    bool autoInterpolated();
    // Marks every on-curve node (Move or On) whose previous and next nodes
    // have exactly its y with Node::InterpolatedX, and exactly its x with
    // Node::InterpolatedY (both may apply; the ends of an open contour have
    // one neighbour and are left). Bits are never cleared; true when any node
    // was marked.
    bool markStraightNodes();
    // Reverses the direction, keeping the start point; a closed contour
    // gains no closing duplicate. Open contours start at their former end.
    void reverse();
    // Among the nodes of a kind compatible with reference (both on-curve or
    // Move, or the same type), the nearest strictly inside radius; radius
    // then receives its distance. Null when none.
    Node* findNearestNode(const Node& reference, double& radius);

    // Queries, start point and node-wise arithmetic
    // (engine/curves/ContourQueries.cpp).

    // Clears the open flag and the carried value (a contour built in place).
    void resetFlags();
    // An open contour of 2 or more nodes whose ends lie within tolerance in
    // x and y becomes closed (the last node stays): true. Otherwise false.
    bool autoClose(double tolerance);
    // The suggested start node: the straight-segment end nearest the lower
    // left corner of the node box, else the nearest on-curve node, else the
    // first node. Null with fewer than 2 nodes.
    Node* findStartNode();
    // Rotates a closed contour so that node (an on-curve node of this
    // contour, not the first) starts it. With dropDuplicate a closing
    // duplicate is removed first (refused when node is that duplicate).
    bool setStartNode(const Node* node, bool dropDuplicate);
    // The index-th Move or On node; null when there are fewer.
    Node* onCurveNodeAt(int index);
    // Walks from the first node, adding 1 to counter per node passed, until
    // counter equals index: that node. Null when the contour ends first; the
    // counter keeps its value so the count can go on in the next contour.
    Node* nodeAt(int& counter, int index);
    bool containsOffPoint() const;   // any quadratic control point
    bool containsCurvePoint() const; // any cubic control point
    int countExceptCurvePoints() const;
    // The mean of all node positions; (0, 0) without nodes.
    Point midPoint() const;
    // Same open flag and node count; node by node the same type and
    // |dx| + |dy| < 1e-5.
    bool isEqual(const Contour& other) const;
    // Node by node moved by plus or minus the position of other's node at
    // the same index, up to the shorter contour.
    Contour operator+(const Contour& other) const;
    Contour operator-(const Contour& other) const;
    Contour& operator+=(const Contour& other);
    Contour& operator-=(const Contour& other);

    // Conversions (engine/curves/Filters.cpp).

    // Straight and quadratic runs become cubics within the tolerance (on
    // squared deviations), in place; smooth flags are then recomputed.
    // Unchanged when nothing was built.
    void toCurves(double tolerance = 5.0);
    // Drops the on-curve points of quadratic runs that lie at the midpoint
    // of their two off-curve neighbours (within 0.05) and are no extremum.
    void filterOnPoints();

    // Node names (engine/model/outline/NodeNames.cpp).

    // Walks the nodes, adding 1 to counter for each node passed, and stops
    // at the first node called name (a node "top,anchor1" is also called
    // "top"). Answers the counter at that node, or -1; node receives it.
    int findNodeByName(Node*& node, const std::string& name, int& counter);
    // With equal node counts, each node of target takes the name of the
    // node at the same position.
    void copyNodeNames(Contour& target) const;
    void clearNodeNames();

    // Structure comparison (engine/curves/ContourCompat.cpp): 0 not
    // compatible, 1 compatible with differences (cubic control points or
    // the start point), 2 the same structure. checkGeometry also compares
    // start points and the turn at every corner.
    int isCompatible(const Contour& other, bool checkGeometry) const;
};

// A shape's contours, from the block pool like their nodes.
using ContourList = std::list<Contour, PoolAllocator<Contour>>;

} // namespace sx
