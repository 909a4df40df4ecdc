#include "ui/controls/YRoundSegmentedButton.h"

#include "ui/controls/ControlFixtures.h"
#include "ui/controls/YHTrimLayout.h"

#include <QActionGroup>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace controls;

namespace {

struct Group {
    QActionGroup group{nullptr};
    QAction* a;
    QAction* b;
    QAction* c;
    Group()
    {
        a = group.addAction(QStringLiteral("Left"));
        b = group.addAction(QStringLiteral("Centre"));
        c = group.addAction(QStringLiteral("Right"));
        for (QAction* x : group.actions())
            x->setCheckable(true);
        group.setExclusive(true);
    }
};

} // namespace

TEST(YRoundSegmentedButton, SegmentsAreLaidOutWithOnePixelGaps)
{
    Group g;
    YRoundSegmentedButton button(17, &g.group);
    const auto& s = button.segments();
    ASSERT_EQ(s.size(), 3);
    const QFontMetrics fm(button.font());
    const int t = fm.horizontalAdvance(QStringLiteral("T"));
    EXPECT_EQ(s.at(0).rect, QRect(0, 0, 2 * t + fm.horizontalAdvance(QStringLiteral("Left")) + 1, 17));
    EXPECT_EQ(s.at(1).rect.left(), s.at(0).rect.right() + 2);
    EXPECT_EQ(s.at(2).rect.left(), s.at(1).rect.right() + 2);
    EXPECT_EQ(button.sizeHint(), QSize(s.at(2).rect.right() + 1, 17));

    // An icon segment is 4h/3 + 1 wide.
    QPixmap p(8, 8);
    p.fill(Qt::red);
    g.b->setIcon(QIcon(p));
    EXPECT_EQ(button.segments().at(1).rect.width(), 23);

    // No group: no segments, square size, nothing painted.
    YRoundSegmentedButton empty(17, nullptr);
    EXPECT_TRUE(empty.segments().isEmpty());
    EXPECT_EQ(empty.sizeHint(), QSize(17, 17));
    empty.resize(17, 17);
    const QImage image = renderWidget(&empty);
    EXPECT_EQ(qAlpha(image.pixel(8, 8)), 0);
}

TEST(YRoundSegmentedButton, PressChecksAndTriggersOnlyAnUncheckedSegment)
{
    Group g;
    YRoundSegmentedButton button(17, &g.group);
    button.resize(button.sizeHint());
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
    QSignalSpy triggered(&g.group, &QActionGroup::triggered);
    const QPoint centre = button.segments().at(1).rect.center();
    QTest::mouseClick(&button, Qt::LeftButton, {}, centre);
    EXPECT_TRUE(g.b->isChecked());
    EXPECT_EQ(button.currentSegment(), 1);
    EXPECT_EQ(triggered.count(), 1);
    QTest::mouseClick(&button, Qt::LeftButton, {}, centre);
    EXPECT_TRUE(g.b->isChecked());
    EXPECT_EQ(triggered.count(), 1);
    // The one-pixel gap between segments belongs to none.
    EXPECT_EQ(button.segmentAt(QPoint(button.segments().at(0).rect.right() + 1, 8)), -1);

    // Outside an exclusive group the pressed segment ends checked too.
    g.group.setExclusive(false);
    QTest::mouseClick(&button, Qt::LeftButton, {}, button.segments().at(2).rect.center());
    EXPECT_TRUE(g.c->isChecked());
}

TEST(YRoundSegmentedButton, CheckedSegmentPaintsInThePressedColour)
{
    Group g;
    g.c->setChecked(true);
    YRoundSegmentedButton button(17, &g.group);
    button.resize(button.sizeHint());
    button.setOpacity(1.0);
    button.setTextColor(QColor(0, 0, 0, 0));
    const QImage image = renderWidget(&button);
    const QRect checked = button.segments().at(2).rect;
    const QRect plain = button.segments().at(0).rect;
    EXPECT_TRUE(sameColour(image.pixel(checked.center().x(), 2), QColor(64, 64, 64)));
    EXPECT_TRUE(sameColour(image.pixel(plain.center().x(), 2), QColor(180, 180, 180)));
}

TEST(YRoundSegmentedButton, CompactFormShowsOneSegmentAndMenusTheRest)
{
    Group g;
    YRoundSegmentedButton button(17, &g.group);
    button.setCompact(true);
    // Nothing checked: the first segment is shown.
    EXPECT_EQ(button.sizeHint(), QSize(button.segments().at(0).rect.width(), 17));
    g.c->setChecked(true);
    EXPECT_EQ(button.sizeHint(), QSize(button.segments().at(2).rect.width(), 17));

    button.resize(button.sizeHint());
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
    MenuAnswer answer(0);
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(5, 8));
    EXPECT_EQ(answer.texts, QStringList({"Left", "Centre", "Right"}));
    EXPECT_EQ(answer.position, button.mapToGlobal(QPoint(0, 16 + 4)));
    EXPECT_TRUE(g.a->isChecked());
    EXPECT_FALSE(button.isPressed());
}

TEST(YRoundSegmentedButton, TrimLayoutSwitchesItToTheCompactForm)
{
    Group g;
    QWidget host;
    auto* layout = new YHTrimLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* button = new YRoundSegmentedButton(17, &g.group);
    layout->addWidget(button, 0, -1);
    const int full = button->sizeHint().width();
    layout->setGeometry(QRect(0, 0, full, 17));
    EXPECT_FALSE(button->isCompact());
    layout->setGeometry(QRect(0, 0, full - 1, 17));
    EXPECT_TRUE(button->isCompact());
    EXPECT_FALSE(button->isHidden());
}
