#include "ui/controls/YClickableWidget.h"

#include "ui/controls/PopupMenu.h"

#include <QMenu>
#include <QMouseEvent>

YClickableWidget::YClickableWidget(QWidget* parent)
    : YHoveredWidget(parent)
{
}

void YClickableWidget::setChecked(bool checked)
{
    if (checked == m_checked)
        return;
    m_checked = checked;
    emit toggled(checked);
    update();
}

void YClickableWidget::mousePressEvent(QMouseEvent* e)
{
    if (!isHoverPoint(e->pos()))
        return;
    emit pressed();
    if (m_activateOnPress) {
        activate();
        return;
    }
    m_pressed = true;
    update();
}

void YClickableWidget::mouseReleaseEvent(QMouseEvent* e)
{
    if (m_pressed) {
        m_pressed = false;
        emit released();
        update();
    }
    if (isHoverPoint(e->pos()))
        activate();
}

void YClickableWidget::activate()
{
    const QList<QAction*> list = actions();
    if (list.isEmpty()) {
        if (m_checkable) {
            m_checked = !m_checked;
            emit toggled(m_checked);
            update();
        }
        emit clicked(m_checked);
        return;
    }
    if (list.size() == 1) {
        QAction* only = list.first();
        if (only->menu())
            showCentredMenu(only->menu());
        else
            only->activate(QAction::Trigger);
        return;
    }
    QMenu menu;
    menu.addActions(list);
    showCentredMenu(&menu);
}

void YClickableWidget::showCentredMenu(QMenu* menu)
{
    const QPoint g = mapToGlobal(rect().center());
    menu->ensurePolished();
    menu->adjustSize();
    // The menu triggers the chosen action itself; triggering it again would
    // flip a checkable action back.
    execPopupMenu(menu, QPoint(g.x() - menu->sizeHint().width() / 2, g.y() - height() / 2));
}
