#pragma once

// Every pop-up menu of the painted controls opens through execPopupMenu, so
// that tests can answer the menu without a modal event loop.

#include <QPoint>

#include <functional>

class QAction;
class QMenu;

// Answers a menu opened at a global position with the chosen action, or
// null when the menu was dismissed.
using PopupMenuHandler = std::function<QAction*(QMenu* menu, const QPoint& globalPos)>;

// Runs the menu with the installed handler, or with QMenu::exec. As with
// QMenu::exec, the chosen action has been triggered once when this returns;
// callers must not trigger it again.
QAction* execPopupMenu(QMenu* menu, const QPoint& globalPos);

// Installs a handler; an empty one restores QMenu::exec.
void setPopupMenuHandler(PopupMenuHandler handler);
