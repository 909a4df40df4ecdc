#include "engine/model/font/ExportOptions.h"

namespace sx {

bool OTExportOptions::writeBinaryHinting() const
{
    return writeHintedFont && (writeOriginalHinting || autohinterMode == 1 || autohintGlyphs != 0);
}

bool OTExportOptions::doAutohinting() const
{
    return writeHintedFont && autohintGlyphs != 0;
}

bool OTExportOptions::doHintsCompile() const
{
    return writeHintedFont && (autohintGlyphs != 0 || autohinterMode == 1);
}

void T1ExportOptions::setDefaults()
{
    const bool inf = INF;
    *this = T1ExportOptions();
    INF = inf;
}

void EOTExportOptions::setDefaults()
{
    writer.setDefaults();
    doCompression = true;
    doXORCryptData = true;
}

void WOFFExportOptions::setDefaults()
{
    writer.setDefaults();
    kerningClassOptions.setDefaults();
}

} // namespace sx
