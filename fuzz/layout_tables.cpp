// Reads untrusted bytes as whole layout tables: the first byte picks GSUB,
// GPOS or GDEF, the rest is the table. What was read is written back as a
// binary table and as feature-file text, so the writers meet every shape
// the readers let through, and as the elements of the layout XML dump.
#include "engine/opentype/Exception.h"
#include "engine/opentype/GlyphIndexMap.h"
#include "engine/opentype/GlyphNameTable.h"
#include "engine/opentype/LayoutExceptions.h"
#include "engine/opentype/LayoutTableData.h"
#include "engine/opentype/NamedCoverages.h"
#include "engine/opentype/Stream.h"
#include "engine/opentype/layout/GDefTableData.h"
#include "engine/opentype/layout/LayoutBinParser.h"
#include "engine/opentype/layout/LayoutBinWriter.h"
#include "setup/NumberedGlyphs.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    static const otl::GlyphIndexMap map = numberedGlyphs(300);
    const int32_t kind = 1 + data[0] % 3;
    std::istringstream bytes(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    ot::Stream input(&bytes, nullptr);
    std::stringstream written;
    ot::Stream output(nullptr, &written);
    try {
        if (kind == otl::kGDEF) {
            otl::GDefTableData gdef;
            gdef.readBinary(input, map);
            gdef.writeBinary(output, map);
            std::ostringstream text;
            gdef.writeFea(nullptr, text);
            return 0;
        }
        otl::NamedCoverages names;
        otl::LayoutTableData table(&names);
        otl::ot_bin_layout::LayoutBinParser parser;
        parser.read(&table, input, kind, map);
        otl::ot_bin_layout::LayoutBinWriter writer;
        writer.write(&table, output, map);
        std::list<otl::Lookup*> lookups;
        table.lookups.lookups(lookups);
        std::ostringstream text;
        uint16_t flags = 0xFFFF;
        otl::ot_bin_layout::LayoutBinWriter indexer;
        indexer.prepare(&table);
        for (const otl::Lookup* lookup : lookups) {
            for (otl::LookupSubtable* subtable : lookup->subtables) {
                subtable->nameMarkClasses(nullptr);
                subtable->writeXml(text, 0, indexer.context(), map);
            }
            lookup->writeFea(text, table.lookups, flags, otl::LookupNames(), 2);
        }
    } catch (const ot::Exception&) {
    } catch (const otl::LayoutAssertException&) {
        // Kinds without a file form or text yet.
    } catch (const otl::ot_bin_layout::SubtableOffsetException&) {
    }
    return 0;
}
