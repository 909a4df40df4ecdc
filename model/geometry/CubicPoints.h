#pragma once

// Four points of one cubic segment (start, two handles, end), with the
// conversion to the engine's segment for curve tests.

#include "engine/curves/CurveSegment.h"
#include "model/geometry/EnginePoint.h"

#include <QPointF>

struct CubicPoints {
    QPointF p[4];

    QPointF& operator[](int i) { return p[i]; }
    const QPointF& operator[](int i) const { return p[i]; }

    sx::CurveSegment toSegment() const
    {
        return sx::CurveSegment(toEnginePoint(p[0]), toEnginePoint(p[1]), toEnginePoint(p[2]), toEnginePoint(p[3]));
    }
    static CubicPoints fromSegment(const sx::CurveSegment& s)
    {
        CubicPoints c;
        c.p[0] = fromEnginePoint(s.q0);
        c.p[1] = fromEnginePoint(s.q1);
        c.p[2] = fromEnginePoint(s.q2);
        c.p[3] = fromEnginePoint(s.q3);
        return c;
    }
};
