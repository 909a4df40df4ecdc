#pragma once

// Conversions between Qt points and the engine's points.

#include "engine/model/base/Point.h"

#include <QPointF>

inline sx::Point toEnginePoint(const QPointF& p) { return sx::Point(p.x(), p.y()); }
inline QPointF fromEnginePoint(const sx::Point& p) { return QPointF(p.x, p.y); }
