#include "model/geometry/PolygonSelfIntersections.h"

#include <algorithm>
#include <cmath>

namespace {

struct EdgeSpan {
    qint32 index = 0;
    bool reversed = false;  // the edge runs towards smaller or equal x
    QPointF left, right;
    double minY = 0, maxY = 0;
};

bool adjacent(int a, int b, int n)
{
    const int d = std::abs(a - b);
    return d == 1 || d == n - 1;
}

bool atEnd(double u)
{
    return u <= 1e-9 || u >= 1 - 1e-9;
}

} // namespace

void polygonSelfIntersections(const QVector<QPointF>& polygon, QVector<SelfCrossing>& out)
{
    const int n = polygon.size();
    if (n < 4)
        return;
    QVector<EdgeSpan> spans(n);
    for (int i = 0; i < n; ++i) {
        const QPointF a = polygon.at(i), b = polygon.at((i + 1) % n);
        EdgeSpan& s = spans[i];
        s.index = i;
        s.reversed = !(b.x() > a.x());
        s.left = s.reversed ? b : a;
        s.right = s.reversed ? a : b;
        s.minY = std::min(a.y(), b.y());
        s.maxY = std::max(a.y(), b.y());
    }
    std::sort(spans.begin(), spans.end(), [](const EdgeSpan& a, const EdgeSpan& b) { return a.left.x() < b.left.x(); });
    for (int i = 0; i < n; ++i) {
        const EdgeSpan& r = spans.at(i);
        for (int j = i + 1; j < n; ++j) {
            const EdgeSpan& s = spans.at(j);
            // Sorted by left x: no later edge reaches back into r.
            if (r.right.x() < s.left.x())
                break;
            if (r.minY > s.maxY || s.minY > r.maxY || adjacent(r.index, s.index, n))
                continue;
            const QPointF dr = r.right - r.left, ds = s.right - s.left;
            const double o = dr.x() * ds.y() - dr.y() * ds.x();
            if (std::fabs(o) <= 1e-6)
                continue;
            const QPointF w = s.left - r.left;
            const double m = (w.x() * ds.y() - w.y() * ds.x()) / o;
            const double f = (w.x() * dr.y() - w.y() * dr.x()) / o;
            if (m < 0 || m > 1 || f < 0 || f > 1 || (atEnd(m) && atEnd(f)))
                continue;
            SelfCrossing crossing;
            crossing.point = r.left + m * dr;
            crossing.t1 = r.index + (r.reversed ? 1 - m : m);
            crossing.t2 = s.index + (s.reversed ? 1 - f : f);
            out.append(crossing);
        }
    }
}
