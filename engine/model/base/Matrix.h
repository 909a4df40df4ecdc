#pragma once

#include <iosfwd>

namespace sx {

class Transfer;

// 2x3 affine transform. A point (x, y) maps to
// (xScale*x + yxScale*y + xOffset, xyScale*x + yScale*y + yOffset).
// "A followed by B" maps a point first through A, then through B.
struct Matrix {
    double xScale = 1.0;
    double xyScale = 0.0;
    double yxScale = 0.0;
    double yScale = 1.0;
    double xOffset = 0.0;
    double yOffset = 0.0;

    Matrix() = default;
    Matrix(double xScale_, double xyScale_, double yxScale_, double yScale_,
           double xOffset_, double yOffset_)
        : xScale(xScale_), xyScale(xyScale_), yxScale(yxScale_), yScale(yScale_),
          xOffset(xOffset_), yOffset(yOffset_) {}

    // This becomes this followed by other.
    void multiply(const Matrix& other);
    // out = a followed by b; returns out.
    static Matrix& product(const Matrix& a, Matrix& out, const Matrix& b);

    // Multiplies all six values (offsets included) by s.
    void scale(double s);
    // Follows the matrix by a rotation about the origin; angle in degrees.
    void rotate(double angleDegrees);
    // atan(yxScale / xScale) in degrees; 0 when xScale is 0.
    double slantAngle() const;

    double determinant() const { return xScale * yScale - xyScale * yxScale; }
    bool invertible() const { return determinant() != 0.0; }
    // False and unchanged when singular.
    bool invert();
    // A copy of this matrix, inverted (unchanged copy when singular); returns out.
    Matrix& inverted(Matrix& out) const;

    // Exact comparison with (1, 0, 0, 1, 0, 0); a NaN entry is not the identity.
    bool isIdentity() const;

    // "<matrix" + the attributes that differ from the identity + " />\n".
    std::ostream& writeXml(std::ostream& out) const;
    // Hands the matrix to a transfer as its current transform.
    void applyTo(Transfer& transfer) const;
};

} // namespace sx
