#include "ui/controls/YWrapLayout.h"

#include "ui/controls/TrimFixtures.h"
#include "ui/controls/YGapWidgets.h"

#include <gtest/gtest.h>

using namespace controls;

namespace {

YWrapLayout* bareLayout(QWidget& host)
{
    auto* layout = new YWrapLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

Box* box(YWrapLayout* layout, int width = 50)
{
    auto* b = new Box(QSize(width, 20));
    layout->addWidget(b);
    return b;
}

} // namespace

TEST(YWrapLayout, RowsBreakBeforeTheItemThatDoesNotFit)
{
    QWidget host;
    auto* layout = bareLayout(host);
    Box* a = box(layout);
    Box* b = box(layout);
    Box* c = box(layout);
    layout->setGeometry(QRect(0, 0, 120, 0));
    EXPECT_EQ(a->pos(), QPoint(0, 0));
    EXPECT_EQ(b->pos(), QPoint(54, 0));
    EXPECT_EQ(c->pos(), QPoint(0, 24));
    EXPECT_EQ(host.minimumHeight(), 44);
    EXPECT_EQ(layout->heightForWidth(120), 44);
    EXPECT_EQ(layout->heightForWidth(200), 20);
    EXPECT_EQ(layout->minimumSize(), QSize(50, 20));
}

TEST(YWrapLayout, SpacerModeMovesTheGroupAfterTheLastSpacer)
{
    for (auto mode : {YWrapLayout::WrapAtSpacer, YWrapLayout::WrapAtItem}) {
        QWidget host;
        auto* layout = bareLayout(host);
        layout->setWrapMode(mode);
        Box* a = box(layout);
        layout->addWrapSpacer(10);
        Box* b = box(layout);
        Box* c = box(layout);
        layout->setGeometry(QRect(0, 0, 130, 0));
        EXPECT_EQ(a->pos(), QPoint(0, 0));
        if (mode == YWrapLayout::WrapAtSpacer) {
            EXPECT_EQ(b->pos(), QPoint(0, 24));
            EXPECT_EQ(c->pos(), QPoint(54, 24));
        } else {
            EXPECT_EQ(b->pos(), QPoint(64, 0));
            EXPECT_EQ(c->pos(), QPoint(0, 24));
        }
    }
}

TEST(YWrapLayout, SpacersAtARowStartOrOverflowingTakeNoRoom)
{
    QWidget host;
    auto* layout = bareLayout(host);
    layout->addWrapSpacer(30);
    Box* a = box(layout, 100);
    layout->addWrapSpacer(30);
    Box* b = box(layout, 40);
    Box* hidden = box(layout, 40);
    hidden->hide();
    Box* c = box(layout, 40);
    layout->setGeometry(QRect(0, 0, 120, 0));
    // The leading spacer is skipped; the second breaks the row.
    EXPECT_EQ(a->pos(), QPoint(0, 0));
    EXPECT_EQ(b->pos(), QPoint(0, 24));
    EXPECT_EQ(c->pos(), QPoint(44, 24));
    auto* spacer = qobject_cast<YWrapSpacerItem*>(layout->itemAt(0)->widget());
    ASSERT_NE(spacer, nullptr);
    EXPECT_EQ(spacer->sizeHint(), QSize(30, 1));
}

TEST(YWrapLayout, AnItemWiderThanTheAreaGetsARowOfItsOwn)
{
    QWidget host;
    auto* layout = bareLayout(host);
    Box* wide = box(layout, 300);
    Box* next = box(layout, 40);
    layout->setGeometry(QRect(0, 0, 120, 0));
    EXPECT_EQ(wide->pos(), QPoint(0, 4));
    EXPECT_EQ(next->pos(), QPoint(0, 28));
}

TEST(YWrapLayout, CachedHeightIsForgottenWhenTheLayoutChanges)
{
    QWidget host;
    auto* layout = bareLayout(host);
    Box* a = box(layout);
    box(layout);
    box(layout);
    a->move(7, 7);
    EXPECT_EQ(layout->heightForWidth(120), 44);
    // A test pass sizes the widgets but moves none.
    EXPECT_EQ(a->pos(), QPoint(7, 7));
    EXPECT_EQ(a->size(), QSize(50, 20));
    EXPECT_EQ(layout->heightForWidth(120), 44);

    box(layout);
    box(layout);
    EXPECT_EQ(layout->heightForWidth(120), 68);
    layout->setVerticalSpacing(10);
    EXPECT_EQ(layout->heightForWidth(120), 80);
    layout->setWrapMode(YWrapLayout::WrapAtItem);
    delete layout->takeAt(4);
    EXPECT_EQ(layout->heightForWidth(120), 50);
    EXPECT_EQ(layout->takeAt(9), nullptr);
}

TEST(YWrapLayout, ParentHeightFollowsOnlyWhenAsked)
{
    QWidget host;
    auto* layout = bareLayout(host);
    box(layout);
    box(layout);
    box(layout);
    host.resize(120, 10);
    EXPECT_EQ(layout->fitToParentWidth(), 44);
    EXPECT_EQ(host.minimumHeight(), 44);

    QWidget still;
    auto* other = bareLayout(still);
    other->setResizeParent(false);
    box(other);
    box(other);
    box(other);
    still.resize(120, 10);
    EXPECT_EQ(other->fitToParentWidth(), 44);
    EXPECT_EQ(still.minimumHeight(), 0);
}
