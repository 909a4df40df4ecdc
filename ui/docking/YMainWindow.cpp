#include "ui/docking/YMainWindow.h"

#include "ui/docking/YDock.h"
#include "ui/docking/YDockingServices.h"
#include "ui/docking/YFrameWindow.h"
#include "ui/docking/YPanel.h"
#include "ui/docking/YPanelManager.h"
#include "ui/docking/YPanelWidget.h"
#include "ui/docking/YToolbar.h"
#include "ui/docking/YWindowManager.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>

YMainWindow::YMainWindow(QWidget* parent) : QMainWindow(parent, Qt::WindowFlags())
{
    YDockingServices::setMainWindow(this);
    YWindowManager::createInstance(this);
    YPanelManager::createInstance(this);
}

void YMainWindow::closeEvent(QCloseEvent* event)
{
    if (YWindowManager* manager = YWindowManager::instance())
        manager->closeAllWindows();
    event->accept();
}

bool isDockingWidget(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (qobject_cast<YDock*>(w) || qobject_cast<YPanel*>(w) || qobject_cast<YPanelWidget*>(w) ||
            qobject_cast<YToolbar*>(w))
            return true;
    return false;
}

void YFrameWindow::filterEvent(QWidget* mainWindow)
{
    if (!mainWindow)
        return;
    auto* main = qobject_cast<QMainWindow*>(mainWindow);
    auto* frame = main ? qobject_cast<YFrameWindow*>(main->centralWidget()) : nullptr;
    if (mainWindow->isActiveWindow() && QApplication::activeWindow() == mainWindow && frame &&
        frame->isActiveWindow()) {
        if (!isDockingWidget(QApplication::widgetAt(QCursor::pos()))) {
            frame->notifyActivated();
            return;
        }
    }
    QEvent activation(YEvents::Activation);
    QApplication::sendEvent(mainWindow, &activation);
}
