#include "ui/controls/YPopupHost.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

YPopupHost::YPopupHost(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    installEventFilter(this);
}

void YPopupHost::showPopup(YPopupWidget* w)
{
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    setMouseTracking(true);
    m_popup = w;
    update();
}

void YPopupHost::hidePopup()
{
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    setMouseTracking(false);
    m_popup = nullptr;
    update();
}

void YPopupHost::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (auto* w = qobject_cast<YPopupWidget*>(m_popup.data()))
        w->paintPopup(&painter);
}

bool YPopupHost::eventFilter(QObject* obj, QEvent* e)
{
    auto* w = qobject_cast<YPopupWidget*>(m_popup.data());
    if (!w || obj != this)
        return QWidget::eventFilter(obj, e);
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        auto* me = static_cast<QMouseEvent*>(e);
        const QPoint g = mapToGlobal(me->pos());
        QMouseEvent forwarded(me->type(), w->mapFromGlobal(g), g, me->button(), me->buttons(), me->modifiers());
        QCoreApplication::sendEvent(w, &forwarded);
        return true;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        QCoreApplication::sendEvent(w, e);
        return true;
    case QEvent::Wheel: {
        auto* we = static_cast<QWheelEvent*>(e);
        const QPoint g = mapToGlobal(we->position().toPoint());
        QWheelEvent forwarded(QPointF(w->mapFromGlobal(g)), QPointF(g), we->pixelDelta(), we->angleDelta(),
                              we->buttons(), we->modifiers(), we->phase(), we->inverted());
        QCoreApplication::sendEvent(w, &forwarded);
        return true;
    }
    default:
        return QWidget::eventFilter(obj, e);
    }
}

YPopupWidget::YPopupWidget(QWidget* parent, QWidget* host)
    : YCanvasWidget(parent)
    , m_host(host)
{
}

void YPopupWidget::paintPopup(QPainter*) {}

bool YPopupWidget::popupContains(const QPoint&) const
{
    return false;
}

QPoint YPopupWidget::mapToHost(const QPoint& p) const
{
    return m_host ? m_host->mapFromGlobal(mapToGlobal(p)) : p;
}

QRect YPopupWidget::mapRectToHost(const QRect& r) const
{
    return QRect(mapToHost(r.topLeft()), r.size());
}

QPoint YPopupWidget::mapFromHost(const QPoint& p) const
{
    return m_host ? mapFromGlobal(m_host->mapToGlobal(p)) : p;
}

QRect YPopupWidget::mapRectFromHost(const QRect& r) const
{
    return QRect(mapFromHost(r.topLeft()), r.size());
}
