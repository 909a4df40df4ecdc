#pragma once

// One glyph's outline layer at a design location, blended from its layers
// in several masters.

#include "engine/model/outline/Layer.h"
#include "engine/variation/Location.h"

#include <vector>

namespace sx {

// One master's layer of a glyph, matched to the others (same shapes,
// contours and nodes in the same order).
struct BlendMaster {
    mutatorNS::Location location;
    const Layer* layer = nullptr;
    double advanceWidth = 0;
};

// The result becomes a copy of the default master's layer named "Body"
// whose node positions and own advance width are blended over the masters
// with the first master's node count, whose shape transforms and brushes
// and component transforms are blended where the masters' differ, whose
// anchors are blended by name (in name order, positions truncated to whole
// units, mark 0) and whose PostScript hints follow the blended nodes they
// are linked to on the default master. Everything else is the default
// master's. False (result unchanged) without masters.
bool blendLayers(const mutatorNS::Location& at, const std::vector<BlendMaster>& masters, size_t defaultIndex,
                 Layer& result);

} // namespace sx
