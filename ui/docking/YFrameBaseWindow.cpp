#include "ui/docking/YFrameBaseWindow.h"

#include "ui/docking/YDock.h"
#include "ui/docking/YDockingServices.h"
#include "ui/docking/YToolbar.h"

#include <QMouseEvent>
#include <QUuid>

YFrameBaseWindow::YFrameBaseWindow(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags), YDockHost(this)
{
    init();
}

YFrameBaseWindow::~YFrameBaseWindow()
{
    YEvents::sendDestructionNotice(this);
}

void YFrameBaseWindow::init()
{
    setObjectName(QStringLiteral("YDropTargetContainer"));
    uid = QUuid::createUuid().toString();
    // The main window keeps the docking window that was active last; a new
    // window starts that memory afresh.
    QWidget* main = YDockingServices::mainWindow();
    if (main && main->metaObject()->indexOfMethod("clearLastActiveDockingWindow()") >= 0)
        QMetaObject::invokeMethod(main, "clearLastActiveDockingWindow");
}

void YFrameBaseWindow::removeAllDocks()
{
    for (YDock** slot : {&leftDock, &rightDock, &topDock, &bottomDock}) {
        if (YDock* dock = *slot) {
            dock->removeAllPanels();
            *slot = nullptr;
            delete dock;
        }
    }
}

QRect YFrameBaseWindow::documentRect() const
{
    if (!centralWidget)
        return QRect();
    QRect r = centralWidget->geometry();
    r.setTop(r.top() + 30);
    return r;
}

QRect YFrameBaseWindow::clientRect() const
{
    return rect();
}

QSize YFrameBaseWindow::centralMinimumSize() const
{
    return QSize(150, 100);
}

void YFrameBaseWindow::setCurrentWindow(YWindow*) {}

void YFrameBaseWindow::mousePressEvent(QMouseEvent* event)
{
    onMousePress(event->globalPos(), this);
}

void YFrameBaseWindow::resizeEvent(QResizeEvent* event)
{
    updateLayout();
    QWidget::resizeEvent(event);
}

void YFrameBaseWindow::closeEvent(QCloseEvent*)
{
    // Tool bars docked here float on where they are, still shown.
    for (YToolbar* toolbar : {topToolbar, bottomToolbar, leftToolbar, rightToolbar})
        if (toolbar)
            toolbar->undock(toolbar->mapToGlobal(QPoint(0, 0)));
}

void YFrameBaseWindow::dropEvent(QDropEvent*) {}
