#include "engine/model/Node.h"

namespace sx {

const char* nodeTypeName(int32_t type)
{
    static const char* const names[] = {"Move", "On", "Off", "Curve"};
    return type >= 0 && type < 4 ? names[type] : "";
}

} // namespace sx
