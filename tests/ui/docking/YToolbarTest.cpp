#include "DockingTestHost.h"
#include "DockingTestSupport.h"

#include "ui/docking/YDragThumbnail.h"
#include "ui/docking/YToolbar.h"

#include <QHoverEvent>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace dockingtest;

namespace {

void hover(QWidget* w, const QPoint& pos)
{
    QHoverEvent event(QEvent::HoverMove, pos, QPoint(-1, -1));
    QApplication::sendEvent(w, &event);
}

} // namespace

TEST(Toolbar, FloatsAsASmallToolWindow)
{
    YToolbar bar(4, Qt::Horizontal);
    EXPECT_EQ(int(bar.windowFlags()), 0x80b);
    EXPECT_EQ(bar.size(), QSize(50, 40));
    EXPECT_EQ(bar.minimumSize(), QSize(50, 40));
    EXPECT_EQ(bar.dockedSize(Qt::Vertical), QSize(-1, -1));
    EXPECT_EQ(bar.dragWidget(), &bar);
    EXPECT_EQ(bar.gripRect(), QRect(0, 0, 14, 40));
    bar.setOrientation(Qt::Vertical, false);
    EXPECT_EQ(bar.orientation, Qt::Vertical);
}

TEST(Toolbar, GripShowsACloseCrossThatClosesWithinReach)
{
    YToolbar bar(4, Qt::Horizontal);
    bar.resize(200, 40);
    bar.show();
    QSignalSpy closed(&bar, &YToolbar::closed);
    hover(&bar, QPoint(60, 20));
    EXPECT_FALSE(bar.gripHovered);
    EXPECT_EQ(render(&bar).pixelColor(5, 5), QColor(0xed, 0xee, 0xef));
    ASSERT_EQ(bar.closeCenter(), QPoint(7, 19));
    hover(&bar, QPoint(12, 19)); // Manhattan 5 from the cross
    EXPECT_TRUE(bar.gripHovered);
    EXPECT_FALSE(bar.closeHovered);
    const QImage image = render(&bar);
    EXPECT_TRUE(near(image.pixelColor(5, 2), QColor(228, 229, 230), 2)); // the strip's faint shade
    EXPECT_EQ(image.pixelColor(60, 5), QColor(0xed, 0xee, 0xef));
    hover(&bar, QPoint(9, 21)); // Manhattan 4
    EXPECT_TRUE(bar.closeHovered);
    press(&bar, QPoint(9, 21));
    EXPECT_EQ(closed.size(), 1);
    EXPECT_TRUE(bar.isHidden());
}

TEST(Toolbar, AFloatingToolbarFollowsFromTheFirstMoveWithSnapping)
{
    YToolbar bar(4, Qt::Horizontal);
    bar.show();
    bar.move(300, 300);
    QSignalSpy dragged(&bar, &YToolbar::dragged);
    QSignalSpy dropped(&bar, &YToolbar::dropped);
    sendGlobal(&bar, QEvent::MouseButtonPress, QPoint(330, 320), Qt::LeftButton, Qt::LeftButton);
    ASSERT_TRUE(bar.pressed);
    EXPECT_EQ(bar.pressOffset, QPoint(30, 20));
    sendGlobal(&bar, QEvent::MouseMove, QPoint(331, 320), Qt::NoButton, Qt::LeftButton);
    EXPECT_TRUE(bar.moving);
    struct Case {
        int left, expected;
    } cases[] = {{10, 0}, {15, 15}, {400, 400}};
    for (const Case& c : cases) {
        sendGlobal(&bar, QEvent::MouseMove, QPoint(c.left + 30, 220), Qt::NoButton, Qt::LeftButton);
        EXPECT_EQ(bar.x(), c.expected) << c.left;
    }
    ASSERT_FALSE(dragged.isEmpty());
    EXPECT_EQ(dragged.last()[1].toPoint(), QPoint(430, 199));
    sendGlobal(&bar, QEvent::MouseButtonRelease, QPoint(430, 220), Qt::LeftButton, Qt::NoButton);
    ASSERT_EQ(dropped.size(), 1);
    EXPECT_EQ(dropped[0][1].toPoint(), QPoint(400, 200));
    EXPECT_FALSE(bar.moving);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(Toolbar, ADockedToolbarBecomesAThumbnailBeyondTwentyPixels)
{
    TestHost host;
    host.show();
    auto* bar = new YToolbar(4, Qt::Horizontal);
    QSignalSpy docked(bar, &YToolbar::docked);
    QSignalSpy undocked(bar, &YToolbar::undocked);
    host.addToolbar(bar, Qt::TopEdge);
    EXPECT_EQ(docked.size(), 1);
    ASSERT_EQ(bar->dockEdge, int(Qt::TopEdge));
    const QPoint start = bar->mapToGlobal(QPoint(300, 20));
    sendGlobal(bar, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    sendGlobal(bar, QEvent::MouseMove, start + QPoint(12, 8), Qt::NoButton, Qt::LeftButton);
    EXPECT_FALSE(bar->thumbnailDrag);
    sendGlobal(bar, QEvent::MouseMove, start + QPoint(12, 9), Qt::NoButton, Qt::LeftButton);
    ASSERT_TRUE(bar->thumbnailDrag);
    ASSERT_NE(bar->dragThumbnail, nullptr);
    EXPECT_EQ(bar->dragWidget(), bar->dragThumbnail);
    EXPECT_TRUE(bar->isHidden());
    EXPECT_EQ(host.topToolbar, nullptr);
    EXPECT_EQ(undocked.size(), 1);

    QSignalSpy dragged(bar, &YToolbar::dragged);
    QSignalSpy dropped(bar, &YToolbar::dropped);
    const QPoint thumbBefore = bar->dragThumbnail->pos();
    sendGlobal(bar, QEvent::MouseMove, start + QPoint(40, 100), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(bar->dragThumbnail->pos(), thumbBefore + QPoint(40, 100));
    ASSERT_EQ(dragged.size(), 1);
    EXPECT_EQ(dragged[0][1].toPoint(), QPoint(start.x() + 40, bar->dragThumbnail->y() - 1));
    sendGlobal(bar, QEvent::MouseButtonRelease, start + QPoint(40, 100), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(bar->dragThumbnail, nullptr);
    ASSERT_EQ(dropped.size(), 1);
    EXPECT_EQ(dropped[0][1].toPoint(), start + QPoint(40, 100) - bar->pressOffset);
}

TEST(Toolbar, UndockingKeepsTwentyPixelsOnTheScreen)
{
    TestHost host;
    auto* bar = new YToolbar(4, Qt::Horizontal);
    host.addToolbar(bar, Qt::TopEdge);
    bar->undock(QPoint(795, 595));
    EXPECT_EQ(bar->host, nullptr);
    EXPECT_EQ(bar->dockEdge, 0);
    EXPECT_EQ(host.topToolbar, nullptr);
    EXPECT_EQ(int(bar->windowFlags()), 0x80b);
    EXPECT_EQ(bar->geometry(), QRect(779, 579, 50, 40));
    bar->undock(QPoint(-500, -500));
    EXPECT_EQ(bar->pos(), QPoint(-30, -20));
    delete bar;
}

TEST(Toolbar, ReopeningUnderAHiddenWindowOnlyShowsIt)
{
    TestHost host;
    auto* bar = new YToolbar(4, Qt::Horizontal);
    host.addToolbar(bar, Qt::TopEdge);
    QSignalSpy opened(bar, &YToolbar::opened);
    bar->setOpen(false);
    EXPECT_EQ(host.topToolbar, nullptr);
    EXPECT_EQ(bar->dockEdge, int(Qt::TopEdge)); // kept for reopening
    bar->setOpen(true);
    EXPECT_EQ(opened.size(), 1);
    EXPECT_FALSE(bar->isHidden());
    EXPECT_EQ(host.topToolbar, nullptr);
    host.show();
    bar->setOpen(false);
    bar->setOpen(true);
    EXPECT_EQ(host.topToolbar, bar);
}
