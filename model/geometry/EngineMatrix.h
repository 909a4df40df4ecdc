#pragma once

// Conversions between Qt transforms and the engine's matrices. Both keep
// the six affine coefficients in the same roles (row vectors: x' = x m11 +
// y m21 + dx), so the conversion copies them in place.

#include "engine/model/base/Matrix.h"

#include <QTransform>

inline QTransform fromEngineMatrix(const sx::Matrix& m)
{
    return QTransform(m.xScale, m.xyScale, m.yxScale, m.yScale, m.xOffset, m.yOffset);
}

inline sx::Matrix toEngineMatrix(const QTransform& t)
{
    return sx::Matrix(t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy());
}
