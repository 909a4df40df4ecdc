#pragma once

// ContourImpl: the implementation behind bxContour (kind 47, tag "contour").
// It owns the node list and the closed flag, the parameter state, the
// intervals tools keep on it and the caches that make evaluation cheap.
//
// Node records read from a file may stay packed in nodesData until the first
// operation that needs the nodes; every reader of the node list goes through
// unpackNodes() first, so a freshly read contour never looks empty.

#include "model/contour/ContourNotifier.h"
#include "model/contour/Interval.h"
#include "model/core/Node.h"
#include "model/core/ObjectImpl.h"
#include "model/geometry/CurveEx.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPainterPath>
#include <QRectF>
#include <QTransform>

class ContourImpl : public ContourNotifier, public ObjectImpl {
public:
    ContourImpl() = default;
    ~ContourImpl() override;

    static ObjectImpl* create() { return new ContourImpl; }
    // Registers kind 47 with the object factory (done once at start-up).
    static void registerKind();

    // Hands every node to the visitor in order, decoding packed nodes first.
    void accept(Visitor& visitor) override;
    int type() const override { return 47; }
    QString tag() const override { return QStringLiteral("contour"); }
    // Usable with more than one node (packed nodes are decoded to count them).
    bool isValid() const override;
    // The same-type slot: another contour of as many nodes whose nodes are,
    // index by index, both absent or alike by the node's own slot.
    bool isEqual(const bxObject& other) const override;
    // Reports the change, then drops the bounds, area, evaluator and paths.
    void changed() override;
    // After a change has been flushed: the selection outlines are rebuilt on
    // next use and the closed parameterisation follows the new shape.
    bool update() override;
    // Releases the object, then every node; drops the owner.
    void release() override;
    // A new contour of copies of the nodes, closed like this one; name,
    // intervals and the pending transform are not copied (ContourPieces.cpp).
    bxObject clone() override;

    // --- Packed nodes ---
    bool hasPackedNodes() const { return !nodesData.isEmpty(); }
    // Decodes nodesData into the node list (when there is any), empties it
    // and applies the stored names.
    void unpackNodes();
    // Every node's name from nodeNames by index; unnamed nodes get "".
    void applyNodeNames();
    // Decodes a packed node record into the list, reusing its node objects:
    // the list is shrunk (surplus nodes unlinked) or grown to the stored
    // count, then each node gets position, index, flags and this contour.
    // A count larger than the bytes could hold is cut to what they can; a
    // record that ends early keeps the nodes read whole and answers false.
    bool decodeNodesData(const QByteArray& bytes, QList<bxNode>& list);
    // The packed record of the node list; names[i] gets every non-empty
    // node name (names travel beside the record).
    QByteArray encodeNodesData(QMap<int, QString>& names) const;
    // Shrinks the list from its end (surplus nodes unlinked) or grows it
    // with new nodes to n entries.
    void resizeNodeList(QList<bxNode>& list, int n);

    // --- Serial forms (ContourForms.cpp, ContourXml.cpp) ---
    void write(BlockWriter& writer) override;
    // False (with a message) when packed nodes read at once end early.
    bool read(BlockReader& reader) override;
    void writeXml(XmlNode element, XMLWriterHelper& doc, StorageInfo& storage) override;
    bool readXml(const QDomElement& element, StorageInfo& storage) override;
    // False when the legacy record ends early or holds a tag it cannot pass.
    bool readBin(LegacyBlockReader& reader) override;
    // Index/name pairs of the current block into nodeNames.
    void readNodeNames(BlockReader& reader);

    // --- Node list ---
    // Links the node to this contour, gives it the next index, rounds it
    // (with "editor.strong_round") and appends it. No change reported.
    void appendNode(const bxNode& node);
    // Links the node to this contour, rounds it (with "editor.strong_round")
    // and puts it at index (front for index < 0, appended past the end).
    // No renumbering: callers run updateIndices when done.
    void insertNode(int index, const bxNode& node);
    // Appends the nodes, skipping the first when it lies on the last node
    // (within 1e-12 in both coordinates); renumbers.
    void fastAppend(const QList<bxNode>& list);
    // Nodes still linked here are unlinked before the contour goes.
    void aboutToDelete() override;
    // Removes nodes that do not change the outline (see bxNode::canBeRemoved);
    // with keepNamed, named nodes stay. True when one went.
    bool removeRedundantNodes(double tolerance, bool keepNamed);
    // Every cubic handle pair balanced (bxNode::improve); true when one was.
    bool improve();
    // Drops the segment cache (the node list changed).
    void clearSegmentCache();
    // The segments and the loaded evaluator no longer match the nodes.
    void invalidateSegments();
    // A node moved or changed type: segments and boxes go.
    void nodeGeometryChanged();
    // Every node linked to this contour and given its list position.
    void updateIndices();
    // Unlinks the node at i and takes it out of the list; nothing outside.
    void takeNodeAt(int i);
    // Unlinks every node, empties the list, opens the contour and drops the
    // segment cache.
    void clearNodes();
    // Removes the node at i (unlinked) and reports; no renumbering.
    void removeAt(int i);
    // Removes the node's first occurrence (unlinked) and reports.
    void removeOne(const bxNode& node);
    // Removes count nodes from index and renumbers. Refused (false, nothing
    // changed) unless 0 <= index, 0 <= count and index + count <= n.
    bool removeNodes(int index, int count);
    // Removes the nodes strictly between prev and next going forwards,
    // wrapping over the end. Nothing unless both are in the list.
    void removeNodesBetween(const bxNode& prev, const bxNode& next);
    // Puts newNode in oldNode's place (old one unlinked, new one rounded and
    // linked). False, nothing changed, when oldNode is absent or newNode null.
    bool replace(const bxNode& oldNode, const bxNode& newNode);
    // Removes count nodes at index, then inserts moved copies of the given
    // nodes there (selected when select); with keepPlace the offset is the
    // node at index minus the first given node. Renumbers and reports;
    // returns the offset used. Out-of-range removals change nothing and the
    // copies are inserted at the index clamped into the list.
    QPointF replaceNodes(int index, int count, const QList<bxNode>& given, bool select, bool keepPlace,
                         const QPointF& offset);
    // Takes the first / last node out of the list (links and indices kept);
    // a null node when the list is empty.
    bxNode takeFirstNode();
    bxNode takeLastNode();
    // Rotates a closed contour so that the On node at index comes first.
    // False, nothing changed, when empty, open, index 0, out of range or not On.
    bool setStartPoint(int index);

    // --- Markers (ContourMarker.cpp) ---
    // Each marker's t raised by shift (when non-zero), its contour set to
    // this one, then appended.
    void appendMarkers(const QList<bxObject>& list, double shift);
    // t + s normalised into the contour; a marker that falls off an open
    // contour is taken out of the list (false).
    bool shiftMarker(const bxObject& marker, double s);
    // After a node was inserted at t = x (segment int(x) split at its
    // fraction): markers keep their place on the curve.
    void shiftMarkersForInsertion(double x);
    // Before the node at ex parameter x is removed (its two segments merge).
    void shiftMarkersForRemoval(double x);

    // The search of bxContour::findNearestNode over a given list.
    static bool findNearestNode(const QList<bxNode>& list, const QPointF& p, bxNode& found, int mask, double& maxDist);

    // --- Names, selection, transform ---
    void clearNodeNames();
    // Copies of the nodes that have a name, in list order.
    void saveNodeNames(QList<bxNode>& out) const;
    // Sets or clears Selected on every node; the outlines need a rebuild.
    void setSelectedNodes(bool selected);
    void setSelection(const QList<bool>& selection);
    // combine: tx applied first, then the pending transform. Reports.
    void setTransform(const QTransform& tx, bool combine);

    // --- Index and parameter checks ---
    // Closed: negative i becomes n + i, else i mod n. True when 0 <= i < n.
    bool validateIndex(int& i) const;
    // Closed: p < 0 becomes p + n, p > n becomes p - n (once). True when
    // 0 <= p <= n.
    bool validateExT(double& p) const;
    // Where the closed parameterisation starts: 0 on an open contour, else
    // the parameter of the curve point nearest the top-left corner of the
    // node bounds.
    void computeClosedT0();

    // --- Cached geometry ---
    // The rectangle of all node positions (null without nodes).
    QRectF nodeBounds();
    // Twice the signed area of the node polygon (on- and off-curve nodes).
    double getSquare();

    // Node records not yet decoded, and the names of those nodes by index.
    QByteArray nodesData;
    QMap<int, QString> nodeNames;
    // The shape data that owns the contour (weak: the data holds the counts).
    bxObject owner;
    QList<bxNode> nodes;
    bool closed = false;
    bool paramsClosed = false;
    // 0 means not computed.
    double squareCache = 0;
    // Segment loaded into the evaluator; -1 = none.
    qint32 evalSegmentIx = -1;
    // The segment cache must be rebuilt before use.
    bool segmentsStale = true;
    double closedT0 = 0;
    qint32 segmentCount = 0;
    // The selection outlines need rebuilding.
    bool pathsDirty = true;
    // Pending transformation, applied to the nodes on request.
    QTransform transform;
    // Null means stale.
    QRectF boundsCache;
    QList<CurveEx> segments;
    CurveEx evalSegment;
    QList<Interval> intervals;
    // Marker objects (bxContourMarker); the same one may appear twice.
    QList<bxObject> markers;
    QPainterPath selectedPath;
    QPainterPath unselectedPath;
};

// The implementation behind a handle, with packed nodes decoded first; null
// for a null or released handle. Every handle operation reaches the node
// list through this one door, so none can read a list not yet decoded.
ContourImpl* liveContourImpl(const bxContour& contour);

// Wraps a node index once into the list of a closed contour (j < 0 gets
// count added, j >= count is taken modulo count); an open contour or an
// empty list leaves it alone.
inline int wrapNodeIndex(int j, int count, bool closed)
{
    if (!closed || count == 0)
        return j;
    return j < 0 ? j + count : j % count;
}
