#include "DockingTestSupport.h"

#include "ui/docking/YDock.h"
#include "ui/docking/YDockingServices.h"
#include "ui/docking/YDropHighlight.h"
#include "ui/docking/YFrameWindow.h"
#include "ui/docking/YPanel.h"
#include "ui/docking/YPanelManager.h"
#include "ui/docking/YPanelWidget.h"
#include "ui/docking/YTab.h"
#include "ui/docking/YTabWidget.h"
#include "ui/docking/YToolbar.h"
#include "ui/docking/YWindow.h"
#include "ui/docking/YWindowManager.h"

#include <QPointer>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace dockingtest;

namespace {

struct PanelFixture {
    HeldModifiers modifiers;
    QWidget main;
    YWindowManager* windows;
    YPanelManager* panels;
    QList<YPanelWidget*> widgets;
    PanelFixture()
    {
        modifiers.set(Qt::NoModifier);
        main.setGeometry(0, 0, 900, 600);
        windows = YWindowManager::createInstance(&main);
        windows->mainFrameWindow->setGeometry(0, 0, 900, 600);
        panels = new YPanelManager(&main);
        main.show();
    }
    ~PanelFixture()
    {
        const QList<YDock*> docks = panels->managedDocks();
        for (YDock* d : docks)
            if (!d->parentWidget())
                delete d;
        delete windows;
        delete panels;
        main.hide();
        windows = nullptr;
        qDeleteAll(widgets);
    }
    YPanelWidget* widget(int id)
    {
        auto* w = new YPanelWidget(id, QStringLiteral("P%1").arg(id), 0);
        w->minimumPanelSize = QSize(120, 80);
        widgets << w;
        return w;
    }
    // A floating dock holding one panel with the widgets as tabs.
    YPanel* floatingPanel(const QList<YPanelWidget*>& tabs, const QPoint& at = QPoint(100, 100))
    {
        auto* dock = new YDock(Qt::Vertical);
        auto* panel = new YPanel(dock, tabs.first(), QSize(200, 200), QSize(200, 200));
        for (int i = 1; i < tabs.size(); ++i)
            panel->addTab(new YTab(tabs[i], tabs[i]->title, false));
        dock->appendPanel(0, panel);
        dock->move(at);
        dock->show();
        return panel;
    }
    QList<int> tabIds(YPanel* panel) const
    {
        QList<int> ids;
        for (YTab* t : panel->tabs())
            ids << qobject_cast<YPanelWidget*>(t->widget)->id;
        return ids;
    }
};

} // namespace

TEST(PanelManager, RegistryAndLookups)
{
    PanelFixture f;
    YPanelWidget* a = f.widget(1);
    YPanelWidget* b = f.widget(2);
    f.panels->registerPanel(a);
    f.panels->registerPanel(b);
    EXPECT_EQ(f.panels->registeredPanel(2), b);
    EXPECT_EQ(f.panels->findPanelWidget(3), nullptr);
    EXPECT_FALSE(f.panels->panelVisible(a));
    YPanel* panel = f.floatingPanel({a, b});
    EXPECT_EQ(f.panels->managedDocks().size(), 1);
    EXPECT_EQ(f.panels->panels(), (QList<YPanelWidget*>{a, b}));
    EXPECT_EQ(f.panels->findPanel(b), panel);
    EXPECT_EQ(f.panels->findPanelById(2), panel);
    EXPECT_EQ(f.panels->findDock(a), panel->dock);
    EXPECT_TRUE(f.panels->panelVisible(b));
    EXPECT_EQ(f.panels->findDesktopDockHost(0), nullptr);
    delete panel->dock;
    EXPECT_TRUE(f.panels->managedDocks().isEmpty());
}

TEST(PanelManager, ClosingATabRecordsItsFloatingPlacement)
{
    PanelFixture f;
    YPanelWidget* a = f.widget(1);
    YPanelWidget* b = f.widget(2);
    YPanelWidget* c = f.widget(3);
    YPanel* panel = f.floatingPanel({a, b, c}, QPoint(300, 200));
    QSignalSpy closed(f.panels, &YPanelManager::panelClosed);
    f.panels->closePanel(b);
    ASSERT_TRUE(f.panels->panelStates.contains(2));
    const YPanelState s = f.panels->panelStates.value(2);
    EXPECT_EQ(s.siblings, (QList<int>{1, 2, 3}));
    EXPECT_EQ(s.neighbours, (QList<int>{1, 2, 3}));
    EXPECT_EQ(s.dockEdge, 0);
    EXPECT_EQ(s.host, nullptr);
    EXPECT_TRUE(s.parents.isEmpty());
    EXPECT_EQ(s.position, panel->mapToGlobal(QPoint(0, 0)));
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(f.panels->panelVisible(b));
}

TEST(PanelManager, ClosingADockedPanelRecordsEdgeHostAndDocuments)
{
    PanelFixture f;
    YFrameWindow* frame = f.windows->mainFrameWindow;
    f.windows->createWindow(frame, 4, QStringLiteral("A"), new QWidget, false, false);
    f.windows->createWindow(frame, 9, QStringLiteral("B"), new QWidget, false, false);
    YPanelWidget* a = f.widget(1);
    ASSERT_TRUE(frame->dockPanel(a, Qt::LeftEdge, false, QSize(200, 200), QSize(200, 200), false, QSize(), QSize()));
    f.panels->closePanel(a);
    const YPanelState s = f.panels->panelStates.value(1);
    EXPECT_EQ(s.dockEdge, 2);
    EXPECT_EQ(s.host, static_cast<YDockHost*>(frame));
    EXPECT_EQ(s.parents, (QList<int>{4, 9}));
}

TEST(PanelManager, ActivateOpensOnlyWhenAskedAndExpandsCollapsed)
{
    PanelFixture f;
    YPanelWidget* a = f.widget(1);
    YPanelWidget* b = f.widget(2);
    f.panels->activatePanel(a, false, false);
    EXPECT_FALSE(f.panels->panelVisible(a));
    YPanel* panel = f.floatingPanel({a, b});
    panel->setCollapsed(true);
    f.panels->activatePanel(a, true, false);
    EXPECT_FALSE(panel->collapsed);
    EXPECT_EQ(panel->currentTab()->widget, a);
    YPanelWidget* c = f.widget(3);
    f.panels->activatePanel(c, true, false);
    EXPECT_TRUE(f.panels->panelVisible(c));
}

TEST(PanelManager, DropOverNothingFloatsInANewDockWithFullPermission)
{
    PanelFixture f;
    YPanelWidget* a = f.widget(1);
    YPanel* panel = f.floatingPanel({a});
    panel->canDock = 0;
    panel->dock->removePanel(panel);
    QMetaObject::invokeMethod(f.panels, "onPanelDropped", Q_ARG(YPanel*, panel), Q_ARG(QPoint, QPoint(420, 310)));
    ASSERT_TRUE(panel->dock);
    EXPECT_TRUE(panel->dock->isFloating());
    EXPECT_EQ(panel->dock->pos(), QPoint(420, 310));
    EXPECT_EQ(panel->canDock, 2);
    EXPECT_EQ(panel->dock->columns[0], QList<YPanel*>{panel});
}

TEST(PanelManager, ADroppedTabOverNothingFloatsAndADockedToolbarUndocks)
{
    PanelFixture f;
    YPanelWidget* a = f.widget(1);
    auto* tab = new YTab(a, a->title, false);
    QMetaObject::invokeMethod(f.panels, "onTabDropped", Q_ARG(YTab*, tab), Q_ARG(QPoint, QPoint(250, 260)));
    YPanel* panel = f.panels->findPanel(a);
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->dock->isFloating());
    EXPECT_EQ(panel->dock->orientation, int(Qt::Vertical));
    EXPECT_EQ(panel->dock->pos(), QPoint(250, 260));
    EXPECT_EQ(panel->canDock, 2);

    auto* toolbar = new YToolbar(3, f.windows->mainFrameWindow, Qt::TopEdge);
    ASSERT_NE(toolbar->dockEdge, 0);
    QMetaObject::invokeMethod(f.panels, "onToolbarDropped", Q_ARG(YToolbar*, toolbar), Q_ARG(QPoint, QPoint(300, 300)));
    EXPECT_EQ(toolbar->dockEdge, 0);
    EXPECT_TRUE(f.panels->floatingToolbars().contains(toolbar));
    delete toolbar;
    EXPECT_TRUE(f.panels->floatingToolbars().isEmpty());
}

TEST(PanelManager, MetaAndPermissionsCancelTargets)
{
    PanelFixture f;
    YFrameWindow* frame = f.windows->mainFrameWindow;
    ASSERT_FALSE(frame->dropAreas.isEmpty());
    YPanelWidget* a = f.widget(1);
    YPanel* panel = f.floatingPanel({a}, QPoint(600, 400));
    // A point on one of the frame's strips.
    const QPoint strip = frame->mapToGlobal(QPoint(3, frame->height() / 2));
    YDropArea* target = dropAreaUnder(strip, 0);
    ASSERT_TRUE(target);
    ASSERT_EQ(target->container->containerType(), YDropKind::HostContainer);

    // A floating dock takes its first panel's permission and turns half
    // transparent over a target.
    auto drag = [&](const QPoint& at) {
        QMetaObject::invokeMethod(f.panels, "onDockDragged", Q_ARG(YDock*, panel->dock), Q_ARG(QPoint, at));
    };
    panel->canDock = 2;
    drag(strip);
    EXPECT_EQ(f.panels->currentDropArea(), target);
    EXPECT_NEAR(panel->dock->windowOpacity(), 0.5, 0.01);
    panel->canDock = 1; // no frame-edge strips
    drag(strip);
    EXPECT_EQ(f.panels->currentDropArea(), nullptr);
    EXPECT_NEAR(panel->dock->windowOpacity(), 1.0, 0.01);
    panel->canDock = 2;
    f.modifiers.set(Qt::MetaModifier);
    drag(strip);
    EXPECT_EQ(f.panels->currentDropArea(), nullptr);
    f.modifiers.set(Qt::NoModifier);
    drag(strip);
    EXPECT_EQ(f.panels->currentDropArea(), target);
    drag(QPoint(-900, -900));
    EXPECT_EQ(f.panels->currentDropArea(), nullptr);
}

// Opening rules ------------------------------------------------------------------

TEST(PanelOpening, WithoutStateFloatsAtTheTopRightOfTheWorkArea)
{
    PanelFixture f;
    YPanelWidget* a = f.widget(1);
    YPanel* panel = f.panels->openFloatingPanel(a, Qt::Vertical, Qt::RightEdge);
    const QRect r = workAreaAt(QPoint(0, 0));
    EXPECT_EQ(panel->dock->pos(), QPoint(r.right() - 120, r.top()));
    YPanelWidget* b = f.widget(2);
    YPanel* bottom = f.panels->dockPanelOnScreen(b, Qt::BottomEdge, false, QSize(), QSize(), QSize());
    EXPECT_EQ(bottom->dock->orientation, int(Qt::Horizontal));
    EXPECT_EQ(bottom->dock->pos(), QPoint(r.left(), r.bottom() - 80));
    EXPECT_EQ(f.panels->dockPanelOnScreen(nullptr, Qt::BottomEdge, false, QSize(), QSize(), QSize()), nullptr);
}

TEST(PanelOpening, FloatingStateIsKeptOnTheWorkArea)
{
    PanelFixture f;
    const QRect r = workAreaAt(QPoint(0, 0));
    const struct {
        QPoint saved;
        QPoint expected;
    } cases[] = {
        {QPoint(r.left() + 101, r.top() + 51), QPoint(r.left() + 100, r.top() + 50)},
        {QPoint(r.right() + 1000, r.top() + 51), QPoint(r.right() - 120, r.top() + 50)},
        {QPoint(r.left() - 500, r.top() - 500), r.topLeft()},
    };
    int id = 1;
    for (const auto& c : cases) {
        YPanelWidget* w = f.widget(id);
        YPanelState s;
        s.position = c.saved;
        f.panels->panelStates.insert(id++, s);
        f.panels->openPanel(w, false);
        YPanel* panel = f.panels->findPanel(w);
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->dock->pos(), c.expected) << c.saved.x() << "," << c.saved.y();
    }
}

TEST(PanelOpening, SiblingsBeforeThenAfter)
{
    PanelFixture f;
    YPanelWidget* five = f.widget(5);
    YPanelWidget* seven = f.widget(7);
    YPanelWidget* nine = f.widget(9);
    YPanelWidget* other = f.widget(3);
    YPanelState s;
    s.siblings = {5, 7, 9};
    f.panels->panelStates.insert(7, s);

    YPanel* panel = f.floatingPanel({five, other});
    f.panels->openPanel(seven, false);
    EXPECT_EQ(f.tabIds(panel), (QList<int>{5, 7, 3}));
    EXPECT_EQ(panel->currentTab()->widget, seven);

    f.panels->closePanel(seven);
    f.panels->closePanel(five);
    f.panels->panelStates.insert(7, s);
    panel->addTab(new YTab(nine, nine->title, false));
    f.panels->openPanel(seven, false);
    EXPECT_EQ(f.tabIds(panel), (QList<int>{3, 7, 9}));
}

TEST(PanelOpening, NeighboursThenParentsThenFloating)
{
    PanelFixture f;
    YFrameWindow* frame = f.windows->mainFrameWindow;
    YPanelWidget* four = f.widget(4);
    YPanelWidget* closedOne = f.widget(6);
    YPanel* neighbour = f.floatingPanel({four});
    YPanelState s;
    s.siblings = {6};
    s.neighbours = {4, 6};
    s.size = QSize(200, 150);
    f.panels->panelStates.insert(6, s);
    f.panels->openPanel(closedOne, false);
    YPanel* opened = f.panels->findPanel(closedOne);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->dock, neighbour->dock);
    EXPECT_NE(opened, neighbour);

    // A former document's frame: docked at the recorded edge.
    f.panels->closePanel(closedOne);
    f.windows->createWindow(frame, 11, QStringLiteral("Doc"), new QWidget, false, false);
    YPanelState docked;
    docked.parents = {99, 11};
    docked.dockEdge = Qt::RightEdge;
    f.panels->panelStates.insert(6, docked);
    f.panels->openPanel(closedOne, false);
    opened = f.panels->findPanel(closedOne);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->dock, frame->rightDock);

    // An edited document with parents but no edge floats instead.
    f.panels->closePanel(closedOne);
    docked.dockEdge = 0;
    f.panels->panelStates.insert(6, docked);
    f.panels->openPanel(closedOne, false);
    opened = f.panels->findPanel(closedOne);
    ASSERT_TRUE(opened);
    EXPECT_TRUE(opened->dock->isFloating());
}

TEST(PanelOpening, TabbedAndColumnFallBackToFloating)
{
    PanelFixture f;
    YPanelWidget* a = f.widget(1);
    YPanelWidget* b = f.widget(2);
    YPanelWidget* c = f.widget(3);
    YPanel* floating = f.panels->openTabbedPanel(a, b);
    EXPECT_TRUE(floating->dock->isFloating());
    EXPECT_EQ(f.panels->openTabbedPanel(b, a), floating);
    EXPECT_EQ(f.tabIds(floating), (QList<int>{1, 2}));
    YPanel* below = f.panels->openPanelInColumnOf(c, a);
    EXPECT_EQ(below->dock, floating->dock);
    EXPECT_EQ(floating->dock->panelIndex(below), qMakePair(0, 1));
}
