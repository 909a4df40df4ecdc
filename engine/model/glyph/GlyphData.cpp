#include "engine/model/glyph/GlyphData.h"

namespace sx {

Rect GlyphData::boundingBox(const GlyphsR& glyphs, const Matrix& matrix, bool prepareExport)
{
    (void)glyphs;
    (void)matrix;
    (void)prepareExport;
    return Rect();
}

} // namespace sx
