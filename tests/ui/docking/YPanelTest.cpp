#include "DockingTestHost.h"
#include "DockingTestSupport.h"

#include "ui/docking/YTab.h"
#include "ui/docking/YTabWidget.h"

#include <QPointer>
#include <gtest/gtest.h>

using namespace dockingtest;

TEST(Panel, HeaderIsTwentyOnePixelsScaledAndTruncated)
{
    EXPECT_EQ(panelHeaderThickness(1.0), 21);
    EXPECT_EQ(panelHeaderThickness(1.5), 31);
    EXPECT_EQ(panelHeaderThickness(1.25), 26);
}

TEST(Panel, MinimumSizeAddsTheHeaderAndATabBarForSeveralTabs)
{
    TestHost host;
    YDock* vertical = host.dockAt(Qt::LeftEdge);
    auto* panel = new YPanel(vertical, new SizedPanelWidget(QSize(60, 100)), QSize(150, 200), QSize());
    EXPECT_TRUE(panel->horizontalHeader);
    EXPECT_EQ(panel->minimumSize(), QSize(60, 121));
    panel->addTab(new YTab(new SizedPanelWidget(QSize(30, 30)), QStringLiteral("B"), false));
    EXPECT_EQ(panel->minimumSize(), QSize(60, 139));
    EXPECT_EQ(panel->dockedSize(1), panel->minimumSize());

    YDock* horizontal = host.dockAt(Qt::BottomEdge);
    auto* side = new YPanel(horizontal, new SizedPanelWidget(QSize(10, 10)), QSize(), QSize());
    EXPECT_FALSE(side->horizontalHeader);
    EXPECT_EQ(side->minimumSize(), QSize(61, 40));
    EXPECT_EQ(side->tabWidget->tabPosition(), QTabWidget::East);
    EXPECT_EQ(panel->tabWidget->tabPosition(), QTabWidget::South);
    EXPECT_TRUE(panel->tabWidget->styleSheet().endsWith(QStringLiteral("QTabBar::tab { height: 18px; padding: 0 18 0 18; }")));
}

TEST(Panel, CollapsingKeepsTheCompactStripAndExpandingRestoresTheLength)
{
    TestHost host;
    host.show();
    YDock* dock = host.dockAt(Qt::LeftEdge);
    auto* widget = new SizedPanelWidget(QSize(60, 100), 0, QSize(0, 28));
    auto* panel = new YPanel(dock, widget, QSize(150, 200), QSize());
    dock->appendPanel(0, panel);
    ASSERT_EQ(panel->size(), QSize(150, 200));
    panel->setCollapsed(true);
    EXPECT_TRUE(widget->collapsed);
    EXPECT_EQ(panel->size(), QSize(150, 49));
    EXPECT_EQ(panel->minimumHeight(), 49);
    EXPECT_EQ(panel->dockedVerticalSize, QSize(150, 200)); // only the width is kept while collapsed
    panel->setCollapsed(false);
    EXPECT_EQ(panel->size(), QSize(150, 200));
    EXPECT_FALSE(widget->collapsed);

    // A widget without a compact form collapses to the bare header.
    auto* bare = new YPanel(dock, new SizedPanelWidget(QSize(60, 100)), QSize(150, 120), QSize());
    dock->appendPanel(0, bare);
    bare->setCollapsed(true);
    EXPECT_EQ(bare->height(), 21);
}

TEST(Panel, ASecondTabExpandsACollapsedPanel)
{
    TestHost host;
    YDock* dock = host.dockAt(Qt::LeftEdge);
    auto* first = new SizedPanelWidget(QSize(60, 60));
    auto* panel = new YPanel(dock, first, QSize(150, 200), QSize());
    dock->appendPanel(0, panel);
    panel->setCollapsed(true);
    auto* second = new SizedPanelWidget(QSize(60, 60));
    panel->addTab(new YTab(second, QStringLiteral("Second"), false));
    EXPECT_FALSE(panel->collapsed);
    EXPECT_FALSE(first->collapsed);
    EXPECT_FALSE(second->collapsed);
    EXPECT_EQ(panel->currentTab()->widget, second);
    EXPECT_TRUE(panel->setCurrentWidget(first));
    EXPECT_FALSE(panel->setCurrentWidget(&host));
    EXPECT_EQ(panel->indexOf(&host), -1);
}

TEST(Panel, PlacementFallsBackToTheFloatingSizeUntilTheDockSizesIt)
{
    TestHost host;
    host.show();
    YDock* dock = host.dockAt(Qt::TopEdge);
    auto* tab = new YTab(new SizedPanelWidget(QSize(50, 50)), QStringLiteral("Tab"), false);
    tab->floatingSize = QSize(300, 120);
    auto* panel = new YPanel(dock, tab);
    EXPECT_EQ(panel->placementSize(), QSize(300, 120));
    dock->appendPanel(0, panel);
    EXPECT_EQ(panel->dockedHorizontalSize, panel->size());
    EXPECT_EQ(tab->dockedHorizontalSize, panel->size());
    EXPECT_EQ(panel->placementSize(), panel->size());
}

TEST(Panel, FloatingAPanelGivesItANewVerticalDockThatMayDockAnywhere)
{
    TestHost host;
    host.show();
    YDock* dock = host.dockAt(Qt::RightEdge);
    auto* panel = new YPanel(dock, new SizedPanelWidget(QSize(60, 60)), QSize(150, 200), QSize(180, 220));
    dock->appendPanel(0, panel);
    panel->canDock = 0;
    panel->floatAt(QPoint(100, 80));
    ASSERT_NE(panel->dock, nullptr);
    EXPECT_NE(panel->dock, dock);
    EXPECT_TRUE(panel->dock->isFloating());
    EXPECT_EQ(panel->dock->orientation, Qt::Vertical);
    EXPECT_EQ(panel->canDock, 2);
    EXPECT_EQ(panel->dock->pos(), QPoint(100, 80));
    EXPECT_TRUE(panel->isFloating());
    EXPECT_EQ(panel->placementSize(), QSize(180, 220));
    EXPECT_EQ(host.rightDock, nullptr); // the emptied dock left its host
    delete panel->dock;
}

TEST(Panel, CanDropAsksTheDockWithRoomForTheTabBar)
{
    TestHost host;
    host.show();
    YDock* dock = host.dockAt(Qt::LeftEdge);
    auto* panel = new YPanel(dock, new SizedPanelWidget(QSize(60, 100)), QSize(150, 200), QSize());
    dock->appendPanel(0, panel);
    host.updateLayout();
    ASSERT_EQ(dock->maxLength, 500);
    ASSERT_EQ(panel->dropAreas.size(), 1);
    YDropArea* area = panel->dropAreas.first();
    EXPECT_EQ(area->shape, 8);
    EXPECT_FALSE(area->position.isValid());
    EXPECT_EQ(area->rect, QRect(0, 21, panel->width(), panel->height() - 21));
    SizedItem fits(QSize(10, 482)), tooLong(QSize(10, 483));
    EXPECT_TRUE(panel->canDrop(area, &fits));
    EXPECT_FALSE(panel->canDrop(area, &tooLong));

    auto* floating = new YDock(Qt::Vertical);
    auto* loose = new YPanel(floating, new SizedPanelWidget(QSize(60, 60)), QSize(150, 200), QSize(150, 200));
    floating->appendPanel(0, loose);
    SizedItem huge(QSize(5000, 5000));
    EXPECT_TRUE(loose->canDrop(nullptr, &huge));
    delete floating;
}

TEST(Panel, TheLastTabLeavingTakesThePanelOutOfItsDockAndDeletesIt)
{
    TestHost host;
    host.show();
    YDock* dock = host.dockAt(Qt::LeftEdge);
    dock->show();
    auto* page = new SizedPanelWidget(QSize(60, 60));
    QPointer<YPanel> panel = new YPanel(dock, page, QSize(150, 200), QSize());
    dock->appendPanel(0, panel);
    auto* other = new YPanel(dock, new SizedPanelWidget(QSize(60, 60)), QSize(150, 200), QSize());
    dock->appendPanel(0, other);
    panel->tabWidget->onTabCloseRequested(0);
    EXPECT_EQ(dock->panelIndex(panel), qMakePair(-1, -1));
    EXPECT_EQ(dock->panelCount(), 1);
    EXPECT_TRUE(dock->isVisibleTo(&host));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(panel.isNull());
    EXPECT_EQ(page->parent(), nullptr); // the panel widget lives on
    delete page;
}

TEST(Panel, PaintsItsHeaderStripAlongTheHeaderSide)
{
    TestHost host;
    host.show();
    YDock* dock = host.dockAt(Qt::LeftEdge);
    auto* panel = new YPanel(dock, new SizedPanelWidget(QSize(60, 60)), QSize(150, 200), QSize());
    dock->appendPanel(0, panel);
    const QImage image = render(panel);
    EXPECT_EQ(image.pixelColor(5, 0), QColor(0xd2, 0xd3, 0xd4));
    // The strip runs from the top to top + H inclusive.
    EXPECT_EQ(image.pixelColor(5, 21), QColor(0xd2, 0xd3, 0xd4));
    EXPECT_NE(image.pixelColor(5, 22), QColor(0xd2, 0xd3, 0xd4));
}

TEST(Panel, DeletingAPanelLeavesItsDockAndKeepsItsPanelWidgets)
{
    TestHost host;
    YDock* dock = host.dockAt(Qt::LeftEdge);
    auto* page = new SizedPanelWidget(QSize(60, 60));
    auto* panel = new YPanel(dock, page, QSize(150, 200), QSize());
    dock->appendPanel(0, panel);
    auto* other = new YPanel(dock, new SizedPanelWidget(QSize(60, 60)), QSize(150, 200), QSize());
    dock->appendPanel(0, other);
    QPointer<SizedPanelWidget> alive = page;
    delete panel;
    EXPECT_EQ(dock->panelCount(), 1);
    EXPECT_EQ(dock->sectionSplitters[0].size(), 1);
    ASSERT_FALSE(alive.isNull());
    EXPECT_EQ(page->parent(), nullptr);
    delete page;
}
