#include "DockingTestSupport.h"

#include "ui/docking/YDock.h"
#include "ui/docking/YDockingServices.h"
#include "ui/docking/YDropHighlight.h"
#include "ui/docking/YFrameWindow.h"
#include "ui/docking/YPanel.h"
#include "ui/docking/YPanelWidget.h"
#include "ui/docking/YTab.h"
#include "ui/docking/YTabWidget.h"
#include "ui/docking/YWindow.h"
#include "ui/docking/YWindowManager.h"

#include <QPointer>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace dockingtest;

namespace {

struct ManagerFixture {
    HeldModifiers modifiers;
    QWidget main;
    YWindowManager* manager;
    ManagerFixture()
    {
        modifiers.set(Qt::NoModifier);
        main.resize(900, 700);
        manager = YWindowManager::createInstance(&main);
        manager->mainFrameWindow->setGeometry(0, 0, 900, 700);
        main.move(50, 50);
        main.show();
    }
    ~ManagerFixture()
    {
        for (YFrameWindow* f : manager->frameWindowList)
            if (f != manager->mainFrameWindow)
                delete f;
        delete manager;
    }
    YWindow* create(int id, const QString& title, YFrameWindow* frame = nullptr)
    {
        return manager->createWindow(frame ? frame : manager->mainFrameWindow, id, title, new QWidget, false, false);
    }
    QStringList titles(YFrameWindow* frame) const
    {
        QStringList list;
        for (YWindow* w : frame->windows())
            list << w->title;
        return list;
    }
};

} // namespace

TEST(WindowManager, MainFrameWindowInMainMode)
{
    ManagerFixture f;
    ASSERT_TRUE(f.manager->mainFrameWindow);
    EXPECT_EQ(f.manager->frameWindowList, QList<YFrameWindow*>{f.manager->mainFrameWindow});
    EXPECT_EQ(f.manager->mainFrameWindow->isMainWindow, 1);
    EXPECT_EQ(f.manager->mainFrameWindow->allowedDockEdges, 15);
    EXPECT_EQ(YDockingServices::windowManager(), f.manager);
}

TEST(WindowManager, CreateWindowReportsActivationTwiceOrOnce)
{
    ManagerFixture f;
    QSignalSpy activated(f.manager, &YWindowManager::windowActivated);
    YWindow* a = f.create(3, QStringLiteral("A"));
    EXPECT_EQ(activated.count(), 2);
    EXPECT_EQ(f.manager->activeWindow, a);
    f.manager->setActivateNotificationEnabled(false);
    EXPECT_FALSE(f.manager->frameActivationNotification);
    f.create(7, QStringLiteral("B"));
    EXPECT_EQ(activated.count(), 3);
    EXPECT_EQ(f.manager->nextWindowId(), 8);
    EXPECT_EQ(f.manager->windowById(7)->title, QStringLiteral("B"));
    EXPECT_EQ(f.manager->windowForWidget(a->widget), a);
    EXPECT_EQ(f.manager->tabForWindow(a)->widget, a->widget.data());
}

TEST(WindowManager, NextWindowIdIgnoresNegativeIds)
{
    ManagerFixture f;
    EXPECT_EQ(f.manager->nextWindowId(), 0);
    f.create(-2, QStringLiteral("N"));
    EXPECT_EQ(f.manager->nextWindowId(), 0);
}

TEST(WindowManager, CreateWithoutFrameOrWidgetMakesAnEmptyFloatingFrame)
{
    ManagerFixture f;
    EXPECT_EQ(f.manager->createWindow(nullptr, 1, QStringLiteral("X"), nullptr, false, false), nullptr);
    ASSERT_EQ(f.manager->frameWindowList.size(), 2);
    YFrameWindow* floating = f.manager->frameWindowList.last();
    EXPECT_TRUE(floating->isWindow());
    EXPECT_TRUE(floating->closeWhenEmpty);
    EXPECT_EQ(floating->windowTitle(), QStringLiteral("X"));
}

TEST(WindowManager, UndockNeedsAVisibleTabBarAndPlacesTheNewFrameOffset)
{
    ManagerFixture f;
    YWindow* a = f.create(1, QStringLiteral("A"));
    f.create(2, QStringLiteral("B"));
    QObject::connect(f.manager, &YWindowManager::signalRequestFloatingWindowSize, [](YWindow*, QSize* s) {
        *s = QSize(400, 300);
    });
    f.manager->undockWindow(a);
    ASSERT_EQ(f.manager->frameWindowList.size(), 2);
    YFrameWindow* floating = a->frameWindow;
    ASSERT_NE(floating, f.manager->mainFrameWindow);
    EXPECT_EQ(floating->windows(), QList<YWindow*>{a});
    EXPECT_EQ(floating->size(), QSize(400, 300));
    EXPECT_EQ(floating->pos(), f.manager->mainFrameWindow->mapToGlobal(QPoint(0, 0)) + QPoint(30, 30));
    EXPECT_EQ(floating->allowedDockEdges, 0);
    EXPECT_EQ(floating->windowTitle(), QStringLiteral("Braxel: A"));
    // Alone in a frame without a tab bar it stays.
    f.manager->undockWindow(a);
    EXPECT_EQ(a->frameWindow, floating);
    EXPECT_EQ(f.manager->frameWindowList.size(), 2);
}

TEST(WindowManager, TileMovesEveryWindowKeepingOrderAndCurrent)
{
    ManagerFixture f;
    f.create(1, QStringLiteral("A"));
    YWindow* b = f.create(2, QStringLiteral("B"));
    f.create(3, QStringLiteral("C"));
    f.manager->mainFrameWindow->setCurrentWindow(b);
    f.manager->tileWindows();
    ASSERT_EQ(f.manager->frameWindowList.size(), 2);
    YFrameWindow* floating = f.manager->frameWindowList.last();
    EXPECT_EQ(f.titles(floating), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(floating->currentWindow(), b);
    EXPECT_EQ(floating->windowTitle(), QStringLiteral("B"));
    EXPECT_EQ(f.manager->mainFrameWindow->tabCount(), 0);
}

TEST(WindowManager, DropTargetsArmAfterTheDelayAndCtrlSuspendsThem)
{
    ManagerFixture f;
    f.create(1, QStringLiteral("A"));
    YFrameWindow* main = f.manager->mainFrameWindow;
    const QPoint over = main->mapToGlobal(main->tabWidget->geometry().center());
    f.manager->onTabDragged(nullptr, over);
    EXPECT_EQ(f.manager->pendingDropArea, &main->tabDropArea);
    EXPECT_EQ(f.manager->currentDropArea, nullptr);
    EXPECT_EQ(f.manager->dropTimer->interval(), 500);
    EXPECT_TRUE(f.manager->ctrlTimer->isActive());
    EXPECT_EQ(f.manager->ctrlTimer->interval(), 100);
    f.manager->dropTimerOnTimeout();
    EXPECT_EQ(f.manager->currentDropArea, &main->tabDropArea);
    EXPECT_TRUE(main->tabDropArea.highlight);

    f.modifiers.set(Qt::ControlModifier);
    f.manager->ctrlTimerOnTimeout();
    EXPECT_EQ(f.manager->currentDropArea, nullptr);
    EXPECT_FALSE(main->tabDropArea.highlight);
    f.modifiers.set(Qt::NoModifier);
    f.manager->ctrlTimerOnTimeout();
    EXPECT_EQ(f.manager->currentDropArea, &main->tabDropArea); // back at once
    EXPECT_TRUE(main->tabDropArea.highlight);

    // Leaving the target clears it.
    f.manager->onTabDragged(nullptr, QPoint(-5000, -5000));
    EXPECT_EQ(f.manager->currentDropArea, nullptr);
    EXPECT_FALSE(main->tabDropArea.highlight);
}

TEST(WindowManager, ADroppedTabWithoutTargetGetsAFloatingFrameWithTheOldEdges)
{
    ManagerFixture f;
    YWindow* a = f.create(1, QStringLiteral("A"));
    f.create(2, QStringLiteral("B"));
    YFrameWindow* main = f.manager->mainFrameWindow;
    YTab* tab = f.manager->tabForWindow(a);
    main->tabWidget->removeTab(tab); // as a drag out does
    f.manager->onTabDropped(tab, QPoint(300, 200));
    YFrameWindow* floating = a->frameWindow;
    ASSERT_NE(floating, main);
    EXPECT_EQ(floating->pos(), QPoint(300, 200));
    EXPECT_EQ(floating->allowedDockEdges, 15);
    EXPECT_EQ(floating->allowedToolbarEdges, 15);
    EXPECT_EQ(floating->windows(), QList<YWindow*>{a});
}

TEST(WindowManager, ADroppedFrameMergesIntoTheArmedTargetOnly)
{
    ManagerFixture f;
    YWindow* a = f.create(1, QStringLiteral("A"));
    f.create(2, QStringLiteral("B"));
    YFrameWindow* main = f.manager->mainFrameWindow;
    f.manager->undockWindow(a);
    YFrameWindow* floating = a->frameWindow;
    const QPoint over = main->mapToGlobal(main->tabWidget->geometry().center());

    // Not armed yet: the frame stays.
    floating->setVisible(false); // the point must find the main frame window
    f.manager->setActivateNotificationEnabled(true);
    a->dockable = true;
    floating->tabWidget->setTabBarVisible(true);
    f.manager->frameWindowMoved(floating, over);
    f.manager->frameWindowDropped(floating, over);
    EXPECT_EQ(a->frameWindow, floating);

    QPointer<YFrameWindow> dropped = floating;
    f.manager->frameWindowMoved(floating, over);
    f.manager->dropTimerOnTimeout();
    f.manager->frameWindowDropped(floating, over);
    EXPECT_EQ(a->frameWindow, main);
    EXPECT_EQ(f.titles(main), (QStringList{"B", "A"}));
    QCoreApplication::sendPostedEvents(f.manager);
    EXPECT_FALSE(dropped);
    EXPECT_EQ(f.manager->frameWindowList, QList<YFrameWindow*>{main});
}

TEST(WindowManager, ClosingAFrameWindowVetoedOrDisposedInReverseOrder)
{
    ManagerFixture f;
    YFrameWindow* floating = f.manager->createFloatingFrameWindow();
    YWindow* a = f.create(1, QStringLiteral("A"), floating);
    f.create(2, QStringLiteral("B"), floating);
    auto* panelWidget = new YPanelWidget(7, QStringLiteral("Panel"), 0);
    floating->setMainFrame(1);
    floating->ensureDock(&floating->leftDock, Qt::LeftEdge);
    ASSERT_TRUE(floating->dockPanel(panelWidget, Qt::LeftEdge, false, QSize(200, 200), QSize(200, 200), false,
                                    QSize(), QSize()));
    floating->show();

    bool refuse = true;
    QObject::connect(f.manager, &YWindowManager::frameWindowClosing, [&](YFrameWindow*, bool* r) { *r = refuse; });
    EXPECT_FALSE(floating->close());
    EXPECT_EQ(floating->tabCount(), 2);

    QStringList order;
    QObject::connect(f.manager, &YWindowManager::windowClosed, [&](YWindow* w) { order << w->title; });
    QObject::connect(f.manager, &YWindowManager::frameWindowClosed, [&](YFrameWindow*) { order << "frame"; });
    refuse = false;
    QPointer<YFrameWindow> gone = floating;
    EXPECT_TRUE(floating->close());
    QCoreApplication::sendPostedEvents(f.manager);
    EXPECT_EQ(order, (QStringList{"B", "A", "frame"}));
    EXPECT_FALSE(gone);
    EXPECT_FALSE(f.manager->windowList.contains(a));
    EXPECT_EQ(panelWidget->parent(), nullptr);
    delete panelWidget;
}

TEST(WindowManager, ClosingATabDeletesItsWindowUnlessRefused)
{
    ManagerFixture f;
    YWindow* a = f.create(1, QStringLiteral("A"));
    f.create(2, QStringLiteral("B"));
    bool keep = true;
    QObject::connect(f.manager, &YWindowManager::windowClosing, [&](YWindow*, bool* r) { *r = keep; });
    f.manager->closeWindow(a);
    EXPECT_EQ(f.manager->windowList.size(), 2);
    keep = false;
    QSignalSpy closed(f.manager, &YWindowManager::windowClosed);
    f.manager->closeWindow(a);
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(f.manager->windowList.size(), 1);
    EXPECT_EQ(f.manager->mainFrameWindow->tabCount(), 1);
}
