#include "engine/model/outline/Layer.h"

#include "engine/curves/TrIntersect.h"
#include "engine/model/glyph/GlyphsR.h"

namespace sx {

bool Layer::intersectLine(double y, double& xMin, double& xMax) const
{
    // The box test spares the walk for lines that cannot meet the outline.
    const Rect box = boundingBox(GlyphsR(), Matrix(), true);
    if (!box.isValid() || y < box.yMin || y > box.yMax)
        return false;
    TrIntersect cross(y);
    applyTransfer(cross);
    if (!cross.found())
        return false;
    xMin = cross.minX;
    xMax = cross.maxX;
    return true;
}

} // namespace sx
