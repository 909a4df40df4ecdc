#pragma once

// Side bearings proposed from the white on a rendered glyph's two sides.

#include "engine/fontinfo/ScanConverter.h"

namespace sx {

// The factors of the estimate: base side bearings as fractions of the em,
// and how strongly white on a side shrinks its bearing.
struct SpacingOptions {
    double leftRatio = 0.05;
    double rightRatio = 0.05;
    double reserved = 0;
    double whiteFactor = 0.55;
    bool reservedFlagA = false;
    bool reservedFlagB = false;
};

// Renders the glyph at 100 pixels per em, straightens both sides of its
// profile and shrinks each base bearing (units per em x ratio) by the white
// share of its side: q = whiteFactor x white / area; 0 when q > 0.3, else
// ((0.3 - q) / 0.3)^2 of the base. advance receives left + right + the
// outline's width. False (nothing written) when the glyph renders empty.
bool estimateSidebearings(ScanConverter& converter, double& left, double& right, double& advance,
                          const Glyph* glyph, const FontFace* face, const SpacingOptions& options);

} // namespace sx
