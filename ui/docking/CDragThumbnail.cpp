#include "ui/docking/CDragThumbnail.h"

#include "ui/docking/DockingImages.h"

#include <QImage>
#include <QPainter>

namespace {
int loads = 0;
} // namespace

const QImage& CDragThumbnail::copyBadge()
{
    static const QImage badge = [] {
        ensureDockingImages();
        ++loads;
        return QImage(QStringLiteral(":/images/copy_drag.png"));
    }();
    return badge;
}

int CDragThumbnail::badgeLoads()
{
    return loads;
}

CDragThumbnail::CDragThumbnail() : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint)
{
    copyBadge();
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CDragThumbnail::setThumbnail(const QPixmap& picture)
{
    pixmap = picture;
    resize(picture.size());
    update();
}

void CDragThumbnail::setCopy(bool value)
{
    if (copy == value)
        return;
    copy = value;
    update();
}

void CDragThumbnail::paintEvent(QPaintEvent*)
{
    if (pixmap.isNull())
        return;
    QPainter p(this);
    p.setOpacity(0.7);
    p.drawPixmap(0, 0, pixmap);
    if (copy)
        p.drawImage(0, 0, copyBadge());
}
