// Reads untrusted bytes as a whole 'CFF ' table: header, INDEXes, Top,
// Font and Private DICTs, charset, encoding, FDSelect and every charstring.
#include "engine/opentype/Exception.h"
#include "engine/opentype/tCff.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ot::tCff cff;
    try {
        cff.readBytes(data, size);
    } catch (const ot::Exception&) {
    }
    return 0;
}
