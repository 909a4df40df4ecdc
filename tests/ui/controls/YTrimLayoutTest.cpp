#include "ui/controls/YTrimLayout.h"

#include "ui/controls/TrimFixtures.h"

#include <gtest/gtest.h>

using namespace controls;

namespace {

YTrimLayout* bareLayout(QWidget& host, Qt::Orientation o = Qt::Horizontal)
{
    auto* layout = new YTrimLayout(o, &host);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

} // namespace

TEST(YTrimLayout, KeepsTheMostImportantInLayoutOrder)
{
    QWidget host;
    auto* layout = bareLayout(host);
    Box* p2 = new Box(QSize(40, 20));
    Box* p0 = new Box(QSize(40, 20));
    Box* p1 = new Box(QSize(40, 20));
    layout->addWidget(p2, 2);
    layout->addWidget(p0, 0);
    layout->addWidget(p1, 1);
    layout->setGeometry(QRect(10, 5, 90, 20));
    EXPECT_TRUE(p2->isHidden());
    EXPECT_EQ(p0->geometry(), QRect(10, 5, 40, 20));
    EXPECT_EQ(p1->geometry(), QRect(50, 5, 40, 20));
    // The minimum is the most important widget alone.
    EXPECT_EQ(layout->minimumSize(), QSize(40, 20));
    layout->setContentsMargins(1, 2, 3, 4);
    EXPECT_EQ(layout->minimumSize(), QSize(44, 26));
}

TEST(YTrimLayout, EqualPrioritiesCompeteByLayoutOrder)
{
    QWidget host;
    auto* layout = bareLayout(host);
    Box* a = new Box(QSize(40, 20));
    Box* b = new Box(QSize(40, 20));
    layout->addWidget(a, 1);
    layout->addWidget(b, 1);
    layout->setGeometry(QRect(0, 0, 50, 20));
    EXPECT_FALSE(a->isHidden());
    EXPECT_TRUE(b->isHidden());
}

TEST(YTrimLayout, StretchesShareTheRestAndTrimmedOnesTakeNothing)
{
    QWidget host;
    auto* layout = bareLayout(host);
    Box* a = new Box(QSize(20, 10));
    Box* b = new Box(QSize(20, 10));
    Box* c = new Box(QSize(20, 10));
    layout->addWidget(a, 0);
    layout->addStretch();
    layout->addWidget(b, 0);
    layout->addStretch();
    layout->addWidget(c, 0);
    // 101 - 60 = 41, two stretches of 20 each.
    layout->setGeometry(QRect(0, 0, 101, 10));
    EXPECT_EQ(a->x(), 0);
    EXPECT_EQ(b->x(), 40);
    EXPECT_EQ(c->x(), 80);

    // A fixed spacer moves what follows; a trimmed stretch takes no room.
    QWidget host2;
    auto* second = bareLayout(host2);
    Box* d = new Box(QSize(20, 10));
    Box* e = new Box(QSize(20, 10));
    second->addWidget(d, 0);
    second->addSpacing(7, 0);
    second->addWidget(e, 0);
    second->addStretch();
    second->setPriority(second->itemAt(3), 5);
    second->setGeometry(QRect(0, 0, 47, 10));
    EXPECT_EQ(e->x(), 27);
    EXPECT_FALSE(e->isHidden());
}

TEST(YTrimLayout, VerticalPlacesDownTheLeftEdge)
{
    QWidget host;
    auto* layout = bareLayout(host, Qt::Vertical);
    layout->setSpacing(3);
    Box* a = new Box(QSize(30, 10));
    Box* b = new Box(QSize(15, 12));
    Box* c = new Box(QSize(15, 12));
    layout->addWidget(a, 0);
    layout->addWidget(b, 1);
    layout->addWidget(c, 2);
    layout->setGeometry(QRect(4, 6, 40, 30));
    EXPECT_EQ(a->geometry(), QRect(4, 6, 30, 10));
    EXPECT_EQ(b->geometry(), QRect(4, 19, 15, 12));
    EXPECT_TRUE(c->isHidden());
    EXPECT_EQ(layout->takeAt(7), nullptr);
    EXPECT_EQ(layout->itemAt(-1), nullptr);
}
