#include "engine/curves/Numerics.h"

#include "engine/model/font/Zone.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

namespace {

struct QuadraticCase {
    double a, b, c;
    int count;
    double r0, r1;
    int count01;
    double s0;
};

TEST(Numerics, SolveQuadraticTable)
{
    const QuadraticCase cases[] = {
        {1, -3, 2, 2, 1, 2, 1, 1},           // roots 1 and 2; only 1 is in [0, 1]
        {0, 0, 5, 0, 0, 0, 0, 0},            // no equation at all
        {0, 2, -1, 1, 0.5, 0, 1, 0.5},       // linear
        {1, -2, 1, 1, 1, 0, 1, 1},           // double root
        {1, 0, 1, 0, 0, 0, 0, 0},            // complex roots
        {-1, 0, 0.25, 2, -0.5, 0.5, 1, 0.5}, // first outside, second moves up
        {1, -0.75, 0.125, 2, 0.25, 0.5, 2, 0.25},
        {1, 5, 6, 2, -3, -2, 0, -3},         // both outside
    };
    for (const auto& q : cases) {
        SCOPED_TRACE(testing::Message() << q.a << "t^2 + " << q.b << "t + " << q.c);
        double r[2] = {9, 9};
        ASSERT_EQ(sx::solveQuadratic(q.a, q.b, q.c, r), q.count);
        EXPECT_DOUBLE_EQ(r[0], q.r0);
        EXPECT_DOUBLE_EQ(r[1], q.r1);  // unused slots are 0
        ASSERT_EQ(sx::solveQuadraticIn01(q.a, q.b, q.c, r), q.count01);
        if (q.count01 > 0) {
            EXPECT_DOUBLE_EQ(r[0], q.s0);
        }
    }
}

TEST(Numerics, SolveQuadraticKeepsTheSmallRootWhenTheSquareTermIsTiny)
{
    // Nearly linear: 1e-14 t^2 - t + 0.5 has a root at 0.5 (and one far out).
    for (double a : {1e-14, -1e-14, 3e-17}) {
        SCOPED_TRACE(a);
        double r[2];
        ASSERT_EQ(sx::solveQuadratic(a, -1, 0.5, r), 2);
        ASSERT_EQ(sx::solveQuadraticIn01(a, -1, 0.5, r), 1);
        EXPECT_NEAR(r[0], 0.5, 1e-12);
    }
}

TEST(Numerics, Crc32StartsAtZeroWithoutFinalInversion)
{
    EXPECT_EQ(sx::crc32(""), 0u);
    EXPECT_EQ(sx::crc32(nullptr, 0), 0u);
    EXPECT_EQ(sx::crc32("abc"), 0xCA6598D0u);
    EXPECT_EQ(sx::crc32("123456789"), 0x2DFD2D88u);
    // Bytes above 127 are taken unsigned, and embedded zeros count.
    const std::string bytes("\xff\x00\x80", 3);
    EXPECT_EQ(sx::crc32(bytes), sx::crc32(bytes.data(), bytes.size()));
    EXPECT_NE(sx::crc32(bytes), sx::crc32(std::string("\xff\x80")));
}

TEST(Numerics, EscapedExtraLength)
{
    EXPECT_EQ(sx::escapedExtraLength(""), 0u);
    EXPECT_EQ(sx::escapedExtraLength("plain text \xc3\xa9"), 0u);
    EXPECT_EQ(sx::escapedExtraLength("\b\t\n\f\r\"\\"), 7u);
    EXPECT_EQ(sx::escapedExtraLength(std::string("\x00\x01\x0b\x1f", 4)), 20u);
    EXPECT_EQ(sx::escapedExtraLength("a\"b\x07"), 6u);
}

TEST(Numerics, HexDigitValueTakesBothCasesAndRejectsNeighbours)
{
    EXPECT_EQ(sx::hexDigitValue('0'), 0);
    EXPECT_EQ(sx::hexDigitValue('9'), 9);
    EXPECT_EQ(sx::hexDigitValue('a'), 10);
    EXPECT_EQ(sx::hexDigitValue('F'), 15);
    EXPECT_EQ(sx::hexDigitValue('f'), 15);
    // The characters just outside each range, NUL and a high byte.
    for (char c : {'/', ':', '@', 'G', '`', 'g', '\0', '\xff'})
        EXPECT_EQ(sx::hexDigitValue(c), -1) << int(c);
}

TEST(Numerics, RoundingIsHalfAwayFromZeroAndAlwaysDefined)
{
    EXPECT_EQ(sx::roundHalfAway(2.5), 3);
    EXPECT_EQ(sx::roundHalfAway(-2.5), -3);
    EXPECT_EQ(sx::roundHalfAway(0.0), 0);
    EXPECT_EQ(sx::roundHalfAway(-0.49), 0);
    EXPECT_EQ(sx::roundHalfAway(1e300), INT_MAX);
    EXPECT_EQ(sx::roundHalfAway(-1e300), INT_MIN);
    EXPECT_EQ(sx::roundHalfAway(std::numeric_limits<double>::quiet_NaN()), 0);

    const sx::RoundedZone z = sx::roundZone(sx::Zone(-2.5, -3.5, false));
    EXPECT_EQ(z.position, -3);
    EXPECT_EQ(z.width, 4);
    EXPECT_EQ(sx::roundZone(10.4, 20.5).width, 21);
}

}  // namespace
