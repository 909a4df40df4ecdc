// Structure compatibility of two contours (same structure for
// interpolation), answered by the engine's structure comparison on the
// contours' engine records.

#include "model/contour/Contour.h"

#include "engine/model/outline/Contour.h"
#include "model/contour/ContourEngine.h"

namespace {

// The engine record of a contour for the structure test. The conversion
// writes an on-curve first node as Move; here it counts as On, so that only
// on-curve against off-curve tells nodes apart.
sx::Contour structureRecord(const bxContour& contour)
{
    sx::Contour record;
    contourToEngine(contour, record);
    for (sx::Node& node : record.nodes)
        if (node.type == sx::Node::Move)
            node.type = sx::Node::On;
    return record;
}

} // namespace

bool bxContour::isCompatible(const bxContour& other, bool strong) const
{
    if (isNull() || other.isNull())
        return false;
    const sx::Contour a = structureRecord(*this);
    const sx::Contour b = structureRecord(other);
    const int answer = a.isCompatible(b, false);
    if (!strong)
        return answer > 0;
    // Strong: the same nodes of the same types, pair by pair.
    return answer == 2 && a.nodes.size() == b.nodes.size();
}
