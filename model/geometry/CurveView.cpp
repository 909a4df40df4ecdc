#include "model/geometry/CurveView.h"

#include "engine/curves/CurveSegment.h"
#include "model/geometry/CurveEx.h"
#include "model/geometry/EnginePoint.h"
#include "model/geometry/Equations.h"
#include "model/geometry/LineGeometry.h"
#include "model/geometry/PointGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

QPointF lerp(const QPointF& a, const QPointF& b, double t)
{
    return a + (b - a) * t;
}

QPointF quadPointAt(const QPointF& p0, const QPointF& p1, const QPointF& p2, double t)
{
    const double u = 1 - t;
    return u * u * p0 + 2 * t * u * p1 + t * t * p2;
}

int supportedCount(int count)
{
    return count == 2 || count == 3 || count == 4 ? count : count > 4 ? 4 : 0;
}

} // namespace

QPointF cubicPointAt(const QPointF& p0, const QPointF& p1, const QPointF& p2, const QPointF& p3, double t)
{
    QPointF p01, p012, p123, p23;
    return splitCubicAt(p0, p1, p2, p3, t, p01, p012, p123, p23);
}

QPointF splitCubicAt(const QPointF& p0, const QPointF& p1, const QPointF& p2, const QPointF& p3, double t,
                     QPointF& p01, QPointF& p012, QPointF& p123, QPointF& p23)
{
    p01 = lerp(p0, p1, t);
    const QPointF p12 = lerp(p1, p2, t);
    p23 = lerp(p2, p3, t);
    p012 = lerp(p01, p12, t);
    p123 = lerp(p12, p23, t);
    return lerp(p012, p123, t);
}

QPointF cubicTangentAt(const QPointF& p0, const QPointF& p1, const QPointF& p2, const QPointF& p3, double t)
{
    const double u = 1 - t;
    return -u * u * p0 + u * (1 - 3 * t) * p1 + t * (2 - 3 * t) * p2 + t * t * p3;
}

QPointF quadDerivativeAt(const QPointF& p0, const QPointF& p1, const QPointF& p2, double t)
{
    return 2 * (p1 - p0) + 2 * t * (p0 - 2 * p1 + p2);
}

QPointF cubicSecondDerivativeAt(const QPointF& p0, const QPointF& p1, const QPointF& p2, const QPointF& p3, double t)
{
    return 6 * (1 - t) * (p0 - 2 * p1 + p2) + 6 * t * (p1 - 2 * p2 + p3);
}

CurveView::CurveView() : m_ctrl(m_ownPoints) {}

CurveView::CurveView(const CurveEx& c) : m_ctrl(m_ownPoints)
{
    attach(c);
}

CurveView::CurveView(const CurveView& other) : m_ctrl(m_ownPoints)
{
    *this = other;
}

CurveView& CurveView::operator=(const CurveView& other)
{
    if (this == &other)
        return *this;
    std::copy(other.m_ownPoints, other.m_ownPoints + 4, m_ownPoints);
    m_ctrl = other.m_ctrl == other.m_ownPoints ? m_ownPoints : other.m_ctrl;
    m_source = other.m_ctrl == other.m_ownPoints ? nullptr : other.m_source;
    m_count = other.m_count;
    m_monoCount = 0;
    return *this;
}

const QPointF* CurveView::attach(const CurveEx& c)
{
    m_ctrl = c.points;
    m_source = &c;
    m_count = supportedCount(c.countPoints);
    m_monoCount = 0;
    return m_ctrl;
}

void CurveView::setCubic(const QPointF& p0, const QPointF& p1, const QPointF& p2, const QPointF& p3)
{
    m_ownPoints[0] = p0;
    m_ownPoints[1] = p1;
    m_ownPoints[2] = p2;
    m_ownPoints[3] = p3;
    m_ctrl = m_ownPoints;
    m_source = nullptr;
    m_count = 4;
    m_monoCount = 0;
}

QPointF CurveView::pointAt(double t) const
{
    const QPointF* p = m_ctrl;
    switch (m_count) {
    case 2:
        return lerp(p[0], p[1], t);
    case 3:
        return quadPointAt(p[0], p[1], p[2], t);
    case 4:
        return cubicPointAt(p[0], p[1], p[2], p[3], t);
    default:
        return p[0];
    }
}

QPointF CurveView::tangentAt(double t) const
{
    const QPointF* p = m_ctrl;
    switch (m_count) {
    case 2:
        return p[1] - p[0];
    case 3:
        if (!samePoint(p[0], p[1]) && !samePoint(p[1], p[2]))
            return quadDerivativeAt(p[0], p[1], p[2], t);
        return p[2] - p[0];
    case 4:
        if (samePoint(p[0], p[1]))
            return quadDerivativeAt(p[0], p[2], p[3], t);
        if (samePoint(p[2], p[3]))
            return quadDerivativeAt(p[0], p[1], p[3], t);
        return cubicTangentAt(p[0], p[1], p[2], p[3], t);
    default:
        return QPointF(0, 0);
    }
}

QPointF CurveView::secondDerivativeAt(double t) const
{
    const QPointF* p = m_ctrl;
    switch (m_count) {
    case 3:
        return 2 * (p[0] - 2 * p[1] + p[2]);
    case 4:
        return cubicSecondDerivativeAt(p[0], p[1], p[2], p[3], t);
    default:
        return QPointF(0, 0);
    }
}

double CurveView::curvatureAt(double t) const
{
    const QPointF* p = m_ctrl;
    switch (m_count) {
    case 3:
        return sx::CurveSegment::quadratic(toEnginePoint(p[0]), toEnginePoint(p[1]), toEnginePoint(p[2])).curvature(t);
    case 4:
        return sx::CurveSegment(toEnginePoint(p[0]), toEnginePoint(p[1]), toEnginePoint(p[2]), toEnginePoint(p[3]))
            .curvature(t);
    default:
        return 0;
    }
}

QRectF CurveView::controlBounds() const
{
    double minX = 1e10, minY = 1e10, maxX = -1e10, maxY = -1e10;
    for (int i = 0; i < m_count; ++i) {
        minX = std::min(minX, m_ctrl[i].x());
        minY = std::min(minY, m_ctrl[i].y());
        maxX = std::max(maxX, m_ctrl[i].x());
        maxY = std::max(maxY, m_ctrl[i].y());
    }
    return QRectF(minX, minY, maxX - minX, maxY - minY);
}

void CurveView::cubicPiece(double a, double b, QPointF& q0, QPointF& q1, QPointF& q2, QPointF& q3) const
{
    if (m_count == 2) {
        q0 = pointAt(a);
        q1 = pointAt(a + (b - a) / 3);
        q2 = pointAt(a + 2 * (b - a) / 3);
        q3 = pointAt(b);
        return;
    }
    if (m_count != 4)
        return;
    const QPointF* p = m_ctrl;
    q0 = p[0];
    q1 = p[1];
    q2 = p[2];
    q3 = p[3];
    const bool fromStart = std::fabs(a) <= 1e-6;
    const bool toEnd = std::fabs(b - 1) <= 1e-6;
    if (fromStart && toEnd)
        return;
    QPointF a01, a012, a123, a23, b01, b012, b123, b23;
    if (fromStart) {
        q3 = splitCubicAt(p[0], p[1], p[2], p[3], b, b01, b012, b123, b23);
        q1 = b01;
        q2 = b012;
        return;
    }
    if (toEnd) {
        q0 = splitCubicAt(p[0], p[1], p[2], p[3], a, a01, a012, a123, a23);
        q1 = a123;
        q2 = a23;
        return;
    }
    const QPointF pa = splitCubicAt(p[0], p[1], p[2], p[3], a, a01, a012, a123, a23);
    const QPointF pb = splitCubicAt(p[0], p[1], p[2], p[3], b, b01, b012, b123, b23);
    q0 = pa;
    q1 = pa + ((b - a) / (1 - a)) * (a123 - pa);
    q3 = pb;
    q2 = pb + ((b - a) / b) * (b012 - pb);
}

void CurveView::piece(double a, double b, QPointF out[4], int& outCount) const
{
    outCount = m_count;
    if (m_count == 2) {
        out[0] = pointAt(a);
        out[1] = pointAt(b);
    } else if (m_count == 3) {
        const QPointF pa = pointAt(a), pb = pointAt(b);
        QPointF x;
        if (lineIntersection(pa, pointAt(a + 0.0001), pb, pointAt(b - 0.0001), x)) {
            out[0] = pa;
            out[1] = x;
            out[2] = pb;
        }
    } else if (m_count == 4) {
        cubicPiece(a, b, out[0], out[1], out[2], out[3]);
    }
}

void CurveView::splitAt(double t, QPointF out[5], int& outKind) const
{
    const QPointF* p = m_ctrl;
    if (m_count == 2) {
        out[0] = pointAt(t);
        outKind = 1;
    } else if (m_count == 4) {
        out[2] = splitCubicAt(p[0], p[1], p[2], p[3], t, out[0], out[1], out[3], out[4]);
        outKind = 5;
    }
}

void CurveView::addMono(double t)
{
    if (m_monoCount < kMaxMonoEntries)
        m_monoParams[m_monoCount++] = t;
}

void CurveView::sortInterior(int first)
{
    std::sort(m_monoParams + first, m_monoParams + m_monoCount);
}

int CurveView::splitMonotone()
{
    m_monoCount = 0;
    const QPointF* p = m_ctrl;
    switch (m_count) {
    case 2:
        addMono(0);
        addMono(1);
        break;
    case 3: {
        addMono(0);
        double tx = 0;
        const double dx = p[0].x() - 2 * p[1].x() + p[2].x();
        if (std::fabs(dx) > 1e-12) {
            tx = (p[0].x() - p[1].x()) / dx;
            if (tx > 0 && tx < 1)
                addMono(tx);
        }
        const double dy = p[0].y() - 2 * p[1].y() + p[2].y();
        if (std::fabs(dy) > 1e-12) {
            const double ty = (p[0].y() - p[1].y()) / dy;
            if (ty > 0 && ty < 1 && std::fabs(tx - ty) > 1e-12)
                addMono(ty);
        }
        sortInterior(1);
        addMono(1);
        break;
    }
    case 4: {
        addMono(0);
        const QPointF k1 = 3 * (p[1] - p[0]);
        const QPointF k2 = 3 * (p[2] - p[0]) - 2 * k1;
        const QPointF k3 = p[3] - p[0] - k1 - k2;
        double r1 = 0, r2 = 0;
        const int nx = solveQuadratic(k1.x(), 2 * k2.x(), 3 * k3.x(), r1, r2);
        if (nx == 2 && r2 > 0 && r2 < 1)
            addMono(r2);
        if (nx >= 1 && r1 > 0 && r1 < 1)
            addMono(r1);
        // The y roots are compared with the x solver's second root alone.
        const double xr = r2;
        double s1 = 0, s2 = 0;
        const int ny = solveQuadratic(k1.y(), 2 * k2.y(), 3 * k3.y(), s1, s2);
        if (ny == 2 && s2 > 0 && s2 < 1 && std::fabs(s2 - xr) > 1e-12)
            addMono(s2);
        if (ny >= 1 && s1 > 0 && s1 < 1 && std::fabs(s1 - xr) > 1e-12)
            addMono(s1);
        sortInterior(1);
        addMono(1);
        break;
    }
    default:
        return 0;
    }
    for (int i = 1; i + 1 < m_monoCount; ++i)
        m_monoPoints[i] = pointAt(m_monoParams[i]);
    m_monoPoints[0] = p[0];
    m_monoPoints[m_monoCount - 1] = p[m_count - 1];
    return m_monoCount;
}
