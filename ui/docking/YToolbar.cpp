#include "ui/docking/YToolbar.h"

#include "ui/docking/YDockHost.h"
#include "ui/docking/YDockingServices.h"
#include "ui/docking/YDragThumbnail.h"
#include "ui/docking/YMouseHandler.h"

#include <QApplication>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr Qt::WindowFlags floatingFlags = Qt::Tool | Qt::FramelessWindowHint;

} // namespace

YToolbar::YToolbar(int id, int orientation)
    : QWidget(YDockingServices::mainWindow(), floatingFlags), id(id), orientation(orientation)
{
    QWidget::resize(50, 40);
    init();
}

YToolbar::YToolbar(int id, YDockHost* host, int edge)
    : QWidget(host ? host->hostWindow : nullptr), id(id), orientation(orientationOfEdge(edge)), host(host),
      dockEdge(edge)
{
    init();
}

void YToolbar::init()
{
    setAttribute(Qt::WA_Hover);
    setMinimumSize(50, 40);
    YDockingServices::connectToPanelManager(this, SIGNAL(dragged(YToolbar*,QPoint)), SLOT(onToolbarDragged(YToolbar*,QPoint)));
    YDockingServices::connectToPanelManager(this, SIGNAL(dropped(YToolbar*,QPoint)), SLOT(onToolbarDropped(YToolbar*,QPoint)));
    YDockingServices::connectToPanelManager(this, SIGNAL(opened()), SLOT(onToolbarOpened()));
    YDockingServices::connectToPanelManager(this, SIGNAL(closed()), SLOT(onToolbarClosed()));
    YDockingServices::connectToPanelManager(this, SIGNAL(docked()), SLOT(onToolbarDocked()));
    YDockingServices::connectToPanelManager(this, SIGNAL(undocked(Qt::Edge)), SLOT(onToolbarUndocked(Qt::Edge)));
    installEventFilter(this);
    mouseHandler = new YMouseHandler(nullptr);
    connect(mouseHandler, &YMouseHandler::mouseMove, this, &YToolbar::ymouseMove);
    connect(mouseHandler, &YMouseHandler::mouseRelease, this, &YToolbar::ymouseRelease);
}

YToolbar::~YToolbar()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        QObject::disconnect(app, nullptr, this, nullptr);
    YDockingServices::disconnectFromPanelManager(this);
    mouseHandler->removeFromApplication();
    delete mouseHandler;
    delete dragThumbnail;
    if (pressed)
        QApplication::restoreOverrideCursor();
}

QRect YToolbar::gripRect() const
{
    QRect r = rect();
    if (orientation == Qt::Horizontal)
        r.setWidth(14);
    else
        r.setHeight(14);
    return r;
}

QPoint YToolbar::closeCenter() const
{
    const QRect r = rect();
    return orientation == Qt::Horizontal ? QPoint(7, r.center().y()) : QPoint(r.center().x(), 7);
}

QWidget* YToolbar::dragWidget() const
{
    return dockEdge != 0 ? static_cast<QWidget*>(dragThumbnail) : const_cast<YToolbar*>(this);
}

void YToolbar::setOrientation(int value, bool force)
{
    if (force || (dockEdge == 0 && value != orientation)) {
        orientation = value;
        orientationChanged(value);
    }
}

void YToolbar::dockTo(YDockHost* newHost, int edge)
{
    host = newHost;
    dockEdge = edge;
    const int old = orientation;
    orientation = orientationOfEdge(edge);
    setParent(newHost ? newHost->hostWindow : nullptr, Qt::Widget);
    if (orientation != old)
        orientationChanged(orientation);
    show();
}

void YToolbar::undock(const QPoint& globalPos)
{
    if (host)
        host->removeToolbar(this);
    host = nullptr;
    dockEdge = 0;
    setParent(YDockingServices::mainWindow(), floatingFlags);
    const QSize s = floatingSize();
    QWidget::resize(s);
    // At least 20 pixels of the tool bar stay on the screen.
    const QRect a = workAreaAt(globalPos);
    QPoint p = globalPos;
    if (p.x() > a.right() - 20)
        p.setX(a.right() - 20);
    if (p.y() > a.bottom() - 20)
        p.setY(a.bottom() - 20);
    if (p.x() + s.width() < a.left() + 20)
        p.setX(a.left() - s.width() + 20);
    if (p.y() + s.height() < a.top() + 20)
        p.setY(a.top() - s.height() + 20);
    move(p);
    show();
}

void YToolbar::setOpen(bool open)
{
    if (!open) {
        closeByUser();
        return;
    }
    if (dockEdge != 0 && host) {
        if (host->hostWindow && host->hostWindow->isVisible())
            host->addToolbar(this, dockEdge);
        else
            show();
    } else {
        QWidget::resize(floatingSize());
        show();
    }
    emit opened();
}

void YToolbar::closeByUser()
{
    hide();
    if (dockEdge != 0 && host) {
        // The host forgets the tool bar but the tool bar keeps its edge, so
        // that opening it again docks it there.
        YDockHost* keptHost = host;
        const int keptEdge = dockEdge;
        host->removeToolbar(this);
        host = keptHost;
        dockEdge = keptEdge;
    }
    emit closed();
}

bool YToolbar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this) {
        const QEvent::Type t = event->type();
        if (t == QEvent::HoverEnter || t == QEvent::HoverLeave || t == QEvent::HoverMove) {
            const QPoint p = static_cast<QHoverEvent*>(event)->pos();
            gripHovered = gripRect().contains(p);
            closeHovered = (closeCenter() - p).manhattanLength() < 5;
            update(gripRect());
        }
    }
    return false;
}

void YToolbar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(0xed, 0xee, 0xef));
    if (!gripHovered)
        return;
    const QRect grip = gripRect();
    p.fillRect(grip, QColor(0, 0, 0, 10));
    p.setPen(Qt::gray);
    const QRectF r = rect();
    if (orientation == Qt::Horizontal)
        p.drawLine(QPointF(r.left() + 13.5, r.top()), QPointF(r.left() + 13.5, r.bottom()));
    else
        p.drawLine(QPointF(r.left(), r.top() + 13.5), QPointF(r.right(), r.top() + 13.5));
    const QPointF c = closeCenter();
    if (closeHovered) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 40));
        p.drawRoundedRect(QRectF(c - QPointF(5, 5), c + QPointF(5, 5)), 3, 3);
    }
    p.setPen(QPen(Qt::darkGray, 1.0, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin));
    p.drawLine(c + QPointF(-3, -3), c + QPointF(3, 3));
    p.drawLine(c + QPointF(3, -3), c + QPointF(-3, 3));
}

void YToolbar::mousePressEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::RightButton) {
        YDockingServices::showContextMenu(false, event->globalPos());
        return;
    }
    if (closeHovered) {
        closeByUser();
        return;
    }
    if (!pressed)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    pressed = true;
    pressOffset = event->pos();
    mouseHandler->installOnApplication();
    lastGlobalPos = event->globalPos();
}

void YToolbar::ymouseMove(QMouseEvent* event)
{
    if (!pressed)
        return;
    const QPoint g = event->globalPos();
    if (moving)
        moveFloating(g);
    else if (thumbnailDrag)
        moveThumbnail(g);
    else if (dockEdge == 0)
        moving = true;
    else if ((g - lastGlobalPos).manhattanLength() > 20)
        startThumbnailDrag();
}

void YToolbar::moveFloating(const QPoint& globalPos)
{
    const QPoint p = snapToWorkArea(globalPos - pressOffset, size(), workAreaAt(geometry().center()));
    move(p);
    emit dragged(this, QPoint(globalPos.x(), p.y() - 1));
}

void YToolbar::startThumbnailDrag()
{
    thumbnailDrag = true;
    dragThumbnail = new YDragThumbnail(false);
    dragThumbnail->setPixmap(grab());
    dragThumbnail->move(lastGlobalPos - pressOffset);
    dragThumbnail->show();
    if (host) {
        YDockHost* keptHost = host;
        const int keptEdge = dockEdge;
        host->removeToolbar(this);
        // Still docked until the drop decides: the thumbnail stands in.
        host = keptHost;
        dockEdge = keptEdge;
    }
    hide();
}

void YToolbar::moveThumbnail(const QPoint& globalPos)
{
    dragThumbnail->move(dragThumbnail->pos() + (globalPos - lastGlobalPos));
    emit dragged(this, QPoint(globalPos.x(), dragThumbnail->geometry().top() - 1));
    lastGlobalPos = globalPos;
}

void YToolbar::ymouseRelease(QMouseEvent* event)
{
    if (pressed)
        QApplication::restoreOverrideCursor();
    pressed = false;
    mouseHandler->removeFromApplication();
    setWindowOpacity(1.0);
    if (moving) {
        moving = false;
        emit dropped(this, event->globalPos() - pressOffset);
        event->accept();
    } else if (thumbnailDrag) {
        thumbnailDrag = false;
        delete dragThumbnail;
        dragThumbnail = nullptr;
        emit dropped(this, event->globalPos() - pressOffset);
    }
}
