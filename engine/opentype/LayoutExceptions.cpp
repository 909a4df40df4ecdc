#include "engine/opentype/LayoutExceptions.h"

#include <ostream>

#include "engine/model/base/LogStream.h"

namespace otl {

void reportLayoutException(const LayoutAssertException& e)
{
    sx::logStream() << "Layout exception: " << e.what() << " --- " << e.number() << '\n';
}

} // namespace otl
