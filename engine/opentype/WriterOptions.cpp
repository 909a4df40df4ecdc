#include "engine/opentype/WriterOptions.h"

namespace ot {

void WriterOptions::setDefaults()
{
    const bool keep1 = embeddedFlag1;
    const bool keep2 = embeddedFlag2;
    *this = WriterOptions();
    embeddedFlag1 = keep1;
    embeddedFlag2 = keep2;
}

bool WriterOptions::writeBinaryHinting() const
{
    return writeHintedFont && (hintingSwitch2 || (autohinterMode == 1 && autohintGlyphs != 0) || hintingSwitch1);
}

bool WriterOptions::doAutohinting() const
{
    return writeHintedFont && autohintGlyphs != 0 && autohinterMode == 1;
}

bool WriterOptions::doHintsCompile() const
{
    return writeHintedFont && (hintingSwitch1 || (autohintGlyphs != 0 && autohinterMode == 1));
}

} // namespace ot
