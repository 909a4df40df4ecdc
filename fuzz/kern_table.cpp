// Reads untrusted bytes as a 'kern' table, OpenType or Apple layout, with a
// font attached so the class subtables build groups too; what was read is
// applied to the font and the table written back from it.
#include "engine/model/font/Font.h"
#include "engine/opentype/Exception.h"
#include "engine/opentype/GlyphIndexMap.h"
#include "engine/opentype/GlyphNameTable.h"
#include "engine/opentype/tKern.h"
#include "setup/NumberedGlyphs.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const otl::GlyphIdMap map = numberedGlyphs(300);
    sx::Font font;
    ot::tKern kern;
    kern.setSource(&font, &map);
    try {
        kern.readBytes(data, size);
    } catch (const ot::Exception&) {
    }
    kern.applyToKerning(map, font.kerning);
    ot::tKern out;
    out.setSource(&font, &map);
    (void)out.bytes();
    return 0;
}
