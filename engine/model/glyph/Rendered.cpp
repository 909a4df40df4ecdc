#include "engine/model/glyph/Rendered.h"

#include <ostream>

namespace sx {

std::ostream& Rendered::dump(std::ostream& out) const
{
    out << "Rendered: " << rendered << '\n';
    out << "Metrics: " << metrics.x << '\n';
    out << "Position: " << position.x << ", " << position.y << '\n';
    return bitmap.dump(out);
}

} // namespace sx
