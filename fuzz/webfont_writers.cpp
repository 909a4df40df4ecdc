// Wraps untrusted bytes as WOFF and EOT (plain and compressed): either the
// input is refused with an exception, or the WOFF file unpacks to the same
// tables and the EOT file carries the font data.
#include "engine/formats/webfonts/EotEncoder.h"
#include "engine/formats/webfonts/MtxLzcomp.h"
#include "engine/formats/webfonts/WoffReader.h"
#include "engine/formats/webfonts/WoffWriter.h"
#include "engine/model/base/LogStream.h"
#include "engine/opentype/Exception.h"
#include "engine/opentype/FontFile.h"
#include "engine/opentype/Table.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::ostringstream log;
    sx::setLogStream(&log);
    const std::vector<uint8_t> sfnt(data, data + size);
    const std::vector<uint8_t> meta = {'<', 'm', '/', '>'};
    try {
        const std::vector<uint8_t> woff = woff::Opentype2Woff::encode(sfnt, &meta, &meta);
        ot::FontFile a(sfnt), b(woff::decode(woff.data(), woff.size()));
        for (uint32_t tag : a.tableOrder())
            if (!b.table(tag) || a.table(tag)->bytes() != b.table(tag)->bytes())
                std::abort();
    } catch (const ot::Exception&) {
    }
    try {
        const std::vector<uint8_t> eot = eot::encode(sfnt, true);
        if (eot.size() < sfnt.size() || (size > 0 && eot[eot.size() - size] != (data[0] ^ eot::kXorKey)))
            std::abort();
    } catch (const eot::Exception&) {
    }
    // MicroType Express reads the glyphs themselves: it compresses them or
    // refuses the font, and never reads outside it.
    try {
        const std::vector<uint8_t> eot = eot::encode(sfnt, false, true);
        if (!(eot::kFlagCompressed & eot[12]))
            std::abort();
    } catch (const eot::Exception&) {
    } catch (const mtx::EncodeError&) {
    }
    sx::setLogStream(nullptr);
    return 0;
}
