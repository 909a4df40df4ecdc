#pragma once

// bxNode: one point of a contour (an on-curve point, a quadratic off-curve
// point or a cubic control handle) with its 16-bit flag word. The node knows
// its contour through a weak link and its index in the contour's node list;
// neighbour lookups go through the contour.

#include "model/core/Object.h"

#include <QLineF>
#include <QPointF>
#include <QSet>
#include <QTransform>

class bxContour;
class ConcreteNodeImpl;
class ContourImpl;
class NodeImpl;
struct CubicPoints;

class bxNode : public bxObject {
public:
    // Type bits (the scripting enum NodeType).
    enum NodeType : int { On = 1, Off = 2, Curve = 4 };
    // The other bits of the flag word (the scripting enum NodeKind).
    enum NodeKind : int {
        Smooth = 8,
        First = 16,
        Selected = 32,
        Preview = 64,
        ReadyToEdit = 128,
        InterpolatedX = 256,
        InterpolatedY = 512,
        HotSpot = 2048,
        G2 = 4096,
        Hobby = 8192,
        // On an On node in a contour: a smart angle. On a node with a negative
        // index: the node stands after the contour's last node.
        SmartAngle = 16384,
        ExtraLast = 16384,
        SCV = 32768,
    };
    enum Masks : int {
        AnyNodeMask = 7,
        HandleMask = 6,
        KindMask = 0xFFFF,
        SmartMask = 0x3000,
        SmoothMask = 0x3008,
    };
    static constexpr int kKind = 21;

    // A null node.
    bxNode() = default;
    bxNode(const bxObject& other) : bxObject(other) {}
    bxNode(const bxNode& other) = default;
    explicit bxNode(NodeImpl* impl);
    // A new node.
    static bxNode create();
    static bxNode create(const QPointF& position, int type, int kind = 0);
    static bxNode create(double x, double y, int type, int kind = 0);

    bxNode& operator=(const bxNode& other) = default;

    // Text names of the types: "on", "off", "curve"; empty for other values.
    static QString typeName(int type);
    // "off" 2, "curve" 4, anything else 1.
    static int typeFromName(const QString& name);

    // Flag word. Accessors other than selected() need a non-null handle.
    int type() const;
    // Clears bits 0-6 (type, Smooth, First, Selected, Preview), then ORs in type.
    void setType(int type);
    quint16 nodeState() const;
    void setNodeState(int state);
    void setNodeState(int type, int kind);
    int index() const;
    void setIndex(int index);
    void setExtraLast(bool on);
    void setPreview(bool on);
    bool preview() const { return false; }
    bool setInterpolatedX(bool on);
    bool setInterpolatedY(bool on);
    bool setInterpolated(bool x, bool y);
    bool interpolatedX() const;
    bool interpolatedY() const;
    bool scv() const;
    bool setScv(bool on);
    bool g2() const;
    bool hobby() const;
    bool smooth() const;
    bool selected() const;
    // Copies the other node's flag word and position; without withSelected
    // this node keeps its own Selected bit.
    void copyFrom(const bxNode& other, bool withSelected = false);

    // Contour link: a counted copy (null contour for a null node).
    bxContour contour() const;
    void setContour(const bxContour& contour);
    // The link's implementation, uncounted; null when the link is dead.
    ContourImpl* contourImpl() const;

    // Navigation through the contour; false with out untouched when the link
    // is dead. A type mismatch answers false but still fills out.
    bool nextNode(bxNode& out, int typeMask = On) const;
    bool prevNode(bxNode& out, int typeMask = On) const;
    bool nextPoint(QPointF& out, int typeMask = On) const;
    bool prevPoint(QPointF& out, int typeMask = On) const;
    // Depth searches: up to depth neighbours away (backwards, each Off node
    // passed adds one try).
    bool nextNode(bxNode& out, int typeMask, int depth) const;
    bool prevNode(bxNode& out, int typeMask, int depth) const;
    bool nextPoint(QPointF& out, int typeMask, int depth) const;
    bool prevPoint(QPointF& out, int typeMask, int depth) const;
    // For a Curve node: its On neighbour (previous first).
    bool getOn(bxNode& out) const;
    bool isFirst() const;
    bool isLast() const;

    // Position.
    double x() const;
    double y() const;
    QPointF position() const;
    // Stores the position; with round and "editor.strong_round" on, rounds
    // half away from zero; always snaps coordinates within 1e-5 of a whole
    // number.
    void setPosition(const QPointF& p, bool round = false);
    void setPosition(double x, double y, bool round = false);
    void setX(double v, bool round = false);
    void setY(double v, bool round = false);
    // Adds delta; with round and "editor.strong_round", rounds. No snap.
    void moveBy(const QPointF& delta, bool round = false);
    void applyTransform(const QTransform& t);
    bxNode cloneMapped(const QTransform& t) const;
    // Rounds the position when "editor.strong_round" is on.
    void round();
    double distanceTo(const bxNode& other) const;
    double distanceTo(const QPointF& p) const;
    // Same type field and this position plus offset within tolerance of the other's.
    bool isEqualTo(const bxNode& other, double tolerance = 0.1, const QPointF& offset = QPointF()) const;

    // Smoothness and continuity.
    bool canBeSmooth(bool apply = false);
    bool setSmooth(bool value);
    void updateSmooth(bool extended = true);
    bool setNextSmooth(const QPointF& base);
    bool setPrevSmooth(const QPointF& base);
    bool setNextSmooth();
    bool setPrevSmooth();
    bool pointG2(QPointF& out) const;
    bool isG2(double tolerance) const;
    bool updateG2();
    bool setG2(bool value);
    bool canBeHobby() const;
    bool setHobby(bool value);
    bool isSmartAngle() const;
    double smartAngleR() const;
    void setSmartAngleR(double r);
    bool setSmartAngleEnbl(bool value);
    bxObject radiusProperty() const;
    void setRadiusProperty(const bxObject& property);
    bool setSmartSharp(double tension = 0.6);

    // Segments at the node.
    bool getLines(QLineF& before, QLineF& after) const;
    double angle() const;
    bool isCorner(double a = 10.) const;
    bool isInternal(bool clockwise) const;
    bool isExtreme(bool x, bool open = true, double limit = 0) const;
    int checkRemovable(CubicPoints& merged, double tolerance) const;
    bool convertToCurve(bool smooth, double tension = 0.6);
    bool convertToCurves();
    bool convertToLine();
    bool canCollapse() const;
    bool collapseHandles();
    bool checkVectors();
    bool canImprove() const;
    bool improve();
    // Whether an on-curve node can go without changing the outline: 0 keep;
    // 1 it lies within a Manhattan distance of 0.5 of the next on-curve
    // node, or it joins two straight segments on one line; 4 it joins two
    // cubics that merge into one within the tolerance (the merged cubic is
    // written to out). A negative tolerance skips the merge test.
    int canBeRemoved(QPointF out[4], double tolerance) const;
    bool makeStart();
    bool nextCurve(CubicPoints& out) const;
    bool prevCurve(CubicPoints& out) const;
    // For an On node, the four points of the curve segment that ends at it
    // (before) or starts at it: the node, the neighbouring Curve node and
    // the two nodes beyond that, in segment order. Points are written as far
    // as they are found; true only when all four were.
    bool segmentPoints(bool before, QPointF (&points)[4]) const;
    // The segment before (points 0..3), then, only when that one is found,
    // the segment after (points 4..7).
    bool adjacentSegments(QPointF (&points)[8]) const;
    void clearStored();
    void storeCoordinates();
    void storeTestParameters();
    void restoreCoordinates();
    void smartMove(const QPointF& offset, QSet<NodeImpl*>& moved);
    void smartMove(const QPointF& offset);
    void smartSetXY(const QPointF& p);
    bool setSelected(bool value);
    bool isSelectedAlone() const;

    void changed();
    bool isChanged() const;

    ConcreteNodeImpl* nodeImpl() const;
};

// 64-bit key of a position for hashing nodes by place. Coordinates are taken
// in thousandths (rounded half away from zero), 32 bits each, so distinct
// positions up to +-2,147,483 units never share a key.
quint64 pointKey(const QPointF& p);
