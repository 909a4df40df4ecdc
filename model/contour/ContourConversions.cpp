// Conversions of a contour's nodes through the engine: the engine contour
// form, and quadratic (TrueType) outlines turned into cubics.

#include "model/contour/Contour.h"
#include "model/contour/ContourEngine.h"
#include "model/contour/ContourImpl.h"
#include "model/geometry/EnginePoint.h"

#include "engine/curves/ToCurve.h"
#include "engine/model/outline/Contour.h"

namespace {

// The engine's tolerance setting for quadratic-to-cubic conversion.
constexpr double kToCurveTolerance = 5.0;
// Names go back to the converted nodes within this distance.
constexpr double kNameDistance = 0.1;

// Collects the cubics of one converted run: each as its two handles and
// its end point.
class RunCollector : public sx::ToCurve {
public:
    void emitLine(const sx::Point&) override {}
    void emitCurve(const sx::CurveSegment& c) override
    {
        points.append(fromEnginePoint(c.q1));
        points.append(fromEnginePoint(c.q2));
        points.append(fromEnginePoint(c.q3));
    }
    QList<QPointF> points;
};

} // namespace

void bxContour::convertToSxContour(sx::Contour& out, const QTransform& tx) const
{
    contourToEngine(*this, out, tx);
}

void bxContour::convertTTtoCurve()
{
    ContourImpl* c = liveContourImpl(*this);
    if (!c || c->nodes.isEmpty())
        return;
    QList<bxNode> named;
    saveNodeNames(named);
    sx::Contour engine;
    convertToSxContour(engine);
    engine.toCurves(kToCurveTolerance);
    assign(engine);
    c->clearSegmentCache();
    if (!named.isEmpty())
        restoreNodeNames(named, kNameDistance);
}

bool bxContour::convertRunToCurve(const bxNode& start, const bxNode& end)
{
    ContourImpl* c = liveContourImpl(*this);
    if (!c || start.isNull() || end.isNull() || start == end)
        return false;
    const int b = c->nodes.indexOf(start);
    const int e = c->nodes.indexOf(end);
    if (b < 0 || e < 0 || (e < b && !c->closed))
        return false;
    const int n = c->nodes.size();
    const int span = (e - b + n) % n;  // nodes after start up to end
    RunCollector fitter;
    fitter.tolerance = kToCurveTolerance;
    fitter.begin(toEnginePoint(start.position()));
    for (int k = 1; k <= span; ++k) {
        const bxNode& node = c->nodes.at((b + k) % n);
        fitter.addPoint(toEnginePoint(node.position()), node.type() == bxNode::On, false);
    }
    if (fitter.points.isEmpty())
        return false;
    // The nodes strictly between start and end make way for the cubics.
    c->removeNodesBetween(start, end);
    QList<bxNode> made;
    for (int i = 0; i + 2 < fitter.points.size(); i += 3) {
        made.append(bxNode::create(fitter.points.at(i), bxNode::Curve));
        made.append(bxNode::create(fitter.points.at(i + 1), bxNode::Curve));
        made.append(bxNode::create(fitter.points.at(i + 2), bxNode::On, bxNode::Smooth));
    }
    made.removeLast();  // the run's last end point is the end node itself
    c->updateIndices();
    insertNodes(c->nodes.indexOf(start) + 1, made);
    c->clearSegmentCache();
    return true;
}

bool bxContour::convertRunToCurve(int index)
{
    ContourImpl* c = liveContourImpl(*this);
    if (!c || index < 0 || index >= c->nodes.size())
        return false;
    int from = index;
    while (from >= 0 && c->nodes.at(from).type() != bxNode::On)
        --from;
    int to = index + 1;
    while (to < c->nodes.size() && c->nodes.at(to).type() != bxNode::On)
        ++to;
    if (from < 0 || to >= c->nodes.size())
        return false;
    return convertRunToCurve(c->nodes.at(from), c->nodes.at(to));
}
