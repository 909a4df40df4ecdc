#include "ui/docking/YHoverHighlightWidget.h"

#include <QCursor>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

YHoverHighlightWidget::YHoverHighlightWidget(QWidget* parent)
    : QWidget(parent), hoverTimer(new QTimer(this))
{
    connect(hoverTimer, &QTimer::timeout, this, &YHoverHighlightWidget::doTimerTick);
    setAttribute(Qt::WA_MouseTracking);
    installEventFilter(this);
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::NoFocus);
}

void YHoverHighlightWidget::setHighlighted(bool on)
{
    if (highlighted == on)
        return;
    highlighted = on;
    update();
}

bool YHoverHighlightWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this) {
        const QEvent::Type t = event->type();
        if (t == QEvent::HoverEnter || t == QEvent::HoverLeave || t == QEvent::HoverMove)
            setHovered(rect().contains(static_cast<QHoverEvent*>(event)->pos()));
    }
    return false;
}

void YHoverHighlightWidget::setHovered(bool on)
{
    if (hovered == on)
        return;
    hovered = on;
    if (on)
        hoverTimer->start(500);
    else
        hoverTimer->stop();
    update();
}

void YHoverHighlightWidget::doTimerTick()
{
    setHovered(rect().contains(mapFromGlobal(QCursor::pos())));
}

void YHoverHighlightWidget::paintEvent(QPaintEvent*)
{
    if (!highlighted && !hovered)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(56, 117, 215, 60));
}

Qt::CursorShape resizeCursorForEdges(int edges)
{
    const bool top = edges & Qt::TopEdge, left = edges & Qt::LeftEdge;
    const bool right = edges & Qt::RightEdge, bottom = edges & Qt::BottomEdge;
    if (left)
        return top ? Qt::SizeFDiagCursor : bottom ? Qt::SizeBDiagCursor : Qt::SizeHorCursor;
    if (right)
        return top ? Qt::SizeBDiagCursor : bottom ? Qt::SizeFDiagCursor : Qt::SizeHorCursor;
    if (top || bottom)
        return Qt::SizeVerCursor;
    return Qt::ArrowCursor;
}

YGripper::YGripper(QWidget* parent, int edges) : YGripper(parent, edges, QVariant()) {}

YGripper::YGripper(QWidget* parent, int edges, const QVariant& value)
    : YHoverHighlightWidget(parent), edgeSet(edges), data(value)
{
    setCursor(resizeCursorForEdges(edges));
    setFocusPolicy(Qt::NoFocus);
    setToolTipDuration(100000);
}

void YGripper::mousePressEvent(QMouseEvent* event)
{
    emit mousePressed(event->globalPos(), this);
}
