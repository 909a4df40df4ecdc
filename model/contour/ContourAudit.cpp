#include "model/contour/ContourAudit.h"

#include "engine/curves/CurveSegment.h"
#include "engine/curves/MergeCubics.h"
#include "engine/curves/Numerics.h"
#include "engine/model/base/Point.h"
#include "model/contour/ContourSegments.h"
#include "model/core/Node.h"
#include "model/geometry/CurveEx.h"
#include "model/geometry/EnginePoint.h"
#include "model/geometry/PointGeometry.h"
#include "model/workspace/Preferences.h"

#include <QSet>
#include <QVector>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

struct FaText {
    const char* title;
    const char* report;
    int priority;
};

// Indexed by the test id.
const FaText kCatalogue[faTestCount] = {
    {"Not vertical", "This vector is very close to vertical but not exactly vertical", 7},
    {"Not horizontal", "This vector is very close to horizontal but not exactly horizontal", 7},
    {"Extremum", "We recommend placing a node at this extremum point.", 10},
    {"Weak Extremum", "Unnecessary extremum point. Reconfigure the curve or insert a node at this point.", 20},
    {"Cusp", "Cusp point on the curve. Insert node at this point", 30},
    {"Loop", "The curve is self-intersecting. Insert one or more nodes.", 30},
    {"Two inflections",
     "There are 2 inflection points on the curve. We recommend you reconfigure the curve or insert nodes at "
     "these points.",
     20},
    {"Weak Inflection",
     "Unnecessary inflection point. We recommend you reconfigure the curve or insert a node at this point", 20},
    {"Flat curve", "This curve is flat and can be replaced by a vector without any loss of quality.", 7},
    {"Smooth connection", "Connection is almost smooth, but not exactly", 10},
    {"Zero-length handles", "Curve handle has zero length", 10},
    {"Remove point", "Node between two curves can be removed", 9},
    {"Inflection", "Inflection point of a curve. We recommend to insert a node at this point", 9},
    {"Disproportional",
     "BCVs of this curve are unbalanced. Shape of the contour may benefit from reconfiguration of the curve.", 4},
    {"Curvature",
     "Node is located very close to the point of smooth curvature connection. Use Genius connection to improve "
     "it.",
     2},
    {"Contour is not closed",
     "Contour looks to be closed but is marked as open. Close the contour or click Fix to do that "
     "automatically.",
     12},
    {"Empty Line", "This line is empty and should be removed.", 30},
    {"Empty Curve", "This curve is empty and should be removed.", 30},
    {"Empty Move", "This move point is not visible. It should be removed.", 30},
    {"Closepath", "This line may be removed and replaced by closepath.", 25},
    {"Collinear vectors", "Two vectors are collinear. Remove one of them.", 7},
    {"Empty contour", "This contour is empty and invisible, may be removed.", 15},
    {"Open contour", "This contour is not closed, may conflict with some font formats.", 10},
};

const FaText* textOf(int id)
{
    return id >= 0 && id < faTestCount ? &kCatalogue[id] : nullptr;
}

bool live(const bxContour& c)
{
    return c.isValid();
}

double cross(const QPointF& u, const QPointF& v)
{
    return u.x() * v.y() - u.y() * v.x();
}

// The point at t signed by the curvature's side there.
QPointF signedDerivative(const bxContour& c, double t)
{
    const QPointF d = derivative(c, t);
    return curvature(c, t) >= 0 ? d : -d;
}

// Roots of a s^2 + b s + c = 0 within [0, 1], ascending. A leading
// coefficient this small is rounding noise: the equation drops a degree.
QVector<double> unitRoots(double a, double b, double c)
{
    const auto noise = [](double v) { return std::fabs(v) < 1e-12; };
    if (noise(a)) {
        a = 0;
        if (noise(b))
            b = 0;
    }
    double roots[2];
    const int count = sx::solveQuadraticIn01(a, b, c, roots);
    return QVector<double>(roots, roots + count);
}

bool nearlyEqual(double a, double b)
{
    // Within four units in the last place.
    return std::fabs(a - b) <= 4 * std::numeric_limits<double>::epsilon() * std::max(std::fabs(a), std::fabs(b));
}

bool nearlySamePoint(const QPointF& a, const QPointF& b)
{
    return nearlyEqual(a.x(), b.x()) && nearlyEqual(a.y(), b.y());
}

class Runner {
public:
    Runner(const bxContour& contour, const QList<int>& skip, QList<FaBasic*>& results, const QTransform& tx)
        : c(contour), out(results), transform(tx), inverse(tx.inverted()),
          unrotated(tx.m12() == 0 && tx.m21() == 0),
          round(bxPreferences::editorRoundCoordinates() != bxPreferences::RoundNone)
    {
        for (int id : skip)
            skipped.insert(id);
    }

    void run();

private:
    bool enabled(int id) const { return !skipped.contains(id); }
    QPointF R(const QPointF& p) const { return round ? roundPointInTransform(p, transform, &inverse) : p; }
    void node(int id, int index, double param = 0.5) { out << new FaVertical(id, c, index, param); }
    void at(int id, double t) { out << new FaExtremum(id, c, t); }
    void contourTests(const QList<bxNode>& nodes, bool& stop);
    void nodeTests(const QList<bxNode>& nodes);
    void axis(const QPointF& v, int k, double param);
    void segmentTests(const QList<CurveEx>& segments, int nodeCount);
    void cubicTests(const QPointF (&b)[4], int k);
    void mergeTest(const QList<CurveEx>& segments, const QPointF (&b)[4], int k, int rightIdx);

    bxContour c;
    QList<FaBasic*>& out;
    QTransform transform;
    QTransform inverse;
    bool unrotated;
    bool round;
    QSet<int> skipped;
};

void Runner::run()
{
    c.updateIndices();
    const bool ignoreOpen = c.testPropertyFlag(QStringLiteral("ignore_open_tests"));
    const QList<bxNode> nodes = c.nodes();
    if (nodes.isEmpty())
        return;
    const int n = nodes.size();
    if (!c.closed() && enabled(faOpenContour) && !ignoreOpen)
        node(faOpenContour, 0);
    if (n == 1) {
        if (enabled(faEmptyMove) && !ignoreOpen)
            node(faEmptyMove, 0);
        return;
    }
    if (n == 2) {
        if (enabled(faEmptyContour) && !ignoreOpen)
            node(faEmptyContour, 0);
        return;
    }
    if ((nodes.first().position() - nodes.last().position()).manhattanLength() < 0.01 && !c.closed()
        && enabled(faNotClosed))
        node(faNotClosed, 0);
    nodeTests(nodes);
    segmentTests(c.segments(), n);
}

void Runner::nodeTests(const QList<bxNode>& nodes)
{
    for (const bxNode& N : nodes) {
        const int i = N.index();
        if (N.type() == bxNode::On) {
            QPointF g;
            if (enabled(faGenius) && N.pointG2(g)) {
                const QPointF d = g - N.position();
                const double D = std::hypot(d.x(), d.y());
                if (D > 1 && D < 10)
                    node(faGenius, i);
            }
            if (enabled(faSmooth) && !N.smooth()) {
                const double a = std::fabs(N.angle());
                if (a > 0.001 && a < 3.5)
                    node(faSmooth, i);
            }
            bxNode X, V;
            const bool hasX = c.getNext(i, X, bxNode::AnyNodeMask);
            const bool hasV = c.getPrev(i, V, bxNode::AnyNodeMask);
            if (hasX && hasV && enabled(fa2Vectors) && X.type() == bxNode::On && V.type() == bxNode::On) {
                const QPointF u = R(N.position()) - R(V.position());
                const QPointF w = R(X.position()) - R(N.position());
                if (sx::Point::isSameDirection(toEnginePoint(u), toEnginePoint(w)))
                    node(fa2Vectors, i);
            }
        } else if (N.type() == bxNode::Curve) {
            bxNode O;
            if (N.getOn(O) && (R(N.position()) - R(O.position())).manhattanLength() < 1 && enabled(faZeroCurve))
                node(faZeroCurve, i);
        }
    }
}

void Runner::axis(const QPointF& v, int k, double param)
{
    const double ax = std::fabs(v.x());
    const double ay = std::fabs(v.y());
    if (ax > 0.001 && ay / ax > 30 && enabled(faVertical))
        node(faVertical, k, param);
    if (ay > 0.001 && ax / ay > 30 && enabled(faHorizontal))
        node(faHorizontal, k, param);
}

void Runner::segmentTests(const QList<CurveEx>& segments, int nodeCount)
{
    if (segments.isEmpty())
        return;
    const QList<bxNode>& nodes = c.nodes();
    if (enabled(faClosepath) && segments.last().usedCount() == 2
        && (R(nodes.last().position()) - R(segments.first().p0())).manhattanLength() < 0.1)
        node(faClosepath, nodeCount - 1);
    for (int k = 0; k < segments.size(); ++k) {
        CurveEx s = segments[k];
        const int n = s.usedCount();
        if (n < 2)
            continue;
        QPointF b[4];
        for (int j = 0; j < n; ++j)
            b[j] = R(s.points[j]);
        CurveEx rounded = s;
        for (int j = 0; j < n; ++j)
            rounded.points[j] = b[j];
        const double L = rounded.fastLength();
        if (n == 2) {
            if (L < 1) {
                if (enabled(faEmptyVector))
                    node(faEmptyVector, s.rightIdx);
            } else if (unrotated) {
                axis(b[1] - b[0], k, 0.5);
            }
            continue;
        }
        if (L < 1) {
            if (enabled(faEmptyCurve))
                node(faEmptyCurve, s.rightIdx);
            continue;
        }
        if (unrotated) {
            axis(b[1] - b[0], k, 0.2);
            axis(b[n - 1] - b[n - 2], k, 0.8);
        }
        if (enabled(faTunni)) {
            CurveEx balanced = rounded;
            if (balanced.improve(1.0)) {
                const QPointF v0 = b[1] - b[0];
                const QPointF v1 = balanced.points[1] - balanced.points[0];
                const double M = std::hypot(v0.x(), v0.y());
                const double M2 = std::hypot(v1.x(), v1.y());
                const double m = (M + M2) / 2;
                if (m > 1 && std::fabs(M - m) / m > 0.7)
                    out << new FaTunni(c, k);
            }
        }
        if (n == 4) {
            mergeTest(segments, b, k, s.rightIdx);
            cubicTests(b, k);
        }
    }
}

sx::CurveSegment engineCubic(const QPointF (&b)[4])
{
    return sx::CurveSegment(toEnginePoint(b[0]), toEnginePoint(b[1]), toEnginePoint(b[2]), toEnginePoint(b[3]));
}

void Runner::mergeTest(const QList<CurveEx>& segments, const QPointF (&b)[4], int k, int rightIdx)
{
    if (!enabled(faMergeCurves))
        return;
    int next = k + 1;
    if (next == segments.size()) {
        if (!c.closed())
            return;
        next = 0;
    }
    if (next == k || segments[next].usedCount() != 4)
        return;
    QPointF b2[4];
    for (int j = 0; j < 4; ++j)
        b2[j] = R(segments[next].points[j]);
    sx::CurveSegment merged;
    if (!sx::mergeCubics(engineCubic(b), engineCubic(b2), 2.5, merged) || merged.hasExtrema(true, true))
        return;
    out << new FaMergeCurves(c, rightIdx, fromEnginePoint(merged.q1), fromEnginePoint(merged.q2));
}

void Runner::cubicTests(const QPointF (&b)[4], int k)
{
    const QPointF a = b[3] - 3 * b[2] + 3 * b[1] - b[0];
    const QPointF bb = b[2] - 2 * b[1] + b[0];
    const QPointF d = b[1] - b[0];
    const bool flat = std::fabs(cross(a, bb)) < 0.1 && std::fabs(cross(a, d)) < 0.1 && std::fabs(cross(bb, d)) < 0.1;
    if (flat) {
        if (enabled(faFlat))
            node(faFlat, k);
        return;
    }
    if (unrotated && (enabled(faExtremum) || enabled(faWeakExtremum))) {
        // The derivative over 3 is a s^2 + 2 bb s + d per coordinate.
        QVector<double> params = unitRoots(a.y(), 2 * bb.y(), d.y());
        params += unitRoots(a.x(), 2 * bb.x(), d.x());
        const sx::CurveSegment cubic = engineCubic(b);
        for (double s0 : qAsConst(params)) {
            const double t = snapToInteger(s0);
            if (t <= 0.01 || t >= 0.99)
                continue;
            const QPointF p = fromEnginePoint(cubic.point(t));
            const QPointF end = p - (t < 0.5 ? b[0] : b[3]);
            if (squaredLength(end) <= 3)
                continue;
            if (std::fabs(t - 0.5) > 0.45) {
                if (enabled(faWeakExtremum))
                    at(faWeakExtremum, k + t);
            } else if (enabled(faExtremum)) {
                at(faExtremum, k + t);
            }
        }
    }
    const double qa = cross(bb, a);
    const double qb = -cross(d, a);
    const double qc = cross(d, bb);
    const double D = qb * qb - 4 * qa * qc;
    if (D > -0.5) {
        const QVector<double> r = unitRoots(qa, -qb, qc);
        if (D > 0.5 && r.size() == 2) {
            if (enabled(fa2Inflections)) {
                at(fa2Inflections, k + r[0]);
                at(fa2Inflections, k + r[1]);
            }
        } else if (D > 0.5 && r.size() == 1) {
            const double e = std::fabs(r[0] - 0.5);
            if (e > 0.4 && e < 0.49) {
                if (enabled(faWeakInflection))
                    at(faWeakInflection, k + r[0]);
            } else if (e <= 0.4 && enabled(faInflection)) {
                at(faInflection, k + r[0]);
            }
        } else if (D <= 0.5 && std::fabs(qa) > 0.5 && !nearlySamePoint(b[0], b[1]) && !nearlySamePoint(b[2], b[3])
                   && enabled(faCusp)) {
            // A double root; a slightly negative discriminant still has it.
            const double s0 = r.isEmpty() ? qb / (2 * qa) : r[0];
            if (s0 >= 0 && s0 <= 1)
                at(faCusp, k + s0);
        }
    } else {
        const QVector<double> r = unitRoots(qa * qa, -qa * qb, qb * qb - 3 * qa * qc);
        if (r.size() == 2 && enabled(faLoop))
            at(faLoop, k + r[0]);
    }
}

} // namespace

QString FaBasic::title() const
{
    const FaText* text = textOf(id());
    return text ? QString::fromLatin1(text->title) : QString();
}

QString FaBasic::report() const
{
    const FaText* text = textOf(id());
    return text ? QString::fromLatin1(text->report) : QString();
}

int FaBasic::priority() const
{
    const FaText* text = textOf(id());
    return text ? text->priority : 0;
}

FaVertical::FaVertical(int testId, const bxContour& contour, int i, double p)
    : index(i), ownerContour(contour), param(p), m_id(testId)
{
}

bool FaVertical::marksSegment() const
{
    return m_id == faVertical || m_id == faHorizontal || m_id == faFlat;
}

QPointF FaVertical::location() const
{
    if (!live(ownerContour))
        return QPointF(0, 0);
    if (marksSegment()) {
        CurveEx s;
        if (!ownerContour.segment(index, s))
            return QPointF(0, 0);
        const int n = s.usedCount();
        if (n < 2)
            return QPointF(0, 0);
        const QPointF A = param < 0.7 ? s.points[0] : (n == 4 ? s.points[2] : s.points[1]);
        const QPointF B = param < 0.5 ? (n == 4 ? s.points[1] : s.points[0]) : s.points[n - 1];
        return (A + B) / 2;
    }
    if (m_id == faOpenContour && ownerContour.nodesCount() > 1)
        return calculate(ownerContour, 0.2);
    const bxNode node = ownerContour.at(index);
    return node.isValid() ? node.position() : QPointF(0, 0);
}

QPointF FaVertical::vector() const
{
    if (!live(ownerContour))
        return QPointF(0, 0);
    if (marksSegment())
        return derivative(ownerContour, index + 0.5);
    if (m_id == faOpenContour && ownerContour.nodesCount() > 1)
        return derivative(ownerContour, 0.2);
    const bxNode node = ownerContour.at(index);
    if (!node.isValid())
        return QPointF(0, 0);
    QPointF previous(0, 0);
    node.prevPoint(previous, bxNode::AnyNodeMask);
    return node.position() - previous;
}

FaExtremum::FaExtremum(int testId, const bxContour& contour, double at)
    : t(at), ownerContour(contour), m_id(testId)
{
}

QPointF FaExtremum::location() const
{
    return live(ownerContour) ? calculate(ownerContour, t) : QPointF(0, 0);
}

QPointF FaExtremum::vector() const
{
    return live(ownerContour) ? signedDerivative(ownerContour, t) : QPointF(0, 0);
}

FaTunni::FaTunni(const bxContour& contour, int i)
    : index(i), ownerContour(contour)
{
}

QPointF FaTunni::location() const
{
    return live(ownerContour) ? calculate(ownerContour, index + 0.5) : QPointF(0, 0);
}

QPointF FaTunni::vector() const
{
    return live(ownerContour) ? signedDerivative(ownerContour, index + 0.5) : QPointF(0, 0);
}

FaBasic* createFaTest(int id)
{
    switch (id) {
    case faExtremum:
    case faWeakExtremum:
    case faCusp:
    case faLoop:
    case fa2Inflections:
    case faWeakInflection:
    case faInflection:
        return new FaExtremum(id, bxContour(), 0);
    case faTunni:
        return new FaTunni(bxContour(), 0);
    case faMergeCurves:
        return new FaMergeCurves(bxContour(), 0, QPointF(), QPointF());
    default:
        return id >= 0 && id < faTestCount ? new FaVertical(id, bxContour(), 0, 0) : nullptr;
    }
}

void checkContour(const bxContour& contour, const QList<int>& skip, QList<FaBasic*>& results,
                  const QTransform& transform)
{
    if (contour.isValid())
        Runner(contour, skip, results, transform).run();
}

void bxContour::checkFa(const QList<int>& skip, QList<FaBasic*>& results, const QTransform& transform) const
{
    checkContour(*this, skip, results, transform);
}
