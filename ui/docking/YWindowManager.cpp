#include "ui/docking/YWindowManager.h"

#include "ui/docking/YDock.h"
#include "ui/docking/YDockingServices.h"
#include "ui/docking/YFrameWindow.h"
#include "ui/docking/YPanel.h"
#include "ui/docking/YTab.h"
#include "ui/docking/YTabWidget.h"
#include "ui/docking/YWindow.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>

namespace {

YWindowManager* theInstance = nullptr;

YWindow* windowOfTab(YTab* tab)
{
    return tab ? tab->value.value<YWindow*>() : nullptr;
}

} // namespace

YWindowManager::YWindowManager(QWidget* mainWidget)
    : mainWidget(mainWidget), dropTimer(new QTimer(this)), ctrlTimer(new QTimer(this))
{
    YDockingServices::setWindowManager(this);
    if (mainWidget) {
        mainFrameWindow = new YFrameWindow(this, mainWidget, Qt::WindowFlags(), false);
        frameWindowList.append(mainFrameWindow);
        mainFrameWindow->setMainFrame(1);
    }
    connect(dropTimer, &QTimer::timeout, this, &YWindowManager::dropTimerOnTimeout);
    connect(ctrlTimer, &QTimer::timeout, this, &YWindowManager::ctrlTimerOnTimeout);
}

YWindowManager::~YWindowManager()
{
    if (theInstance == this)
        theInstance = nullptr;
    clearDropState();
    qDeleteAll(windowList);
    windowList.clear();
}

YWindowManager* YWindowManager::createInstance(QWidget* mainWidget)
{
    theInstance = new YWindowManager(mainWidget);
    return theInstance;
}

YWindowManager* YWindowManager::instance()
{
    return theInstance;
}

QWidget* YWindowManager::activeFrameWindow() const
{
    return activeWindow ? activeWindow->frameWindow : nullptr;
}

YFrameWindow* YWindowManager::createFloatingFrameWindow()
{
    auto* frame = new YFrameWindow(this, mainWidget, Qt::Window, true);
    frameWindowList.append(frame);
    return frame;
}

YWindow* YWindowManager::createWindow(YFrameWindow* frameWindow, int id, const QString& title, QWidget* widget,
                                      bool permanent, bool show)
{
    if (!frameWindow) {
        frameWindow = createFloatingFrameWindow();
        frameWindow->setWindowTitle(title);
    }
    YWindow* window = nullptr;
    if (widget) {
        window = new YWindow(frameWindow, id, title, widget, permanent);
        windowList.append(window);
        frameWindow->addWindow(window);
        emit windowActivated(window);
    }
    if (show) {
        frameWindow->show();
        frameWindow->activateWindow();
    }
    return window;
}

void YWindowManager::activateWindow(YWindow* window)
{
    if (!window || !window->frameWindow)
        return;
    YFrameWindow* frame = window->frameWindow;
    if (frame->isMinimized())
        frame->showNormal();
    frame->setCurrentWindow(window);
    frame->raise();
    activeWindow = window;
    emit windowActivated(window);
}

void YWindowManager::onTabActivated(YWindow* window)
{
    activeWindow = window;
    if (activateNotification)
        emit windowActivated(window);
}

void YWindowManager::activateFrameWindow(YFrameWindow* frameWindow)
{
    if (!frameWindow)
        return;
    frameWindow->activateWindow();
    frameWindow->raise();
}

void YWindowManager::setActivateNotificationEnabled(bool b)
{
    activateNotification = b;
    frameActivationNotification = b;
}

void YWindowManager::placeFloating(YFrameWindow* frame, YFrameWindow* source, YWindow* window, bool emitSize)
{
    QSize size = source->geometry().size();
    if (emitSize)
        emit signalRequestFloatingWindowSize(window, &size);
    frame->resize(size);
    const QPoint origin = source->isWindow() ? source->pos() : source->mapToGlobal(QPoint(0, 0));
    frame->move(origin + QPoint(30, 30));
    frame->show();
}

void YWindowManager::undockWindow(YWindow* window)
{
    if (!window || !window->frameWindow || !window->frameWindow->isTabBarVisible())
        return;
    YFrameWindow* source = window->frameWindow;
    source->removeWindow(window);
    YFrameWindow* frame = createFloatingFrameWindow();
    frame->setWindowTitle(window->title);
    placeFloating(frame, source, window);
    window->frameWindow = frame;
    activateFrameWindow(frame);
    frame->addWindow(window);
}

void YWindowManager::tileWindows()
{
    YFrameWindow* main = mainFrameWindow;
    if (!main || main->isMainWindow != 1 || main->tabCount() < 1)
        return;
    YWindow* current = main->currentWindow();
    YFrameWindow* frame = createFloatingFrameWindow();
    while (main->tabCount() > 0) {
        YWindow* window = windowOfTab(main->tabWidget->tab(0));
        if (!window) {
            main->tabWidget->removeTab(main->tabWidget->tab(0));
            continue;
        }
        main->removeWindow(window);
        window->frameWindow = frame;
        frame->addWindow(window);
    }
    if (current) {
        frame->setCurrentWindow(current);
        frame->setWindowTitle(current->title);
    }
    placeFloating(frame, main, current, current != nullptr);
    activateFrameWindow(frame);
}

// Drag tracking ---------------------------------------------------------

YTabDropArea* YWindowManager::targetAt(const QPoint& pos) const
{
    for (QWidget* w = QApplication::widgetAt(pos); w; w = w->parentWidget())
        if (auto* frame = qobject_cast<YFrameWindow*>(w))
            return frame->tabDropAreaAt(pos, 1);
    return nullptr;
}

void YWindowManager::startCtrlTracking()
{
    if (ctrlTimer->isActive())
        return;
    ctrlPressed = YDockingServices::queryKeyboardModifiers() & Qt::ControlModifier;
    suspendedDropArea = nullptr;
    ctrlTimer->start(100);
}

void YWindowManager::stopCtrlTracking()
{
    ctrlTimer->stop();
    ctrlPressed = false;
    suspendedDropArea = nullptr;
}

void YWindowManager::clearDropState()
{
    dropTimer->stop();
    pendingDropArea = nullptr;
    if (currentDropArea)
        currentDropArea->setHighlighted(false);
    currentDropArea = nullptr;
}

void YWindowManager::setDropTarget(YTabDropArea* area, bool delayed)
{
    clearDropState();
    if (delayed) {
        pendingDropArea = area;
        dropTimer->start(500);
    } else {
        currentDropArea = area;
        if (area)
            area->setHighlighted(true);
    }
}

void YWindowManager::trackDrag(const QPoint& pos)
{
    dragPos = pos;
    startCtrlTracking();
    YTabDropArea* target = targetAt(pos);
    if (!target || ctrlPressed)
        clearDropState();
    else if (target != currentDropArea)
        setDropTarget(target, true);
}

void YWindowManager::dropTimerOnTimeout()
{
    dropTimer->stop();
    currentDropArea = pendingDropArea;
    pendingDropArea = nullptr;
    if (currentDropArea)
        currentDropArea->setHighlighted(true);
}

void YWindowManager::ctrlTimerOnTimeout()
{
    const bool ctrl = YDockingServices::queryKeyboardModifiers() & Qt::ControlModifier;
    if (ctrl == ctrlPressed)
        return;
    ctrlPressed = ctrl;
    if (!ctrl) {
        if (YTabDropArea* area = targetAt(dragPos)) {
            setDropTarget(area, area != suspendedDropArea);
            suspendedDropArea = nullptr;
        }
    } else {
        suspendedDropArea = currentDropArea;
        clearDropState();
    }
}

void YWindowManager::frameWindowMoved(YFrameWindow* frameWindow, QPoint globalPos)
{
    if (frameWindow && frameWindow->isDockable()) {
        trackDrag(globalPos);
        return;
    }
    dragPos = globalPos;
    startCtrlTracking();
    clearDropState();
}

void YWindowManager::frameWindowDropped(YFrameWindow* frameWindow, QPoint)
{
    stopCtrlTracking();
    YTabDropArea* target = currentDropArea;
    clearDropState();
    if (!target || !frameWindow || !frameWindow->isDockable() || target->frameWindow == frameWindow)
        return;
    YFrameWindow* destination = target->frameWindow;
    for (YWindow* window : frameWindow->windows()) {
        if (!window)
            continue;
        window->frameWindow = destination;
        frameWindow->takeWindow(window);
        destination->addWindow(window);
    }
    activateFrameWindow(destination);
    QApplication::postEvent(this, new YFrameWindowEvent(YFrameWindowEvent::Closed, frameWindow));
}

void YWindowManager::moveFrameWindowToFront(YFrameWindow* frameWindow)
{
    const int i = frameWindowList.indexOf(frameWindow);
    if (i > 0)
        frameWindowList.move(i, 0);
}

void YWindowManager::onTabDragged(YTab*, QPoint pos)
{
    trackDrag(pos);
}

void YWindowManager::onTabDropped(YTab* tab, QPoint pos)
{
    YWindow* window = windowOfTab(tab);
    if (!window)
        return;
    stopCtrlTracking();
    YTabDropArea* target = currentDropArea;
    clearDropState();
    // The tab left its tab widget for good; the window gets a new tab.
    tab->deleteLater();
    YFrameWindow* previous = window->frameWindow;
    YFrameWindow* destination = target ? target->frameWindow : nullptr;
    if (!window->dockable || !destination) {
        destination = createFloatingFrameWindow();
        if (previous) {
            destination->allowedDockEdges = previous->allowedDockEdges;
            destination->allowedToolbarEdges = previous->allowedToolbarEdges;
            destination->rebuildDropAreas();
        }
        destination->setWindowTitle(window->title);
        QSize size = previous ? previous->geometry().size() : QSize(640, 480);
        emit signalRequestFloatingWindowSize(window, &size);
        destination->resize(size);
        destination->move(pos);
        destination->show();
    }
    window->frameWindow = destination;
    activateFrameWindow(destination);
    destination->addWindow(window);
}

void YWindowManager::onTabClosing(YTab* tab, bool* request)
{
    if (request)
        *request = false;
    if (YWindow* window = windowOfTab(tab))
        if (request)
            emit windowClosing(window, request);
}

void YWindowManager::onTabClosed(YTab* tab)
{
    YWindow* window = windowOfTab(tab);
    if (window && windowList.contains(window))
        releaseWindow(window);
}

void YWindowManager::releaseWindow(YWindow* window)
{
    window->closing = true;
    emit windowClosed(window);
    windowList.removeAll(window);
    if (activeWindow == window)
        activeWindow = nullptr;
    delete window;
}

void YWindowManager::closeWindow(YWindow* window)
{
    if (!window || window->closing)
        return;
    if (window->frameWindow) {
        window->frameWindow->closeWindowTab(window);
    } else {
        delete window->widget.data();
        window->widget = nullptr;
    }
}

void YWindowManager::closeAllWindows()
{
    if (mainFrameWindow)
        for (YWindow* window : mainFrameWindow->windows())
            if (windowList.contains(window) && !window->closing)
                closeWindow(window);
    const QList<YFrameWindow*> frames = frameWindowList;
    for (YFrameWindow* frame : frames)
        if (frame != mainFrameWindow && isRegistered(frame))
            frame->close();
}

void YWindowManager::removeAllDocks()
{
    const QList<YFrameWindow*> frames = frameWindowList;
    for (YFrameWindow* frame : frames)
        if (isRegistered(frame))
            frame->removeAllDocks();
}

YWindow* YWindowManager::windowById(int id) const
{
    for (YWindow* window : windowList)
        if (window->id == id)
            return window;
    return nullptr;
}

YWindow* YWindowManager::windowForWidget(QWidget* widget) const
{
    for (YWindow* window : windowList)
        if (window->widget == widget)
            return window;
    return nullptr;
}

int YWindowManager::nextWindowId() const
{
    int next = 0;
    for (YWindow* window : windowList)
        if (window->id >= next)
            next = window->id + 1;
    return next;
}

YTab* YWindowManager::tabForWindow(YWindow* window) const
{
    if (!window)
        return nullptr;
    for (YFrameWindow* frame : frameWindowList)
        if (YTab* tab = frame->tabOf(window))
            return tab;
    return nullptr;
}

// Closing and disposal ----------------------------------------------------

void YWindowManager::customEvent(QEvent* event)
{
    if (event->type() == YFrameWindowEvent::Closing) {
        auto* e = static_cast<YFrameWindowEvent*>(event);
        bool request = false;
        emit frameWindowClosing(e->frameWindow, &request);
        if (request)
            e->cancel = true;
    } else if (event->type() == YFrameWindowEvent::Closed) {
        disposeFrameWindow(static_cast<YFrameWindowEvent*>(event)->frameWindow);
    }
}

void YWindowManager::disposeFrameWindow(YFrameWindow* frameWindow)
{
    // A frame window disposed already (two posted notices) is no longer
    // registered and must not be touched.
    if (!isRegistered(frameWindow))
        return;
    for (int i = windowList.size() - 1; i >= 0; --i)
        if (windowList[i]->frameWindow == frameWindow)
            releaseWindow(windowList[i]);
    emit frameWindowClosed(frameWindow);
    forgetFrameWindow(frameWindow);
    // Panel widgets belong to the application and outlive the frame window.
    for (YDock* dock : frameWindow->docks())
        for (const QList<YPanel*>& column : dock->columns)
            for (YPanel* panel : column)
                for (int t = 0; t < panel->tabWidget->count(); ++t)
                    if (YTab* tab = panel->tabWidget->tab(t))
                        if (tab->widget)
                            tab->widget->setParent(nullptr);
    delete frameWindow;
}

void YWindowManager::forgetFrameWindow(YFrameWindow* frameWindow)
{
    frameWindowList.removeAll(frameWindow);
    YTabDropArea* area = &frameWindow->tabDropArea;
    if (currentDropArea == area || pendingDropArea == area) {
        dropTimer->stop();
        currentDropArea = pendingDropArea = nullptr;
    }
    if (suspendedDropArea == area)
        suspendedDropArea = nullptr;
    if (mainFrameWindow == frameWindow)
        mainFrameWindow = nullptr;
    for (YWindow* window : windowList)
        if (window->frameWindow == frameWindow)
            window->frameWindow = nullptr;
}
