#include "ui/controls/YHoveredWidget.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QTimer>

YHoveredWidget::YHoveredWidget(QWidget* parent)
    : QWidget(parent)
{
    update();
    setAttribute(Qt::WA_MouseTracking);
    // No parent: the widget deletes it itself, after its own children.
    m_fadeTimer = new QTimer();
    m_fadeTimer->setSingleShot(true);
    connect(m_fadeTimer, &QTimer::timeout, this, &YHoveredWidget::onTimeout);
}

YHoveredWidget::~YHoveredWidget()
{
    delete m_fadeTimer;
}

void YHoveredWidget::setDisplayed(bool on)
{
    if (on == m_displayed)
        return;
    m_displayed = on;
    update();
}

void YHoveredWidget::setOpacity(qreal x)
{
    m_opacity = x < m_minimumOpacity ? m_minimumOpacity : x;
    update();
}

void YHoveredWidget::setMinimumOpacity(qreal x)
{
    m_minimumOpacity = x;
    if (x > m_opacity)
        m_opacity = x;
    update();
}

bool YHoveredWidget::isHoverPoint(const QPoint& p) const
{
    return rect().contains(p);
}

void YHoveredWidget::setHovered(bool on)
{
    if (m_ignoreHover || on == m_hovered)
        return;
    m_hovered = on;
    if (!m_selfHovered) {
        update();
        return;
    }
    if (!m_displayed)
        return;
    if (!on)
        m_fadeTimer->start(fadeOutDelayMs);
    else if (m_fadeTimer->isActive())
        m_fadeTimer->stop();
    else
        animateOpacity(m_minimumOpacity, 1.0, fadeInMs);
}

void YHoveredWidget::setIgnoreHover(bool on)
{
    if (on == m_ignoreHover)
        return;
    m_ignoreHover = on;
    if (!on)
        updateHoverFromCursor();
}

void YHoveredWidget::setSelfHovered(bool on)
{
    m_selfHovered = on;
}

void YHoveredWidget::updateHoverFromCursor()
{
    trackHoverAt(mapFromGlobal(QCursor::pos()));
}

void YHoveredWidget::trackHoverAt(const QPoint& p)
{
    const bool over = isHoverPoint(p);
    if (isHovered() && !over)
        setHovered(false);
    else if (!isHovered() && over)
        setHovered(true);
}

void YHoveredWidget::onTimeout()
{
    if (!m_ignoreHover)
        animateOpacity(1.0, m_minimumOpacity, fadeOutMs);
}

void YHoveredWidget::animateOpacity(qreal from, qreal to, int ms)
{
    auto* animation = new QPropertyAnimation(this, "opacity", this);
    animation->setDuration(ms);
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void YHoveredWidget::enterEvent(QEvent*)
{
    if (!isHovered() && isHoverPoint(mapFromGlobal(QCursor::pos())))
        setHovered(true);
}

void YHoveredWidget::leaveEvent(QEvent*)
{
    if (isHovered() && !isHoverPoint(mapFromGlobal(QCursor::pos())))
        setHovered(false);
}

void YHoveredWidget::mouseMoveEvent(QMouseEvent* e)
{
    trackHoverAt(e->pos());
}
