#pragma once

// Formatting of real numbers in texts (interface texts and the JSON form):
// whole numbers without decimals, others with a fixed number of decimals.

#include <QString>

// Fills the lowest-numbered place marker of `text` (as QString::arg does) with
// x: when the fractional part of x is below 1e-5 in magnitude, its integer part
// truncated toward zero; otherwise, when decimals is not 0, x in fixed notation
// with that many decimals; otherwise x rounded half away from zero. Always
// uses "." as decimal point, whatever the locale.
QString formatArgNumber(const QString& text, double x, int decimals);

// The number alone, by the same rule (formatArgNumber of "%1").
QString formatNumber(double x, int decimals);

// A glyph mark is a hue 1..360 (0: no mark). Shifts it by step, wrapping
// around the circle; 0 stays 0.
int shiftMarkHue(int mark, int step);
