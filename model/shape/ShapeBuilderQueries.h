#pragma once

// What shapes and shape data ask of the builder held by shape data. Every
// builder implementation provides these answers; a builder object that does
// not is treated as one without features and without a content lock.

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
};

// The queries of a live builder object; null for a null, released or
// foreign object.
inline ShapeBuilderQueries* builderQueries(const bxObject& builder)
{
    return builder.isValid() ? dynamic_cast<ShapeBuilderQueries*>(builder.impl()) : nullptr;
}
