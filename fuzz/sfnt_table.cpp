// Decodes untrusted bytes as one core table (chosen by the first byte),
// then encodes it and decodes the encoding again.
#include "engine/opentype/Exception.h"
#include "engine/opentype/tCmap.h"
#include "engine/opentype/tDsig.h"
#include "engine/opentype/tHead.h"
#include "engine/opentype/tHhea.h"
#include "engine/opentype/tHmtx.h"
#include "engine/opentype/tMaxp.h"
#include "engine/opentype/tName.h"
#include "engine/opentype/tOS2.h"
#include "engine/opentype/tPost.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

std::unique_ptr<ot::Table> makeTable(uint8_t kind, uint16_t a, uint16_t b)
{
    switch (kind % 9) {
    case 0: return std::make_unique<ot::tHead>();
    case 1: return std::make_unique<ot::tMaxp>();
    case 2: return std::make_unique<ot::tHhea>();
    case 3: {
        auto t = std::make_unique<ot::tHmtx>();
        t->setCounts(a, b);
        return t;
    }
    case 4: return std::make_unique<ot::tName>();
    case 5: {
        auto t = std::make_unique<ot::tPost>();
        t->setExpectedGlyphCount(a);
        return t;
    }
    case 6: return std::make_unique<ot::tCmap>();
    case 7: return std::make_unique<ot::tDsig>();
    default: return std::make_unique<ot::tOS2>();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 5)
        return 0;
    uint16_t a = uint16_t(data[1] << 8 | data[2]), b = uint16_t(data[3] << 8 | data[4]);
    auto table = makeTable(data[0], a, b);
    try {
        table->readBytes(data + 5, size - 5);
    } catch (const ot::Exception&) {
        return 0;
    }
    try {
        std::vector<uint8_t> again = table->bytes();
        auto copy = makeTable(data[0], a, b);
        copy->readBytes(again.data(), again.size());
    } catch (const ot::Exception&) {
        // Encoding may refuse what its format cannot hold (over 64 KiB).
    }
    return 0;
}
