#include "engine/curves/ApproxPath.h"

#include <algorithm>
#include <cmath>

#include "engine/curves/CurveMath.h"
#include "engine/model/outline/Contour.h"

namespace sx {

using curvemath::dot;

void ApproxLine::start(const Point& p)
{
    Approx::start(p);
    q1 = q2 = 0.0;
    error = 0.0;
}

void ApproxLine::addPoint(const Point& p)
{
    const Point from = lastPoint;
    const double s0 = s;
    Approx::addPoint(p);
    const double len = s - s0;
    // |c|^2 along the piece: alpha + beta v + gamma v^2 with v in [0, 1].
    const Point d = p - from;
    const double alpha = dot(from, from), beta = 2 * dot(from, d), gamma = dot(d, d);
    const double m0 = alpha + beta / 2 + gamma / 3;
    const double m1 = alpha / 2 + beta / 3 + gamma / 4;
    const double m2 = alpha / 3 + beta / 4 + gamma / 5;
    q1 += 5040.0 * len * (s0 * m0 + len * m1);
    q2 += 5040.0 * len * (s0 * s0 * m0 + 2 * s0 * len * m1 + len * len * m2);
}

CurveSegment ApproxLine::curve(const Point& startTangent, const Point& endTangent)
{
    const CurveSegment c = Approx::curve(startTangent, endTangent);
    totalLength = s;
    error = 0.0;
    if (s == 0.0)
        return c;
    const double S = s;
    // In = integral over [0, 1] of u^n c(uS) du for n = 1..5.
    Point I[6];
    for (int k = 0; k < 5; ++k)
        I[k + 1] = moments[k] * (1.0 / ((k + 2) * (k + 3) * std::pow(S, k + 2)));
    const Point b[4] = {
        c.q0,
        (c.q1 - c.q0) * 3.0,
        (c.q0 - c.q1 * 2.0 + c.q2) * 3.0,
        c.q3 - c.q0 + (c.q1 - c.q2) * 3.0,
    };
    const double inputPart = (q1 - q2 / S) / (S * S);
    double crossPart = 0.0, curvePart = 0.0;
    for (int j = 0; j < 4; ++j) {
        crossPart += dot(b[j], I[j + 1] - I[j + 2]);
        for (int i = 0; i < 4; ++i)
            curvePart += dot(b[i], b[j]) * (1.0 / (i + j + 2) - 1.0 / (i + j + 3));
    }
    error = std::max(0.0, inputPart - 2 * 5040.0 * crossPart + 5040.0 * curvePart);
    return c;
}

void ApproxPath::init(Contour& contour)
{
    target = &contour;
    tolerance = 10.0;
    startTangent = endTangent = freeTangent = Point();
}

void ApproxPath::start(const Point& p, const Point* startTangent_, const Point* endTangent_)
{
    if (startTangent_)
        startTangent = *startTangent_;
    if (endTangent_)
        endTangent = *endTangent_;
    running.start(p);
    if (target) {
        const bool endsAtP = !target->nodes.empty()
                             && (target->nodes.back().type == Node::Move || target->nodes.back().type == Node::On)
                             && target->nodes.back().point == p;
        if (!endsAtP)
            target->addNode(target->nodes.empty() ? Node::Move : Node::On, p);
    }
    current = CurveSegment(p, p, p, p);
    segmentCount = 0;
}

void ApproxPath::write(const CurveSegment& segment)
{
    if (target) {
        target->addNode(Node::Curve, segment.q1);
        target->addNode(Node::Curve, segment.q2);
        target->addNode(Node::On, segment.q3);
    }
    running.start(segment.q3);
}

void ApproxPath::addPoint(const Point& p, bool last)
{
    running.addPoint(p);
    trial = running;
    trialResult = trial.curve(segmentCount == 0 ? startTangent : freeTangent, last ? endTangent : freeTangent);
    const double S = trial.totalLength;
    if (trial.error > (S + 1 / (S + 2)) * tolerance) {
        write(current);
        running.addPoint(p);
        ++segmentCount;
        current = CurveSegment(current.q3, current.q3, p, p);
    } else {
        current = trialResult;
    }
    if (last) {
        write(current);
        ++segmentCount;
    }
}

} // namespace sx
