#include "ui/controls/YSimpleSlider.h"

#include "ui/controls/HoverPoll.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

YSimpleSlider::YSimpleSlider(QWidget* parent)
    : QWidget(parent)
    , m_hover(new HoverPoll(this, hoverPollMs))
{
}

bool YSimpleSlider::isHovered() const
{
    return m_hover->isHovered();
}

double YSimpleSlider::currentValue() const
{
    if (m_draggingRangeMinimum)
        return m_rangeMinimum;
    if (m_draggingRangeMaximum)
        return m_rangeMaximum;
    return m_value;
}

double YSimpleSlider::lo() const
{
    return rect().left() + m_handleRadius + 1;
}

double YSimpleSlider::hi() const
{
    return rect().right() - m_handleRadius - 1;
}

double YSimpleSlider::valueToPosition(double v) const
{
    if (hi() - lo() < 1 || m_minimum >= m_maximum)
        return lo();
    return std::clamp(lo() + (v - m_minimum) / (m_maximum - m_minimum) * (hi() - lo()), lo(), hi());
}

double YSimpleSlider::positionToValue(double x) const
{
    if (m_minimum >= m_maximum || hi() - lo() < 1)
        return m_minimum;
    return std::clamp(m_minimum + (x - lo()) / (hi() - lo()) * (m_maximum - m_minimum), m_minimum, m_maximum);
}

void YSimpleSlider::setShowRange(bool b)
{
    if (b == m_showRange)
        return;
    m_showRange = b;
    update();
}

void YSimpleSlider::setRange(double rmin, double rmax)
{
    m_rangeMinimum = std::min(rmin, rmax);
    m_rangeMaximum = std::max(rmin, rmax);
    update();
}

void YSimpleSlider::setZero(double zero)
{
    if (zero == m_zero)
        return;
    m_zero = zero;
    if (m_showZero)
        update();
}

void YSimpleSlider::setTicks(const QList<double>& ticks)
{
    m_ticks = ticks;
    update();
}

void YSimpleSlider::getTicks(QList<double>& ticks) const
{
    ticks = m_ticks;
}

void YSimpleSlider::addTick(double t)
{
    m_ticks.append(t);
    update();
}

void YSimpleSlider::setShowZero(bool b)
{
    if (b == m_showZero)
        return;
    m_showZero = b;
    update();
}

void YSimpleSlider::setValue(double v)
{
    v = std::clamp(v, m_minimum, std::max(m_minimum, m_maximum));
    if (v != m_value) {
        m_value = v;
        emit valueChanged(m_value);
    }
    update();
}

void YSimpleSlider::setMinimum(double v)
{
    m_minimum = v;
    update();
}

void YSimpleSlider::setMaximum(double v)
{
    m_maximum = v;
    update();
}

void YSimpleSlider::setMinMax(double mn, double mx)
{
    m_minimum = mn;
    m_maximum = mx;
    update();
}

void YSimpleSlider::setHandleColor(const QColor& c)
{
    m_handleColor = c;
    update();
}

bool YSimpleSlider::overMarker(const QPoint& p, double v) const
{
    const QPointF centre(int(valueToPosition(v)), rect().center().y());
    return std::hypot(p.x() - centre.x(), p.y() - centre.y()) <= m_handleRadius;
}

void YSimpleSlider::startDrag()
{
    m_dragging = true;
    grabMouse();
}

bool YSimpleSlider::pressMarker(const QPoint& p, double v)
{
    if (!overMarker(p, v))
        return false;
    if (v != m_value) {
        m_value = v;
        update();
        emit valueChanged(m_value);
    }
    startDrag();
    return true;
}

void YSimpleSlider::follow(const QPoint& p)
{
    if (!m_dragging && std::abs(p.y() - rect().center().y()) > m_handleRadius)
        return;
    const double v = positionToValue(p.x());
    if (v != m_value) {
        m_value = v;
        update();
        emit valueChanged(m_value);
    }
}

void YSimpleSlider::mousePressEvent(QMouseEvent* e)
{
    if (m_dragging)
        return;
    m_draggingRangeMinimum = m_draggingRangeMaximum = false;
    const QPoint p = e->pos();
    if (m_showZero && pressMarker(p, m_zero))
        return;
    for (double t : m_ticks)
        if (pressMarker(p, t))
            return;
    if (m_showRange && !overMarker(p, m_value)) {
        if (std::abs(valueToPosition(m_rangeMinimum) - p.x()) <= 3) {
            m_draggingRangeMinimum = m_dragging = true;
            return;
        }
        if (std::abs(valueToPosition(m_rangeMaximum) - p.x()) <= 3) {
            m_draggingRangeMaximum = m_dragging = true;
            return;
        }
    }
    emit editingStarted();
    follow(p);
    startDrag();
}

void YSimpleSlider::mouseMoveEvent(QMouseEvent* e)
{
    if (!m_dragging)
        return;
    const double v = positionToValue(e->pos().x());
    if (m_draggingRangeMinimum) {
        m_rangeMinimum = std::max(m_minimum, std::min(m_rangeMaximum, v));
        update();
        emit valueChanged(m_rangeMinimum);
    } else if (m_draggingRangeMaximum) {
        m_rangeMaximum = std::min(m_maximum, std::max(m_rangeMinimum, v));
        update();
        emit valueChanged(m_rangeMaximum);
    } else {
        follow(e->pos());
    }
}

void YSimpleSlider::mouseReleaseEvent(QMouseEvent*)
{
    if (m_dragging) {
        if (m_draggingRangeMinimum || m_draggingRangeMaximum) {
            emit valueChanged(m_value);
            emit rangeChanged();
        } else {
            emit editingFinished();
        }
    }
    m_draggingRangeMinimum = m_draggingRangeMaximum = m_dragging = false;
    releaseMouse();
}

void YSimpleSlider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool enabled = isEnabled();
    const QColor c(enabled ? "#a0a0a0" : "#d0d0d0");
    const QRect r = rect();
    const double y = r.center().y() + 1;
    const double x1 = valueToPosition(m_rangeMinimum);
    const double x2 = valueToPosition(m_rangeMaximum);

    if (m_showRange)
        painter.fillRect(QRectF(x1, r.top() + 1, x2 - x1, r.height() - 1), QColor(255, 255, 255, 200));

    QPen dots(c, 2, Qt::CustomDashLine, Qt::RoundCap, Qt::RoundJoin);
    dots.setDashPattern({0.17, 1.7});
    painter.setPen(dots);
    painter.drawLine(QPointF(r.left() + 1.5, y), QPointF(r.right() - 0.5, y));

    painter.setPen(QPen(QColor(255, 255, 255, 200), 1));
    painter.setBrush(c);
    for (double t : m_ticks)
        painter.drawEllipse(QPointF(valueToPosition(t), y), 2.5, 2.5);
    if (m_showZero)
        painter.drawEllipse(QPointF(valueToPosition(m_zero), y), 3.5, 3.5);

    if (m_showRange) {
        painter.setPen(QPen(c, 2, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin));
        for (double x : {x1, x2}) {
            painter.drawLine(QPointF(x, r.top() + 1), QPointF(x, y - 2));
            painter.drawLine(QPointF(x, y + 2), QPointF(x, r.bottom() + 1));
        }
    }

    painter.setPen(QColor(enabled ? "#808080" : "#d0d0d0"));
    painter.setBrush(enabled ? m_handleColor : QColor("#eceef0"));
    const double radius = m_handleRadius + (isHovered() ? 0.5 : 0.0);
    painter.drawEllipse(QPointF(valueToPosition(m_value), y), radius, radius);
}
