#include "ui/controls/YShadowPanel.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QPainter>

#include <cmath>

YShadowPanel::YShadowPanel(QWidget* parent)
    : QWidget(parent)
{
}

void YShadowPanel::setCornerRadius(int r)
{
    m_cornerRadius = r;
    update();
}

void YShadowPanel::setBlurRadius(qreal r)
{
    m_blurRadius = r;
    update();
}

void YShadowPanel::setColor(const QColor& c)
{
    m_color = c;
    update();
}

void YShadowPanel::setOffset(const QPointF& o)
{
    m_offset = o;
    update();
}

bool YShadowPanel::event(QEvent* e)
{
    const bool result = QWidget::event(e);
    if (e->type() == QEvent::LayoutRequest) {
        rebuild();
        update();
    }
    return result;
}

void YShadowPanel::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    rebuild();
}

void YShadowPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(m_shadowPosition, m_shadow);
}

void YShadowPanel::rebuild()
{
    QList<QRect> shapes;
    QRect all;
    for (QObject* child : children())
        if (auto* w = qobject_cast<QWidget*>(child); w && !w->isWindow()) {
            shapes << w->geometry();
            all |= w->geometry();
        }
    // Room for the blurred edge, widened toward the offset.
    const qreal b = 1.5 * m_blurRadius;
    const QRect s(QPoint(int(std::min<qreal>(all.left(), std::floor(all.left() + m_offset.x())) - b),
                         int(std::min<qreal>(all.top(), std::floor(all.top() + m_offset.y())) - b)),
                  QPoint(int(std::max<qreal>(all.right(), std::ceil(all.right() + m_offset.x())) + b),
                         int(std::max<qreal>(all.bottom(), std::ceil(all.bottom() + m_offset.y())) + b)));

    QPixmap source(s.size());
    source.fill(Qt::transparent);
    {
        QPainter painter(&source);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::gray);
        for (const QRect& r : shapes)
            painter.drawRoundedRect(r.translated(-s.topLeft()), m_cornerRadius, m_cornerRadius);
    }

    QGraphicsScene scene(QRectF(source.rect()));
    auto* item = scene.addPixmap(source);
    auto* effect = new QGraphicsDropShadowEffect;
    effect->setBlurRadius(m_blurRadius);
    effect->setColor(m_color);
    effect->setOffset(m_offset);
    item->setGraphicsEffect(effect);
    QPixmap shadow(s.size());
    shadow.fill(Qt::transparent);
    {
        QPainter painter(&shadow);
        scene.render(&painter);
    }
    m_shadow = shadow;
    m_shadowPosition = s.topLeft();
}
