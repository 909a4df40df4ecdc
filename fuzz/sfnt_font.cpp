// Loads untrusted bytes as an sfnt font, decodes every table it knows and
// writes the font again.
#include "engine/opentype/Exception.h"
#include "engine/opentype/FontFile.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        ot::FontFile font(std::vector<uint8_t>(data, data + size));
        for (uint32_t tag : font.tableOrder()) {
            try {
                font.table(tag)->load();
            } catch (const ot::Exception&) {
            }
        }
        std::vector<uint8_t> out;
        font.writeToBytes(out);
    } catch (const ot::Exception&) {
    }
    return 0;
}
