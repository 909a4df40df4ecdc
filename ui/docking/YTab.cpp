#include "ui/docking/YTab.h"

#include "ui/docking/YDragThumbnail.h"
#include "ui/docking/YPanelWidget.h"
#include "ui/docking/YTabWidget.h"

YTab::YTab(QWidget* widget, const QString& title, bool permanent) : YTab(widget, title, QVariant(), permanent) {}

YTab::YTab(QWidget* widget, const QString& title, const QVariant& value, bool permanent)
    : widget(widget), title(title), value(value), permanent(permanent)
{
    if (widget)
        connect(widget, &QObject::destroyed, this, &YTab::onWidgetDestroyed);
}

void YTab::onWidgetDestroyed()
{
    widget = nullptr;
    emit closeRequested();
}

QWidget* YTab::dragWidget() const
{
    return tabWidget ? tabWidget->dragThumbnail : nullptr;
}

QSize YTab::dockedSize(int) const
{
    if (auto* panelWidget = qobject_cast<YPanelWidget*>(widget))
        return panelWidget->minimumPanelSize;
    return widget ? widget->minimumSize() : QSize(0, 0);
}
