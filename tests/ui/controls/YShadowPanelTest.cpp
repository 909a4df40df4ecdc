#include "ui/controls/YShadowPanel.h"

#include "ui/controls/ControlFixtures.h"

#include <gtest/gtest.h>

using namespace controls;

TEST(YShadowPanel, ShadowImageCoversTheChildrenWithRoomForTheBlur)
{
    YShadowPanel panel;
    panel.resize(200, 150);
    auto* child = new QWidget(&panel);
    child->setGeometry(20, 20, 100, 50);
    panel.rebuild();
    // Right and bottom inclusive: (9, 9) to (129, 80).
    EXPECT_EQ(panel.shadowPosition(), QPoint(9, 9));
    EXPECT_EQ(panel.shadowImage().size(), QSize(121, 72));

    // The grey card is drawn over its shadow, which shows one pixel lower.
    child->hide();
    const QImage image = renderWidget(&panel);
    EXPECT_TRUE(sameColour(image.pixel(70, 45), QColor(Qt::gray)));
    EXPECT_GT(qAlpha(image.pixel(70, 72)), qAlpha(image.pixel(70, 17)));
    EXPECT_GT(qAlpha(image.pixel(70, 71)), 0);
    EXPECT_EQ(qAlpha(image.pixel(180, 120)), 0);
}

TEST(YShadowPanel, NegativeOffsetWidensTheTopLeftAndHiddenChildrenCount)
{
    YShadowPanel panel;
    panel.resize(200, 150);
    auto* child = new QWidget(&panel);
    child->setGeometry(20, 20, 100, 50);
    child->hide();
    panel.setOffset(QPointF(-3, -3));
    panel.rebuild();
    EXPECT_EQ(panel.shadowPosition(), QPoint(6, 6));
    EXPECT_EQ(panel.shadowImage().size(), QSize(124, 74));
}

TEST(YShadowPanel, NewValuesWaitForTheNextRebuild)
{
    YShadowPanel panel;
    auto* child = new QWidget(&panel);
    child->setGeometry(20, 20, 100, 50);
    panel.resize(200, 150);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    const QSize before = panel.shadowImage().size();
    EXPECT_EQ(before, QSize(121, 72));
    panel.setBlurRadius(14);
    EXPECT_EQ(panel.shadowImage().size(), before);
    panel.resize(210, 150);
    QTest::qWait(10);
    EXPECT_EQ(panel.shadowImage().size(), QSize(142, 93));

    // Without children the image shows nothing.
    YShadowPanel empty;
    empty.resize(50, 50);
    empty.rebuild();
    const QImage image = empty.shadowImage().toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(qAlpha(image.pixel(x, y)), 0);
}
