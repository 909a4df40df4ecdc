#include "ui/controls/YTrimPanel.h"

#include "ui/controls/YHTrimLayout.h"
#include "ui/controls/YVTrimLayout.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QTimer>

YTrimPanel::YTrimPanel(Qt::Orientation orientation, QWidget* parent)
    : YCanvasWidget(parent)
    , m_orientation(orientation)
{
    if (orientation == Qt::Horizontal)
        m_layout = new YHTrimLayout(this);
    else
        m_layout = new YVTrimLayout(this);
    m_fadeTimer = new QTimer(this);
    m_fadeTimer->setSingleShot(true);
    connect(m_fadeTimer, &QTimer::timeout, this, &YTrimPanel::onTimeout);
}

void YTrimPanel::addWidget(QWidget* w, int priority)
{
    if (auto* h = qobject_cast<YHTrimLayout*>(m_layout))
        h->addWidget(w, priority, -1);
    else
        static_cast<YVTrimLayout*>(m_layout)->addWidget(w, priority);
}

void YTrimPanel::addTrimSpacer(int size, int priority)
{
    if (auto* h = qobject_cast<YHTrimLayout*>(m_layout))
        h->addTrimSpacer(size, priority);
    else
        static_cast<YVTrimLayout*>(m_layout)->addTrimSpacer(size, priority);
}

void YTrimPanel::addStretch(int stretch)
{
    m_layout->addStretch(stretch);
}

void YTrimPanel::setScale(qreal x)
{
    if (auto* h = qobject_cast<YHTrimLayout*>(m_layout))
        h->setScale(x);
    else
        static_cast<YVTrimLayout*>(m_layout)->setScale(x);
}

void YTrimPanel::setBackColor(const QColor& c)
{
    m_backColor = c;
    update();
}

QList<QWidget*> YTrimPanel::layoutWidgets() const
{
    QList<QWidget*> list;
    for (int i = 0; i < m_layout->count(); ++i)
        if (QWidget* w = m_layout->itemAt(i)->widget())
            list << w;
    return list;
}

void YTrimPanel::fadeChildren(qreal from, qreal to)
{
    for (QWidget* w : layoutWidgets()) {
        if (!w->property("opacity").isValid())
            continue;
        auto* animation = new QPropertyAnimation(w, "opacity", w);
        animation->setDuration(childFadeMs);
        animation->setStartValue(from);
        animation->setEndValue(to);
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    }
}

void YTrimPanel::setHovered(bool on)
{
    if (ignoreHover() || on == isHovered())
        return;
    if (isDisplayed()) {
        if (!on)
            m_fadeTimer->start(fadeOutDelayMs);
        else if (m_fadeTimer->isActive())
            m_fadeTimer->stop();
        else
            fadeChildren(0.0, 1.0);
    }
    YCanvasWidget::setHovered(on);
}

void YTrimPanel::onTimeout()
{
    if (!ignoreHover())
        fadeChildren(1.0, 0.0);
}

void YTrimPanel::setDisplayed(bool on)
{
    if (on == isDisplayed())
        return;
    m_fadeTimer->stop();
    for (QWidget* w : layoutWidgets())
        w->setProperty("displayed", on);
    storeDisplayed(on);
    update();
}

void YTrimPanel::setIgnoreHover(bool on)
{
    YCanvasWidget::setIgnoreHover(on);
    for (QWidget* w : layoutWidgets())
        if (auto* hovered = qobject_cast<YHoveredWidget*>(w))
            hovered->setIgnoreHover(on);
}

bool YTrimPanel::isHoverPoint(const QPoint& p) const
{
    return rect().contains(p);
}

void YTrimPanel::mousePressEvent(QMouseEvent* e)
{
    YCanvasWidget::mousePressEvent(e);
    e->ignore();
}

void YTrimPanel::mouseReleaseEvent(QMouseEvent* e)
{
    YCanvasWidget::mouseReleaseEvent(e);
    e->ignore();
}

void YTrimPanel::mouseMoveEvent(QMouseEvent* e)
{
    YCanvasWidget::mouseMoveEvent(e);
    e->ignore();
}

void YTrimPanel::paintEvent(QPaintEvent*)
{
    if (!isDisplayed())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(opacity());
    painter.setPen(Qt::transparent);
    painter.setBrush(m_backColor);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
}
