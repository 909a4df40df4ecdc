#pragma once
// Rebuilding contours with cubic curves only, before a font is written
// with PostScript outlines: nodes of any kind go in, contours of on-curve
// and cubic off-curve nodes come out into a target shape.

#include <memory>

#include "engine/curves/ToCurve.h"
#include "engine/model/base/Matrix.h"
#include "engine/model/outline/Contour.h"

namespace sx {
struct Shape;
}

namespace ps {

class Convert2Curves : public sx::ToCurve {
public:
    // With round, the points of converted quadratic curves are rounded half
    // away from zero (lines and given cubics keep their points).
    Convert2Curves(sx::Shape& target, bool round) : target_(target), round_(round) {}
    ~Convert2Curves() override { finish(); }

    // Feeds one node mapped through the matrix; the first node of each
    // contour must be of the move kind. end() after the contour's last node.
    void addNode(const sx::Node& node, const sx::Matrix& m);
    // Hands the contour in progress to the shape (closing a pending cubic
    // pair onto its start).
    void finish();

    void emitLine(const sx::Point& p) override;
    void emitCurve(const sx::CurveSegment& c) override;

    // Converts every contour of the source shape into the target.
    static void convertShape(const sx::Shape& source, sx::Shape& target, bool round,
                             const sx::Matrix& m = sx::Matrix());

private:
    sx::Shape& target_;
    bool round_;
    std::unique_ptr<sx::Contour> contour_;
    sx::Point c1_, c2_;
    int buffered_ = 0;
};

// Whether the cubic (P0..P3) lies on a line within 0.1 (cross products of
// its difference vectors).
bool isStraightCubic(const sx::Point& p0, const sx::Point& p1, const sx::Point& p2, const sx::Point& p3);

} // namespace ps
