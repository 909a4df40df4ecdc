#include "ui/controls/YCanvasWidget.h"

#include "ui/docking/UiScale.h"

#include <QEvent>
#include <QPainter>
#include <QPropertyAnimation>

YCanvasWidget::YBorderAnimation::YBorderAnimation(YCanvasWidget* w)
    : QVariantAnimation(w)
    , m_widget(w)
{
}

void YCanvasWidget::YBorderAnimation::updateCurrentValue(const QVariant& v)
{
    m_widget->setFrameOpacity(v.toFloat());
}

YCanvasWidget::YCanvasWidget(QWidget* parent)
    : YClickableWidget(parent)
{
    setOpacity(0.0);
    storeDisplayed(true);
    installEventFilter(this);
}

void YCanvasWidget::setFrameOpacity(qreal x)
{
    m_frameOpacity = x;
    update();
}

void YCanvasWidget::setFrameColor(const QColor& c)
{
    m_frameColor = c;
    update();
}

void YCanvasWidget::setBodyColor(const QColor& c)
{
    m_bodyColor = c;
    update();
}

void YCanvasWidget::setPressedColor(const QColor& c)
{
    m_pressedColor = c;
    update();
}

void YCanvasWidget::setHoverColor(const QBrush& b)
{
    m_hoverColor = b;
    update();
}

void YCanvasWidget::setTextColor(const QColor& c)
{
    m_textColor = c;
    update();
}

void YCanvasWidget::setDisplayed(bool on)
{
    if (on == isDisplayed())
        return;
    storeDisplayed(on);
    if (on) {
        auto* frame = new YBorderAnimation(this);
        frame->setStartValue(0.0);
        frame->setEndValue(1.0);
        frame->setDuration(frameFadeMs);
        frame->start(QAbstractAnimation::DeleteWhenStopped);
    } else {
        // The body first, as long as its opacity asks, then the frame.
        auto* body = new QPropertyAnimation(this, "opacity", this);
        body->setStartValue(opacity());
        body->setEndValue(0.0);
        body->setDuration(int(opacity() * 100));
        connect(body, &QAbstractAnimation::finished, this, &YCanvasWidget::onBodyAnimationFinished);
        body->start(QAbstractAnimation::DeleteWhenStopped);
    }
    update();
}

void YCanvasWidget::onBodyAnimationFinished()
{
    auto* frame = new YBorderAnimation(this);
    frame->setStartValue(1.0);
    frame->setEndValue(0.0);
    frame->setDuration(frameFadeMs);
    frame->start(QAbstractAnimation::DeleteWhenStopped);
}

bool YCanvasWidget::isHoverPoint(const QPoint& p) const
{
    return shapePath().contains(QPointF(p));
}

void YCanvasWidget::applyFont(const QFont& f)
{
    QFont copy(f);
    adjustFont(copy);
    setFont(copy);
}

QPainterPath YCanvasWidget::shapePath() const
{
    QPainterPath path;
    path.addRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    return path;
}

double YCanvasWidget::heightFontSize(int height, int from)
{
    return height >= from ? height - 7 : 7;
}

void YCanvasWidget::adjustFont(QFont& f)
{
    f.setPointSizeF(uiFontPointSize(heightFontSize(rect().height(), 13)));
}

void YCanvasWidget::paintFrame(QPainter& painter, const QPainterPath& path) const
{
    painter.setOpacity(m_frameOpacity);
    painter.setPen(m_frameColor);
    painter.drawPath(path);
}

void YCanvasWidget::paintEvent(QPaintEvent*)
{
    const QPainterPath path = shapePath();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintFrame(painter, path);
    painter.setOpacity(opacity());
    painter.fillPath(path, QBrush(m_bodyColor));
}

bool YCanvasWidget::eventFilter(QObject* obj, QEvent* e)
{
    if (!isDisplayed()) {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            // Not for this widget; unaccepted, it goes on to the parent, so
            // a hidden overlay never blocks what lies under it.
            e->ignore();
            return true;
        default:
            break;
        }
    }
    return QObject::eventFilter(obj, e);
}
