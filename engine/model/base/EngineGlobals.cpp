#include "engine/model/base/EngineGlobals.h"

#include "engine/model/names/EncodingTable.h"
#include "engine/model/names/GlyphNames.h"
#include "engine/model/font/TTAutohintOptions.h"
#include "engine/opentype/GlyphIDsSet.h"

namespace sx {

// Each value is a function-local static, so a static initialiser elsewhere
// that reaches for one gets it fully built; the initialiser at the end of
// this file builds them all before main.

int32_t& glyphIdCounter()
{
    static int32_t counter = 0;
    return counter;
}

const KerningClassOptions& defaultKerningClassOptions()
{
    static const KerningClassOptions options;
    return options;
}

uint32_t defaultTTHintingFlag()
{
    static const uint32_t flag = TTAutohintOptions().packFlags() | 0x10u | 0x20u;
    return flag;
}

const otl::GlyphIDsSet& sharedEmptyGlyphIDsSet()
{
    static const otl::GlyphIDsSet empty;
    return empty;
}

namespace {

struct BuildBeforeMain {
    BuildBeforeMain()
    {
        glyphIdCounter();
        defaultKerningClassOptions();
        defaultTTHintingFlag();
        sharedEmptyGlyphIDsSet();
        // The glyph-name dictionary (empty until a name table is read) and
        // the four fixed encodings live in their own files.
        GlyphNames::global();
        EncodingTable::standard();
        EncodingTable::windows();
        EncodingTable::metrics();
        EncodingTable::legacy();
    }
};
const BuildBeforeMain buildBeforeMain;

} // namespace

} // namespace sx
