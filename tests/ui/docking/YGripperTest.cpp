#include "DockingTestSupport.h"

#include "ui/docking/YHoverHighlightWidget.h"
#include "ui/docking/YSplitter.h"

#include <QCursor>
#include <QHoverEvent>
#include <QSignalSpy>
#include <QTimer>
#include <gtest/gtest.h>

using namespace dockingtest;

namespace {

void hover(QWidget* w, QEvent::Type type, const QPoint& pos)
{
    QHoverEvent event(type, pos, QPoint(-1, -1));
    QApplication::sendEvent(w, &event);
}

const QColor tint(56, 117, 215, 60);

} // namespace

TEST(Gripper, CursorFollowsTheEdgesItMoves)
{
    struct Case {
        int edges;
        Qt::CursorShape cursor;
    } cases[] = {
        {3, Qt::SizeFDiagCursor}, {12, Qt::SizeFDiagCursor}, {5, Qt::SizeBDiagCursor}, {10, Qt::SizeBDiagCursor},
        {2, Qt::SizeHorCursor},   {4, Qt::SizeHorCursor},    {8, Qt::SizeVerCursor},   {1, Qt::SizeVerCursor},
        {0, Qt::ArrowCursor},
    };
    for (const Case& c : cases) {
        YGripper g(nullptr, c.edges);
        EXPECT_EQ(g.cursor().shape(), c.cursor) << "edges " << c.edges;
        EXPECT_EQ(g.focusPolicy(), Qt::NoFocus);
    }
}

TEST(Gripper, HoverTintsUntilTheCursorLeavesOrTheTimerFindsItGone)
{
    QWidget window;
    window.resize(100, 100);
    auto* g = new YGripper(&window, 4);
    g->setGeometry(0, 0, 20, 40);
    window.show();
    EXPECT_FALSE(g->hovered);
    EXPECT_EQ(render(g).pixelColor(5, 5), QColor(Qt::white));

    hover(g, QEvent::HoverEnter, QPoint(5, 5));
    EXPECT_TRUE(g->hovered);
    EXPECT_TRUE(g->hoverTimer->isActive());
    EXPECT_EQ(g->hoverTimer->interval(), 500);
    EXPECT_TRUE(near(render(g).pixelColor(5, 5), overWhite(tint)));
    hover(g, QEvent::HoverLeave, QPoint(-3, 5));
    EXPECT_FALSE(g->hovered);
    EXPECT_FALSE(g->hoverTimer->isActive());

    // A leave that never arrives: the timer's check ends the tint.
    hover(g, QEvent::HoverEnter, QPoint(5, 5));
    QCursor::setPos(window.mapToGlobal(QPoint(80, 80)));
    g->doTimerTick();
    EXPECT_FALSE(g->hovered);
    EXPECT_FALSE(g->hoverTimer->isActive());
}

TEST(Gripper, AnyPressIsReportedAndTheOwnerKeepsItHighlighted)
{
    YGripper g(nullptr, 8, QVariant(42));
    g.resize(30, 5);
    QSignalSpy pressed(&g, &YGripper::mousePressed);
    press(&g, QPoint(3, 2), Qt::RightButton);
    press(&g, QPoint(4, 2));
    ASSERT_EQ(pressed.size(), 2);
    EXPECT_EQ(pressed[1][0].toPoint(), g.mapToGlobal(QPoint(4, 2)));
    EXPECT_EQ(pressed[1][1].value<QWidget*>(), &g);
    EXPECT_EQ(g.value().toInt(), 42);
    EXPECT_EQ(g.edges(), 8);

    g.setHighlighted(true);
    EXPECT_TRUE(near(render(&g).pixelColor(10, 2), overWhite(tint)));
    g.setHighlighted(false);
    EXPECT_EQ(render(&g).pixelColor(10, 2), QColor(Qt::white));
}

TEST(Splitter, CursorAcrossItsBarAndPressesReported)
{
    YSplitter vertical(nullptr, 2), horizontal(nullptr, 1);
    EXPECT_EQ(vertical.cursor().shape(), Qt::SizeHorCursor);
    EXPECT_EQ(horizontal.cursor().shape(), Qt::SizeVerCursor);
    horizontal.resize(50, 6);
    QSignalSpy pressed(&horizontal, &YSplitter::mousePressed);
    press(&horizontal, QPoint(10, 3));
    ASSERT_EQ(pressed.size(), 1);
    EXPECT_EQ(pressed[0][1].value<QWidget*>(), &horizontal);
}
