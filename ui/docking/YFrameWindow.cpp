#include "ui/docking/YFrameWindow.h"

#include "ui/docking/UiScale.h"
#include "ui/docking/YDockingServices.h"
#include "ui/docking/YDropHighlight.h"
#include "ui/docking/YTab.h"
#include "ui/docking/YTabBar.h"
#include "ui/docking/YTabWidget.h"
#include "ui/docking/YWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMetaMethod>
#include <QMouseEvent>

namespace {

// Connects the sender's signal to the manager's slot when the manager has it.
void connectToManager(QObject* sender, const char* signal, QObject* manager, const char* slot)
{
    if (!manager)
        return;
    const QByteArray normalized = QMetaObject::normalizedSignature(slot + 1);
    if (manager->metaObject()->indexOfMethod(normalized) >= 0)
        QObject::connect(sender, signal, manager, slot);
}

} // namespace

YTabDropArea::~YTabDropArea()
{
    setHighlighted(false);
}

void YTabDropArea::setHighlighted(bool on)
{
    if (!on) {
        delete highlight.data();
        return;
    }
    if (!highlight)
        highlight = new YDropHighlight(frameWindow, true);
    if (frameWindow->centralWidget)
        highlight->setGeometry(frameWindow->centralWidget->geometry());
    highlight->raise();
    highlight->show();
}

QString frameWindowTabStyleSheet(double scale)
{
    return baseTabStyleSheet() + QStringLiteral(" QTabBar::tab { height: ") + QString::number(scale * 18, 'g', 6) +
           QStringLiteral("px; padding: 0 18 0 18; }") + QStringLiteral("QTabWidget::tab-bar{left:0;width:999999px;}");
}

QString frameWindowTitle(const QString& title)
{
    static const QString prefix = QStringLiteral("Braxel:");
    if (title.startsWith(prefix))
        return title;
    if (!title.isEmpty() && !title.startsWith(QLatin1Char(' ')))
        return prefix + QLatin1Char(' ') + title;
    return prefix + title;
}

YFrameWindow::YFrameWindow(QObject* windowManager, QWidget* parent, Qt::WindowFlags flags, bool closeWhenEmpty)
    : YFrameBaseWindow(parent, flags), windowManager(windowManager),
      tabWidget(new YTabWidget(this, true)), closeWhenEmpty(closeWhenEmpty), tabDropArea(this),
      dropTimer(new QTimer(this))
{
    // Secondary frame windows offer no strips for docks or tool bars.
    allowedDockEdges = 0;
    allowedToolbarEdges = 0;
    rebuildDropAreas();
    tabWidget->setTabBarVisible(false);
    tabWidget->setTabsClosable(true);
    initUiScale(parent);
    centralWidget = tabWidget;
    tabWidget->setStyleSheet(frameWindowTabStyleSheet(*uiScale()));
    setMinimumSize(hostMinimumSize());

    connect(dropTimer, &QTimer::timeout, this, &YFrameWindow::dropTimerOnTimeout);
    connect(tabWidget, &QTabWidget::currentChanged, this, &YFrameWindow::tabWidgetOnCurrentChanged);
    connect(tabWidget, &QTabWidget::tabCloseRequested, this, &YFrameWindow::tabWidgetOnTabCloseRequested);
    connectToManager(tabWidget, SIGNAL(tabDragged(YTab*, QPoint)), windowManager, SLOT(onTabDragged(YTab*, QPoint)));
    connectToManager(tabWidget, SIGNAL(tabDropped(YTab*, QPoint)), windowManager, SLOT(onTabDropped(YTab*, QPoint)));
    connectToManager(tabWidget, SIGNAL(tabClosed(YTab*)), windowManager, SLOT(onTabClosed(YTab*)));
    connectToManager(tabWidget, SIGNAL(tabClosing(YTab*, bool*)), windowManager, SLOT(onTabClosing(YTab*, bool*)));
    connect(tabWidget, &YTabWidget::tabClosed, this, &YFrameWindow::onTabClosed);
    connectToManager(this, SIGNAL(tabActivated(YWindow*)), windowManager, SLOT(onTabActivated(YWindow*)));
    setAcceptDrops(true);
}

YFrameWindow::~YFrameWindow()
{
    tabDropArea.setHighlighted(false);
    if (windowManager)
        QMetaObject::invokeMethod(windowManager, "forgetFrameWindow", Q_ARG(YFrameWindow*, this));
    delete dropTimer;
    dropTimer = nullptr;
    centralWidget = nullptr;
    delete tabWidget;
    tabWidget = nullptr;
}

QList<YWindow*> YFrameWindow::windows() const
{
    QList<YWindow*> list;
    for (int i = 0; i < tabWidget->count(); ++i)
        if (YTab* tab = tabWidget->tab(i))
            list.append(tab->value.value<YWindow*>());
    return list;
}

YWindow* YFrameWindow::currentWindow() const
{
    YTab* tab = tabWidget->tab(tabWidget->currentIndex());
    return tab ? tab->value.value<YWindow*>() : nullptr;
}

int YFrameWindow::tabCount() const
{
    return tabWidget->count();
}

bool YFrameWindow::isTabBarVisible() const
{
    return tabWidget->isTabBarVisible();
}

bool YFrameWindow::isDockable() const
{
    if (isTabBarVisible())
        return true;
    if (tabCount() < 1)
        return false;
    YWindow* first = tabWidget->tab(0)->value.value<YWindow*>();
    return first && first->dockable;
}

YTab* YFrameWindow::tabOf(YWindow* window) const
{
    if (!window)
        return nullptr;
    for (int i = 0; i < tabWidget->count(); ++i) {
        YTab* tab = tabWidget->tab(i);
        if (tab && tab->widget == window->widget)
            return tab;
    }
    return nullptr;
}

void YFrameWindow::addWindow(YWindow* window)
{
    if (!window)
        return;
    setUpdatesEnabled(false);
    auto* tab = new YTab(window->widget, window->title, QVariant::fromValue(window), window->permanent);
    const int index = tabWidget->addTab(tab);
    tabWidget->setCurrentIndex(index);
    updateLayout();
    setUpdatesEnabled(true);
    emit tabActivated(window);
}

bool YFrameWindow::takeOut(YWindow* window)
{
    YTab* tab = tabOf(window);
    if (!tab)
        return false;
    tabWidget->removeTab(tab);
    // The record goes; the window gets a new one wherever it is shown next.
    tab->deleteLater();
    return true;
}

void YFrameWindow::takeWindow(YWindow* window)
{
    takeOut(window);
    updateLayout();
}

void YFrameWindow::removeWindow(YWindow* window)
{
    takeOut(window);
    if (tabCount() == 0 && closeWhenEmpty)
        close();
    else
        updateLayout();
}

void YFrameWindow::closeWindowTab(YWindow* window)
{
    for (int i = 0; i < tabWidget->count(); ++i) {
        YTab* tab = tabWidget->tab(i);
        if (tab && tab->value.value<YWindow*>() == window) {
            tabWidget->onTabCloseRequested(i);
            break;
        }
    }
    if (isMainWindow != 1 && tabCount() == 0)
        close();
}

void YFrameWindow::onWindowTitleChanged(YWindow* window, const QString& title)
{
    // Only the current tab names the frame window; a background document
    // renaming itself must not take over the title bar.
    if (window == currentWindow())
        setWindowTitle(frameWindowTitle(title));
    if (YTab* tab = tabOf(window)) {
        tab->title = title;
        const int index = tabWidget->indexOf(tab);
        if (index >= 0)
            tabWidget->setTabText(index, title);
    }
}

void YFrameWindow::setMainFrame(int value)
{
    isMainWindow = value;
    const int edges = value == 1 ? 15 : 0;
    tabWidget->hideSingleTabBar = value != 1;
    tabWidget->setTabBarVisible(value == 1 || tabCount() > 1);
    allowedDockEdges = edges;
    rebuildDropAreas();
    allowedToolbarEdges = edges;
    rebuildDropAreas();
}

void YFrameWindow::setCurrentWindow(YWindow* window)
{
    if (YTab* tab = tabOf(window))
        tabWidget->setCurrentIndex(tabWidget->indexOf(tab));
    activateWindow();
}

void YFrameWindow::notifyActivated()
{
    QEvent activation(YEvents::Activation);
    QApplication::sendEvent(this, &activation);
    if (windowManager)
        QMetaObject::invokeMethod(windowManager, "moveFrameWindowToFront", Q_ARG(YFrameWindow*, this));
    YWindow* window = currentWindow();
    if (window && window->frameWindow == this)
        emit tabActivated(window);
}

void YFrameWindow::updateTabBar()
{
    tabWidget->bar->update();
}

YTabDropArea* YFrameWindow::tabDropAreaAt(QPoint globalPos, int mask)
{
    if (!(mask & tabDropArea.acceptMask) || !centralWidget)
        return nullptr;
    return centralWidget->geometry().contains(mapFromGlobal(globalPos)) ? &tabDropArea : nullptr;
}

QSize YFrameWindow::sizeHint() const
{
    return QWidget::sizeHint();
}

QRect YFrameWindow::centralRect(const QRect& free) const
{
    QRect r = free;
    if (tabWidget && tabWidget->count() >= 2)
        r.setTop(r.top() + 2);
    return r;
}

void YFrameWindow::dropTimerOnTimeout()
{
    if (QGuiApplication::mouseButtons() != Qt::NoButton) {
        dropTimer->start(100);
        return;
    }
    dropTimer->stop();
    if (windowManager)
        QMetaObject::invokeMethod(windowManager, "frameWindowDropped", Q_ARG(YFrameWindow*, this),
                                  Q_ARG(QPoint, QCursor::pos()));
}

void YFrameWindow::tabWidgetOnCurrentChanged(int index)
{
    YTab* tab = tabWidget->tab(index);
    setWindowTitle(QStringLiteral("Braxel: ") + tabWidget->tabText(index));
    if (tab)
        emit tabActivated(tab->value.value<YWindow*>());
}

void YFrameWindow::tabWidgetOnTabCloseRequested(int) {}

void YFrameWindow::onTabClosed(YTab*)
{
    updateLayout();
}

bool YFrameWindow::event(QEvent* event)
{
    if (event->type() == QEvent::NonClientAreaMouseButtonPress &&
        QGuiApplication::queryKeyboardModifiers() == Qt::ControlModifier) {
        const int w = QFontMetrics(QApplication::font()).horizontalAdvance(windowTitle());
        const QRect frame = frameGeometry();
        const int left = frame.center().x() - w / 2 - 4;
        if (std::abs(QCursor::pos().x() - left) <= 8) {
            event->accept();
            if (windowManager)
                QMetaObject::invokeMethod(windowManager, "signalIconClicked",
                                          Q_ARG(QPoint, QPoint(left - 20, frame.y() + 20)),
                                          Q_ARG(YFrameWindow*, this));
            return true;
        }
    }
    return QWidget::event(event);
}

void YFrameWindow::moveEvent(QMoveEvent* event)
{
    if (size() == lastSize) {
        if (windowManager)
            QMetaObject::invokeMethod(windowManager, "frameWindowMoved", Q_ARG(YFrameWindow*, this),
                                      Q_ARG(QPoint, QPoint(QCursor::pos().x(), y() - 1)));
        if (!dropTimer->isActive())
            dropTimer->start(100);
    } else {
        lastSize = size();
    }
    QWidget::moveEvent(event);
}

void YFrameWindow::closeEvent(QCloseEvent* event)
{
    if (windowManager) {
        YFrameWindowEvent closing(YFrameWindowEvent::Closing, this);
        QApplication::sendEvent(windowManager, &closing);
        if (closing.cancel) {
            event->ignore();
            return;
        }
        QApplication::postEvent(windowManager, new YFrameWindowEvent(YFrameWindowEvent::Closed, this));
    }
    YFrameBaseWindow::closeEvent(event);
}

void YFrameWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange) {
        const QVariant on = windowManager ? windowManager->property("frameActivationNotification") : QVariant();
        if (!on.isValid() || on.toBool()) {
            if (isActiveWindow()) {
                notifyActivated();
            } else {
                QEvent activation(YEvents::Activation);
                QApplication::sendEvent(this, &activation);
            }
        }
    }
    QWidget::changeEvent(event);
}
