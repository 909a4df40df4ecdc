#pragma once

// Anchors of shape data: an anchor ties something of the data's geometry
// (a node, a contour) to a reference (guide lines, pin points). Shape data
// keeps its anchors in a map under the anchored object's identity key and
// removes the anchors that refer to an object when that object goes.
//
// AnchorImpl is the base with the operations the data needs; the
// node-to-guide-line anchor (kind 187) binds a node's x coordinate to a
// vertical guide line and its y coordinate to a horizontal one.

#include "model/core/GuideLine.h"
#include "model/core/Node.h"
#include "model/core/Object.h"
#include "model/core/ObjectImpl.h"

#include <QHash>
#include <QTransform>

class AnchorImpl : public ObjectImpl {
public:
    // The identity key of the anchored object; 0 when it is gone.
    virtual quint64 key() const = 0;
    // True when the anchor refers to the object (the anchored object, its
    // contour, or one of its references).
    virtual bool refersTo(const bxObject& object) const = 0;
    // Links the anchor to the objects it follows; unbind cuts the links.
    virtual void bind() {}
    virtual void unbind() {}
    // The anchored node is not where its references put it.
    virtual bool needsUpdate() const { return false; }
    // Moves the node where its references put it, unless the map already
    // holds the node (a node moves once per pass however many anchors hold
    // it); records the move in the map. No change is reported here.
    virtual void apply(QHash<ObjectImpl*, QTransform>& moved) { Q_UNUSED(moved) }

    // The shape data that holds the anchor (weak).
    bxObject owner;
    bool global = false;
    bool horizontalFixed = false;
    bool verticalFixed = false;
};

class NodeToGuidelineCoordsAnchorImpl : public AnchorImpl {
public:
    static constexpr int Kind = 187;

    int type() const override { return Kind; }
    QString tag() const override { return QStringLiteral("anchor"); }
    bool isValid() const override;
    quint64 key() const override;
    bool refersTo(const bxObject& object) const override;
    void bind() override;
    void unbind() override;
    void release() override;

    bxNode node;
    bxGuideLine guideX;  // a vertical line for the x coordinate
    bxGuideLine guideY;  // a horizontal line for the y coordinate
};

class bxAnchor : public bxObject {
public:
    bxAnchor() = default;
    bxAnchor(const bxAnchor& other) = default;
    // A handle to the object when it is an anchor; null otherwise.
    explicit bxAnchor(const bxObject& object);
    bxAnchor& operator=(const bxAnchor& other) = default;

    AnchorImpl* anchorImpl() const;
    quint64 key() const;
    bool refersTo(const bxObject& object) const;
    void bind() const;
    void unbind() const;
    bxObject owner() const;
    void setOwner(const bxObject& owner) const;
    bool isGlobal() const;
    bool isHorizontalFixed() const;
    bool isVerticalFixed() const;
};

class bxNodeToGuidelineCoordsAnchor : public bxAnchor {
public:
    bxNodeToGuidelineCoordsAnchor() = default;
    explicit bxNodeToGuidelineCoordsAnchor(const bxObject& object);

    // A new anchor for the node; either guide may be null.
    static bxNodeToGuidelineCoordsAnchor create(const bxNode& node, const bxGuideLine& guideX = bxGuideLine(),
                                                const bxGuideLine& guideY = bxGuideLine());

    NodeToGuidelineCoordsAnchorImpl* nodeAnchorImpl() const;
    bxNode node() const;
    bxGuideLine guideX() const;
    bxGuideLine guideY() const;
    void setGuideX(const bxGuideLine& guide) const;
    void setGuideY(const bxGuideLine& guide) const;
};
