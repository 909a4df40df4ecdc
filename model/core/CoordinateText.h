#pragma once

// Coordinates written as XML attribute text by nodes and pin points.

#include <QString>

// A whole number when the fraction of the magnitude is below 0.01 (so
// -2.005 gives "-2"), else two decimals; never "-0".
QString coordinateText(double v);
