#include "engine/model/base/LeanString.h"

#include <ostream>

namespace sx {

std::ostream& operator<<(std::ostream& out, const LeanString& text)
{
    return out << text.str();
}

} // namespace sx
