#include "engine/hinting/MakeAutohinter.h"

#include "engine/hinting/AutohintGlyphAdobe.h"
#include "engine/hinting/AutohintGlyphBraxel.h"
#include "engine/model/font/AutohintOptions.h"
#include "engine/model/glyph/Glyph.h"

namespace sx {

std::unique_ptr<AutohintGlyph> makeAutohintGlyph(const T1AutohintOptions& options, Transfer* target)
{
    if (options.useAdobeAutohinter)
        return std::make_unique<AutohintGlyphAdobe>(&options, target);
    return std::make_unique<AutohintGlyphBraxel>(options, target);
}

bool autohintingDisabled(const Glyph& glyph)
{
    const auto it = glyph.flags.find("no_autohinting");
    return it != glyph.flags.end() && it->second;
}

} // namespace sx
