#include "engine/fontinfo/SidebearingEstimate.h"

#include "engine/model/base/Rect.h"
#include "engine/model/font/FontFace.h"
#include "engine/model/font/Style.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/model/glyph/GlyphsR.h"

namespace sx {

namespace {

constexpr int32_t kMeasureSize = 100;  // pixels per em

// The base bearing shrunk by the white share of its side.
double shrunk(double base, double white, double area, double factor)
{
    const double q = factor * white / area;
    if (q > 0.3)
        return 0;
    const double k = (0.3 - q) / 0.3;
    return k * k * base;
}

} // namespace

bool estimateSidebearings(ScanConverter& converter, double& left, double& right, double& advance,
                          const Glyph* glyph, const FontFace* face, const SpacingOptions& options)
{
    PixelBox box{0, 0, -1, -1};
    InkRaster raster;
    converter.renderGlyph(glyph, face, kMeasureSize, box, raster);
    if (raster.isEmpty())
        return false;
    GlyphProfile profile(box, raster);
    profile.measure();
    profile.straightenLeft(0);
    profile.straightenRight(0);
    const double area = profile.area();
    const double upm = face->style && face->style->metrics.upm > 0 ? face->style->metrics.upm : 1000.0;
    left = shrunk(upm * options.leftRatio, profile.leftSum(), area, options.whiteFactor);
    right = shrunk(upm * options.rightRatio, profile.rightSum(), area, options.whiteFactor);
    const Rect bounds = glyph->boundingBox(GlyphsR(face->font));
    const double width = bounds.isValid() ? bounds.xMax - bounds.xMin : 0.0;
    advance = left + right + width;
    return true;
}

} // namespace sx
