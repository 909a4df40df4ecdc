#include "ui/controls/YHTrimLayout.h"
#include "ui/controls/YGapWidgets.h"
#include "ui/controls/YVTrimLayout.h"

#include "ui/controls/TrimFixtures.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace controls;

namespace {

template <class Layout>
Layout* bareLayout(QWidget& host)
{
    auto* layout = new Layout(&host);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

} // namespace

TEST(YHTrimLayout, HidesTheOverflowingPriorityAndEveryHigherOne)
{
    QWidget host;
    auto* layout = bareLayout<YHTrimLayout>(host);
    // Layout order: priorities 1, 0, 2, 0; 40 pixels each, 100 available.
    Box* p1 = new Box(QSize(40, 20));
    Box* p0a = new Box(QSize(40, 20));
    Box* p2 = new Box(QSize(40, 20));
    Box* p0b = new Box(QSize(40, 20));
    layout->addWidget(p1, 1, -1);
    layout->addWidget(p0a, 0, -1);
    layout->addWidget(p2, 2, -1);
    layout->addWidget(p0b, 0, -1);
    QSignalSpy updated(layout, &YHTrimLayout::geometryUpdated);

    layout->setGeometry(QRect(0, 0, 100, 20));
    EXPECT_FALSE(p0a->isHidden());
    EXPECT_FALSE(p0b->isHidden());
    EXPECT_TRUE(p1->isHidden());
    EXPECT_TRUE(p2->isHidden());
    EXPECT_GE(updated.count(), 1);

    // Wide enough: everything shows again.
    layout->setGeometry(QRect(0, 0, 160, 20));
    for (Box* b : {p1, p0a, p2, p0b})
        EXPECT_FALSE(b->isHidden());

    // A fixed fit width replaces the widget's own width in the sum.
    layout->setTrimWidth(p2, 5);
    layout->setGeometry(QRect(0, 0, 125, 20));
    EXPECT_FALSE(p1->isHidden());
    EXPECT_FALSE(p2->isHidden());
    EXPECT_EQ(layout->minimumSize().width(), 0);
}

TEST(YHTrimLayout, CompactFormIsTriedBeforeHiding)
{
    QWidget host;
    auto* layout = bareLayout<YHTrimLayout>(host);
    Box* first = new Box(QSize(50, 20));
    Box* shrinking = new Box(QSize(60, 20), QSize(20, 20));
    Box* last = new Box(QSize(40, 20));
    layout->addWidget(first, 0, -1);
    layout->addWidget(shrinking, 1, -1);
    layout->addWidget(last, 2, -1);

    layout->setGeometry(QRect(0, 0, 200, 20));
    EXPECT_FALSE(shrinking->property("compact").toBool());

    // 50 + 60 overflows 100; compact, 50 + 20 fits; the last does not.
    layout->setGeometry(QRect(0, 0, 100, 20));
    EXPECT_TRUE(shrinking->property("compact").toBool());
    EXPECT_FALSE(shrinking->isHidden());
    EXPECT_TRUE(last->isHidden());

    // Each pass starts from the full form again.
    layout->setGeometry(QRect(0, 0, 200, 20));
    EXPECT_FALSE(shrinking->property("compact").toBool());
    EXPECT_FALSE(last->isHidden());
}

TEST(YHTrimLayout, ALaterItemNeverBringsAnOverflowedWidgetBack)
{
    QWidget host;
    auto* layout = bareLayout<YHTrimLayout>(host);
    Box* a = new Box(QSize(60, 20));
    Box* b = new Box(QSize(60, 20));
    layout->addWidget(a, 0, -1);
    layout->addWidget(b, 1, -1);
    layout->addSpacing(10);
    layout->setPriority(layout->itemAt(2), 2);
    layout->setGeometry(QRect(0, 0, 100, 20));
    EXPECT_FALSE(a->isHidden());
    EXPECT_TRUE(b->isHidden());
}

TEST(YHTrimLayout, TrimSpacersTakeRoomWithoutSpacing)
{
    QWidget host;
    auto* layout = bareLayout<YHTrimLayout>(host);
    layout->setSpacing(5);
    Box* a = new Box(QSize(40, 20));
    Box* b = new Box(QSize(40, 20));
    layout->addWidget(a, 0, -1);
    layout->addTrimSpacer(10, 0);
    layout->addWidget(b, 0, -1);
    auto* gap = qobject_cast<YHTrimSpacerItem*>(layout->itemAt(1)->widget());
    ASSERT_NE(gap, nullptr);
    EXPECT_EQ(gap->sizeHint(), QSize(10, 1));
    EXPECT_TRUE(gap->testAttribute(Qt::WA_TransparentForMouseEvents));
    // 40 + 5 + 10 + 5 + 40: the spacer counts as its width and the
    // spacing around it, but does not add a spacing of its own.
    layout->setGeometry(QRect(0, 0, 100, 20));
    EXPECT_FALSE(b->isHidden());
    layout->setGeometry(QRect(0, 0, 99, 20));
    EXPECT_TRUE(b->isHidden());
}

TEST(YHTrimLayout, ScaleRecordsOnceAndRestores)
{
    QWidget host;
    auto* layout = bareLayout<YHTrimLayout>(host);
    Box* a = new Box(QSize(40, 20), QSize(), &host);
    a->resize(30, 15);
    layout->addWidget(a, 0, -1);
    layout->setScale(2.0);
    EXPECT_EQ(a->size(), QSize(60, 30));
    Box* late = new Box(QSize(40, 20), QSize(), &host);
    late->resize(11, 11);
    layout->addWidget(late, 0, -1);
    layout->setScale(1.5);
    EXPECT_EQ(a->size(), QSize(45, 22));
    EXPECT_EQ(late->size(), QSize(11, 11));
    layout->setScale(1.0);
    EXPECT_EQ(a->size(), QSize(30, 15));
}

TEST(YVTrimLayout, OverflowHidesEveryLessImportantWidget)
{
    QWidget host;
    auto* layout = bareLayout<YVTrimLayout>(host);
    Box* p0 = new Box(QSize(20, 40));
    Box* p1 = new Box(QSize(20, 50));
    Box* p2 = new Box(QSize(20, 10));
    layout->addWidget(p2, 2);
    layout->addWidget(p0, 0);
    layout->addWidget(p1, 1);
    // p2 alone would fit beside p0, but the running sum already passed.
    layout->setGeometry(QRect(0, 0, 20, 60));
    EXPECT_FALSE(p0->isHidden());
    EXPECT_TRUE(p1->isHidden());
    EXPECT_TRUE(p2->isHidden());
    EXPECT_EQ(layout->minimumSize().height(), 0);

    layout->setGeometry(QRect(0, 0, 20, 100));
    EXPECT_FALSE(p1->isHidden());
    EXPECT_FALSE(p2->isHidden());
}

TEST(YVTrimLayout, CompactFormKeepsAWidgetAndOffscreenOnesStayHidden)
{
    QWidget host;
    auto* layout = bareLayout<YVTrimLayout>(host);
    Box* top = new Box(QSize(20, 40));
    Box* shrinking = new Box(QSize(20, 40), QSize(20, 15));
    Box* never = new Box(QSize(20, 1));
    never->setAttribute(Qt::WA_DontShowOnScreen);
    layout->addWidget(top, 0);
    layout->addWidget(never, 0);
    layout->addWidget(shrinking, 1);
    layout->setGeometry(QRect(0, 0, 20, 60));
    EXPECT_TRUE(shrinking->property("compact").toBool());
    EXPECT_FALSE(shrinking->isHidden());
    EXPECT_TRUE(never->isHidden());
}

TEST(YHTrimLayout, ResizingAShownParentTrimsLive)
{
    QWidget host;
    auto* layout = bareLayout<YHTrimLayout>(host);
    Box* keep = new Box(QSize(50, 20));
    Box* drop = new Box(QSize(50, 20));
    layout->addWidget(keep, 0, -1);
    layout->addWidget(drop, 1, -1);
    host.resize(120, 20);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    EXPECT_TRUE(drop->isVisible());
    // The layout never asks for a minimum width, so the host can shrink.
    host.resize(70, 20);
    QTest::qWait(20);
    EXPECT_EQ(host.width(), 70);
    EXPECT_TRUE(keep->isVisible());
    EXPECT_FALSE(drop->isVisible());
}
