#include "DockingTestSupport.h"

#include "ui/docking/YDock.h"
#include "ui/docking/YDockingServices.h"
#include "ui/docking/YFrameWindow.h"
#include "ui/docking/YMainWindow.h"
#include "ui/docking/YPanel.h"
#include "ui/docking/YPanelManager.h"
#include "ui/docking/YPanelWidget.h"
#include "ui/docking/YWindow.h"
#include "ui/docking/YWindowManager.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

TEST(MainWindowBase, BuildsTheWindowManagerAndKeepsAnExistingPanelManager)
{
    YPanelManager* existing = YPanelManager::createInstance(nullptr);
    {
        YMainWindow main;
        ASSERT_TRUE(YWindowManager::instance());
        EXPECT_EQ(YWindowManager::instance()->mainWidget, &main);
        EXPECT_EQ(YDockingServices::windowManager(), YWindowManager::instance());
        EXPECT_EQ(YPanelManager::instance(), existing);
        EXPECT_EQ(YDockingServices::mainWindow(), &main);

        // Closing closes the documents of the main frame window.
        YWindowManager* manager = YWindowManager::instance();
        QSignalSpy closed(manager, &YWindowManager::windowClosed);
        manager->createWindow(manager->mainFrameWindow, 1, QStringLiteral("A"), new QWidget, false, false);
        main.close();
        EXPECT_EQ(closed.count(), 1);
        EXPECT_TRUE(manager->windowList.isEmpty());
    }
    delete YWindowManager::instance();
}

TEST(MainWindowBase, DockingWidgetsAreKnownByTheirAncestors)
{
    EXPECT_FALSE(isDockingWidget(nullptr));
    YDock dock(Qt::Vertical);
    auto* panelWidget = new YPanelWidget(1, QStringLiteral("P"), 0);
    auto* inside = new QWidget(panelWidget);
    auto* panel = new YPanel(&dock, panelWidget, QSize(100, 100), QSize(100, 100));
    dock.appendPanel(0, panel);
    QWidget document;
    auto* child = new QWidget(&document);
    EXPECT_TRUE(isDockingWidget(inside));
    EXPECT_TRUE(isDockingWidget(panel));
    EXPECT_TRUE(isDockingWidget(&dock));
    EXPECT_FALSE(isDockingWidget(child));
    dock.removeAllPanels();
    delete panel;
    delete panelWidget;
}

TEST(MainWindowBase, FilterSendsTheActivationNoticeWhenTheFrameIsNotActive)
{
    QMainWindow main;
    int notices = 0;
    struct Counter : QObject {
        int* n;
        explicit Counter(int* count) : n(count) {}
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == YEvents::Activation)
                ++*n;
            return false;
        }
    } counter(&notices);
    main.installEventFilter(&counter);
    YFrameWindow::filterEvent(&main);
    EXPECT_EQ(notices, 1);
    YFrameWindow::filterEvent(nullptr);
    EXPECT_EQ(notices, 1);
}
