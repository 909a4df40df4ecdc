#include "engine/model/base/Matrix.h"

#include <cmath>
#include <ostream>

#include "engine/curves/Transfer.h"
#include "engine/formats/XmlText.h"

namespace sx {

namespace {

constexpr double kPi = 3.14159265358979323846;

} // namespace

void Matrix::multiply(const Matrix& o)
{
    const double a = xScale * o.xScale + xyScale * o.yxScale;
    const double b = xScale * o.xyScale + xyScale * o.yScale;
    const double c = yxScale * o.xScale + yScale * o.yxScale;
    const double d = yxScale * o.xyScale + yScale * o.yScale;
    const double e = xOffset * o.xScale + yOffset * o.yxScale + o.xOffset;
    const double f = xOffset * o.xyScale + yOffset * o.yScale + o.yOffset;
    xScale = a;
    xyScale = b;
    yxScale = c;
    yScale = d;
    xOffset = e;
    yOffset = f;
}

Matrix& Matrix::product(const Matrix& a, Matrix& out, const Matrix& b)
{
    Matrix result = a;
    result.multiply(b);
    out = result;
    return out;
}

void Matrix::scale(double s)
{
    xScale *= s;
    xyScale *= s;
    yxScale *= s;
    yScale *= s;
    xOffset *= s;
    yOffset *= s;
}

void Matrix::rotate(double angleDegrees)
{
    const double rad = angleDegrees * kPi / 180.0;
    const double c = std::cos(rad);
    const double s = std::sin(rad);
    auto turn = [c, s](double& x, double& y) {
        const double nx = x * c - y * s;
        const double ny = x * s + y * c;
        x = nx;
        y = ny;
    };
    turn(xScale, xyScale);
    turn(yxScale, yScale);
    turn(xOffset, yOffset);
}

double Matrix::slantAngle() const
{
    if (xScale == 0.0)
        return 0.0;
    return std::atan(yxScale / xScale) * 180.0 / kPi;
}

bool Matrix::invert()
{
    const double d = determinant();
    if (d == 0.0)
        return false;
    const Matrix m = *this;
    xScale = m.yScale / d;
    xyScale = -m.xyScale / d;
    yxScale = -m.yxScale / d;
    yScale = m.xScale / d;
    xOffset = (m.yOffset * m.yxScale - m.xOffset * m.yScale) / d;
    yOffset = (m.xOffset * m.xyScale - m.yOffset * m.xScale) / d;
    return true;
}

Matrix& Matrix::inverted(Matrix& out) const
{
    out = *this;
    out.invert();
    return out;
}

bool Matrix::isIdentity() const
{
    return xScale == 1.0 && xyScale == 0.0 && yxScale == 0.0 && yScale == 1.0 && xOffset == 0.0
        && yOffset == 0.0;
}

std::ostream& Matrix::writeXml(std::ostream& out) const
{
    struct Field {
        const char* name;
        double value;
        double identity;
    };
    const Field fields[] = {
        {"xScale", xScale, 1.0},   {"xyScale", xyScale, 0.0}, {"yxScale", yxScale, 0.0},
        {"yScale", yScale, 1.0},   {"xOffset", xOffset, 0.0}, {"yOffset", yOffset, 0.0},
    };
    out << "<matrix";
    for (const Field& f : fields) {
        // "!=" is also true for NaN, which is written too.
        if (f.value != f.identity)
            out << xml::writeAttribute(f.name, f.value);
    }
    out << " />\n";
    return out;
}

void Matrix::applyTo(Transfer& transfer) const
{
    transfer.setMatrix(*this);
}

} // namespace sx
