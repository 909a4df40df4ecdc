#include "ui/controls/YSimpleSlider.h"

#include "ui/controls/ControlFixtures.h"

#include <QMouseEvent>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace controls;

namespace {

std::unique_ptr<YSimpleSlider> shownSlider()
{
    auto s = std::make_unique<YSimpleSlider>();
    s->resize(200, 21);
    s->move(300, 300);
    s->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(s.get()));
    return s;
}

void dragTo(QWidget* w, const QPoint& p)
{
    QMouseEvent move(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &move);
}

// The order of the slider's signals, with the values they carry.
struct SignalLog {
    QStringList entries;
    explicit SignalLog(YSimpleSlider* s)
    {
        QObject::connect(s, &YSimpleSlider::editingStarted, [this] { entries << QStringLiteral("started"); });
        QObject::connect(s, &YSimpleSlider::editingFinished, [this] { entries << QStringLiteral("finished"); });
        QObject::connect(s, &YSimpleSlider::rangeChanged, [this] { entries << QStringLiteral("range"); });
        QObject::connect(s, &YSimpleSlider::valueChanged, [this](double v) { entries << QString::number(v); });
    }
};

} // namespace

TEST(YSimpleSlider, MapsValuesBetweenTheHandleInsets)
{
    YSimpleSlider s;
    s.resize(200, 21);
    EXPECT_DOUBLE_EQ(s.valueToPosition(0), 6.5);
    EXPECT_DOUBLE_EQ(s.valueToPosition(100), 192.5);
    EXPECT_DOUBLE_EQ(s.valueToPosition(50), 99.5);
    EXPECT_DOUBLE_EQ(s.positionToValue(99.5), 50);
    EXPECT_DOUBLE_EQ(s.positionToValue(-40), 0);
    // No range: everything at the low end, every position the minimum.
    s.setMinMax(30, 30);
    EXPECT_DOUBLE_EQ(s.valueToPosition(30), 6.5);
    EXPECT_DOUBLE_EQ(s.positionToValue(150), 30);
}

TEST(YSimpleSlider, SetValueClampsAndReportsOnlyChanges)
{
    YSimpleSlider s;
    QSignalSpy changed(&s, &YSimpleSlider::valueChanged);
    s.setValue(0);
    EXPECT_EQ(changed.count(), 0);
    s.setValue(150);
    EXPECT_DOUBLE_EQ(s.value(), 100);
    EXPECT_EQ(changed.count(), 1);
    s.setRange(80, 20);
    EXPECT_DOUBLE_EQ(s.rangeMinimum(), 20);
    EXPECT_DOUBLE_EQ(s.rangeMaximum(), 80);
}

TEST(YSimpleSlider, TickClickSnapsWithoutStartingAnEdit)
{
    auto s = shownSlider();
    s->setTicks({25.0});
    SignalLog log(s.get());
    const QPoint tick(int(s->valueToPosition(25)), 10);
    QTest::mousePress(s.get(), Qt::LeftButton, {}, tick);
    EXPECT_DOUBLE_EQ(s->value(), 25);
    QTest::mouseRelease(s.get(), Qt::LeftButton, {}, tick);
    EXPECT_EQ(log.entries, QStringList({"25", "finished"}));
    QList<double> ticks;
    s->getTicks(ticks);
    EXPECT_EQ(ticks, QList<double>({25.0}));
}

TEST(YSimpleSlider, PressOffTheLineStartsADragWithoutMovingTheValue)
{
    auto s = shownSlider();
    s->resize(200, 41);
    SignalLog log(s.get());
    QTest::mousePress(s.get(), Qt::LeftButton, {}, QPoint(150, 30));
    EXPECT_DOUBLE_EQ(s->value(), 0);
    EXPECT_TRUE(s->isDragging());
    dragTo(s.get(), QPoint(99, 35));
    QTest::mouseRelease(s.get(), Qt::LeftButton, {}, QPoint(99, 35));
    EXPECT_NEAR(s->value(), 50, 0.3);
    ASSERT_EQ(log.entries.size(), 3);
    EXPECT_EQ(log.entries.first(), QStringLiteral("started"));
    EXPECT_EQ(log.entries.last(), QStringLiteral("finished"));
    EXPECT_FALSE(s->isDragging());
}

TEST(YSimpleSlider, RangeEndsDragWithinEachOther)
{
    auto s = shownSlider();
    s->setShowRange(true);
    s->setRange(80, 20);
    s->setValue(50);
    SignalLog log(s.get());
    const QPoint lower(int(s->valueToPosition(20)) + 2, 10);
    QTest::mousePress(s.get(), Qt::LeftButton, {}, lower);
    dragTo(s.get(), QPoint(190, 10));
    EXPECT_DOUBLE_EQ(s->rangeMinimum(), 80);
    EXPECT_DOUBLE_EQ(s->currentValue(), 80);
    QTest::mouseRelease(s.get(), Qt::LeftButton, {}, QPoint(190, 10));
    EXPECT_EQ(log.entries, QStringList({"80", "50", "range"}));
    EXPECT_DOUBLE_EQ(s->currentValue(), 50);
}

TEST(YSimpleSlider, PaintsEnabledAndDisabledHandles)
{
    YSimpleSlider s;
    s.resize(200, 21);
    s.setValue(50);
    s.setHandleColor(QColor(255, 0, 0));
    QImage image = renderWidget(&s);
    // The handle at (99.5, 11).
    EXPECT_TRUE(sameColour(image.pixel(99, 11), QColor(255, 0, 0)));
    // Between the line's dots at the far left nothing is drawn off the line.
    EXPECT_EQ(qAlpha(image.pixel(20, 2)), 0);
    s.setEnabled(false);
    image = renderWidget(&s);
    EXPECT_TRUE(sameColour(image.pixel(99, 11), QColor(QStringLiteral("#eceef0"))));
}

TEST(YSimpleSlider, HoverFollowsThePointerAndPollsWhileHovered)
{
    auto s = shownSlider();
    pointAway();
    EXPECT_FALSE(s->isHovered());
    pointAt(s.get(), QPoint(50, 10));
    ASSERT_TRUE(waitUntil([&] { return s->isHovered(); }, 1000));
    pointAway();
    ASSERT_TRUE(waitUntil([&] { return !s->isHovered(); }, 1500));
}
