#include "ui/controls/YRoundSlider.h"

#include "ui/docking/UiScale.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

YRoundSlider::YRoundSlider(Qt::Orientation orientation, int width, int height, bool buttons, QWidget* parent)
    : YCanvasWidget(parent)
    , m_orientation(orientation)
    , m_width(width)
    , m_height(height)
    , m_buttons(buttons)
{
    m_repeatTimer.setSingleShot(true);
    connect(&m_repeatTimer, &QTimer::timeout, this, &YRoundSlider::onTimeout);
    computeGeometry();
    QFont f = font();
    f.setWeight(QFont::Bold);
    applyFont(f);
}

void YRoundSlider::computeGeometry()
{
    setFixedSize(m_width, m_height);
    const int t = thickness();
    m_inset = (t - 4) * 0.5;
    m_handleLength = (5 * t) / 17;
}

void YRoundSlider::setWidth(int w)
{
    m_width = w;
    if (m_orientation == Qt::Vertical)
        applyFont(font());
    computeGeometry();
    updateGeometry();
    update();
}

void YRoundSlider::setHeight(int h)
{
    m_height = h;
    if (m_orientation == Qt::Horizontal)
        applyFont(font());
    computeGeometry();
    updateGeometry();
    update();
}

void YRoundSlider::setValue(int v)
{
    m_value = std::clamp(v, m_minimum, std::max(m_minimum, m_maximum));
    update();
}

void YRoundSlider::setStoredValue(int v)
{
    m_value = v;
    update();
    emit valueChanged(m_value);
}

void YRoundSlider::setMaximum(int v)
{
    m_maximum = v;
    update();
}

void YRoundSlider::setMinimum(int v)
{
    m_minimum = v;
    update();
}

void YRoundSlider::setSingleStep(int v)
{
    m_singleStep = v;
    update();
}

void YRoundSlider::setInvertedAppearance(bool on)
{
    m_inverted = on;
    update();
}

void YRoundSlider::setTickColor(const QColor& c)
{
    m_tickColor = c;
    update();
}

QPainterPath YRoundSlider::shapePath() const
{
    const qreal r = thickness() * 0.5;
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), r, r);
    return path;
}

void YRoundSlider::adjustFont(QFont& f)
{
    f.setPointSizeF(uiFontPointSize(heightFontSize(thickness(), 13)));
}

QRect YRoundSlider::partRect(Part part) const
{
    const int t = thickness();
    const QRect r = rect();
    const bool h = m_orientation == Qt::Horizontal;
    // The square at the low end of the scale and at the other end.
    const QRect startSquare = h ? QRect(r.left(), r.top(), t, t) : QRect(r.left(), r.bottom() - t + 1, t, t);
    const QRect endSquare = h ? QRect(r.right() - t + 1, r.top(), t, t) : QRect(r.left(), r.top(), t, t);
    switch (part) {
    case MinusButton:
        return m_buttons ? (m_inverted ? endSquare : startSquare) : QRect();
    case PlusButton:
        return m_buttons ? (m_inverted ? startSquare : endSquare) : QRect();
    case Track:
        if (!m_buttons)
            return r;
        return h ? r.adjusted(t, 0, -t, 0) : r.adjusted(0, t, 0, -t);
    case Handle: {
        const QRect track = partRect(Track);
        const int start = int(valuePosition(m_value) - m_handleLength / 2.0);
        return h ? QRect(start, track.top(), m_handleLength, track.height())
                 : QRect(track.left(), start, track.width(), m_handleLength);
    }
    case NoPart:
        break;
    }
    return QRect();
}

YRoundSlider::Part YRoundSlider::partAt(const QPoint& p) const
{
    if (m_buttons && partRect(MinusButton).contains(p))
        return MinusButton;
    if (m_buttons && partRect(PlusButton).contains(p))
        return PlusButton;
    if (partRect(Handle).contains(p))
        return Handle;
    if (partRect(Track).contains(p))
        return Track;
    return NoPart;
}

int YRoundSlider::trackLength() const
{
    const QRect track = partRect(Track);
    return m_orientation == Qt::Horizontal ? track.width() : track.height();
}

int YRoundSlider::valuePosition(int v) const
{
    const QRect track = partRect(Track);
    const bool h = m_orientation == Qt::Horizontal;
    const qreal lo = (h ? track.left() : track.top()) + m_inset;
    const qreal hi = (h ? track.right() : track.bottom()) - m_inset;
    // The low end of the scale: left, or bottom, unless inverted.
    const bool lowAtStart = h != m_inverted;
    if (emptySpan())
        return int(lowAtStart ? lo : hi);
    const qreal offset = (v - m_minimum) * usableLength() / (m_maximum - m_minimum);
    const qreal pos = lowAtStart ? lo + offset : hi - offset;
    return int(std::clamp(pos, lo, std::max(lo, hi)));
}

int YRoundSlider::positionValue(const QPoint& p) const
{
    if (emptySpan())
        return m_minimum;
    const QRect track = partRect(Track);
    const bool h = m_orientation == Qt::Horizontal;
    const qreal lo = (h ? track.left() : track.top()) + m_inset;
    const qreal hi = (h ? track.right() : track.bottom()) - m_inset;
    const qreal c = std::clamp(qreal(h ? p.x() : p.y()), lo, hi);
    const bool lowAtStart = h != m_inverted;
    const qreal offset = lowAtStart ? c - lo : hi - c;
    // Divided by the span the position is clamped to, so that its far end
    // reaches the maximum.
    const int v = int(std::trunc(offset) * (m_maximum - m_minimum) / (hi - lo) + m_minimum);
    return std::clamp(v, m_minimum, m_maximum);
}

int YRoundSlider::dotCount() const
{
    const qreal usable = usableLength();
    if (8 * m_handleLength <= usable)
        return 5;
    return usable < 4 * m_handleLength ? 1 : 3;
}

void YRoundSlider::step(Part part)
{
    if (part == MinusButton)
        setStoredValue(std::max(m_value - m_singleStep, m_minimum));
    else
        setStoredValue(std::min(m_value + m_singleStep, m_maximum));
}

void YRoundSlider::mousePressEvent(QMouseEvent* e)
{
    YCanvasWidget::mousePressEvent(e);
    m_pressedPart = partAt(e->pos());
    switch (m_pressedPart) {
    case MinusButton:
    case PlusButton:
        step(Part(m_pressedPart));
        m_repeatTimer.start(firstRepeatMs);
        break;
    case Track:
        setStoredValue(positionValue(e->pos()));
        break;
    case Handle:
        m_dragging = true;
        break;
    default:
        break;
    }
}

void YRoundSlider::onTimeout()
{
    m_repeatTimer.start(repeatMs);
    if (isHovered() && partAt(mapFromGlobal(QCursor::pos())) == m_pressedPart)
        step(Part(m_pressedPart));
}

void YRoundSlider::mouseMoveEvent(QMouseEvent* e)
{
    YCanvasWidget::mouseMoveEvent(e);
    if (m_dragging) {
        setStoredValue(positionValue(e->pos()));
        return;
    }
    const int part = partAt(e->pos());
    if (part != m_hoverPart) {
        m_hoverPart = part;
        update();
    }
}

void YRoundSlider::mouseReleaseEvent(QMouseEvent* e)
{
    YCanvasWidget::mouseReleaseEvent(e);
    m_repeatTimer.stop();
    const bool changed = m_pressedPart != NoPart || m_dragging || partAt(e->pos()) != m_hoverPart;
    m_pressedPart = NoPart;
    m_dragging = false;
    m_hoverPart = partAt(e->pos());
    if (changed)
        update();
}

void YRoundSlider::wheelEvent(QWheelEvent* e)
{
    QWidget::wheelEvent(e);
    if (!rect().contains(e->position().toPoint()))
        return;
    const QPoint angle = e->angleDelta();
    const int delta = angle.y() != 0 ? angle.y() : angle.x();
    const int v = std::clamp(m_value + (delta / 120) * m_singleStep, m_minimum, std::max(m_minimum, m_maximum));
    if (!m_dragging)
        m_hoverPart = partAt(mapFromGlobal(QCursor::pos()));
    setStoredValue(v);
}

void YRoundSlider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal hoverOpacity = ignoreHover() ? 1.0 : opacity();
    const bool h = m_orientation == Qt::Horizontal;
    const bool nothingPressed = m_pressedPart == NoPart;

    auto outline = [&](const QPainterPath& path) {
        painter.setBrush(Qt::NoBrush);
        paintFrame(painter, path);
        painter.setOpacity(hoverOpacity);
    };

    if (m_buttons) {
        for (Part part : {MinusButton, PlusButton}) {
            const QRectF circle = QRectF(partRect(part)).adjusted(2, 2, -2, -2);
            QPainterPath path;
            path.addEllipse(circle);
            outline(path);
            QBrush fill(bodyColor());
            if (isHovered() && !m_dragging && m_hoverPart == part) {
                if (m_pressedPart == part)
                    fill = QBrush(pressedColor());
                else if (nothingPressed)
                    fill = hoverColor();
            }
            painter.fillPath(path, fill);
            painter.setPen(textColor());
            painter.drawText(circle.translated(0, -1), Qt::AlignCenter,
                             part == MinusButton ? QStringLiteral("-") : QStringLiteral("+"));
        }
    }

    const QRect handle = partRect(Handle);
    const QRectF handleBody = h ? QRectF(handle).adjusted(0, 2, 0, -2) : QRectF(handle).adjusted(2, 0, -2, 0);
    const qreal radius = m_handleLength / 2;
    QPainterPath handlePath;
    handlePath.addRoundedRect(handleBody, radius, radius);
    outline(handlePath);
    QBrush handleFill(bodyColor());
    if (isHovered() && m_hoverPart == Handle && nothingPressed)
        handleFill = hoverColor();
    else if (m_dragging || (isHovered() && m_hoverPart == Handle && m_pressedPart == Handle))
        handleFill = QBrush(pressedColor());
    painter.fillPath(handlePath, handleFill);

    // Dots, never under or right beside the handle.
    QPainterPath grown;
    grown.addRoundedRect(handleBody.adjusted(-1, -1, 1, 1), radius + 1, radius + 1);
    painter.setClipPath(shapePath().subtracted(grown));
    const QRect track = partRect(Track);
    const int count = dotCount();
    const qreal usable = usableLength();
    const qreal middle = h ? track.top() + track.height() / 2.0 : track.left() + track.width() / 2.0;
    const qreal start = (h ? track.left() : track.top()) + m_inset;
    for (int i = 0; i < count; ++i) {
        const qreal along = count == 1 ? (h ? track.left() + track.width() / 2.0 : track.top() + track.height() / 2.0)
                                       : start + usable / (count - 1) * i;
        const QPointF centre = h ? QPointF(along, middle) : QPointF(middle, along);
        QPainterPath dot;
        dot.addEllipse(centre, m_handleLength / 2.0, m_handleLength / 2.0);
        outline(dot);
        painter.fillPath(dot, m_tickColor);
    }
}
