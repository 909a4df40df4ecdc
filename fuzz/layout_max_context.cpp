// Walks untrusted bytes as a GSUB and as a GPOS table for the longest
// lookup context, as the OpenType writer does for OS/2.
#include "engine/opentype/MaxContext.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ot::layoutMaxContext(data, size, true);
    ot::layoutMaxContext(data, size, false);
    return 0;
}
