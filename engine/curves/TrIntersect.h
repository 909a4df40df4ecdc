#pragma once

#include "engine/curves/Transfer.h"
#include "engine/model/base/Matrix.h"
#include "engine/model/base/Point.h"

namespace sx {

// Finds where an outline walked into it meets the horizontal line y = level:
// keeps the leftmost (minX) and rightmost (maxX) crossing of any segment.
// minX > maxX after the walk means the line met nothing. Cubics are crossed
// through their chord pieces (at most kMaxPieces per curve); quadratic
// off-curve points are ignored, so their on-curve neighbours are joined by a
// straight segment. Built on the caller's stack for one measurement.
class TrIntersect : public Transfer {
public:
    static constexpr double kNoMin = 100000.0;
    static constexpr double kNoMax = -100000.0;
    static constexpr int kMaxPieces = 30;

    explicit TrIntersect(double level_) : level(level_) {}
    ~TrIntersect() override = default;

    // Every later point is mapped through the matrix.
    void setMatrix(const Matrix& m) override { matrix = m; }
    // Every contour is walked.
    bool beginContour(bool openFlag, int nodeCount) override;
    void moveTo(const Point& p, bool smooth) override;
    void lineTo(const Point& p, bool smooth) override;
    void curveTo(const Point& c1, const Point& c2, const Point& end, bool smooth) override;
    // Crosses the closing segment of a closed contour.
    void closePath() override;
    // Every shape is walked.
    bool beginShape(const std::string& name, int contourCount, bool hasPicture) override;
    // Resets the extremes; an invisible layer is skipped.
    bool beginLayer(const std::string& name, bool visible, bool locked, int shapeCount) override;

    // Whether any segment met the line.
    bool found() const { return minX <= maxX; }

    double minX = kNoMin;
    double maxX = kNoMax;
    Point current;
    Point contourStart;
    Matrix matrix;
    double level;
    int open = 0;

private:
    void cross(const Point& from, const Point& to);
};

} // namespace sx
