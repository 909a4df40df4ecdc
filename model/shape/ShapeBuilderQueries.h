#pragma once

// What shapes and shape data need of the builder held by shape data: its
// feature bits and content lock, and the links that attaching the builder
// to the data makes. Every builder implementation provides these; an object
// held as builder that does not is treated as one without features, without
// a content lock and without links.

#include "model/core/Object.h"
#include "model/core/ObjectImpl.h"

class ShapeBuilderQueries {
public:
    // Feature bits of builders that the shape code tests.
    enum : unsigned {
        bfSmartAngle = 1,
        bfShowsIncludes = 0x40,  // the builder shows its included shapes (composite)
    };

    virtual ~ShapeBuilderQueries() = default;
    virtual unsigned features() const = 0;
    // The builder does not let the content of its shape be edited.
    virtual bool contentLocked() const = 0;
    // The shape data the builder regenerates (null when detached); the
    // builder keeps it without a count.
    virtual void setOwnerData(ObjectImpl* data) = 0;
    // The shape that shows the builder's output.
    virtual void setDestShape(const bxObject& shape) = 0;
    // Run by the data's own preparation and reset of transformation data
    // before it walks its members; builders that keep per-edit state
    // override them.
    virtual void prepareTransformationData() {}
    virtual void resetTransformationData() {}
};

// The queries of a live builder object; null for a null, released or
// foreign object.
inline ShapeBuilderQueries* builderQueries(const bxObject& builder)
{
    return builder.isValid() ? dynamic_cast<ShapeBuilderQueries*>(builder.impl()) : nullptr;
}
