#include "ui/controls/YTrimPanel.h"

#include "ui/controls/ControlFixtures.h"
#include "ui/controls/TrimFixtures.h"
#include "ui/controls/YHTrimLayout.h"
#include "ui/controls/YVTrimLayout.h"

#include <QMouseEvent>
#include <QTimer>
#include <gtest/gtest.h>

using namespace controls;

namespace {

// The widget under the panel: counts the presses that reach it.
class Underneath : public QWidget {
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

struct PanelScene {
    Underneath canvas;
    YTrimPanel* panel;
    YCanvasWidget* first;
    YCanvasWidget* second;
    Box* plain;

    PanelScene()
    {
        canvas.resize(300, 100);
        canvas.move(50, 50);
        panel = new YTrimPanel(Qt::Horizontal, &canvas);
        panel->trimLayout()->setContentsMargins(0, 0, 0, 0);
        panel->trimLayout()->setSpacing(10);
        first = new YCanvasWidget;
        second = new YCanvasWidget;
        first->setFixedSize(30, 20);
        second->setFixedSize(30, 20);
        plain = new Box(QSize(30, 20));
        panel->addWidget(first, 0);
        panel->addWidget(second, 1);
        panel->addWidget(plain, 2);
        panel->setGeometry(10, 10, 200, 20);
        canvas.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&canvas));
    }
};

} // namespace

TEST(YTrimPanel, OrientationChoosesTheTrimLayout)
{
    YTrimPanel vertical(Qt::Vertical);
    EXPECT_NE(qobject_cast<YVTrimLayout*>(vertical.trimLayout()), nullptr);
    YTrimPanel horizontal(Qt::Horizontal);
    auto* h = qobject_cast<YHTrimLayout*>(horizontal.trimLayout());
    ASSERT_NE(h, nullptr);
    QWidget* w = new QWidget;
    horizontal.addWidget(w, 3);
    EXPECT_EQ(h->priority(h->itemAt(0)), 3);
    EXPECT_EQ(horizontal.layout(), h);
}

TEST(YTrimPanel, ChildrenFadeWithThePointerAndReturningCancelsTheFadeOut)
{
    PanelScene s;
    pointAway();
    // Entering fades the children with an opacity property in.
    pointAt(s.panel, QPoint(195, 10));
    ASSERT_TRUE(s.panel->isHovered());
    ASSERT_TRUE(waitUntil([&] { return s.first->opacity() == 1.0 && s.second->opacity() == 1.0; }, 1000));
    EXPECT_FALSE(s.plain->property("opacity").isValid());

    // Leaving and returning within a second: no fade-out, no new fade-in.
    pointAway();
    EXPECT_TRUE(s.panel->fadeTimer()->isActive());
    s.first->setOpacity(0.5);
    pointAt(s.panel, QPoint(195, 10));
    EXPECT_FALSE(s.panel->fadeTimer()->isActive());
    QTest::qWait(150);
    EXPECT_DOUBLE_EQ(s.first->opacity(), 0.5);

    // Leaving for good fades them out after the second.
    pointAway();
    QTest::qWait(800);
    EXPECT_DOUBLE_EQ(s.second->opacity(), 1.0);
    ASSERT_TRUE(waitUntil([&] { return s.first->opacity() == 0.0 && s.second->opacity() == 0.0; }, 1000));
}

TEST(YTrimPanel, ClicksOnTheBackgroundAlsoReachTheWidgetUnderneath)
{
    PanelScene s;
    QTest::mouseClick(s.panel, Qt::LeftButton, {}, QPoint(195, 10));
    EXPECT_EQ(s.canvas.presses, 1);
    // A hidden panel acts on nothing and lets clicks through too.
    s.panel->setDisplayed(false);
    QTest::mouseClick(s.panel, Qt::LeftButton, {}, QPoint(195, 10));
    EXPECT_EQ(s.canvas.presses, 2);
}

TEST(YTrimPanel, HidingPaintsNothingTellsTheChildrenAndStopsTheFade)
{
    PanelScene s;
    s.panel->setBackColor(QColor(200, 0, 0));
    s.panel->setOpacity(1.0);
    QImage image = renderWidget(s.panel);
    EXPECT_TRUE(sameColour(image.pixel(195, 10), QColor(200, 0, 0)));
    // The rounded corner leaves the very corner pixel mostly clear.
    EXPECT_LT(qAlpha(image.pixel(0, 0)), 128);

    pointAway();
    pointAt(s.panel, QPoint(195, 10));
    pointAway();
    ASSERT_TRUE(s.panel->fadeTimer()->isActive());
    s.panel->setDisplayed(false);
    EXPECT_FALSE(s.panel->fadeTimer()->isActive());
    EXPECT_FALSE(s.first->isDisplayed());
    EXPECT_FALSE(s.plain->property("displayed").toBool());
    s.panel->setBackColor(QColor(200, 0, 0));
    image = renderWidget(s.panel);
    EXPECT_EQ(qAlpha(image.pixel(195, 10)), 0);
}

TEST(YTrimPanel, IgnoringHoverReachesTheChildrenAndStopsFades)
{
    PanelScene s;
    pointAway();
    s.panel->setIgnoreHover(true);
    EXPECT_TRUE(s.first->ignoreHover());
    EXPECT_TRUE(s.second->ignoreHover());
    pointAt(s.panel, QPoint(195, 10));
    EXPECT_FALSE(s.panel->isHovered());
    QTest::qWait(150);
    EXPECT_DOUBLE_EQ(s.first->opacity(), 0.0);
}
