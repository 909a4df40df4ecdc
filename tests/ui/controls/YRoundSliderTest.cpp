#include "ui/controls/YRoundSlider.h"

#include "ui/controls/ControlFixtures.h"

#include <QSignalSpy>
#include <QWheelEvent>
#include <gtest/gtest.h>

using namespace controls;

namespace {

void wheel(QWidget* w, const QPoint& p, int delta)
{
    QWheelEvent e(QPointF(p), QPointF(w->mapToGlobal(p)), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w, &e);
}

std::unique_ptr<YRoundSlider> shownSlider(Qt::Orientation o, int w, int h, bool buttons)
{
    auto s = std::make_unique<YRoundSlider>(o, w, h, buttons);
    s->resize(s->sizeHint());
    s->move(200, 200);
    s->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(s.get()));
    return s;
}

} // namespace

TEST(YRoundSlider, ValuesMapOntoTheTrackBetweenTheInsets)
{
    YRoundSlider s(Qt::Horizontal, 90, 17, false);
    EXPECT_EQ(s.sizeHint(), QSize(90, 17));
    EXPECT_DOUBLE_EQ(s.inset(), 6.5);
    EXPECT_EQ(s.handleLength(), 5);
    s.setValue(0);
    EXPECT_EQ(s.valuePosition(0), 6);
    EXPECT_EQ(s.partRect(YRoundSlider::Handle), QRect(3, 0, 5, 17));
    s.setValue(100);
    EXPECT_EQ(s.valuePosition(100), 82);
    EXPECT_EQ(s.partRect(YRoundSlider::Handle), QRect(79, 0, 5, 17));
    EXPECT_EQ(s.positionValue(QPoint(44, 8)), 48);
    EXPECT_EQ(s.positionValue(QPoint(-20, 8)), 0);
    EXPECT_EQ(s.positionValue(QPoint(500, 8)), 100);
    // The far end of the track reaches the maximum.
    EXPECT_EQ(s.positionValue(QPoint(82, 8)), 98);
    EXPECT_EQ(s.positionValue(QPoint(83, 8)), 100);

    // Inverted: the minimum lies at the right.
    s.setInvertedAppearance(true);
    EXPECT_EQ(s.valuePosition(0), 82);
    EXPECT_EQ(s.positionValue(QPoint(83, 8)), 0);

    // Vertical: the minimum lies at the bottom, at the top when inverted.
    YRoundSlider v(Qt::Vertical, 17, 90, false);
    EXPECT_EQ(v.valuePosition(0), 82);
    EXPECT_EQ(v.valuePosition(100), 6);
    v.setInvertedAppearance(true);
    EXPECT_EQ(v.valuePosition(0), 6);
}

TEST(YRoundSlider, AnEmptySpanMapsToTheStartAndTheMinimum)
{
    YRoundSlider s(Qt::Horizontal, 90, 17, false);
    s.setMinimum(40);
    s.setMaximum(40);
    EXPECT_EQ(s.valuePosition(40), 6);
    EXPECT_EQ(s.positionValue(QPoint(60, 8)), 40);
    s.setMaximum(10);
    EXPECT_EQ(s.positionValue(QPoint(60, 8)), 40);
    // A bar too short for its insets.
    YRoundSlider tiny(Qt::Horizontal, 10, 17, false);
    EXPECT_EQ(tiny.positionValue(QPoint(5, 8)), 0);
    EXPECT_EQ(tiny.dotCount(), 1);
    tiny.resize(10, 17);
    renderWidget(&tiny);
}

TEST(YRoundSlider, SetValueClampsSilently)
{
    YRoundSlider s(Qt::Horizontal, 90, 17, false);
    QSignalSpy changed(&s, &YRoundSlider::valueChanged);
    s.setValue(1000);
    EXPECT_EQ(s.value(), 100);
    s.setValue(-5);
    EXPECT_EQ(s.value(), 0);
    EXPECT_EQ(changed.count(), 0);
}

TEST(YRoundSlider, TrackPressJumpsAndTheHandleDrags)
{
    auto s = shownSlider(Qt::Horizontal, 90, 17, false);
    QSignalSpy changed(s.get(), &YRoundSlider::valueChanged);
    QTest::mouseClick(s.get(), Qt::LeftButton, {}, QPoint(44, 8));
    EXPECT_EQ(s->value(), 48);
    ASSERT_EQ(changed.count(), 1);

    // Pressing the handle changes nothing until the pointer moves.
    const QPoint onHandle = s->partRect(YRoundSlider::Handle).center();
    QTest::mousePress(s.get(), Qt::LeftButton, {}, onHandle);
    EXPECT_TRUE(s->isDragging());
    EXPECT_EQ(changed.count(), 1);
    QMouseEvent move(QEvent::MouseMove, QPoint(83, 8), s->mapToGlobal(QPoint(83, 8)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(s.get(), &move);
    EXPECT_EQ(s->value(), 100);
    EXPECT_EQ(changed.count(), 2);
    QTest::mouseRelease(s.get(), Qt::LeftButton, {}, QPoint(83, 8));
    EXPECT_FALSE(s->isDragging());
}

TEST(YRoundSlider, ButtonsStepAndRepeatWhileHeldOverThem)
{
    auto s = shownSlider(Qt::Horizontal, 120, 17, true);
    s->setValue(0);
    QSignalSpy changed(s.get(), &YRoundSlider::valueChanged);
    const QPoint minus = s->partRect(YRoundSlider::MinusButton).center();
    const QPoint plus = s->partRect(YRoundSlider::PlusButton).center();
    EXPECT_EQ(s->partAt(minus), YRoundSlider::MinusButton);
    EXPECT_LT(minus.x(), plus.x());

    // At the minimum the minus button still reports the value.
    QTest::mouseClick(s.get(), Qt::LeftButton, {}, minus);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 0);

    s->setSingleStep(1);
    pointAt(s.get(), plus);
    QTest::mousePress(s.get(), Qt::LeftButton, {}, plus);
    EXPECT_EQ(s->value(), 1);
    QTest::qWait(350);
    EXPECT_EQ(s->value(), 1);
    ASSERT_TRUE(waitUntil([&] { return s->value() >= 4; }, 1500));

    // Off the button the steps pause; back on it they resume.
    pointAt(s.get(), s->partRect(YRoundSlider::Track).center());
    const int paused = s->value();
    QTest::qWait(300);
    EXPECT_LE(s->value(), paused + 1);
    pointAt(s.get(), plus);
    ASSERT_TRUE(waitUntil([&] { return s->value() >= paused + 3; }, 1500));
    QTest::mouseRelease(s.get(), Qt::LeftButton, {}, plus);
    const int released = s->value();
    QTest::qWait(250);
    EXPECT_EQ(s->value(), released);

    // Inverted, the minus button moves to the right end.
    s->setInvertedAppearance(true);
    EXPECT_GT(s->partRect(YRoundSlider::MinusButton).x(), s->partRect(YRoundSlider::PlusButton).x());
}

TEST(YRoundSlider, WheelNotchesStepAndAlwaysReport)
{
    auto s = shownSlider(Qt::Horizontal, 90, 17, false);
    s->setValue(50);
    QSignalSpy changed(s.get(), &YRoundSlider::valueChanged);
    wheel(s.get(), QPoint(40, 8), 240);
    EXPECT_EQ(s->value(), 70);
    wheel(s.get(), QPoint(40, 8), 600);
    EXPECT_EQ(s->value(), 100);
    // A high-resolution step below one notch changes nothing but reports.
    wheel(s.get(), QPoint(40, 8), 60);
    EXPECT_EQ(s->value(), 100);
    EXPECT_EQ(changed.count(), 3);
}

TEST(YRoundSlider, PaintsTheHandleAndDotsApart)
{
    YRoundSlider s(Qt::Horizontal, 90, 17, false);
    s.resize(90, 17);
    s.setOpacity(1.0);
    s.setValue(0);
    EXPECT_EQ(s.dotCount(), 5);
    const QImage image = renderWidget(&s);
    // The handle body (x 3..7, y 2..14) in the body colour.
    // No dot shows through it, although the first one is centred there.
    EXPECT_TRUE(sameColour(image.pixel(5, 8), QColor(180, 180, 180), 3));
    // Dots at 6.5 + 19.25 i: one at 45, nothing between dots.
    EXPECT_GT(qAlpha(image.pixel(45, 8)), 60);
    EXPECT_EQ(qAlpha(image.pixel(35, 8)), 0);

    YRoundSlider shortOne(Qt::Horizontal, 30, 17, false);
    EXPECT_EQ(shortOne.dotCount(), 1);
    YRoundSlider middle(Qt::Horizontal, 40, 17, false);
    EXPECT_EQ(middle.dotCount(), 3);
}
