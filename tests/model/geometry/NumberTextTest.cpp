#include "model/geometry/NumberText.h"

#include <QLocale>

#include <gtest/gtest.h>

// Readable failure messages for texts.
static void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

TEST(NumberText, WholeFixedAndRounded)
{
    struct Case {
        double x;
        int decimals;
        const char* expected;
    };
    const Case cases[] = {
        {3.000004, 2, "3"},   {3.14159, 2, "3.14"}, {3.5, 0, "4"},      {-2.5, 0, "-3"},
        {2.5, 2, "2.50"},     {2.999999, 2, "3.00"}, {0.000001, 2, "0"}, {-0.000001, 2, "0"},
        {-7.25, 2, "-7.25"},  {2.4, 0, "2"},         {1e10, 2, "10000000000"}, {-12.5, 1, "-12.5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatNumber(c.x, c.decimals), QString::fromLatin1(c.expected)) << c.x << " " << c.decimals;
}

TEST(NumberText, FillsLowestMarkerAndIgnoresLocale)
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German));
    EXPECT_EQ(formatArgNumber(QStringLiteral("%2 and %1"), 1.25, 2), QStringLiteral("%2 and 1.25"));
    QLocale::setDefault(saved);
}

TEST(NumberText, ShiftMarkHueWrapsAroundTheCircle)
{
    EXPECT_EQ(shiftMarkHue(350, 20), 10);
    EXPECT_EQ(shiftMarkHue(10, -20), 350);
    EXPECT_EQ(shiftMarkHue(0, 20), 0);
    EXPECT_EQ(shiftMarkHue(340, 20), 360);
    EXPECT_EQ(shiftMarkHue(20, -20), 360);
}

} // namespace
