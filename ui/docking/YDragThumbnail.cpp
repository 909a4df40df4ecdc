#include "ui/docking/YDragThumbnail.h"

#include <QMouseEvent>
#include <QPainter>

YDragThumbnail::YDragThumbnail(bool grabsMouse)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint), grabsMouse(grabsMouse)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void YDragThumbnail::setPixmap(const QPixmap& picture)
{
    pixmap = picture;
    setGeometry(QRect(pos(), picture.size()));
    update();
}

void YDragThumbnail::show()
{
    QWidget::show();
    if (grabsMouse)
        grabMouse();
}

void YDragThumbnail::paintEvent(QPaintEvent*)
{
    if (pixmap.isNull())
        return;
    QPainter p(this);
    p.setOpacity(0.7);
    p.drawPixmap(0, 0, pixmap);
}

void YDragThumbnail::mouseMoveEvent(QMouseEvent* event)
{
    emit dragged(event->globalPos());
}

void YDragThumbnail::mouseReleaseEvent(QMouseEvent* event)
{
    if (grabsMouse)
        releaseMouse();
    emit dropped(event->globalPos());
}
