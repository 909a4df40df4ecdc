#include "ui/docking/YPanelWidget.h"

#include "ui/docking/YDockingServices.h"

YPanelWidget::YPanelWidget(int id, const QString& title, int resizePolicy, QWidget* parent)
    : QWidget(parent), id(id), title(title), resizePolicy(resizePolicy)
{
    init();
}

YPanelWidget::YPanelWidget(int id, int resizePolicy, QWidget* parent)
    : QWidget(parent), id(id), resizePolicy(resizePolicy)
{
    init();
}

void YPanelWidget::init()
{
    if (minimumWidth() > minimumPanelSize.width())
        minimumPanelSize.setWidth(minimumWidth());
}

YPanelWidget::~YPanelWidget()
{
    YEvents::sendDestructionNotice(this);
}

void YPanelWidget::setImage(const QImage& picture)
{
    icon = picture.copy();
}

bool YPanelWidget::loadImage(const QString& path)
{
    QImage loaded;
    const bool ok = loaded.load(path);
    icon = ok ? loaded : QImage();
    return ok;
}

void YPanelWidget::setCollapsed(bool c)
{
    if (c == collapsed)
        return;
    collapsed = c;
    if (c)
        collapse();
    else
        expand();
}

QVariant YPanelWidget::panelProperty(const QString& name, const QVariant& fallback) const
{
    return properties.value(name, fallback);
}
