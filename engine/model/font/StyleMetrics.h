#pragma once

#include <iosfwd>
#include <map>
#include <string>

#include "engine/model/base/Matrix.h"

namespace sx {

class Font;
class Transfer;

// The dimension record of a style (and of each master), in font units. The
// defaults are fractions of the units per em; the XML writes only what
// differs from them. The style calls it Style::Metrics.
class FontDimensions {
public:
    double upm = 0;
    double ascender = 0;
    double descender = 0;  // negative below the baseline
    double lineGap = 0;
    double safeTop = 0;
    double safeBottom = 0; // a positive distance below the baseline
    double capsHeight = 0;
    double xHeight = 0;
    double width = 0;      // width class 1 .. 9
    double weight = 0;     // weight class
    double italicAngle = 0; // degrees
    double caretOffset = 0;
    double underlinePosition = 0;
    double underlineThickness = 0;
    double curveTension = 0; // a ratio, not a length
    double measurementLine = 0;
    Matrix matrix;
    std::map<std::string, double> custom;

    // The defaults for 1000 units per em, weight 400, width 5.
    FontDimensions();

    // Scales every length (and the matrix and custom values) to a new units
    // per em. Refuses (false, nothing changed) a value that is not finite and
    // positive, and does nothing for the current value.
    bool setUnitsPerEm(double unitsPerEm);

    // False when custom has no entry for name.
    bool customValue(const std::string& name, double& out) const;

    // Estimates from the font's reference glyphs (h/b, p/q, H/I, x/y): the
    // record's own value without a font or both glyphs, 0 for an invalid
    // box (FontMeasurements.cpp).
    double estimateAscender(const Font* font) const;
    double estimateDescender(const Font* font) const;
    double estimateCapsHeight(const Font* font) const;
    double estimateXHeight(const Font* font) const;
    // upm * 0.2 when positive, else 0.
    double fifthOfEm() const { return upm * 0.2 > 0 ? upm * 0.2 : 0.0; }

    // The thirteen dimensions with their kinds, the custom metrics, then the
    // matrix.
    void applyTransfer(Transfer& transfer) const;

    // "<metrics" with upm and every attribute that differs from the defaults
    // for this upm, the matrix when not the identity, the custom dictionary.
    std::ostream& writeXml(std::ostream& out) const;
};

// The defaults for units per em U: the vertical metrics, underline and
// measurement line as fractions of U, angles and caret offset 0, curve
// tension 0.6. Width, weight, matrix and custom are not touched.
void setDefaultDimensions(FontDimensions& record, double unitsPerEm);

// Hands a hinting step the font's metrics: the thirteen dimensions as
// setDimension (units per em first), then the other values.
void setMetricsInHintProgram(const FontDimensions& record, Transfer& transfer);

} // namespace sx
