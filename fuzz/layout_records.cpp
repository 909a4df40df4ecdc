// Reads untrusted bytes as the small records of layout tables: a Coverage
// table, a ClassDef table, a value record with its device tables, an anchor
// and the FeatureParams tables. The first byte picks the reader (and for a
// value record the next two give the value format); the rest is the table.
#include "engine/opentype/ClassDefinitionTable.h"
#include "engine/opentype/CoverageTable.h"
#include "engine/opentype/Exception.h"
#include "engine/opentype/FeatureParams.h"
#include "engine/opentype/GPosValue.h"
#include "engine/opentype/GlyphIndexMap.h"
#include "engine/opentype/GlyphNameTable.h"
#include "engine/opentype/LayoutExceptions.h"
#include "engine/opentype/Stream.h"
#include "setup/NumberedGlyphs.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    static const otl::GlyphIndexMap map = numberedGlyphs(64);
    const uint8_t kind = data[0];
    const uint16_t format = uint16_t(data[1] << 8 | data[2]);
    std::istringstream bytes(std::string(reinterpret_cast<const char*>(data + 3), size - 3));
    std::stringstream written;
    ot::Stream stream(&bytes, &written);
    try {
        switch (kind % 7) {
        case 0: {
            otl::GlyphIdList glyphs;
            otl::readCoverageTable(glyphs, stream, 0, map);
            std::vector<uint16_t> indices;
            for (uint32_t id : glyphs)
                indices.push_back(map.indexOfId(id));
            std::vector<uint16_t> sorted;
            for (size_t p : otl::uniqueOrderByGlyphIndex(indices))
                sorted.push_back(indices[p]);
            otl::writeCoverageTable(stream, sorted);
            break;
        }
        case 1: {
            otl::ClassDefinitionTable table;
            table.read(stream, 0, map);
            table.write(stream, map);
            break;
        }
        case 2: {
            otl::GPosValue value;
            value.read(stream, 0, 0, format);
            otl::DeviceOffsetSlots slots;
            value.write(stream, value.valueFormat(), slots);
            value.writeDevices(stream, 0, slots);
            std::ostringstream text;
            value.writeFea(text);
            break;
        }
        case 3: {
            otl::AnchorTable anchor;
            anchor.read(stream, 0);
            anchor.write(stream);
            std::ostringstream text;
            anchor.writeFea(text);
            break;
        }
        default: {
            std::unique_ptr<otl::FeatureParams> params(otl::FeatureParams::create(kind % 7 - 3));
            params->read(stream, 0);
            params->write(stream);
            break;
        }
        }
    } catch (const ot::Exception&) {
    } catch (const otl::ot_bin_layout::SubtableOffsetException&) {
    }
    return 0;
}
