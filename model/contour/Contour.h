#pragma once

// bxContour: the handle of one closed or open outline, an ordered list of
// nodes. Each node links back to its contour (weakly) and carries its index
// in the list; the list-editing operations keep both right.
//
// Operations that read the node list decode packed nodes first. Editing
// operations leave the change report to the caller unless they say they
// report it. Every operation is safe on a null handle (a neutral answer).

#include "model/contour/Interval.h"
#include "model/core/Node.h"
#include "model/core/Object.h"
#include "model/geometry/CurveEx.h"

#include <QLineF>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QTransform>
#include <QVector>

class ContourImpl;
class FaBasic;
class QObject;
namespace sx {
struct Contour;
}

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

    // --- Construction (ContourConstruction.cpp); none reports a change ---
    // One node of the type per point (no flags). Closed as given; an open
    // contour of Off nodes starts and ends on the curve (first and last On).
    static bxContour create(const QList<QPointF>& points, int type, bool closed);
    // The segment as an open contour: On, [Off | Curve, Curve,] On; empty
    // for a segment that is no line, quadratic or cubic.
    static bxContour create(const CurveEx& segment);
    // On nodes at the corners (top-left, top-right, bottom-right,
    // bottom-left in Qt's sense), closed.
    static bxContour create(const QRectF& rect);
    // On nodes at both ends, open.
    static bxContour create(const QLineF& line);
    // The engine contour's nodes (see assign).
    static bxContour create(const sx::Contour& engine);

    ContourImpl* contourImpl() const;

    // --- Whole-contour transfers (ContourConstruction.cpp) ---
    // The nodes take the given nodes' positions and flag words (their own
    // Selected bit kept unless withSelection), keeping this contour's node
    // objects: surplus ones are dropped at the end, missing ones added.
    // Names are not copied. Reports the change.
    void assign(const QList<bxNode>& nodes, bool withSelection = false);
    // The same with the other contour's nodes, then its closed flag.
    void assign(const bxContour& other, bool withSelection = false);
    // The engine contour's nodes, names, kinds and flags (interpolation and
    // G2); a negative kind gives a plain On node. Nodes that cannot be
    // smooth lose the flag. Closed unless the engine contour is open.
    void assign(const sx::Contour& engine);
    // Moves the other contour's nodes onto the end (markers follow, shifted
    // by this contour's segment count) or the front (markers stay); the
    // other is left empty. Nothing for a null or empty other.
    void append(const bxContour& other);
    void prepend(const bxContour& other);
    // Appends mapped copies of the nodes; from a contour, that contour is
    // emptied and its markers follow as with append.
    void appendMapped(const bxContour& other, const QTransform& tx);
    void appendMapped(const QList<bxNode>& nodes, const QTransform& tx);
    // Every node moved through tx (a node both first and last moves once);
    // round with "editor.strong_round". Reports.
    void transformNodes(const QTransform& tx, bool round);
    // Applies the pending transformation to the nodes and resets it;
    // nothing for the identity or an empty contour.
    void applyTransform(bool round);
    // The nodes rebuilt from the engine contour form (aligned On nodes gain
    // InterpolatedX / InterpolatedY; selection and other flags are lost).
    void rebuildThroughEngine();

    // --- Engine conversions (ContourConversions.cpp, ContourExtremes.cpp) ---
    // The engine contour of the nodes mapped through tx: kind 0 for the
    // first On node only, smooth for On nodes, name and the flags
    // InterpolatedX, InterpolatedY and G2.
    void convertToSxContour(sx::Contour& out, const QTransform& tx = QTransform()) const;
    // Quadratic runs become cubics through the engine (tolerance 5).
    void convertTTtoCurve();
    // Converts the quadratic run from start to end (On nodes) into cubics;
    // false, nothing changed, when nodes are missing or nothing was fitted.
    bool convertRunToCurve(const bxNode& start, const bxNode& end);
    // The run around the node at index (the On nodes before and after it).
    bool convertRunToCurve(int index);
    // Splits cubics at their x (horizontal) and y (vertical) extremes; with
    // cleanUp, old On nodes next to a new extreme go where the two cubics
    // around them merge into one (within 1.5). Names follow the nodes.
    void addNodesAtExtremes(bool horizontal, bool vertical, bool cleanUp);

    // --- Node list access ---
    // The node list (an empty list for a null contour). Decodes.
    const QList<bxNode>& nodes() const;
    int nodesCount() const;
    // Nodes whose type is not Curve.
    int countNonCurveNodes() const;
    bxNode first() const;
    bxNode last() const;
    // The node before the last; null with fewer than two nodes.
    bxNode prevLast() const;
    // Node (i + n) mod n, on open and closed contours alike; null node when
    // empty or when i < -n.
    bxNode at(int i) const;
    // Closed: i < 0 becomes i + n (once), else i mod n; open: unchanged.
    // Valid when 0 <= i < n; nodeAt then answers whether the type matches.
    bool nodeAt(int i, bxNode& out, int typeMask = bxNode::AnyNodeMask) const;
    bool getPoint(int i, QPointF& out, int typeMask = bxNode::AnyNodeMask) const;
    // Node |k| / node n - |k| - 1 under the rule of getPoint, any type.
    bool getFirstPoint(QPointF& out, int k = 0) const;
    bool getLastPoint(QPointF& out, int k = 0) const;

    // Neighbour lookups from an index: j = index + 1 (next) or index - 1
    // (previous), wrapped on a closed contour. When 0 <= j < count, out gets
    // the node and the answer is whether its type matches the mask;
    // otherwise false with out untouched. The point forms write only on a match.
    bool getNext(int index, bxNode& out, int typeMask = bxNode::On) const;
    bool getPrev(int index, bxNode& out, int typeMask = bxNode::On) const;
    bool getNext(int index, QPointF& out, int typeMask = bxNode::On) const;
    bool getPrev(int index, QPointF& out, int typeMask = bxNode::On) const;

    // The first node with that name (false, out untouched, when none).
    bool findNode(const QString& name, bxNode& out) const;
    // The node whose implementation has that identity (null when none).
    bxNode findNode(quint64 objectId) const;

    // False on a closed contour and for Curve nodes; otherwise index 0,
    // respectively the last index.
    bool isFirst(const bxNode& node) const;
    bool isLast(const bxNode& node) const;
    bool containsNode(const bxNode& node) const;

    // --- Node list editing ---
    // Returns the nodes and clears the contour (nodes unlinked, open).
    QList<bxNode> takeNodes();
    // Unlinks every node, empties the list and opens the contour.
    void clearNodes();
    // Take the first / last entry out (no relinking, no renumbering); a null
    // node, respectively nothing, on an empty list.
    bxNode takeFirstNode();
    bxNode takeLastNode();
    void dropFirstNode();
    void dropLastNode();

    // Links every node to this contour and gives it its list position.
    void updateIndices();
    // Same as updateIndices.
    void assignOwner();
    // Appends the node: links it, sets its index, rounds it (with
    // "editor.strong_round"). Reports no change.
    void add(const bxNode& node);
    void add(const QPointF& position);
    // Appends each node, renumbers.
    void appendNodes(const QList<bxNode>& nodes);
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
    // Removes count nodes from index, renumbers. False, nothing changed,
    // unless 0 <= index and index + count <= n.
    bool removeNodes(int index, int count);
    // Removes the nodes strictly between the two, going forwards.
    void removeNodesBetween(const bxNode& prev, const bxNode& next);
    // False, nothing changed, when oldNode is not in the list.
    bool replace(const bxNode& oldNode, const bxNode& newNode);
    // Unselects all nodes, removes count nodes at index and inserts moved
    // copies of the given nodes there. offset = shift, or with relative the
    // node at index minus the first given node. Reports.
    void replaceNodes(QPointF& offset, int index, int count, const QList<bxNode>& nodes, bool select = false,
                      bool relative = false, const QPointF& shift = QPointF());
    // A closed contour starts at the On node of that index; false for 0,
    // an open or empty contour, an index outside the list or a non-On node.
    bool setStartPoint(int index);

    // Position of node index / index - 1 / index + 1 under the rule of
    // getPoint, rounded with "editor.strong_round"; the node, or null.
    bxNode setPoint(int index, const QPointF& p);
    bxNode setPrev(int index, const QPointF& p);
    bxNode setNext(int index, const QPointF& p);
    // Every node moved by the offset, then rounded with "editor.strong_round".
    void move(const QPointF& offset);
    // Every position rounded half away from zero, whatever the preference.
    void roundNodes();

    // --- Closed state and parameters ---
    bool closed() const;
    // notify false: stores the flag only. notify true: closing drops a last
    // On node lying within Manhattan 0.01 of the first; opening appends a
    // copy of the first node; an empty contour stays open.
    void setClosed(bool closed, bool notify = true);
    // More than three nodes, or two or three whose first and last are On.
    bool isComplete() const;
    // Closed: negative i becomes n + i, else i mod n. True when 0 <= i < n.
    bool validateIndex(int& i) const;
    // Closed: p < 0 becomes p + n, p > n becomes p - n (once). True when
    // 0 <= p <= n (n = node count).
    bool validateExT(double& p) const;
    // The contour parameter t runs from paramT0 (0) to paramT1 (the
    // segment count, cache brought up to date).
    double paramT0() const;
    double paramT1() const;
    bool paramsClosed() const;
    // Stores the flag; setting it places closedT0 at once.
    void setParamsClosed(bool on);
    // The closed parameter c = t - closedT0; closedT1 = paramT1 + closedT0.
    // No wrapping.
    double closedT0() const;
    double closedT1() const;
    double convertTtoCl(double t) const;
    double convertClToT(double c) const;
    double convertExToCl(double exT) const;
    // Maps a in the caller's range [b, c] linearly onto [0, paramT1]; 0 for
    // an empty range (c = b).
    double mapParamT(double a, double b, double c) const;
    // A copy of the segment whose ordinal is the integer part of index;
    // false outside 0 ... paramT1 - 1.
    bool segment(double index, CurveEx& out) const;
    // The segment cache, brought up to date.
    QList<CurveEx> segments() const;
    // Angle in radians of the first derivative at t, and that plus pi/2.
    double tangent(double t, bool* found = nullptr) const;
    double normalAt(double t, bool* found = nullptr) const;
    // The line of the given length from the point at t along the tangent
    // there (ContourInsertion.cpp).
    QLineF tangentLine(double t, double length, bool* found = nullptr) const;

    // --- Inserting nodes on the outline (ContourInsertion.cpp) ---
    // Inserts an On node at contour parameter t keeping the curve's shape: a
    // line gets the node, a cubic is cut in two (the new node Smooth, state
    // 9), a quadratic arc is rebuilt around a Smooth node from tangent
    // lines. keepEnds on an open contour answers the first node for t < 0.05
    // and the last for t > segmentCount - 0.05, inserting nothing. A null
    // node, nothing changed, when t names no segment or the tangents there
    // are parallel.
    bxNode insertNodeTo(double t, bool keepEnds = false);
    // The node at the start of t's segment (t rounded) when the point at t
    // lies closer than dst to it; otherwise insertNodeTo(t, true). Null
    // on an empty contour.
    bxNode insertSafeNodeTo(double t, double dst);

    // --- Crossings with another contour (ContourCrossings.cpp) ---
    // Every crossing of this contour's segments (through thisTx) with the
    // other's (through otherTx): points in the mapped space and node-index
    // parameters on each side; plus On nodes of both at the same unmapped
    // place. Any list may be null. True when points were appended.
    bool joinContour(const QTransform& thisTx, const bxContour& other, const QTransform& otherTx,
                     QList<QPointF>* points, QList<double>* paramsThis = nullptr,
                     QList<double>* paramsOther = nullptr) const;
    // The segment crossings only, parameters as contour parameters t.
    bool mergeTransformed(const QTransform& thisTx, const bxContour& other, const QTransform& otherTx,
                          QList<QPointF>* points, QList<double>* paramsThis = nullptr,
                          QList<double>* paramsOther = nullptr) const;

    // --- Copies and pieces (ContourPieces.cpp); the source never changes ---
    // A contour of copies of the nodes mapped through tx, closed like this one
    // (a last On node on the first is dropped). Null for a null contour.
    bxContour cloneTransformed(const QTransform& tx) const;
    // The open piece between node-index parameters exT0 and exT1 (through the
    // start of a closed contour when exT0 > exT1), nodes inserted at
    // fractional ends, mapped through tx. Null when an end cannot be cut.
    bxContour cloneMapped(const QTransform& tx, double exT0, double exT1) const;
    // The same between contour parameters t0 and t1.
    bxContour cloneMappedByT(const QTransform& tx, double t0, double t1) const;
    // The pieces between the contour parameters params[0] and params[1],
    // params[2] and params[3], ... (an odd last one is ignored); complete
    // pieces are appended to out. True when out is not empty.
    bool clonePieces(const QTransform& tx, const QVector<double>& params, QList<bxContour>& out) const;

    // --- Geometry queries ---
    // The box of all node positions (cached; null without nodes).
    QRectF boundingBox() const;
    // The exact box of the outline mapped through tx (not cached); inkBox
    // is the same.
    QRectF boundingBox(const QTransform& tx) const;
    QRectF inkBox(const QTransform& tx) const;
    // The box of the selected nodes of any type; null when none is.
    QRectF getSelectedBoundingBox() const;
    // The outline, built afresh; selectedPath / unselectedPath are the runs
    // of selected and unselected segments, rebuilt when out of date.
    QPainterPath path() const;
    QPainterPath selectedPath() const;
    QPainterPath unselectedPath() const;
    bool pointInside(const QPointF& p) const;
    // Twice the signed area of the node polygon.
    double getSquare() const;
    bool clockwise() const;
    bool counterClockwise() const;
    QPolygonF polygon() const;
    // Any node of type Off (no decoding).
    bool isTT() const;
    // Any smart-angle node (no decoding).
    bool hasSmartAngle() const;
    // Same structure for interpolation (ContourCompatibility.cpp): equally
    // closed; strong: the same node types pair by pair; otherwise the same
    // nodes apart from curve control points, on-curve against on-curve.
    bool isCompatible(const bxContour& other, bool strong) const;

    // --- Nearest points, hit tests, comparisons (ContourQueries.cpp) ---
    // The outline parameter t nearest to p: orientation 0 over the whole
    // outline, 1 along a horizontal and 2 along a vertical probe of 10 units
    // to each side; any other orientation finds nothing. On an open contour
    // the ends compete first; a later segment wins a tie.
    bool findNearest(const QPointF& p, double& t, double& distance, int orientation = 0) const;
    // Of each segment's nearest point to p, the parameter closest to base.
    bool findNearestOn(const QPointF& p, double base, double& t) const;
    // The first node of a type in mask within distance of p; null when none.
    bxNode find(const QPointF& p, double distance, int typeMask = bxNode::AnyNodeMask) const;
    // The other contour is this one moved: the same node count, node boxes
    // of the same size within error, and every node of the same type at its
    // place moved by offset (the shift of the boxes' bottom-left corners).
    bool compare(const bxContour& other, double error, QPointF& offset) const;
    // The outline encloses the knife's outline shrunk by 0.1 towards its
    // own box (a knife touching the outline still counts as inside).
    bool contains(const bxContour& knife) const;
    // Some segment of this contour crosses one of the other's.
    bool hasIntersPoints(const bxContour& other) const;
    // Any node with a corner sharper than 10 degrees.
    bool hasCorners() const;
    // mode 0: any node selected; 1: every node (true when empty); else false.
    bool hasSelected(int mode) const;
    // Appends the selected nodes; true when out is not empty.
    bool getSelectedNodes(QList<bxNode>& out) const;
    bool hasCurveNodes() const;

    // --- Selection ---
    // Every On node selected (true for an empty contour).
    bool isAllNodesSelected() const;
    QList<bool> selection() const;
    // For i below both lengths, node i's selection from the list.
    void setSelection(const QList<bool>& selection);
    void setSelectedNodes(bool selected);
    void unselectAll();
    // A node's selection changed: the selection outlines must be rebuilt.
    void selectionChanged();

    // --- Intervals ---
    QList<Interval>& intervals() const;

    // --- Markers (bxContourMarker objects) ---
    QList<bxObject>& markers() const;
    // Sets the marker's contour to this one and appends it (no shift).
    void addMarker(const bxObject& marker) const;
    void addMarkers(const QList<bxObject>& list) const;
    void appendMarkers(const QList<bxObject>& list) const;
    // Removes the first entry that is the same object; false when none.
    bool removeMarker(const bxObject& marker) const;
    void clearMarkers() const;
    void addInterval(const Interval& interval);
    void clearIntervals();
    void clearIntervals(quint32 key);
    void getIntervals(QList<Interval>& out, quint32 key) const;

    // --- Transformation ---
    // The pending transformation (identity for a null contour).
    QTransform& transform() const;
    // combine: tx applied first, then the pending transform. Reports.
    void setTransform(const QTransform& tx, bool combine = false);

    // --- Smoothness and node flags ---
    // canBeSmooth with apply on every node.
    void checkSmooth();
    void disableSmartAngles();

    // --- Packed state, names, owner ---
    void unpackNodes();
    void decodeNodesNow() { unpackNodes(); }
    bool hasPackedNodes() const;
    void clearNodeNames();
    // Copies of the nodes that have a name.
    void saveNodeNames(QList<bxNode>& out) const;
    // Every node name cleared, then each saved node's name given to the node
    // of its type nearest to its position within distance.
    void restoreNodeNames(const QList<bxNode>& saved, double distance) const;
    // The node nearest to p whose type shares a bit with mask (a Curve
    // handle also when its node carries "_mask_selection"), strictly closer
    // than maxDist, which becomes the distance found. Ties keep the earlier.
    bool findNearestNode(const QPointF& p, bxNode& found, int mask, double& maxDist) const;
    // An On node closer than 0.1 to p.
    bool findNearestOnNode(const QPointF& p, bxNode& found) const;
    // The shape data that owns the contour; set by the shape data only.
    bxObject owner() const;
    void setOwner(const bxObject& owner);
    // The contour's notifier for connecting to contourRemoved (null for a
    // null contour).
    QObject* notifier() const;
    void bindDependencies();

    void changed();

    // The contour audit (ContourAudit.cpp): one new finding per problem is
    // appended to results (the caller owns them); tests in skip do not run.
    void checkFa(const QList<int>& skip, QList<FaBasic*>& results, const QTransform& transform) const;
};
