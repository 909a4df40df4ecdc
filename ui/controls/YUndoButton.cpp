#include "ui/controls/YUndoButton.h"

#include "ui/controls/PopupMenu.h"

#include <QMenu>
#include <QMouseEvent>

YUndoButtonBase::YUndoButtonBase(QUndoStack* stack, QWidget* parent)
    : QToolButton(parent)
    , m_stack(stack)
{
    m_pressTimer.setSingleShot(true);
    connect(&m_pressTimer, &QTimer::timeout, this, &YUndoButtonBase::onTimer);
}

void YUndoButtonBase::onTimer()
{
    showHistoryMenu();
}

void YUndoButtonBase::showHistoryMenu()
{
    m_pressTimer.stop();
}

void YUndoButtonBase::mousePressEvent(QMouseEvent* e)
{
    QToolButton::mousePressEvent(e);
    m_pressPosition = e->pos();
    m_pressTimer.start(holdMs);
}

void YUndoButtonBase::mouseReleaseEvent(QMouseEvent* e)
{
    QToolButton::mouseReleaseEvent(e);
    m_pressTimer.stop();
}

void YUndoButtonBase::mouseMoveEvent(QMouseEvent* e)
{
    QToolButton::mouseMoveEvent(e);
    // Only a drag that began on the button opens the history.
    if ((e->buttons() & Qt::LeftButton) && (e->pos() - m_pressPosition).manhattanLength() >= 4)
        showHistoryMenu();
}

int YUndoButtonBase::runHistoryMenu(int first, int last)
{
    QMenu menu(this);
    const int step = first <= last ? 1 : -1;
    for (int i = first; i != last + step; i += step)
        menu.addAction(m_stack->text(i))->setData(i);
    const QPoint at = parentWidget() ? parentWidget()->mapToGlobal(geometry().bottomLeft())
                                     : mapToGlobal(rect().bottomLeft());
    QAction* chosen = execPopupMenu(&menu, at);
    return chosen ? chosen->data().toInt() : -1;
}

YUndoButton::YUndoButton(QUndoStack* stack, QWidget* parent)
    : YUndoButtonBase(stack, parent)
{
}

void YUndoButton::showHistoryMenu()
{
    YUndoButtonBase::showHistoryMenu();
    QUndoStack* stack = undoStack();
    if (!stack || stack->count() == 0 || stack->index() == 0)
        return;
    const int number = runHistoryMenu(stack->index() - 1, 0);
    if (number >= 0)
        emit indexChanged(number);
    setDown(false);
}

YRedoButton::YRedoButton(QUndoStack* stack, QWidget* parent)
    : YUndoButtonBase(stack, parent)
{
}

void YRedoButton::showHistoryMenu()
{
    YUndoButtonBase::showHistoryMenu();
    QUndoStack* stack = undoStack();
    if (!stack || stack->count() == 0 || stack->index() >= stack->count())
        return;
    const int number = runHistoryMenu(stack->index(), stack->count() - 1);
    if (number >= 0)
        emit indexChanged(number + 1);
    setDown(false);
}
