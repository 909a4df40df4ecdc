#include "model/geometry/LineGeometry.h"

#include "model/geometry/PointGeometry.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr double kZeroDeterminant = 1e-9;
constexpr double kParallel = 1e-6;

double cross(const QPointF& u, const QPointF& v)
{
    return u.x() * v.y() - u.y() * v.x();
}

// Parameter-returning intersection's denominator.
double paramDenominator(const QPointF& a, const QPointF& b, const QPointF& c, const QPointF& d)
{
    return (c.y() - d.y()) * (b.x() - a.x()) - (c.x() - d.x()) * (b.y() - a.y());
}

} // namespace

bool linesCoincide(const QPointF& a, const QPointF& b, const QPointF& c, const QPointF& d)
{
    const double det = (d.x() - c.x()) * (a.y() - b.y()) - (c.y() - d.y()) * (b.x() - a.x());
    const double e = c.x() * d.y() - d.x() * c.y();
    const double f = a.x() * b.y() - b.x() * a.y();
    return std::fabs(det) < kZeroDeterminant && std::fabs(e * (a.y() - b.y()) - (c.y() - d.y()) * f) < kZeroDeterminant
        && std::fabs(e * (b.x() - a.x()) - (d.x() - c.x()) * f) < kZeroDeterminant;
}

bool lineEquationsCoincide(const sx::LineEquation& u, const sx::LineEquation& v)
{
    return std::fabs(u.a * v.b - v.a * u.b) < kZeroDeterminant && std::fabs(v.c * u.a - u.c * v.a) < kZeroDeterminant
        && std::fabs(v.c * u.b - u.c * v.b) < kZeroDeterminant;
}

bool isParallel(const QPointF& p, const QPointF& q, const QPointF& a, const QPointF& b)
{
    return std::fabs(cross(b - a, p - q)) < kZeroDeterminant;
}

bool isParallelVectors(const QPointF& u, const QPointF& v)
{
    return std::fabs(cross(u, v)) < kZeroDeterminant;
}

bool lineContainsSegment(const QLineF& line, const QLineF& seg)
{
    return distanceToLine(line.p1(), line.p2(), seg.p1()) < kZeroDeterminant
        && distanceToLine(line.p1(), line.p2(), seg.p2()) < kZeroDeterminant;
}

double lineValue(const QPointF& p, const QPointF& a, const QPointF& b)
{
    return (b.x() - a.x()) * p.y() + (a.y() - b.y()) * p.x() + (a.x() * b.y() - b.x() * a.y());
}

bool isLeftOf(const QPointF& p, const QPointF& a, const QPointF& b)
{
    return lineValue(p, a, b) > 0;
}

int sideOfLine(const QPointF& p, const QPointF& a, const QPointF& b, double tol)
{
    const double v = lineValue(p, a, b);
    return v > tol ? 1 : v < -tol ? -1 : 0;
}

bool lineIntersection(const QPointF& a, const QPointF& b, const QPointF& c, const QPointF& d, QPointF& out)
{
    const double det = (d.x() - c.x()) * (a.y() - b.y()) - (c.y() - d.y()) * (b.x() - a.x());
    if (std::fabs(det) < kZeroDeterminant)
        return false;
    const double e = c.x() * d.y() - d.x() * c.y();
    const double f = a.x() * b.y() - b.x() * a.y();
    out = QPointF(-((d.x() - c.x()) * f - e * (b.x() - a.x())) / det, -(e * (a.y() - b.y()) - (c.y() - d.y()) * f) / det);
    return true;
}

bool intersectLineEquations(const sx::LineEquation& u, const sx::LineEquation& v, QPointF& out)
{
    const double c = v.b * u.a - u.b * v.a;
    if (std::fabs(c) < kZeroDeterminant)
        return false;
    out = QPointF(-(v.b * u.c - u.b * v.c) / c, -(v.c * u.a - u.c * v.a) / c);
    return true;
}

bool lineIntersectionParams(const QPointF& a, const QPointF& b, const QPointF& c, const QPointF& d, double& t,
                            double& s)
{
    const double f = paramDenominator(a, b, c, d);
    if (std::fabs(f) <= kParallel)
        return false;
    t = ((c.x() - a.x()) * (c.y() - d.y()) - (c.y() - a.y()) * (c.x() - d.x())) / f;
    s = ((c.y() - a.y()) * (b.x() - a.x()) - (c.x() - a.x()) * (b.y() - a.y())) / f;
    return true;
}

bool segmentIntersection(const QPointF& p1, const QPointF& p2, const QPointF& p3, const QPointF& p4, double& s)
{
    if (samePoint(p1, p3) || samePoint(p1, p4) || samePoint(p2, p3) || samePoint(p2, p4))
        return false;
    const double m = paramDenominator(p1, p2, p3, p4);
    if (std::fabs(m) <= kParallel) {
        if (vectorLength(p1 - p3) <= kParallel || vectorLength(p2 - p3) <= kParallel) {
            s = 0;
            return true;
        }
        if (vectorLength(p1 - p4) <= kParallel || vectorLength(p2 - p4) <= kParallel) {
            s = 1;
            return true;
        }
        return false;
    }
    const double t = ((p3.x() - p1.x()) * (p3.y() - p4.y()) - (p3.y() - p1.y()) * (p3.x() - p4.x())) / m;
    if (t < 0 || t > 1)
        return false;
    s = ((p3.y() - p1.y()) * (p2.x() - p1.x()) - (p3.x() - p1.x()) * (p2.y() - p1.y())) / m;
    return s >= 0 && s < 1;
}

bool linesMeetAtEnds(const QPointF& a, const QPointF& b, const QPointF& c, const QPointF& d)
{
    double t = 0, s = 0;
    if (!lineIntersectionParams(a, b, c, d, t, s))
        return false;
    auto nearEnd = [](double v) { return std::fabs(v) <= kParallel || std::fabs(v - 1) <= kParallel; };
    return nearEnd(t) || nearEnd(s);
}

bool segmentIntersectsRect(const QPointF& p1, const QPointF& p2, const QRectF& r)
{
    if (r.contains(p1) || r.contains(p2))
        return true;
    const QPointF corners[5] = {r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft(), r.topLeft()};
    double s = 0;
    for (int i = 0; i < 4; ++i)
        if (segmentIntersection(corners[i], corners[i + 1], p1, p2, s))
            return true;
    return false;
}

double paramOnSegment(const QPointF& a, const QPointF& b, const QPointF& p)
{
    if (a == b)
        return 0;
    if (std::fabs(b.x() - a.x()) > std::fabs(b.y() - a.y()))
        return (p.x() - a.x()) / (b.x() - a.x());
    return (p.y() - a.y()) / (b.y() - a.y());
}

double det2(double a, double b, double c, double d)
{
    return a * d - b * c;
}

bool fuzzyEqual(double a, double b)
{
    return std::fabs(a - b) < 1e-18;
}

int compareTolerant(double a, double b, double tol)
{
    return b < a - tol ? 1 : b > a + tol ? -1 : 0;
}

void extendLine(QLineF& line, double a, double b)
{
    const double len = line.length();
    if ((a == 0 && b == 0) || len == 0)
        return;
    const QPointF p1 = line.p1(), p2 = line.p2();
    if (a + b <= len) {
        const QPointF u = (p2 - p1) / len;
        line = QLineF(p1 + u * a, p2 - u * b);
    } else if (b == 0) {
        line = QLineF(p2, p2);
    } else {
        const QPointF p = p1 + (p2 - p1) * (a / b);
        line = QLineF(p, p);
    }
}

QLineF extendedLine(QLineF line, double a, double b)
{
    extendLine(line, a, b);
    return line;
}

void swapLineEnds(QLineF& line)
{
    line = QLineF(line.p2(), line.p1());
}

int outCode(double x, double y, double left, double top, double right, double bottom)
{
    int code = 0;
    if (y > bottom)
        code |= 8;
    else if (y < top)
        code |= 4;
    if (x < left)
        code |= 1;
    else if (x > right)
        code |= 2;
    return code;
}

bool clipLineToRect(QLineF& line, const QRectF& r)
{
    const double left = r.left(), top = r.top(), right = r.right(), bottom = r.bottom();
    double x1 = line.x1(), y1 = line.y1(), x2 = line.x2(), y2 = line.y2();
    int c1 = outCode(x1, y1, left, top, right, bottom);
    int c2 = outCode(x2, y2, left, top, right, bottom);
    if (c1 == 0 && c2 == 0)
        return true;
    if (c1 & c2)
        return false;
    if (x1 == x2) {
        auto clampY = [&](double& y) {
            if (y > bottom)
                y = bottom;
            else if (y < top)
                y = top;
        };
        clampY(y1);
        clampY(y2);
        line = QLineF(x1, y1, x2, y2);
        return true;
    }
    while (c1 != 0 || c2 != 0) {
        if (c1 & c2)
            return false;
        const bool first = c1 != 0;
        const int code = first ? c1 : c2;
        const double k = (y2 - y1) / (x2 - x1);
        double x, y;
        if (code & 8) {
            y = bottom;
            x = x1 + (bottom - y1) / k;
        } else if (code & 4) {
            y = top;
            x = x1 + (top - y1) / k;
        } else if (code & 1) {
            x = left;
            y = y1 + (left - x1) * k;
        } else {
            x = right;
            y = y1 + (right - x1) * k;
        }
        if (first) {
            x1 = x, y1 = y;
            c1 = outCode(x1, y1, left, top, right, bottom);
        } else {
            x2 = x, y2 = y;
            c2 = outCode(x2, y2, left, top, right, bottom);
        }
    }
    line = QLineF(x1, y1, x2, y2);
    return true;
}

void lineThroughRect(const QPointF& p, double angle, double& x0, double& y0, double& x1, double& y1, const QRectF& r)
{
    if (std::fabs(std::cos(angle)) < 1e-5) {
        x0 = x1 = p.x();
        y0 = r.top();
        y1 = r.bottom();
        return;
    }
    const double h = 2 * std::max({std::fabs(r.left() - p.x()), std::fabs(r.right() - p.x()),
                                   std::fabs(r.top() - p.y()), std::fabs(r.bottom() - p.y())});
    x0 = p.x() + h * std::cos(angle);
    y0 = p.y() + h * std::sin(angle);
    x1 = p.x() + h * std::cos(angle + M_PI);
    y1 = p.y() + h * std::sin(angle + M_PI);
}

double straightenCorner(const QPointF& o, QPointF& a, QPointF& b, double maxDeviation)
{
    auto direction = [&](const QPointF& p) {
        const double angle = std::atan2(p.y() - o.y(), p.x() - o.x());
        return angle < 0 ? angle + 2 * M_PI : angle;
    };
    double f = direction(a) - direction(b);
    if (f < 0)
        f += 2 * M_PI;
    const double deviation = std::fabs(f - M_PI);
    if (deviation > maxDeviation)
        return deviation;
    double ax = a.x(), ay = a.y(), bx = b.x(), by = b.y();
    rotateAround(ax, ay, o.x(), o.y(), -(f - M_PI) / 2);
    rotateAround(bx, by, o.x(), o.y(), (f - M_PI) / 2);
    a = QPointF(ax, ay);
    b = QPointF(bx, by);
    return deviation;
}

bool arcHandles(const QPointF& p0, const QPointF& p3, double bend, QPointF& h0, QPointF& h1)
{
    const double chord = vectorLength(p3 - p0);
    if (bend == 0 || chord < 0.1)
        return false;
    const double theta = lineAngle(p0, p3);
    double g = std::fabs(bend) * M_PI_2;
    double c = 0.39 * chord;
    if (g > M_PI_2) {
        g = M_PI_2;
        c *= std::fabs(bend);
    }
    const double x = bend < 0 ? -g : g;
    h0 = p0 - c * QPointF(std::cos(theta + x), std::sin(theta + x));
    h1 = p3 + c * QPointF(std::cos(theta - x), std::sin(theta - x));
    return true;
}
