#include "engine/opentype/TagObject.h"

namespace ot {

TagObject::~TagObject() = default;

}  // namespace ot
