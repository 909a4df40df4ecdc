#pragma once

#include <iosfwd>

namespace sx {

struct Component;

// "<component link=\"base\" />", or with a matrix element inside when the
// matrix is not the identity.
std::ostream& writeComponentXml(std::ostream& out, const Component& component);

} // namespace sx
