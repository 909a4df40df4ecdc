#include "ui/controls/PopupMenu.h"

#include <QAction>
#include <QMenu>

namespace {

PopupMenuHandler& handler()
{
    static PopupMenuHandler h;
    return h;
}

} // namespace

QAction* execPopupMenu(QMenu* menu, const QPoint& globalPos)
{
    if (!menu)
        return nullptr;
    if (handler()) {
        QAction* chosen = handler()(menu, globalPos);
        if (chosen)
            chosen->activate(QAction::Trigger);
        return chosen;
    }
    return menu->exec(globalPos);
}

void setPopupMenuHandler(PopupMenuHandler h)
{
    handler() = std::move(h);
}
