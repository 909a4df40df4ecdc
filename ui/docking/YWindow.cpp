#include "ui/docking/YWindow.h"

#include "ui/docking/YDockingServices.h"
#include "ui/docking/YFrameWindow.h"
#include "ui/docking/YTab.h"
#include "ui/docking/YTabWidget.h"

YWindow::YWindow(YFrameWindow* frameWindow, int id, const QString& title, QWidget* widget, bool permanent)
    : id(id), frameWindow(frameWindow), title(title), widget(widget), permanent(permanent)
{
    if (widget)
        connect(widget, &QWidget::windowTitleChanged, this, &YWindow::doWindowTitleChanged);
}

YWindow::~YWindow()
{
    if (widget)
        widget->deleteLater();
}

void YWindow::setPermanent(bool b)
{
    if (permanent == b)
        return;
    permanent = b;
    if (frameWindow)
        if (YTab* tab = frameWindow->tabOf(this))
            tab->permanent = b;
}

void YWindow::setDockable(bool b)
{
    if (dockable == b)
        return;
    dockable = b;
    if (!b)
        if (QObject* manager = YDockingServices::windowManager())
            QMetaObject::invokeMethod(manager, "undockWindow", Q_ARG(YWindow*, this));
}

bool YWindow::isTabbed() const
{
    return frameWindow && frameWindow->isTabBarVisible();
}

void YWindow::doWindowTitleChanged(const QString& newTitle)
{
    if (frameWindow)
        frameWindow->onWindowTitleChanged(this, newTitle);
}
