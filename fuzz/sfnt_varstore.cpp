// Reads untrusted bytes as an item variation store and asks it for deltas.
#include "engine/opentype/ByteReader.h"
#include "engine/opentype/Exception.h"
#include "engine/opentype/ItemVariationStore.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ot::ItemVariationStore store;
    try {
        store.read(ot::ByteReader(data, size));
    } catch (const ot::Exception&) {
        return 0;
    }
    for (size_t axes = 0; axes <= 3; ++axes) {
        std::vector<double> location(axes, 0.5);
        for (uint32_t outer = 0; outer < 3; ++outer)
            for (uint32_t inner = 0; inner < 3; ++inner)
                store.delta(location, outer, inner);
    }
    return 0;
}
