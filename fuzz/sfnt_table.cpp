// Decodes untrusted bytes as one core table (chosen by the first byte),
// then encodes it and decodes the encoding again.
#include "engine/opentype/Exception.h"
#include "engine/opentype/Table.h"
#include "engine/opentype/TableRegistry.h"
#include "engine/opentype/TableTags.h"
#include "engine/opentype/tHmtx.h"
#include "engine/opentype/tPost.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

namespace {

// The tables the container knows, in the order the first byte picks them
// (the corpus depends on that order).
const uint32_t kTags[] = {
    ot::tags::head, ot::tags::maxp, ot::tags::hhea, ot::tags::hmtx, ot::tags::name,
    ot::tags::post, ot::tags::cmap, ot::tags::DSIG, ot::tags::OS_2,
};

// The table as the container would make it, with the counts that a font's
// other tables would give it taken from the input.
std::unique_ptr<ot::Table> tableFor(uint8_t kind, uint16_t a, uint16_t b)
{
    std::unique_ptr<ot::Table> table = ot::makeTable(kTags[kind % std::size(kTags)], nullptr);
    if (auto* hmtx = dynamic_cast<ot::tHmtx*>(table.get()))
        hmtx->setCounts(a, b);
    else if (auto* post = dynamic_cast<ot::tPost*>(table.get()))
        post->setExpectedGlyphCount(a);
    return table;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 5)
        return 0;
    uint16_t a = uint16_t(data[1] << 8 | data[2]), b = uint16_t(data[3] << 8 | data[4]);
    auto table = tableFor(data[0], a, b);
    try {
        table->readBytes(data + 5, size - 5);
    } catch (const ot::Exception&) {
        return 0;
    }
    try {
        std::vector<uint8_t> again = table->bytes();
        auto copy = tableFor(data[0], a, b);
        copy->readBytes(again.data(), again.size());
    } catch (const ot::Exception&) {
        // Encoding may refuse what its format cannot hold (over 64 KiB).
    }
    return 0;
}
