#pragma once

// Two builders whose result is an outline assembled from other shapes, each
// contour copied through the transform of its shape (flattening only: no
// merging, clipping or re-orienting):
// - the composite builder (kind 85) shows a layer of another glyph of a
//   package, found by glyph name and layer name (empty: the active layer).
//   The source layer's shapes are listed as the data's members so that
//   boxes, exports and rebuilds follow them, but they stay owned by their
//   layer. A source that would show the composite's own data (its own glyph
//   and layer, or a chain A -> B -> A) is refused and the data stays empty;
// - the group builder (kind 80) flattens the shapes its data includes.

#include "model/builders/ShapeBuilder.h"
#include "model/package/Package.h"

class CompositeShapesBuilderImpl : public ShapeBuilderImpl {
public:
    static constexpr int Kind = 85;
    CompositeShapesBuilderImpl() : ShapeBuilderImpl(0x48) {}
    static ObjectImpl* create() { return new CompositeShapesBuilderImpl; }

    int type() const override { return Kind; }
    bool contentLocked() const override { return true; }
    // The rebuild; only while the destination lives.
    bool update() override;
    // Shares the package, copies both names.
    bxObject clone() override;

    bxPackage package;
    QString glyphName;
    QString layerName;
};

class GroupShapesBuilderImpl : public ShapeBuilderImpl {
public:
    static constexpr int Kind = 80;
    GroupShapesBuilderImpl() : ShapeBuilderImpl(0x4E) {}
    static ObjectImpl* create() { return new GroupShapesBuilderImpl; }

    int type() const override { return Kind; }
    QString title() const override { return QStringLiteral("Group"); }
    bool update() override;
    // A new empty group builder.
    bxObject clone() override;
};

class bxCompositeShapesBuilder : public bxShapeBuilder {
public:
    // A new builder without package and names.
    bxCompositeShapesBuilder();
    bxCompositeShapesBuilder(const bxObject& other);

    CompositeShapesBuilderImpl* compositeImpl() const;
    // No change report.
    void setPackage(const bxPackage& package) const;
    bxPackage package() const;
    // Reports the change, which leads to a rebuild.
    void setGlyphName(const QString& name) const;
    QString glyphName() const;
    // No change report.
    void setLayerName(const QString& name) const;
    QString layerName() const;
};

class bxGroupShapesBuilder : public bxShapeBuilder {
public:
    // A new group builder.
    bxGroupShapesBuilder();
    bxGroupShapesBuilder(const bxObject& other);
};
