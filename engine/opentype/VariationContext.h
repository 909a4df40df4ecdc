#pragma once
// Where in the design space a variable font's layout values are read: a
// normalised location and the item variation store whose deltas apply
// there (none for a font without variation data).

#include <cstdint>
#include <vector>

#include "engine/opentype/ItemVariationStore.h"

namespace otl {

struct VariationContext {
    std::vector<double> location;
    const ot::ItemVariationStore* store = nullptr;

    // The delta of the variation index at the location; 0 without a store
    // and for indices the store does not have.
    double delta(int32_t outer, int32_t inner) const
    {
        if (!store || outer < 0 || inner < 0)
            return 0;
        return store->delta(location, uint32_t(outer), uint32_t(inner));
    }
};

} // namespace otl
