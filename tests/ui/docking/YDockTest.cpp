#include "DockingTestHost.h"
#include "DockingTestSupport.h"

#include "ui/docking/YDockingServices.h"
#include "ui/docking/YDropHighlight.h"
#include "ui/docking/YHoverHighlightWidget.h"
#include "ui/docking/YSplitter.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace dockingtest;

namespace {

YPanel* floatingPanel(YDock* dock, const QSize& size, const QSize& minimum = QSize(50, 50))
{
    return new YPanel(dock, new SizedPanelWidget(minimum), size, size);
}

YDropArea* areaAt(YDock* dock, int column, int row)
{
    dock->dropAreas.append(
        new YDropArea(dock, QVariant::fromValue(YDockPosition(column, row)), 8, QRect(), YDropKind::Items));
    return dock->dropAreas.last();
}

class PanelManagerDouble : public QObject {
    Q_OBJECT
signals:
    void showContextMenu(bool docked, QPoint globalPos);
};

} // namespace

TEST(Dock, StartsAsOneEmptyColumnEightPixelsSquare)
{
    YDock dock(Qt::Vertical);
    EXPECT_EQ(dock.columns.size(), 1);
    EXPECT_TRUE(dock.columns[0].isEmpty());
    EXPECT_EQ(dock.size(), QSize(8, 8));
    EXPECT_TRUE(dock.columnSplitters.isEmpty());
    EXPECT_EQ(dock.grippers.size(), 8);
    EXPECT_EQ(int(dock.windowFlags()), 0x80b);
    EXPECT_EQ(dock.edgeIndex, 0);
    EXPECT_EQ(dock.parentWidget(), nullptr); // no main window registered
    EXPECT_EQ(YDock::edgeFromIndex(3), int(Qt::TopEdge));
    EXPECT_EQ(YDock::edgeFromIndex(9), 0);

    TestHost host;
    YDock* left = host.dockAt(Qt::LeftEdge);
    EXPECT_EQ(left->edgeIndex, 1);
    EXPECT_EQ(left->orientation, Qt::Vertical);
    EXPECT_EQ(left->dockedEdges, Qt::LeftEdge | Qt::TopEdge | Qt::BottomEdge);
    ASSERT_EQ(left->grippers.size(), 1);
    EXPECT_EQ(left->grippers[0]->edges(), int(Qt::RightEdge));
    EXPECT_EQ(left->grippers[0]->value().value<YDock*>(), left);
    YDock* top = host.dockAt(Qt::TopEdge);
    EXPECT_EQ(top->dockedEdges, Qt::TopEdge | Qt::RightEdge); // a left dock exists
}

TEST(Dock, DropsAtRowMinusOneInsertAColumn)
{
    YDock dock(Qt::Vertical);
    YPanel* a = floatingPanel(&dock, QSize(100, 100));
    YPanel* b = floatingPanel(&dock, QSize(100, 100));
    dock.appendPanel(0, a);
    dock.dropPanel(areaAt(&dock, 1, -1), b);
    ASSERT_EQ(dock.columns.size(), 2);
    YPanel* c = floatingPanel(&dock, QSize(100, 100));
    dock.dropPanel(areaAt(&dock, 2, -1), c);
    ASSERT_EQ(dock.columns.size(), 3);
    EXPECT_EQ(dock.columns[2], QList<YPanel*>{c});
    YPanel* d = floatingPanel(&dock, QSize(100, 100));
    dock.dropPanel(areaAt(&dock, 0, -1), d);
    ASSERT_EQ(dock.columns.size(), 4);
    EXPECT_EQ(dock.columns[0], QList<YPanel*>{d});
    EXPECT_EQ(dock.columns[1], QList<YPanel*>{a});
    EXPECT_EQ(dock.columnSplitters.size(), 3);
    for (int column = 0; column < 4; ++column)
        EXPECT_EQ(dock.sectionSplitters[column].size(), 1);
    EXPECT_EQ(d->dock, &dock);

    // A position that is no pair means the top of the first column.
    YPanel* e = floatingPanel(&dock, QSize(100, 100));
    YDropArea bare(&dock, QRect());
    dock.dropPanel(&bare, e);
    EXPECT_EQ(dock.panelIndex(e), qMakePair(0, 0));
}

TEST(Dock, DroppingADockMovesItsPanelsIntoOneColumnAndEmptiesIt)
{
    YDock target(Qt::Vertical);
    YPanel* x = floatingPanel(&target, QSize(100, 100));
    YPanel* y = floatingPanel(&target, QSize(100, 100));
    target.appendPanel(0, x);
    target.insertColumn(1);
    target.appendPanel(1, y);

    auto* dropped = new YDock(Qt::Vertical);
    YPanel* a = floatingPanel(dropped, QSize(100, 100));
    YPanel* b = floatingPanel(dropped, QSize(100, 100));
    YPanel* c = floatingPanel(dropped, QSize(100, 100));
    dropped->appendPanel(0, a);
    dropped->appendPanel(0, b);
    dropped->insertColumn(1);
    dropped->appendPanel(1, c);
    dropped->show();

    target.dropDock(areaAt(&target, 1, 0), dropped);
    EXPECT_EQ(target.columns[1], (QList<YPanel*>{a, b, c, y}));
    EXPECT_EQ(target.columns[0], QList<YPanel*>{x});
    EXPECT_EQ(a->dock, &target);
    EXPECT_EQ(a->parentWidget(), &target);
    // The dropped dock no longer lists panels of another dock.
    EXPECT_EQ(dropped->panelCount(), 0);
    EXPECT_FALSE(dropped->isVisible());
    delete dropped;
    EXPECT_EQ(target.panelCount(), 5);
}

TEST(Dock, CanDropMeasuresTheItemAgainstTheRoomTheHostGrants)
{
    TestHost host;
    YDock* dock = host.dockAt(Qt::LeftEdge);
    auto* panel = new YPanel(dock, new SizedPanelWidget(QSize(248, 60)), QSize(260, 200), QSize());
    dock->appendPanel(0, panel);
    ASSERT_EQ(dock->minimumWidth(), 250);
    dock->maxThickness = 300;
    dock->maxLength = 1000;
    YDropArea* newColumn = areaAt(dock, 1, -1);
    SizedItem wide(QSize(50, 10)), narrow(QSize(49, 10));
    EXPECT_FALSE(dock->canDrop(newColumn, &wide));
    EXPECT_TRUE(dock->canDrop(newColumn, &narrow));
    // Into the column: the panel's thickness is replaced, its length added with 4.
    YDropArea* inColumn = areaAt(dock, 0, 1);
    SizedItem fits(QSize(298, 1000 - 4 - 81)), tooLong(QSize(298, 1000 - 4 - 80));
    EXPECT_TRUE(dock->canDrop(inColumn, &fits));
    EXPECT_FALSE(dock->canDrop(inColumn, &tooLong));

    YDock floating(Qt::Vertical);
    SizedItem huge(QSize(9999, 9999));
    EXPECT_TRUE(floating.canDrop(areaAt(&floating, 0, -1), &huge));
}

TEST(Dock, DockedSizeAddsMinimaAlongAndTakesTheLargestAcross)
{
    YDock dock(Qt::Vertical);
    YPanel* a = floatingPanel(&dock, QSize(200, 100));
    YPanel* b = floatingPanel(&dock, QSize(200, 120));
    dock.appendPanel(0, a);
    dock.appendPanel(0, b);
    a->setMinimumSize(200, 100);
    b->setMinimumSize(150, 120);
    EXPECT_EQ(dock.dockedSize(Qt::Vertical), QSize(200, 220));
    EXPECT_EQ(dock.dockedSize(Qt::Horizontal), QSize(350, 120));
}

TEST(Dock, MinimumSizeOfColumns)
{
    YDock dock(Qt::Vertical);
    YPanel* a = floatingPanel(&dock, QSize(120, 100));
    YPanel* b = floatingPanel(&dock, QSize(120, 100));
    YPanel* c = floatingPanel(&dock, QSize(120, 200));
    dock.appendPanel(0, a);
    dock.appendPanel(0, b);
    dock.insertColumn(1);
    dock.appendPanel(1, c);
    a->setMinimumSize(100, 80);
    b->setMinimumSize(120, 60);
    c->setMinimumSize(90, 200);
    QSignalSpy changed(&dock, &YDock::minimumSizeChanged);
    dock.updateMinimumSize();
    EXPECT_EQ(dock.minimumSize(), QSize(213, 202));
    EXPECT_EQ(changed.size(), 1);

    YDock vertical(Qt::Vertical), horizontal(Qt::Horizontal);
    horizontal.setMinimumSize(30, 40);
    vertical.removeColumn(0);
    horizontal.removeColumn(0);
    vertical.updateMinimumSize();
    horizontal.updateMinimumSize();
    EXPECT_EQ(vertical.minimumSize(), QSize(1, 0));
    EXPECT_EQ(horizontal.minimumSize(), QSize(30, 40));
}

TEST(Dock, ColumnsAreLaidOutWithOnePixelBetweenThem)
{
    YDock dock(Qt::Vertical);
    YPanel* a = floatingPanel(&dock, QSize(200, 100));
    YPanel* b = floatingPanel(&dock, QSize(150, 100));
    dock.appendPanel(0, a);
    dock.insertColumn(1);
    dock.appendPanel(1, b);
    dock.adjustSizeToContent();
    EXPECT_EQ(dock.width(), 353);
    dock.layoutContents();
    EXPECT_EQ(a->geometry(), QRect(1, 1, 200, 100));
    EXPECT_EQ(b->geometry().x(), 202);
    const QRect bar = dock.columnSplitters[0]->geometry();
    EXPECT_EQ(bar.left(), 196);
    EXPECT_EQ(bar.right(), 201);
    EXPECT_EQ(dock.sectionSplitters[0][0]->geometry(), QRect(1, 95, 200, 6));
}

TEST(Dock, OffersDropAreasAroundEveryPanelInOrder)
{
    YDock dock(Qt::Vertical);
    YPanel* a = floatingPanel(&dock, QSize(120, 100));
    YPanel* b = floatingPanel(&dock, QSize(120, 150));
    dock.appendPanel(0, a);
    dock.appendPanel(0, b);
    dock.layoutContents();
    QList<QPair<int, int>> positions;
    QList<int> shapes;
    for (YDropArea* area : dock.dropAreas) {
        positions << area->position.value<YDockPosition>();
        shapes << area->shape;
        EXPECT_EQ(area->kind, YDropKind::Items);
    }
    EXPECT_EQ(positions, (QList<QPair<int, int>>{{0, -1}, {0, 0}, {0, 1}, {0, 2}, {1, -1}}));
    EXPECT_EQ(shapes, (QList<int>{1, 32, 128, 64, 2}));
    const QRect boundary = dock.dropAreas[2]->rect;
    EXPECT_EQ(boundary.top(), a->geometry().bottom() - 10);
    EXPECT_EQ(boundary.bottom(), a->geometry().bottom() + 10);
    EXPECT_EQ(dock.dropAreas[0]->rect.width(), 21);

    // A rebuild while one of the areas is the current target takes its
    // highlight away and leaves no current target behind.
    dock.show();
    SizedItem item(QSize(10, 10));
    YDropArea::setCurrent(dock.dropAreas[1], &item);
    ASSERT_EQ(dock.findChildren<YDropHighlight*>().size(), 1);
    dock.layoutContents();
    EXPECT_EQ(YDropArea::current(), nullptr);
    EXPECT_TRUE(dock.findChildren<YDropHighlight*>().isEmpty());
}

TEST(Dock, FreeLengthIsSharedAmongTheInsertedStretchablePanels)
{
    TestHost host;
    host.resize(800, 282);
    YDock* dock = host.dockAt(Qt::LeftEdge);
    ASSERT_EQ(dock->height(), 282);
    QList<YPanel*> panels;
    for (int i = 0; i < 3; ++i)
        panels << new YPanel(dock, new SizedPanelWidget(QSize(50, 30), 2), QSize(100, 60), QSize());
    dock->appendPanels(0, panels);
    EXPECT_EQ(panels[0]->dockedVerticalSize.height(), 93);
    EXPECT_EQ(panels[1]->dockedVerticalSize.height(), 93);
    EXPECT_EQ(panels[2]->dockedVerticalSize.height(), 94);
}

TEST(Dock, ShrinkingALeftDockTakesFromTheLastColumnFirst)
{
    TestHost host;
    host.show();
    YDock* dock = host.dockAt(Qt::LeftEdge);
    dock->show();
    YPanel* a = new YPanel(dock, new SizedPanelWidget(QSize(60, 50)), QSize(100, 200), QSize());
    YPanel* b = new YPanel(dock, new SizedPanelWidget(QSize(70, 50)), QSize(100, 200), QSize());
    dock->appendPanel(0, a);
    dock->insertColumn(1);
    dock->appendPanel(1, b);
    dock->adjustSizeToContent();
    ASSERT_EQ(dock->width(), 203);
    dock->QWidget::resize(153, dock->height());
    EXPECT_EQ(dock->columnThickness(1), 70);
    EXPECT_EQ(dock->columnThickness(0), 80);
}

TEST(Dock, HorizontalDocksStretchTheLastPanelOfEachColumn)
{
    TestHost host;
    YDock* dock = host.dockAt(Qt::TopEdge);
    ASSERT_EQ(dock->width(), 800);
    YPanel* a = new YPanel(dock, new SizedPanelWidget(QSize(50, 50)), QSize(100, 80), QSize());
    YPanel* b = new YPanel(dock, new SizedPanelWidget(QSize(50, 50)), QSize(150, 80), QSize());
    dock->appendPanel(0, a);
    dock->appendPanel(0, b);
    // The docked widths add up to less than the content; the last panel
    // still reaches its end.
    a->dockedHorizontalSize = QSize(100, 80);
    b->dockedHorizontalSize = QSize(150, 80);
    dock->layoutContents();
    EXPECT_EQ(a->geometry(), QRect(1, 1, 100, 80));
    EXPECT_EQ(b->geometry().left(), 101); // sections follow each other directly
    EXPECT_EQ(b->geometry().right(), dock->contentRect().right());
}

TEST(Dock, AFloatingDockMovesWithSnappingAndReportsThePointAboveIt)
{
    YDock dock(Qt::Vertical);
    dock.appendPanel(0, floatingPanel(&dock, QSize(150, 100)));
    dock.show();
    dock.move(200, 200);
    QSignalSpy dragged(&dock, &YDock::dragged);
    QSignalSpy dropped(&dock, &YDock::dropped);
    const QPoint grab(30, 2); // on the dock's own surface, above the panel
    sendGlobal(&dock, QEvent::MouseButtonPress, dock.mapToGlobal(grab), Qt::LeftButton, Qt::LeftButton);
    ASSERT_TRUE(dock.pressed);
    sendGlobal(&dock, QEvent::MouseMove, QPoint(235, 205), Qt::NoButton, Qt::LeftButton);
    EXPECT_TRUE(dock.moving);
    EXPECT_EQ(dock.pos(), QPoint(200, 200)); // the first move only starts moving

    struct Case {
        int left;
        int expected;
    } cases[] = {{10, 0}, {20, 20}, {-5, -5}, {14, 0}};
    for (const Case& c : cases) {
        sendGlobal(&dock, QEvent::MouseMove, QPoint(c.left + 30, 302), Qt::NoButton, Qt::LeftButton);
        EXPECT_EQ(dock.x(), c.expected) << "left " << c.left;
    }
    EXPECT_EQ(dock.y(), 300);
    ASSERT_FALSE(dragged.isEmpty());
    EXPECT_EQ(dragged.last()[1].toPoint(), QPoint(44, 299));

    sendGlobal(&dock, QEvent::MouseButtonRelease, QPoint(44, 302), Qt::LeftButton, Qt::NoButton);
    ASSERT_EQ(dropped.size(), 1);
    EXPECT_EQ(dropped[0][1].toPoint(), QPoint(44, 302));
    EXPECT_FALSE(dock.pressed);
    EXPECT_FALSE(dock.moving);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(Dock, RightPressAsksForTheContextMenuAndMovesNothing)
{
    PanelManagerDouble manager;
    YDockingServices::setPanelManager(&manager);
    QSignalSpy menu(&manager, &PanelManagerDouble::showContextMenu);
    YDock dock(Qt::Vertical);
    dock.appendPanel(0, floatingPanel(&dock, QSize(150, 100)));
    dock.show();
    const QPoint at = dock.mapToGlobal(QPoint(30, 2));
    sendGlobal(&dock, QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
    ASSERT_EQ(menu.size(), 1);
    EXPECT_TRUE(menu[0][0].toBool());
    EXPECT_EQ(menu[0][1].toPoint(), at);
    EXPECT_FALSE(dock.pressed);
    const QPoint before = dock.pos();
    sendGlobal(&dock, QEvent::MouseMove, at + QPoint(50, 50), Qt::NoButton, Qt::RightButton);
    EXPECT_EQ(dock.pos(), before);
    YDockingServices::setPanelManager(nullptr);
}

TEST(Dock, GripperResizeFollowsOnlyTheAppliedPart)
{
    YDock dock(Qt::Vertical);
    dock.appendPanel(0, floatingPanel(&dock, QSize(200, 150), QSize(175, 50)));
    dock.show();
    dock.move(100, 100);
    const int width = dock.width();
    YGripper* right = dock.grippers[1];
    ASSERT_EQ(right->edges(), int(Qt::RightEdge));
    const QPoint start = right->mapToGlobal(QPoint(2, 20));
    sendGlobal(right, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(right->highlighted);
    sendGlobal(&dock, QEvent::MouseMove, start - QPoint(40, 0), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(dock.width(), width - 25);
    sendGlobal(&dock, QEvent::MouseMove, start - QPoint(30, 0), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(dock.width(), width - 25);
    sendGlobal(&dock, QEvent::MouseMove, start - QPoint(20, 0), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(dock.width(), width - 20);
    sendGlobal(&dock, QEvent::MouseButtonRelease, start - QPoint(20, 0), Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(right->highlighted);
    EXPECT_EQ(dock.gripperEdges, 0);
}

TEST(Dock, FloatingDocksArePlainGreyAndDockedOnesOutlineTheirColumns)
{
    YDock floating(Qt::Vertical);
    floating.resize(100, 100);
    floating.show();
    EXPECT_EQ(render(&floating).pixelColor(50, 50), QColor(193, 193, 193));

    TestHost host;
    host.show();
    YDock* dock = host.dockAt(Qt::LeftEdge);
    dock->show();
    dock->appendPanel(0, new YPanel(dock, new SizedPanelWidget(QSize(60, 50)), QSize(100, 200), QSize()));
    const QImage image = render(dock);
    EXPECT_EQ(image.pixelColor(0, 10), QColor(0xca, 0xcb, 0xcc));
    EXPECT_EQ(image.pixelColor(40, 201), QColor(0xca, 0xcb, 0xcc));
}

TEST(Dock, CollapsingTheLastPanelFeedsTheNearestStretchablePanelAbove)
{
    TestHost host;
    YDock* dock = host.dockAt(Qt::LeftEdge);
    ASSERT_EQ(dock->contentRect().height(), 498);
    YPanel* a = new YPanel(dock, new SizedPanelWidget(QSize(60, 50), 2), QSize(100, 200), QSize());
    YPanel* b = new YPanel(dock, new SizedPanelWidget(QSize(60, 50)), QSize(100, 100), QSize());
    YPanel* c = new YPanel(dock, new SizedPanelWidget(QSize(60, 50)), QSize(100, 100), QSize());
    dock->appendPanel(0, a); // a stretchable column: the new panel takes the free length
    EXPECT_EQ(a->height(), 498);
    dock->appendPanel(0, b); // the overflow comes from the panels before it
    EXPECT_EQ(a->height(), 398);
    dock->appendPanel(0, c); // b gives down to its minimum, a the rest
    EXPECT_EQ(b->height(), 71);
    EXPECT_EQ(a->height(), 327);
    c->setCollapsed(true);
    EXPECT_EQ(c->height(), 21);
    EXPECT_EQ(a->height(), 406); // the stretchable one, not the one directly above
    EXPECT_EQ(b->height(), 71);
    EXPECT_TRUE(dock->sectionSplitters[0][2]->isHidden());
}

TEST(Dock, AFloatingDockOfCollapsedPanelsKeepsOnlyItsSideGrippers)
{
    YDock dock(Qt::Vertical);
    YPanel* panel = floatingPanel(&dock, QSize(150, 100));
    dock.appendPanel(0, panel);
    panel->setCollapsed(true);
    QList<int> shown;
    for (YGripper* g : dock.grippers)
        if (!g->isHidden())
            shown << g->edges();
    EXPECT_EQ(shown, (QList<int>{Qt::LeftEdge, Qt::RightEdge}));
    panel->setCollapsed(false);
    for (YGripper* g : dock.grippers)
        EXPECT_FALSE(g->isHidden());
}

TEST(Dock, DraggingAColumnBarInALeftDockUsesTheRoomThenTheNextColumn)
{
    TestHost host;
    host.resize(363, 500);
    host.show();
    YDock* dock = host.dockAt(Qt::LeftEdge);
    dock->show();
    YPanel* a = new YPanel(dock, new SizedPanelWidget(QSize(60, 50)), QSize(100, 200), QSize());
    YPanel* b = new YPanel(dock, new SizedPanelWidget(QSize(80, 50)), QSize(100, 200), QSize());
    dock->appendPanel(0, a);
    dock->insertColumn(1);
    dock->appendPanel(1, b);
    dock->adjustSizeToContent();
    ASSERT_EQ(dock->width(), 203);
    ASSERT_EQ(dock->maxThickness, 213); // ten pixels of room
    YSplitter* bar = dock->columnSplitters[0];
    const QPoint start = bar->mapToGlobal(QPoint(2, 50));
    sendGlobal(bar, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(dock->splitterColumn, 0);
    EXPECT_EQ(dock->splitterRow, -1);
    EXPECT_TRUE(bar->highlighted);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::SizeHorCursor);
    sendGlobal(dock, QEvent::MouseMove, start + QPoint(30, 0), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(dock->columnThickness(0), 130);
    EXPECT_EQ(dock->columnThickness(1), 80);
    EXPECT_EQ(dock->width(), 213);
    sendGlobal(dock, QEvent::MouseButtonRelease, start + QPoint(30, 0), Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(bar->highlighted);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(Dock, DraggingASectionBarUsesFreeLengthThenTheFollowingPanels)
{
    TestHost host;
    host.show();
    YDock* dock = host.dockAt(Qt::LeftEdge);
    dock->show();
    YPanel* a = new YPanel(dock, new SizedPanelWidget(QSize(60, 50)), QSize(100, 100), QSize());
    YPanel* b = new YPanel(dock, new SizedPanelWidget(QSize(60, 50)), QSize(100, 100), QSize());
    dock->appendPanel(0, a);
    dock->appendPanel(0, b);
    ASSERT_EQ(dock->contentRect().height(), 498);
    YSplitter* bar = dock->sectionSplitters[0][0];
    const QPoint start = bar->mapToGlobal(QPoint(20, 2));
    sendGlobal(bar, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::SizeVerCursor);
    sendGlobal(dock, QEvent::MouseMove, start + QPoint(0, 50), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(a->height(), 150);
    EXPECT_EQ(b->height(), 100);
    // Past the free length the panel below gives down to its minimum (71).
    sendGlobal(dock, QEvent::MouseMove, start + QPoint(0, 450), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(b->height(), 71);
    EXPECT_EQ(a->height(), 427);
    EXPECT_EQ(b->geometry().bottom(), 498);
    sendGlobal(dock, QEvent::MouseButtonRelease, start + QPoint(0, 450), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(Dock, AFloatingDockStaysOnTheScreen)
{
    YDock dock(Qt::Vertical);
    dock.move(100, 550);
    dock.appendPanel(0, floatingPanel(&dock, QSize(150, 200)));
    const QRect area = workAreaAt(QPoint(100, 550));
    EXPECT_EQ(dock.height(), 202);
    EXPECT_EQ(dock.geometry().bottom(), area.bottom());
}

#include "YDockTest.moc"
