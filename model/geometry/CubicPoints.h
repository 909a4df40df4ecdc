#pragma once

// Four points of one cubic segment (start, two handles, end), with the
// conversion to the engine's segment for curve tests.

#include "engine/curves/CurveSegment.h"

#include <QPointF>

struct CubicPoints {
    QPointF p[4];

    QPointF& operator[](int i) { return p[i]; }
    const QPointF& operator[](int i) const { return p[i]; }

    sx::CurveSegment toSegment() const
    {
        return sx::CurveSegment(sx::Point(p[0].x(), p[0].y()), sx::Point(p[1].x(), p[1].y()),
                                sx::Point(p[2].x(), p[2].y()), sx::Point(p[3].x(), p[3].y()));
    }
    static CubicPoints fromSegment(const sx::CurveSegment& s)
    {
        CubicPoints c;
        c.p[0] = QPointF(s.q0.x, s.q0.y);
        c.p[1] = QPointF(s.q1.x, s.q1.y);
        c.p[2] = QPointF(s.q2.x, s.q2.y);
        c.p[3] = QPointF(s.q3.x, s.q3.y);
        return c;
    }
};
