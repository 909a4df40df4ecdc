#include "app/ApplicationSetup.h"
#include "ui/docking/UiScale.h"

#include <gtest/gtest.h>

#include <cmath>

// Zooms of 1 or more go to Qt's own scaling; smaller ones stay with the
// interface's scaling. (Each test case runs in its own process.)
TEST(InterfaceZoom, SmallZoomStaysWithTheInterface)
{
    qunsetenv("QT_SCALE_FACTOR");
    for (double zoom : {0.8, 0.0, -1.0, std::nan("")})
        EXPECT_FALSE(braxel::handZoomToQt(zoom)) << zoom;
    EXPECT_FALSE(qEnvironmentVariableIsSet("QT_SCALE_FACTOR"));
    EXPECT_FALSE(uiScaleForcedOff());
}

TEST(InterfaceZoom, LargeZoomGoesToQtWithSixDigits)
{
    EXPECT_TRUE(braxel::handZoomToQt(1.23456789));
    EXPECT_EQ(qgetenv("QT_SCALE_FACTOR"), QByteArray("1.23457"));
    EXPECT_TRUE(uiScaleForcedOff());
    EXPECT_TRUE(braxel::handZoomToQt(1.0));
    EXPECT_EQ(qgetenv("QT_SCALE_FACTOR"), QByteArray("1"));
}
