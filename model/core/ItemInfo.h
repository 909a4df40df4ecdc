#pragma once

// Item infos: small objects that describe something found or shown on the
// canvas: the transform it is drawn under, the info of the glyph it belongs
// to and, for the searchable kinds, the shape, contour or node that was hit.
// Hit tests and producers make them; actions, tools, inspectors and scripts
// read them. An info holds counted handles of what it describes.

#include "model/core/Node.h"
#include "model/core/Object.h"
#include "model/core/ObjectImpl.h"

#include <QList>
#include <QTransform>

class GraphicsInfoImpl;

// Handles. None adds data; each accepts only objects of its family.
class bxGraphicsInfo : public bxObject {
public:
    bxGraphicsInfo() = default;
    explicit bxGraphicsInfo(const bxObject& object);

    // The info of the glyph the item belongs to; null without an Impl.
    bxGraphicsInfo glyphInfo() const;
    QTransform transform() const;
    // Replaces the transform; nothing else changes and no change is
    // reported. A null handle stores nothing and hands back an identity.
    const QTransform& setTransform(const QTransform& transform);

protected:
    GraphicsInfoImpl* infoImpl() const;
};

class bxSearchInfo : public bxGraphicsInfo {
public:
    bxSearchInfo() = default;
    explicit bxSearchInfo(const bxObject& object);
    // The hit distance; 1e10 when nothing was measured (and for a null handle).
    double distance() const;
    void setDistance(double distance);
};

class bxShapeInfo : public bxSearchInfo {
public:
    bxShapeInfo() = default;
    explicit bxShapeInfo(const bxObject& object);
};

class bxContourInfo : public bxSearchInfo {
public:
    bxContourInfo() = default;
    explicit bxContourInfo(const bxObject& object);
    // The contour's info: transform and glyph info from the shape info.
    static bxContourInfo create(const bxObject& contour, const bxShapeInfo& shapeInfo);
    bxObject contour() const;
    bxShapeInfo shapeInfo() const;
};

class bxNodeInfo : public bxSearchInfo {
public:
    bxNodeInfo() = default;
    explicit bxNodeInfo(const bxObject& object);
    // A node found under a transform, with no owner info.
    static bxNodeInfo create(const bxNode& node, const QTransform& transform);
    // A node of an owner: transform and glyph info come from the owner.
    static bxNodeInfo create(const bxNode& node, const bxSearchInfo& ownerInfo);
    // The scripting layer's empty info: a node at (0, 0) of type On.
    static bxNodeInfo createEmpty();

    // The node described; a null node for a null handle.
    bxNode node() const;
    bxSearchInfo ownerInfo() const;
};

// Implementations.
class GraphicsInfoImpl : public ObjectImpl {
public:
    int type() const override { return 0; }
    QTransform transform;
};

class SearchInfoImpl : public GraphicsInfoImpl {
public:
    int type() const override { return -1; }
    double distance = 1e10;
    bxGraphicsInfo glyphInfo;
};

class ShapeInfoImpl : public SearchInfoImpl {
public:
    static constexpr int Kind = 182;
    int type() const override { return Kind; }
    bxObject shape;
    QList<bxObject> ownerComposites;
    QList<QTransform> transforms;
};

class ContourInfoImpl : public SearchInfoImpl {
public:
    static constexpr int Kind = 181;
    int type() const override { return Kind; }
    bxObject contour;
    bxShapeInfo shapeInfo;
};

class NodeInfoImpl : public SearchInfoImpl {
public:
    static constexpr int Kind = 180;
    int type() const override { return Kind; }
    bxNode node;
    bxSearchInfo ownerInfo;
};
