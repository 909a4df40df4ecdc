#include "ui/controls/YCanvasWidget.h"

#include "ui/controls/ControlFixtures.h"
#include "ui/docking/UiScale.h"

#include <QMenu>
#include <QSignalSpy>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

using namespace controls;

namespace {

std::unique_ptr<YCanvasWidget> shownCanvas(int w = 60, int h = 20)
{
    auto c = std::make_unique<YCanvasWidget>();
    c->resize(w, h);
    c->move(100, 100);
    c->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(c.get()));
    return c;
}

} // namespace

TEST(YClickableWidget, ActivationFollowsTheAttachedActions)
{
    // No action: clicked(false) each time.
    auto w = shownCanvas();
    QSignalSpy clicked(w.get(), SIGNAL(clicked(bool)));
    QSignalSpy toggled(w.get(), SIGNAL(toggled(bool)));
    QTest::mouseClick(w.get(), Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseClick(w.get(), Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_EQ(clicked.count(), 2);
    EXPECT_FALSE(clicked.at(1).at(0).toBool());
    EXPECT_EQ(toggled.count(), 0);

    // Checkable: the toggle comes first, then clicked with the new state.
    w->setCheckable(true);
    QStringList order;
    QObject::connect(w.get(), &YClickableWidget::toggled, [&](bool c) { order << QStringLiteral("toggled %1").arg(c); });
    QObject::connect(w.get(), &YClickableWidget::clicked, [&](bool c) { order << QStringLiteral("clicked %1").arg(c); });
    QTest::mouseClick(w.get(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(order, QStringList({"toggled 1", "clicked 1"}));
    EXPECT_TRUE(w->isChecked());

    // One action without a menu: triggered, no clicked.
    QAction one(QStringLiteral("One"));
    QSignalSpy triggered(&one, &QAction::triggered);
    w->addAction(&one);
    clicked.clear();
    MenuAnswer answer(0);
    QTest::mouseClick(w.get(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(triggered.count(), 1);
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_EQ(answer.opened, 0);

    // Two actions: a menu of both, centred on the widget with its top at the
    // widget's top edge; the chosen one is triggered once.
    QAction two(QStringLiteral("Two"));
    QSignalSpy triggeredTwo(&two, &QAction::triggered);
    w->addAction(&two);
    answer.pick = 1;
    QTest::mouseClick(w.get(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(answer.opened, 1);
    EXPECT_EQ(answer.texts, QStringList({"One", "Two"}));
    const QPoint centre = w->mapToGlobal(w->rect().center());
    EXPECT_EQ(answer.position.y(), centre.y() - 10);
    EXPECT_EQ(answer.position.x(), centre.x() - answer.sizeHint.width() / 2);
    EXPECT_EQ(triggeredTwo.count(), 1);
    EXPECT_EQ(triggered.count(), 1);
}

TEST(YClickableWidget, SingleActionWithAMenuOpensThatMenu)
{
    auto w = shownCanvas();
    QMenu sub;
    QAction inner(QStringLiteral("Inner"));
    sub.addAction(&inner);
    QAction holder(QStringLiteral("Holder"));
    holder.setMenu(&sub);
    w->addAction(&holder);
    MenuAnswer answer(0);
    QSignalSpy triggered(&inner, &QAction::triggered);
    QTest::mouseClick(w.get(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(answer.menu, &sub);
    EXPECT_EQ(triggered.count(), 1);
}

TEST(YClickableWidget, PressOutsideTheShapeIsIgnoredButAReleaseInsideActivates)
{
    auto w = shownCanvas();
    QSignalSpy pressed(w.get(), SIGNAL(pressed()));
    QSignalSpy released(w.get(), SIGNAL(released()));
    QSignalSpy clicked(w.get(), SIGNAL(clicked(bool)));
    // The first column lies outside the half-pixel inset shape.
    QTest::mousePress(w.get(), Qt::LeftButton, {}, QPoint(0, 1));
    EXPECT_EQ(pressed.count(), 0);
    EXPECT_FALSE(w->isPressed());
    QTest::mouseRelease(w.get(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(released.count(), 0);
    EXPECT_EQ(clicked.count(), 1);

    // A normal press holds the pressed state until the release.
    QTest::mousePress(w.get(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(w->isPressed());
    EXPECT_EQ(pressed.count(), 1);
    QTest::mouseRelease(w.get(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(w->isPressed());
    EXPECT_EQ(released.count(), 1);

    // Activating on the press leaves no pressed state behind.
    w->setActivateOnPress(true);
    QTest::mousePress(w.get(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(w->isPressed());
    EXPECT_EQ(clicked.count(), 3);
}

TEST(YHoveredWidget, OpacityNeverDropsBelowTheMinimum)
{
    YHoveredWidget w;
    w.setMinimumOpacity(0.3);
    EXPECT_DOUBLE_EQ(w.opacity(), 0.3);
    w.setOpacity(0.1);
    EXPECT_DOUBLE_EQ(w.opacity(), 0.3);
    w.setOpacity(0.8);
    w.setMinimumOpacity(0.5);
    EXPECT_DOUBLE_EQ(w.opacity(), 0.8);
}

TEST(YHoveredWidget, PointerFadesInAndOutWithADelayThatReturningCancels)
{
    auto w = shownCanvas();
    w->setSelfHovered(true);
    w->setMinimumOpacity(0.3);
    pointAway();

    pointAt(w.get(), QPoint(10, 10));
    EXPECT_TRUE(w->isHovered());
    ASSERT_TRUE(waitUntil([&] { return w->opacity() == 1.0; }, 1000));

    // Leaving starts the one-second delay; the opacity holds meanwhile.
    pointAway();
    EXPECT_FALSE(w->isHovered());
    EXPECT_TRUE(w->fadeOutTimer()->isActive());
    QTest::qWait(300);
    EXPECT_DOUBLE_EQ(w->opacity(), 1.0);

    // Returning within the second cancels the fade-out.
    pointAt(w.get(), QPoint(20, 10));
    EXPECT_FALSE(w->fadeOutTimer()->isActive());
    pointAway();
    QTest::qWait(900);
    EXPECT_DOUBLE_EQ(w->opacity(), 1.0);
    ASSERT_TRUE(waitUntil([&] { return qAbs(w->opacity() - 0.3) < 1e-9; }, 1500));
}

TEST(YHoveredWidget, WithoutSelfHoverOrWhileIgnoringTheOpacityStays)
{
    auto w = shownCanvas();
    pointAway();
    pointAt(w.get(), QPoint(10, 10));
    EXPECT_TRUE(w->isHovered());
    QTest::qWait(150);
    EXPECT_DOUBLE_EQ(w->opacity(), 0.0);

    // Ignoring hover freezes the state; switching it off re-reads the cursor.
    w->setIgnoreHover(true);
    pointAway();
    EXPECT_TRUE(w->isHovered());
    w->setIgnoreHover(false);
    EXPECT_FALSE(w->isHovered());
}

TEST(YCanvasWidget, FontSizeFollowsTheHeight)
{
    const struct {
        int height;
        double size;
    } cases[] = {{12, 7}, {13, 6}, {20, 13}, {5, 7}};
    for (const auto& c : cases) {
        YCanvasWidget w;
        w.resize(40, c.height);
        w.applyFont(QFont());
        EXPECT_DOUBLE_EQ(w.font().pointSizeF(), uiFontPointSize(c.size)) << c.height;
    }
}

TEST(YCanvasWidget, PaintsTheFrameAndTheBodyInTheirColours)
{
    YCanvasWidget w;
    w.resize(30, 20);
    EXPECT_EQ(w.frameColor(), QColor(157, 157, 157, 80));
    EXPECT_EQ(w.bodyColor(), QColor(180, 180, 180));
    EXPECT_EQ(w.pressedColor(), QColor(64, 64, 64));
    // Opacity 0: only the frame, a one-pixel line along the edge.
    QImage image = renderWidget(&w);
    EXPECT_TRUE(sameColour(image.pixel(15, 0), QColor(157, 157, 157, 80))) << std::hex << image.pixel(15, 0);
    EXPECT_EQ(qAlpha(image.pixel(15, 10)), 0);
    // Opacity 1: the body fills the inside.
    w.setOpacity(1.0);
    image = renderWidget(&w);
    EXPECT_TRUE(sameColour(image.pixel(15, 10), QColor(180, 180, 180)));
    // Properties set by name reach the painting.
    w.setProperty("bodyColor", QColor(10, 200, 30));
    image = renderWidget(&w);
    EXPECT_TRUE(sameColour(image.pixel(15, 10), QColor(10, 200, 30)));
}

TEST(YCanvasWidget, HidingStoresTheFlagSwallowsInputAndFadesBodyThenFrame)
{
    auto w = shownCanvas();
    EXPECT_TRUE(w->isDisplayed());
    w->setOpacity(1.0);
    QSignalSpy pressed(w.get(), SIGNAL(pressed()));
    QSignalSpy clicked(w.get(), SIGNAL(clicked(bool)));

    w->setProperty("displayed", false);
    EXPECT_FALSE(w->isDisplayed());
    QTest::mouseClick(w.get(), Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseDClick(w.get(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(pressed.count(), 0);
    EXPECT_EQ(clicked.count(), 0);
    ASSERT_TRUE(waitUntil([&] { return w->opacity() == 0.0 && w->frameOpacity() == 0.0; }, 1000));

    // Showing again fades the frame in and lets input through.
    w->setDisplayed(true);
    ASSERT_TRUE(waitUntil([&] { return w->frameOpacity() == 1.0; }, 1000));
    QTest::mouseClick(w.get(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(clicked.count(), 1);
}
