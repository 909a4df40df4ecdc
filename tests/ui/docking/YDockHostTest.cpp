#include "DockingTestHost.h"
#include "DockingTestSupport.h"

#include "ui/docking/YHoverHighlightWidget.h"
#include "ui/docking/YToolbar.h"

#include <gtest/gtest.h>

using namespace dockingtest;

namespace {

struct Strip {
    int kind, edge, shape;
    QRect rect;
};

QList<Strip> strips(const YDockHost& host)
{
    QList<Strip> list;
    for (YDropArea* a : host.dropAreas)
        list << Strip{a->kind, a->position.toInt(), a->shape, a->rect};
    return list;
}

} // namespace

TEST(DockHost, AnEmptyHostOffersEightStripsAndNoneWhenNoEdgeIsAllowed)
{
    TestHost host;
    host.updateLayout();
    const QList<Strip> s = strips(host);
    ASSERT_EQ(s.size(), 8);
    const int edges[] = {Qt::LeftEdge, Qt::RightEdge, Qt::TopEdge, Qt::BottomEdge};
    const int shapes[] = {1, 2, 32, 64};
    const QRect rects[] = {QRect(0, 0, 21, 500), QRect(779, 0, 21, 500), QRect(0, 0, 800, 21), QRect(0, 479, 800, 21)};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(s[i].kind, i < 4 ? YDropKind::Toolbars : YDropKind::Items) << i;
        EXPECT_EQ(s[i].edge, edges[i % 4]) << i;
        EXPECT_EQ(s[i].shape, shapes[i % 4]) << i;
        EXPECT_EQ(s[i].rect, rects[i % 4]) << i;
    }
    EXPECT_EQ(host.centralWidget->geometry(), QRect(0, 0, 800, 500));

    host.allowedToolbarEdges = 0;
    host.allowedDockEdges = 0;
    host.updateLayout();
    EXPECT_TRUE(host.dropAreas.isEmpty());
}

TEST(DockHost, ToolbarBandsAndTheMinimumSize)
{
    TestHost host;
    EXPECT_EQ(host.hostMinimumSize(), QSize(150, 100));
    auto* left = new YToolbar(1, Qt::Horizontal);
    host.addToolbar(left, Qt::LeftEdge);
    EXPECT_EQ(host.hostMinimumSize(), QSize(200, 100));
    EXPECT_EQ(host.minimumSize(), QSize(200, 100));
    EXPECT_EQ(left->geometry(), QRect(0, 0, 51, 500));
    EXPECT_EQ(left->orientation, Qt::Vertical);
    EXPECT_EQ(left->parentWidget(), &host);
    auto* top = new YToolbar(2, Qt::Horizontal);
    host.addToolbar(top, Qt::TopEdge);
    EXPECT_EQ(top->geometry(), QRect(0, 0, 800, 41));
    EXPECT_EQ(host.toolbarFreeRect(), QRect(50, 40, 750, 460));
    EXPECT_EQ(host.hostMinimumSize(), QSize(200, 140));
    // Strips start beyond the tool bars; occupied edges offer none.
    const QList<Strip> s = strips(host);
    ASSERT_EQ(s.size(), 6);
    EXPECT_EQ(s[0].edge, int(Qt::RightEdge));
    EXPECT_EQ(s[1].edge, int(Qt::BottomEdge));
    EXPECT_EQ(s[1].rect, QRect(51, 479, 749, 21));
    EXPECT_EQ(host.toolbars(), (QList<YToolbar*>{left, top}));
}

TEST(DockHost, RemovingADockWidensItsNeighbours)
{
    TestHost host;
    YDock* left = host.dockAt(Qt::LeftEdge);
    YDock* top = host.dockAt(Qt::TopEdge);
    YDock* bottom = host.dockAt(Qt::BottomEdge);
    EXPECT_FALSE(top->dockedEdges & Qt::LeftEdge);
    EXPECT_TRUE(left->dockedEdges & Qt::TopEdge); // it came first
    host.removeDock(left);
    EXPECT_EQ(host.leftDock, nullptr);
    EXPECT_TRUE(top->dockedEdges & Qt::LeftEdge);
    EXPECT_TRUE(bottom->dockedEdges & Qt::LeftEdge);
    EXPECT_EQ(host.docks(), (QList<YDock*>{top, bottom}));
    delete left;
    EXPECT_EQ(host.dockAt(3), nullptr);
}

TEST(DockHost, EmptyDocksPushNothing)
{
    TestHost host;
    YDock* top = host.dockAt(Qt::TopEdge);
    YDock* left = host.dockAt(Qt::LeftEdge);
    left->appendPanel(0, new YPanel(left, new SizedPanelWidget(QSize(60, 60)), QSize(100, 200), QSize()));
    host.updateLayout();
    ASSERT_EQ(top->height(), 8);
    EXPECT_EQ(left->geometry().top(), 0);
    top->appendPanel(0, new YPanel(top, new SizedPanelWidget(QSize(60, 30)), QSize(300, 60), QSize()));
    host.updateLayout();
    ASSERT_GT(top->height(), 8);
    EXPECT_EQ(left->geometry().top(), top->geometry().bottom() + 1);
    EXPECT_EQ(host.central->geometry().left(), left->geometry().right() + 1);
    EXPECT_EQ(host.central->geometry().top(), top->geometry().bottom() + 1);
}

TEST(DockHost, CanDropLeavesTwoPixelsEachWay)
{
    TestHost host;
    host.updateLayout();
    YDropArea* left = host.dropAreas[4];
    ASSERT_EQ(left->position.toInt(), int(Qt::LeftEdge));
    ASSERT_EQ(host.availableLeftWidth(), 650);
    ASSERT_EQ(host.availableLeftHeight(), 500);
    struct Case {
        QSize size;
        bool accepted;
    } cases[] = {{{648, 10}, true}, {{649, 10}, false}, {{10, 498}, true}, {{10, 499}, false}};
    for (const Case& c : cases) {
        SizedItem item(c.size);
        EXPECT_EQ(host.canDrop(left, &item), c.accepted) << c.size.width() << "x" << c.size.height();
    }
    YDropArea nowhere(&host, QVariant(3), 8, QRect(), 0);
    SizedItem small(QSize(1, 1));
    EXPECT_FALSE(host.canDrop(&nowhere, &small));
}

TEST(DockHost, DropsGoIntoTheDockOfTheEdge)
{
    TestHost host;
    host.show();
    host.updateLayout();
    YDock floating(Qt::Vertical);
    auto* a = new YPanel(&floating, new SizedPanelWidget(QSize(60, 60)), QSize(120, 100), QSize(120, 100));
    auto* b = new YPanel(&floating, new SizedPanelWidget(QSize(60, 60)), QSize(120, 100), QSize(120, 100));
    floating.appendPanel(0, a);
    floating.insertColumn(1);
    floating.appendPanel(1, b);
    YDropArea* right = host.dropAreas[5];
    ASSERT_EQ(right->position.toInt(), int(Qt::RightEdge));
    right->dropDock(&floating);
    ASSERT_NE(host.rightDock, nullptr);
    EXPECT_EQ(host.rightDock->columns[0], (QList<YPanel*>{a, b}));
    EXPECT_EQ(floating.panelCount(), 0);
    EXPECT_EQ(host.rightDock->geometry().right(), 799);
    EXPECT_EQ(host.central->geometry().right(), host.rightDock->geometry().left() - 1);
}

TEST(DockHost, GripperResizeStopsAtTheMinimumAndResumesPastIt)
{
    TestHost host;
    host.show();
    YPanel* panel = host.dockPanel(new SizedPanelWidget(QSize(60, 60)), Qt::LeftEdge, false, QSize(100, 200), QSize(),
                                   false, QSize(), QSize());
    ASSERT_NE(panel, nullptr);
    YDock* dock = host.leftDock;
    ASSERT_EQ(dock->width(), 102);
    ASSERT_EQ(dock->minimumWidth(), 62);
    YGripper* gripper = dock->grippers[0];
    const QPoint start = gripper->mapToGlobal(QPoint(2, 50));
    sendGlobal(gripper, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(host.resizedDock, dock);
    sendGlobal(&host, QEvent::MouseMove, start - QPoint(200, 0), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(dock->width(), 62);
    sendGlobal(&host, QEvent::MouseMove, start - QPoint(45, 0), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(dock->width(), 62);
    sendGlobal(&host, QEvent::MouseMove, start - QPoint(35, 0), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(dock->width(), 67);
    sendGlobal(&host, QEvent::MouseButtonRelease, start - QPoint(35, 0), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(host.resizedDock, nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(host.central->geometry().left(), 67);
}
