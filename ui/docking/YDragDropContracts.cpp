#include "ui/docking/YDragDropContracts.h"

#include "ui/docking/YDropHighlight.h"

#include <QApplication>
#include <QWidget>

namespace {

YDropArea*& currentArea()
{
    static YDropArea* area = nullptr;
    return area;
}

void registerPositionType()
{
    static const int id = qRegisterMetaType<YDockPosition>("YDockPosition");
    Q_UNUSED(id);
}

} // namespace

QRect dropHighlightRect(const QRect& rect, int shape)
{
    const int a = 2 * rect.width() / 3;
    const int b = 2 * rect.height() / 3;
    switch (shape) {
    case 1:
        return rect.adjusted(0, 0, -a, 0);
    case 2:
        return rect.adjusted(a, 0, 0, 0);
    case 4:
        return rect.adjusted(a / 2, 0, -a / 2, 0);
    case 32:
        return rect.adjusted(0, 0, 0, -b);
    case 64:
        return rect.adjusted(0, b, 0, 0);
    case 128:
        return rect.adjusted(0, b / 2, 0, -b / 2);
    default:
        return rect;
    }
}

YDropArea::YDropArea(YDropTargetContainer* container, const QVariant& position, int shape,
                     const QRect& rect, int kind)
    : container(container), position(position), shape(shape), rect(rect), kind(kind)
{
    registerPositionType();
}

YDropArea::YDropArea(YDropTargetContainer* container, const QRect& rect)
    : container(container), shape(8), rect(rect), kind(YDropKind::Items)
{
    registerPositionType();
}

YDropArea::~YDropArea()
{
    if (currentArea() == this)
        currentArea() = nullptr;
    hideHighlight();
}

bool YDropArea::canDrop(YDropItem* item) const { return container->canDrop(const_cast<YDropArea*>(this), item); }
void YDropArea::dropToolbar(YToolbar* toolbar) { container->dropToolbar(this, toolbar); }
void YDropArea::dropTab(YTab* tab) { container->dropTab(this, tab); }
void YDropArea::dropPanel(YPanel* panel) { container->dropPanel(this, panel); }
void YDropArea::dropDock(YDock* dock) { container->dropDock(this, dock); }

void YDropArea::showHighlight(YDropItem* item)
{
    hideHighlight();
    highlight = new YDropHighlight(container->containerWidget(), canDrop(item));
    highlight->setGeometry(dropHighlightRect(rect, shape));
    highlight->show();
}

void YDropArea::hideHighlight()
{
    if (!highlight)
        return;
    highlight->hide();
    delete highlight;
    highlight = nullptr;
}

YDropArea* YDropArea::current() { return currentArea(); }

void YDropArea::setCurrent(YDropArea* area, YDropItem* item)
{
    YDropArea*& cur = currentArea();
    if (area == cur)
        return;
    if (cur)
        cur->hideHighlight();
    cur = area;
    if (cur)
        cur->showHighlight(item);
}

YDropTargetContainer::~YDropTargetContainer()
{
    clearDropAreas();
}

void YDropTargetContainer::clearDropAreas()
{
    const QList<YDropArea*> areas = dropAreas;
    dropAreas.clear();
    qDeleteAll(areas);
}

QWidget* YDropTargetContainer::containerWidget() const
{
    return dynamic_cast<QWidget*>(const_cast<YDropTargetContainer*>(this));
}

YDropArea* YDropTargetContainer::dropAreaAt(const QPoint& globalPos, int kind) const
{
    QWidget* widget = containerWidget();
    if (!widget)
        return nullptr;
    const QPoint p = widget->mapFromGlobal(globalPos);
    for (YDropArea* area : dropAreas)
        if (area->kind == kind && area->rect.contains(p))
            return area;
    return nullptr;
}

YDropArea* dropAreaUnder(const QPoint& globalPos, int kind)
{
    QList<YDropTargetContainer*> containers;
    for (QWidget* w = QApplication::widgetAt(globalPos); w; w = w->parentWidget())
        if (auto* c = dynamic_cast<YDropTargetContainer*>(w))
            containers.prepend(c);
    for (YDropTargetContainer* c : containers)
        if (YDropArea* area = c->dropAreaAt(globalPos, kind))
            return area;
    return nullptr;
}
