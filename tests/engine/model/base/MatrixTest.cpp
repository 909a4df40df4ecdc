#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <sstream>

#include "engine/model/base/Matrix.h"
#include "engine/model/base/Point.h"

using sx::Matrix;
using sx::Point;

namespace {

Point map(const Matrix& m, Point p)
{
    return Point(m.xScale * p.x + m.yxScale * p.y + m.xOffset, m.xyScale * p.x + m.yScale * p.y + m.yOffset);
}

std::string xmlOf(const Matrix& m)
{
    std::ostringstream out;
    m.writeXml(out);
    return out.str();
}

} // namespace

TEST(MatrixTest, FieldOrderAndIdentityDefault)
{
    Matrix m(1, 2, 3, 4, 5, 6);
    const double* raw = &m.xScale;
    EXPECT_EQ(raw[0], 1);
    EXPECT_EQ(raw[1], 2);
    EXPECT_EQ(raw[2], 3);
    EXPECT_EQ(raw[3], 4);
    EXPECT_EQ(raw[4], 5);
    EXPECT_EQ(raw[5], 6);
    EXPECT_EQ(sizeof(Matrix), 6 * sizeof(double));
    EXPECT_TRUE(Matrix().isIdentity());
    EXPECT_FALSE(Matrix(1, 0, 0, 1, 0, 1e-300).isIdentity());
    EXPECT_FALSE(Matrix(NAN, 0, 0, 1, 0, 0).isIdentity());
}

TEST(MatrixTest, MultiplyMapsThroughFirstThenSecond)
{
    const Matrix a(2, 0.5, -1, 3, 10, -4);
    const Matrix b(0.25, 1, 2, -1, -7, 3);
    Matrix ab = a;
    ab.multiply(b);
    for (Point p : {Point(0, 0), Point(1, 0), Point(0, 1), Point(-3.5, 8)}) {
        const Point expect = map(b, map(a, p));
        const Point got = map(ab, p);
        EXPECT_NEAR(got.x, expect.x, 1e-12);
        EXPECT_NEAR(got.y, expect.y, 1e-12);
    }
    // The formulas on plain values.
    EXPECT_DOUBLE_EQ(ab.xScale, 2 * 0.25 + 0.5 * 2);
    EXPECT_DOUBLE_EQ(ab.xyScale, 2 * 1 + 0.5 * -1);
    EXPECT_DOUBLE_EQ(ab.yxScale, -1 * 0.25 + 3 * 2);
    EXPECT_DOUBLE_EQ(ab.yScale, -1 * 1 + 3 * -1);
    EXPECT_DOUBLE_EQ(ab.xOffset, 10 * 0.25 + -4 * 2 + -7);
    EXPECT_DOUBLE_EQ(ab.yOffset, 10 * 1 + -4 * -1 + 3);

    Matrix out;
    Matrix& ret = Matrix::product(a, out, b);
    EXPECT_EQ(&ret, &out);
    EXPECT_EQ(out.xOffset, ab.xOffset);
    EXPECT_EQ(out.yScale, ab.yScale);
    // product may write into one of its inputs.
    Matrix self = a;
    Matrix::product(self, self, b);
    EXPECT_EQ(self.xOffset, ab.xOffset);
}

TEST(MatrixTest, RotateIsInDegreesAndFollowsTheMatrix)
{
    Matrix m;
    m.xOffset = 10; // translate, then rotate 90 degrees about the origin
    m.rotate(90);
    const Point p = map(m, Point(1, 0));
    EXPECT_NEAR(p.x, 0.0, 1e-12);
    EXPECT_NEAR(p.y, 11.0, 1e-12);

    Matrix half;
    half.rotate(30);
    EXPECT_NEAR(half.xScale, std::sqrt(3.0) / 2, 1e-15);
    EXPECT_NEAR(half.xyScale, 0.5, 1e-15);
    EXPECT_NEAR(half.yxScale, -0.5, 1e-15);
}

TEST(MatrixTest, ScaleSlantAndDeterminant)
{
    Matrix m(1, 2, 3, 4, 5, 6);
    m.scale(2);
    EXPECT_EQ(m.xOffset, 10);
    EXPECT_EQ(m.yScale, 8);
    EXPECT_DOUBLE_EQ(m.determinant(), 2 * 8 - 4 * 6);

    EXPECT_NEAR(Matrix(1, 0, 1, 1, 0, 0).slantAngle(), 45.0, 1e-12);
    EXPECT_EQ(Matrix(0, 0, 1, 1, 0, 0).slantAngle(), 0.0);
}

TEST(MatrixTest, InvertRoundTripsAndRefusesSingular)
{
    const Matrix m(2, 1, -1, 3, 5, -2);
    Matrix inv;
    m.inverted(inv);
    Matrix id = m;
    id.multiply(inv);
    EXPECT_NEAR(id.xScale, 1, 1e-12);
    EXPECT_NEAR(id.xyScale, 0, 1e-12);
    EXPECT_NEAR(id.yxScale, 0, 1e-12);
    EXPECT_NEAR(id.yScale, 1, 1e-12);
    EXPECT_NEAR(id.xOffset, 0, 1e-12);
    EXPECT_NEAR(id.yOffset, 0, 1e-12);

    Matrix singular(1, 2, 2, 4, 7, 8);
    EXPECT_FALSE(singular.invertible());
    EXPECT_FALSE(singular.invert());
    EXPECT_EQ(singular.xScale, 1);
    EXPECT_EQ(singular.xyScale, 2);
    EXPECT_EQ(singular.yxScale, 2);
    EXPECT_EQ(singular.yScale, 4);
    EXPECT_EQ(singular.xOffset, 7);
    EXPECT_EQ(singular.yOffset, 8);
    Matrix copy;
    singular.inverted(copy);
    EXPECT_EQ(copy.xOffset, 7);
}

TEST(MatrixTest, XmlWritesOnlyNonIdentityValuesInFieldOrder)
{
    EXPECT_EQ(xmlOf(Matrix()), "<matrix />\n");
    EXPECT_EQ(xmlOf(Matrix(1, 0, 0, 1, 12, 0)), "<matrix xOffset=\"12\" />\n");
    EXPECT_EQ(xmlOf(Matrix(0.5, 0.25, 0, -1, 0, 3.75)),
              "<matrix xScale=\"0.5\" xyScale=\"0.25\" yScale=\"-1\" yOffset=\"3.75\" />\n");
    EXPECT_EQ(xmlOf(Matrix(1, 0, 0, 1, NAN, 0)).rfind("<matrix xOffset=", 0), 0u);
}

TEST(PointTest, TransformSkipsIdentityAndMapsOtherwise)
{
    const Point p(0.1, -7.3);
    const Point same = p.transformed(Matrix());
    EXPECT_EQ(std::memcmp(&same, &p, sizeof p), 0);

    Matrix m;
    m.xScale = 2;
    const Point q = Point(1, 1).transformed(m);
    EXPECT_EQ(q.x, 2);
    EXPECT_EQ(q.y, 1);
    const Point r = Point(2, 3).transformed(Matrix(1, 2, 3, 4, 5, 6));
    EXPECT_EQ(r.x, 2 * 1 + 3 * 3 + 5);
    EXPECT_EQ(r.y, 2 * 2 + 3 * 4 + 6);
}
