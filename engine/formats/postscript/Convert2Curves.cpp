#include "engine/formats/postscript/Convert2Curves.h"

#include <cmath>

#include "engine/curves/Numerics.h"
#include "engine/model/outline/Shape.h"

namespace ps {

namespace {

constexpr double kStraightTolerance = 0.1;

double cross(const sx::Point& u, const sx::Point& v)
{
    return u.x * v.y - u.y * v.x;
}

} // namespace

bool isStraightCubic(const sx::Point& p0, const sx::Point& p1, const sx::Point& p2, const sx::Point& p3)
{
    const sx::Point d1 = p1 - p0;
    const sx::Point d2 = (p2 - p1) - (p1 - p0);
    const sx::Point d3 = (p3 - p2) - (p2 - p1) * 2 + (p1 - p0);
    return std::fabs(cross(d2, d3)) < kStraightTolerance && std::fabs(cross(d1, d3)) < kStraightTolerance
           && std::fabs(cross(d1, d2)) < kStraightTolerance;
}

void Convert2Curves::addNode(const sx::Node& node, const sx::Matrix& m)
{
    const sx::Point p = node.point.transformed(m);
    switch (node.type) {
    case sx::Node::Move:
        finish();
        contour_ = std::make_unique<sx::Contour>();
        begin(p);
        contour_->addNode(sx::Node::Move, p);
        break;
    case sx::Node::Curve:
        if (buffered_ == 0)
            c1_ = p;
        else
            c2_ = p;
        buffered_ = buffered_ < 2 ? buffered_ + 1 : 2;
        return;
    case sx::Node::Off:
        addPoint(p, false, true);
        break;
    default:
        if (buffered_ == 2 && contour_) {
            contour_->addNode(sx::Node::Curve, c1_);
            contour_->addNode(sx::Node::Curve, c2_);
            contour_->addNode(sx::Node::On, p);
            restart(p);
        } else {
            addPoint(p, true, true);
        }
    }
    buffered_ = 0;
}

void Convert2Curves::emitLine(const sx::Point& p)
{
    if (contour_)
        contour_->addNode(sx::Node::On, p);
}

void Convert2Curves::emitCurve(const sx::CurveSegment& c)
{
    if (!contour_)
        return;
    sx::Point q[4] = {c.q0, c.q1, c.q2, c.q3};
    if (round_)
        for (sx::Point& p : q)
            p = sx::Point(sx::roundedHalfAway(p.x) + 0.0, sx::roundedHalfAway(p.y) + 0.0); // no -0
    if (!isStraightCubic(q[0], q[1], q[2], q[3])) {
        contour_->addNode(sx::Node::Curve, q[1]);
        contour_->addNode(sx::Node::Curve, q[2]);
    }
    contour_->addNode(sx::Node::On, q[3]);
}

void Convert2Curves::finish()
{
    if (contour_ && buffered_ == 2) {
        contour_->addNode(sx::Node::Curve, c1_);
        contour_->addNode(sx::Node::Curve, c2_);
        contour_->addNode(sx::Node::On, contourStart());
    }
    buffered_ = 0;
    if (contour_ && !contour_->nodes.empty())
        target_.addContour(*contour_);
    contour_.reset();
}

void Convert2Curves::convertShape(const sx::Shape& source, sx::Shape& target, bool round, const sx::Matrix& m)
{
    Convert2Curves converter(target, round);
    for (const sx::Contour& contour : source.contours) {
        const size_t before = target.contours.size();
        bool first = true;
        for (sx::Node node : contour.nodes) {
            if (first)
                node.type = sx::Node::Move;
            first = false;
            converter.addNode(node, m);
        }
        if (!contour.open)
            converter.end();
        converter.finish();
        if (contour.open && target.contours.size() > before)
            target.contours.back().open = true;
    }
}

} // namespace ps
