#pragma once

namespace sx {

struct Matrix;
struct Point;

// Bounding box with an empty flag. A new rectangle is all zero and empty.
struct Rect {
    double xMin = 0.0;
    double yMin = 0.0;
    double xMax = 0.0;
    double yMax = 0.0;
    bool empty = true;

    Rect() = default;
    Rect(double xMin_, double yMin_, double xMax_, double yMax_)
        : xMin(xMin_), yMin(yMin_), xMax(xMax_), yMax(yMax_), empty(false) {}

    // Flag clear and each minimum at most its maximum.
    bool isValid() const { return !empty && xMin <= xMax && yMin <= yMax; }
    bool isInverted() const { return xMin > xMax || yMin > yMax; }

    // A valid rectangle is extended by other's values whatever other's flag;
    // an invalid one becomes a copy of other when other is valid.
    void unite(const Rect& other);

    // Extends a valid rectangle out to the point; an empty or inverted one
    // becomes the point itself (both corners) with the flag cleared.
    Rect& add(const Point& p);

    // A copy mapped through the matrix: the bounds of the mapped corners.
    // An identity matrix, or an empty or inverted rectangle, gives an
    // unchanged copy.
    Rect transformed(const Matrix& m) const;

    // 0, 1 or 2 for the left, middle or right third of the width / height.
    int zoneX(double x) const;
    int zoneY(double y) const;
};

} // namespace sx
