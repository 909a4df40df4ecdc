// A panel's header strip: hover tracking, painting of the title and the
// close, collapse and docking-permission buttons, the presses on them, and
// dragging the panel out of its dock.

#include "ui/docking/YPanel.h"

#include "ui/docking/UiScale.h"
#include "ui/docking/YDock.h"
#include "ui/docking/YDockingServices.h"
#include "ui/docking/YDragThumbnail.h"
#include "ui/docking/YTab.h"
#include "ui/docking/YTabWidget.h"

#include <QApplication>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

namespace {

const QColor headerColour(0xd2, 0xd3, 0xd4);
const QColor accent(56, 117, 215);
constexpr int dragThreshold = 20;

QPen markPen(const QColor& colour, double width, Qt::PenJoinStyle join)
{
    return QPen(QBrush(colour), width, Qt::SolidLine, Qt::FlatCap, join);
}

} // namespace

QRect YPanel::headerRect() const
{
    const int h = panelHeaderThickness();
    QRect r = rect();
    if (horizontalHeader)
        r.setBottom(r.top() + h);
    else
        r.setRight(r.left() + h);
    return r;
}

QPoint YPanel::closeButtonCenter() const
{
    const QRect r = headerRect();
    return horizontalHeader ? QPoint(int(r.left() + 9.5), r.center().y()) : QPoint(r.center().x(), int(r.bottom() - 10.5));
}

QPoint YPanel::collapseButtonCenter() const
{
    const QRect r = headerRect();
    return horizontalHeader ? QPoint(int(r.left() + 23.75), r.center().y())
                            : QPoint(r.center().x(), int(r.bottom() - 21.0));
}

QPoint YPanel::dockModeBoxCenter() const
{
    const QRect r = headerRect();
    return horizontalHeader ? QPoint(int(r.right() - 9.5), r.center().y()) : QPoint(r.center().x(), int(r.top() + 10.5));
}

void YPanel::updateHover(QPoint p)
{
    const QRect r = headerRect();
    headerHovered = r.contains(p);
    closeHovered = (closeButtonCenter() - p).manhattanLength() < 8;
    collapseHovered = tabWidget && tabWidget->count() == 1 && (collapseButtonCenter() - p).manhattanLength() < 8;
    dockModeHovered = isFloating() && (dockModeBoxCenter() - p).manhattanLength() <= 7;
    if (headerHovered)
        hoverTimer->start(500);
    else
        hoverTimer->stop();
    update(r);
}

void YPanel::doTimerTick()
{
    updateHover(mapFromGlobal(QCursor::pos()));
}

bool YPanel::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
        updateHover(static_cast<QHoverEvent*>(e)->pos());
        break;
    case QEvent::HoverLeave:
        updateHover(QPoint(-10000, -10000));
        break;
    default:
        break;
    }
    return QWidget::event(e);
}

void YPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(0xed, 0xee, 0xef));
    const int h = panelHeaderThickness();
    QRect t;
    if (horizontalHeader) {
        t = QRect(0, 0, width(), h + 1);
        t.setBottom(t.top() + h);
    } else {
        t = QRect(0, 0, height(), h + 1);
        t.setBottom(t.top() + h);
        p.translate(0.5, height());
        p.rotate(-90);
    }
    QRect filled = t;
    filled.setTop(filled.top() - 1);
    p.fillRect(filled, headerColour);
    if (headerHovered) {
        p.setPen(Qt::darkGray);
        p.drawLine(QPointF(t.left() + 0.5, t.bottom() - 0.5), QPointF(t.right() + 0.5, t.bottom() - 0.5));
    }

    // The title, spaced capitals, left out when the header is too short.
    const QRect textRect = t.adjusted(12, 0, -12, -2);
    if (textRect.width() > 50) {
        YTab* tab = currentTab();
        QFont font;
        font.setPointSizeF(uiFontPointSize(9.0));
        font.setLetterSpacing(QFont::AbsoluteSpacing, 1.0);
        p.setFont(font);
        p.setPen(Qt::black);
        const QString text = tab ? tab->title.toUpper() : QString();
        p.drawText(textRect, Qt::AlignCenter, QFontMetrics(font).elidedText(text, Qt::ElideMiddle, textRect.width()));
    }
    if (headerHovered)
        paintHeaderButtons(p);
}

void YPanel::paintHeaderButtons(QPainter& p)
{
    const int h = panelHeaderThickness();
    const QRect b(0, 0, horizontalHeader ? width() : height(), h + 1);
    const int yc = b.center().y();
    const int yButtons = horizontalHeader ? yc : yc - 1;
    const QPen cross = markPen(Qt::darkGray, 1.0, Qt::BevelJoin);
    auto background = [&](int x0, bool hovered) {
        p.setPen(Qt::NoPen);
        p.setBrush(hovered ? headerColour.darker(120) : headerColour);
        p.drawRoundedRect(QRectF(QPointF(x0 - 6, yButtons - 6), QPointF(x0 + 6, yButtons + 6)), 3, 3);
        p.setPen(cross);
        p.setBrush(Qt::NoBrush);
    };

    const int closeX = int(b.left() + 9.5);
    background(closeX, closeHovered);
    p.drawLine(QPointF(closeX - 3, yButtons - 3), QPointF(closeX + 3, yButtons + 3));
    p.drawLine(QPointF(closeX + 3, yButtons - 3), QPointF(closeX - 3, yButtons + 3));

    if (isFloating()) {
        const int x0 = int(b.right() - 9.5);
        QRectF box(x0 - 4, yc - 4, 8, 8);
        if (dockModeHovered) {
            p.setPen(Qt::NoPen);
            QColor tint = accent;
            tint.setAlpha(60);
            p.setBrush(tint);
            p.drawRect(box.adjusted(-0.5, -0.5, 0.5, 0.5));
        } else {
            p.setBrush(Qt::NoBrush);
            p.setPen(markPen(QColor(0, 0, 0, 20), 1.0, Qt::MiterJoin));
            p.drawRect(box);
        }
        p.setBrush(Qt::NoBrush);
        p.setPen(markPen(accent, 2.0, Qt::MiterJoin));
        if (canDock == 2) {
            const QPointF shift(-0.5, 0.5);
            const QPointF corner[3] = {box.topLeft() + shift, box.topRight() + shift, box.bottomRight() + shift};
            p.drawPolyline(corner, 3);
        } else if (canDock == 1) {
            p.drawLine(QPointF(box.center().x(), box.top()), QPointF(box.center().x(), box.bottom()));
            p.drawLine(QPointF(box.left(), box.center().y()), QPointF(box.right(), box.center().y()));
        }
    }

    if (tabWidget && tabWidget->count() == 1) {
        const int x0 = int(b.left() + 23.75);
        background(x0, collapseHovered);
        if (collapsed) {
            p.drawLine(QPointF(x0 - 3, yButtons - 3), QPointF(x0 + 3, yButtons));
            p.drawLine(QPointF(x0 - 3, yButtons + 3), QPointF(x0 + 3, yButtons));
        } else {
            p.drawLine(QPointF(x0 - 3, yButtons - 3), QPointF(x0, yButtons + 3));
            p.drawLine(QPointF(x0 + 3, yButtons - 3), QPointF(x0, yButtons + 3));
        }
    }
}

void YPanel::mousePressEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::RightButton) {
        if (headerRect().contains(event->pos())) {
            YDockingServices::showContextMenu(false, event->globalPos());
            event->accept();
        }
        return;
    }
    if (closeHovered) {
        if (YTab* tab = currentTab())
            emit tab->closeRequested();
        else if (dock)
            dock->panelRemoving(this);
        return;
    }
    if (collapseHovered) {
        setCollapsed(!collapsed);
        return;
    }
    if (dockModeHovered) {
        if (canDock >= 0 && canDock <= 2) {
            canDock = (canDock + 1) % 3;
            update();
        }
        return;
    }
    if (!dock)
        return;
    const QPair<int, int> at = dock->panelIndex(this);
    if (!dock->isFloating() || at != qMakePair(0, 0)) {
        dragPending = true;
        grabMouse();
        if (!cursorOverridden) {
            QApplication::setOverrideCursor(Qt::ArrowCursor);
            cursorOverridden = true;
        }
        pressOffset = event->pos() + QPoint(1, 1);
        lastGlobalPos = event->globalPos();
    } else {
        emit mousePressed(event->globalPos(), this);
    }
}

QPixmap YPanel::dragPicture()
{
    QPixmap picture(size() + QSize(2, 2));
    picture.fill(QColor(240, 240, 240));
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::black);
    p.drawRect(QRect(0, 0, width() + 2, height() + 2));
    p.drawPixmap(1, 1, grab());
    return picture;
}

void YPanel::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragPending || (event->globalPos() - lastGlobalPos).manhattanLength() <= dragThreshold)
        return;
    dragPending = false;
    releaseMouse();
    const QPixmap picture = dragPicture();
    dragThumbnail = new YDragThumbnail(true);
    dragThumbnail->setPixmap(picture);
    dragThumbnail->move(event->globalPos() - pressOffset);
    dragThumbnail->show();
    connect(dragThumbnail, &YDragThumbnail::dragged, this, &YPanel::dragThumbnailOnDragged);
    connect(dragThumbnail, &YDragThumbnail::dropped, this, &YPanel::dragThumbnailOnDropped);
    if (YDock* d = dock) {
        d->panelRemoving(this);
        d->removePanel(this);
    }
    lastGlobalPos = event->globalPos();
}

void YPanel::dragThumbnailOnDragged(QPoint globalPos)
{
    if (!dragThumbnail)
        return;
    dragThumbnail->move(dragThumbnail->pos() + (globalPos - lastGlobalPos));
    QPoint reported = globalPos;
    if (horizontalHeader)
        reported.setY(dragThumbnail->y() - 1);
    else
        reported.setX(dragThumbnail->x() - 1);
    emit dragged(this, reported);
    lastGlobalPos = globalPos;
}

void YPanel::dragThumbnailOnDropped(QPoint globalPos)
{
    if (cursorOverridden) {
        QApplication::restoreOverrideCursor();
        cursorOverridden = false;
    }
    if (dragThumbnail) {
        disconnect(dragThumbnail, nullptr, this, nullptr);
        dragThumbnail->deleteLater();
        dragThumbnail = nullptr;
    }
    emit dropped(this, globalPos - pressOffset);
}

void YPanel::mouseReleaseEvent(QMouseEvent*)
{
    if (!dragPending)
        return;
    dragPending = false;
    releaseMouse();
    if (cursorOverridden) {
        QApplication::restoreOverrideCursor();
        cursorOverridden = false;
    }
}
