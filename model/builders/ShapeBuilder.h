#pragma once

// The base of every shape builder: an object held by shape data that
// regenerates the data's outline (its destination) from its own parameters
// and from source shapes, most often the data's included shapes. The data
// attaches the builder (ShapeDataImpl::attachBuilder), which makes the
// builder depend on the include list and the data depend on the builder;
// the changes controller's flush then runs the builder's update (the
// rebuild) before the data's.
//
// The destination is held weakly: the data holds the builder, so a counted
// link back would keep both alive. The data detaches its builder before it
// goes, which clears the link.

#include "model/core/HistObject.h"
#include "model/core/Object.h"
#include "model/shape/ShapeBuilderQueries.h"
#include "model/shape/ShapeData.h"

#include <QHash>
#include <QList>
#include <QString>

class bxShape;
class bxContour;

class ShapeBuilderImpl : public HistObjectImpl, public ShapeBuilderQueries {
public:
    // Feature bits (BuilderFeatures).
    enum : unsigned { bfSmartAngle = 1, bfComposite = 0x40 };

    ShapeBuilderImpl() = default;
    ~ShapeBuilderImpl() override;

    // Kind 0: the base is never refreshed by the changes controller.
    int type() const override { return 0; }
    // The history part, then the destination is let go.
    void release() override;

    // ShapeBuilderQueries.
    unsigned features() const override { return m_features; }
    bool contentLocked() const override { return false; }
    void setOwnerData(ObjectImpl* data) override;
    void setDestShape(const bxObject&) override {}

    // A null or released data leaves the builder without destination and
    // reports nothing; otherwise the data becomes the (weak) destination and
    // the builder reports a change.
    void setDestShapeData(const bxShapeData& data);
    // The destination while it lives; null otherwise.
    ShapeDataImpl* destination() const;
    const bxShapeData& destShapeData() const { return m_dest; }

    virtual QString title() const { return QStringLiteral("Composite"); }
    virtual void init() {}
    virtual bool canUngroup() const { return true; }
    virtual bool haveResult() const { return true; }
    virtual void setOwnerShapeData(const bxObject&) {}
    virtual void setOwnerLayer(const bxObject&) {}
    // Cuts every dependency link of the builder.
    virtual void deactivate() { independedAll(); }
    virtual bool getSmartNodes(QList<bxObject>&) { return false; }
    // A copy within a clone pass; the base clones the object.
    virtual bxObject cloneAsBuilder(int flags, QHash<ObjectImpl*, bxObject>& map);

    bool hasFeature(unsigned bits) const { return (m_features & bits) != 0; }

    // The contours of the shape's data, each copied through the shape's
    // transform, appended to out.
    static void flattenShape(const bxShape& shape, QList<bxContour>& out);

protected:
    explicit ShapeBuilderImpl(unsigned features) : m_features(features) {}

private:
    bxShapeData m_dest;
    unsigned m_features = 0;
};

// The value handle of a builder; null for an object that is no builder.
class bxShapeBuilder : public bxObject {
public:
    bxShapeBuilder() = default;
    bxShapeBuilder(const bxShapeBuilder& other) = default;
    bxShapeBuilder(const bxObject& other);
    explicit bxShapeBuilder(ShapeBuilderImpl* impl);
    bxShapeBuilder& operator=(const bxShapeBuilder& other) = default;

    ShapeBuilderImpl* builderImpl() const;

    void deactivate() const;
    void init() const;
    void prepareTransformationData() const;
    void resetTransformationData() const;
    void setDestShape(const bxObject& shape) const;
    void setDestShapeData(const bxShapeData& data) const;
    void setOwnerLayer(const bxObject& layer) const;
    void setOwnerShapeData(const bxObject& data) const;
    QList<bxObject> getSmartNodes() const;
    // The builder's feature bits share a bit with the argument.
    bool hasFeature(unsigned bits) const;
    QString title() const;
    bool canUngroup() const;
    bool haveResult() const;
};

// The fixed values of the builders: kind name, title and feature bits.
struct BuilderKindInfo {
    int kind;
    const char* kindName;
    const char* title;
    unsigned features;
};
// The row of a builder kind; null for a kind that is no builder.
const BuilderKindInfo* builderKindInfo(int kind);
