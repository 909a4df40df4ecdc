#include "ui/controls/HoverPoll.h"

#include <QCursor>
#include <QHoverEvent>
#include <QWidget>

HoverPoll::HoverPoll(QWidget* widget, int intervalMs, std::function<bool()> active)
    : QObject(widget)
    , m_widget(widget)
    , m_interval(intervalMs)
    , m_active(std::move(active))
{
    widget->setAttribute(Qt::WA_MouseTracking);
    widget->setAttribute(Qt::WA_Hover);
    widget->installEventFilter(this);
    connect(&m_timer, &QTimer::timeout, this, &HoverPoll::doTimerTick);
}

bool HoverPoll::eventFilter(QObject* obj, QEvent* e)
{
    if (obj == m_widget) {
        switch (e->type()) {
        case QEvent::HoverEnter:
        case QEvent::HoverLeave:
        case QEvent::HoverMove:
            if (!m_active || m_active())
                setHovered(m_widget->rect().contains(static_cast<QHoverEvent*>(e)->pos()));
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(obj, e);
}

void HoverPoll::doTimerTick()
{
    if (!m_active || m_active())
        setHovered(m_widget->rect().contains(m_widget->mapFromGlobal(QCursor::pos())));
}

void HoverPoll::setHovered(bool on)
{
    if (on == m_hovered)
        return;
    m_hovered = on;
    if (on)
        m_timer.start(m_interval);
    else
        m_timer.stop();
    m_widget->update();
    emit changed(on);
}
