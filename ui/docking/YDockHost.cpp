// The dock host's layout of tool bars, docks and the central widget, its
// size rules, drop strips and the resizing of docks by their grippers.

#include "ui/docking/YDockHost.h"

#include "ui/docking/YDock.h"
#include "ui/docking/YDockingServices.h"
#include "ui/docking/YHoverHighlightWidget.h"
#include "ui/docking/YMouseHandler.h"
#include "ui/docking/YPanel.h"
#include "ui/docking/YPanelWidget.h"
#include "ui/docking/YToolbar.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>

namespace {

constexpr int sideToolbarRoom = 50;
constexpr int endToolbarRoom = 40;
constexpr int emptyDockThickness = 8;

int minW(const YDock* d) { return d ? d->minimumWidth() : 0; }
int minH(const YDock* d) { return d ? d->minimumHeight() : 0; }
int curW(const YDock* d) { return d ? d->width() : 0; }
int curH(const YDock* d) { return d ? d->height() : 0; }
bool spans(const YDock* d, int edge) { return d && (d->dockedEdges & edge); }

} // namespace

YDockHost::YDockHost(QWidget* hostWindow) : hostWindow(hostWindow), mouseHandler(new YMouseHandler(hostWindow))
{
    QObject::connect(mouseHandler, &YMouseHandler::mouseMove, mouseHandler, [this](QMouseEvent* e) { ymouseMove(e); });
    QObject::connect(mouseHandler, &YMouseHandler::mouseRelease, mouseHandler,
                     [this](QMouseEvent* e) { ymouseRelease(e); });
}

YDockHost::~YDockHost()
{
    mouseHandler->removeFromApplication();
    if (cursorOverridden)
        QApplication::restoreOverrideCursor();
    delete mouseHandler;
    // Docks outlive this part of the host only as children of its window;
    // they must not call back into it.
    for (YDock* d : docks()) {
        QObject::disconnect(d, nullptr, hostWindow, nullptr);
        d->host = nullptr;
    }
}

QRect YDockHost::clientRect() const
{
    return hostWindow ? hostWindow->rect() : QRect();
}

QSize YDockHost::centralMinimumSize() const
{
    return centralWidget ? centralWidget->minimumSize() : QSize(0, 0);
}

YDock** YDockHost::slotOf(int edge)
{
    switch (edge) {
    case Qt::LeftEdge:
        return &leftDock;
    case Qt::RightEdge:
        return &rightDock;
    case Qt::TopEdge:
        return &topDock;
    case Qt::BottomEdge:
        return &bottomDock;
    default:
        return nullptr;
    }
}

QList<YToolbar*> YDockHost::toolbars() const
{
    QList<YToolbar*> list;
    for (YToolbar* t : {leftToolbar, rightToolbar, topToolbar, bottomToolbar})
        if (t)
            list << t;
    return list;
}

QList<YDock*> YDockHost::docks() const
{
    QList<YDock*> list;
    for (YDock* d : {leftDock, rightDock, topDock, bottomDock})
        if (d)
            list << d;
    return list;
}

YDock* YDockHost::dockAt(int edge)
{
    YDock** slot = slotOf(edge);
    if (!slot)
        return nullptr;
    ensureDock(slot, edge);
    return *slot;
}

int YDockHost::dockedEdgesFor(int edge) const
{
    int edges = edge;
    if (edge == Qt::TopEdge || edge == Qt::BottomEdge) {
        if (!leftDock)
            edges |= Qt::LeftEdge;
        if (!rightDock)
            edges |= Qt::RightEdge;
    } else if (edge == Qt::LeftEdge || edge == Qt::RightEdge) {
        if (!topDock)
            edges |= Qt::TopEdge;
        if (!bottomDock)
            edges |= Qt::BottomEdge;
    }
    return edges;
}

QRect YDockHost::toolbarFreeRect() const
{
    QRect f = clientRect();
    if (leftToolbar)
        f.setLeft(f.left() + sideToolbarRoom);
    if (topToolbar)
        f.setTop(f.top() + endToolbarRoom);
    if (rightToolbar)
        f.setRight(f.right() - sideToolbarRoom);
    if (bottomToolbar)
        f.setBottom(f.bottom() - endToolbarRoom);
    return f;
}

QSize YDockHost::hostMinimumSize() const
{
    const QSize central = centralMinimumSize();
    auto row = [&](YDock* d) {
        if (!d)
            return 0;
        int w = minW(d);
        if (leftDock && !spans(d, Qt::LeftEdge))
            w += minW(leftDock);
        if (rightDock && !spans(d, Qt::RightEdge))
            w += minW(rightDock);
        return w;
    };
    auto column = [&](YDock* d) {
        if (!d)
            return 0;
        int h = minH(d);
        if (topDock && !spans(d, Qt::TopEdge))
            h += minH(topDock);
        if (bottomDock && !spans(d, Qt::BottomEdge))
            h += minH(bottomDock);
        return h;
    };
    const int middleWidth = central.width() + minW(leftDock) + minW(rightDock);
    const int middleHeight = central.height() + minH(topDock) + minH(bottomDock);
    int width = qMax(middleWidth, qMax(row(topDock), row(bottomDock)));
    int height = qMax(middleHeight, qMax(column(leftDock), column(rightDock)));
    width += sideToolbarRoom * ((leftToolbar ? 1 : 0) + (rightToolbar ? 1 : 0));
    height += endToolbarRoom * ((topToolbar ? 1 : 0) + (bottomToolbar ? 1 : 0));
    return QSize(width, height);
}

// The room across the host that a dock beside the central area leaves for
// the other side: the central minimum plus the opposite dock, or what a
// dock spanning this side's ends needs beside it.
static int sideDemand(const YDockHost* h, YDock* self, YDock* opposite, int oppositeEdge, bool widths)
{
    const int central = widths ? h->centralMinimumSize().width() : h->centralMinimumSize().height();
    auto cur = [widths](YDock* d) { return widths ? curW(d) : curH(d); };
    auto min = [widths](YDock* d) { return widths ? minW(d) : minH(d); };
    const int a = central + cur(opposite);
    auto across = [&](YDock* end, int endEdge) {
        if (!self || !end || !spans(self, endEdge))
            return 0;
        return min(end) + (opposite && !spans(end, oppositeEdge) ? cur(opposite) : 0);
    };
    YDock* first = widths ? h->topDock : h->leftDock;
    YDock* second = widths ? h->bottomDock : h->rightDock;
    const int b = across(first, widths ? Qt::TopEdge : Qt::LeftEdge);
    const int d = across(second, widths ? Qt::BottomEdge : Qt::RightEdge);
    return qMax(a, qMax(b, d));
}

int YDockHost::availableLeftWidth() const
{
    return toolbarFreeRect().width() - sideDemand(this, leftDock, rightDock, Qt::RightEdge, true);
}

int YDockHost::availableRightWidth() const
{
    return toolbarFreeRect().width() - sideDemand(this, rightDock, leftDock, Qt::LeftEdge, true);
}

int YDockHost::availableTopHeight() const
{
    return toolbarFreeRect().height() - sideDemand(this, topDock, bottomDock, Qt::BottomEdge, false);
}

int YDockHost::availableBottomHeight() const
{
    return toolbarFreeRect().height() - sideDemand(this, bottomDock, topDock, Qt::TopEdge, false);
}

int YDockHost::availableLeftHeight() const
{
    return toolbarFreeRect().height() - (spans(topDock, Qt::LeftEdge) ? minH(topDock) : 0) -
           (spans(bottomDock, Qt::LeftEdge) ? minH(bottomDock) : 0);
}

int YDockHost::availableRightHeight() const
{
    return toolbarFreeRect().height() - (spans(topDock, Qt::RightEdge) ? minH(topDock) : 0) -
           (spans(bottomDock, Qt::RightEdge) ? minH(bottomDock) : 0);
}

int YDockHost::availableTopWidth() const
{
    return toolbarFreeRect().width() - (spans(leftDock, Qt::TopEdge) ? minW(leftDock) : 0) -
           (spans(rightDock, Qt::TopEdge) ? minW(rightDock) : 0);
}

int YDockHost::availableBottomWidth() const
{
    return toolbarFreeRect().width() - (spans(leftDock, Qt::BottomEdge) ? minW(leftDock) : 0) -
           (spans(rightDock, Qt::BottomEdge) ? minW(rightDock) : 0);
}

void YDockHost::setDockGeometry(YDock* dock, const QRect& rect)
{
    dock->hostGeometry = rect;
    dock->setGeometry(rect);
}

int YDockHost::resizeLeftDock(int dx)
{
    if (!leftDock)
        return 0;
    const QRect g = leftDock->geometry();
    int w = g.width() + dx;
    if (w < minW(leftDock))
        w = minW(leftDock);
    else if (w > availableLeftWidth())
        w = availableLeftWidth();
    setDockGeometry(leftDock, QRect(g.x(), g.y(), w, g.height()));
    return w - g.width();
}

int YDockHost::resizeTopDock(int dy)
{
    if (!topDock)
        return 0;
    const QRect g = topDock->geometry();
    int h = g.height() + dy;
    if (h < minH(topDock))
        h = minH(topDock);
    else if (h > availableTopHeight())
        h = availableTopHeight();
    setDockGeometry(topDock, QRect(g.x(), g.y(), g.width(), h));
    return h - g.height();
}

int YDockHost::resizeRightDock(int dx)
{
    if (!rightDock)
        return 0;
    const QRect f = toolbarFreeRect();
    const QRect g = rightDock->geometry();
    const int limit = f.left() + f.width() - availableRightWidth();
    int applied = dx;
    if (g.width() - dx < minW(rightDock))
        applied = g.width() - minW(rightDock);
    else if (g.x() + dx < limit)
        applied = limit - g.x();
    setDockGeometry(rightDock, QRect(g.x() + applied, g.y(), g.width() - applied, g.height()));
    return applied;
}

int YDockHost::resizeBottomDock(int dy)
{
    if (!bottomDock)
        return 0;
    const QRect f = toolbarFreeRect();
    const QRect g = bottomDock->geometry();
    const int limit = f.top() + f.height() - availableBottomHeight();
    int applied = dy;
    if (g.height() - dy < minH(bottomDock))
        applied = g.height() - minH(bottomDock);
    else if (g.y() + dy < limit)
        applied = limit - g.y();
    setDockGeometry(bottomDock, QRect(g.x(), g.y() + applied, g.width(), g.height() - applied));
    return applied;
}

// Takes a deficit of length from two neighbouring docks in turn, each down
// to its minimum; true when anything was taken.
bool YDockHost::takeLength(YDock* first, YDock* second, int deficit, bool widths)
{
    bool changed = false;
    for (YDock* d : {first, second}) {
        if (!d || deficit <= 0)
            continue;
        const int spare = widths ? d->width() - minW(d) : d->height() - minH(d);
        const int take = qMin(deficit, spare);
        if (take <= 0)
            continue;
        if (widths)
            d->QWidget::resize(d->width() - take, d->height());
        else
            d->QWidget::resize(d->width(), d->height() - take);
        deficit -= take;
        changed = true;
    }
    // Nothing more to give: another pass would change nothing.
    if (changed)
        updateLater();
    return changed;
}

// A dock along one side whose length (have) falls short of its minimum
// (need) takes the deficit from the two neighbours that span its side.
bool YDockHost::makeRoomAlong(int have, int need, int freeLength, YDock* first, YDock* second, int side,
                              bool widths)
{
    if (have >= need)
        return true;
    if (need >= freeLength)
        return false;
    takeLength(spans(first, side) ? first : nullptr, spans(second, side) ? second : nullptr, need - have, widths);
    return false;
}

bool YDockHost::makeRoomForLeft(const QRect& rect)
{
    return makeRoomAlong(rect.height(), minH(leftDock), toolbarFreeRect().height(), bottomDock, topDock, Qt::LeftEdge,
                         false);
}

bool YDockHost::makeRoomForRight(const QRect& rect)
{
    return makeRoomAlong(rect.height(), minH(rightDock), toolbarFreeRect().height(), bottomDock, topDock,
                         Qt::RightEdge, false);
}

bool YDockHost::makeRoomForTop(const QRect& rect)
{
    return makeRoomAlong(rect.width(), minW(topDock), toolbarFreeRect().width(), rightDock, leftDock, Qt::TopEdge, true);
}

bool YDockHost::makeRoomForBottom(const QRect& rect)
{
    return makeRoomAlong(rect.width(), minW(bottomDock), toolbarFreeRect().width(), rightDock, leftDock,
                         Qt::BottomEdge, true);
}

bool YDockHost::makeRoomForCentralWidth(const QRect& rect)
{
    const int deficit = centralMinimumSize().width() - rect.width();
    if (deficit <= 0)
        return true;
    // When the docks cannot give anything the central widget takes what is
    // left rather than the layout waiting for room that never comes.
    return !takeLength(rightDock, leftDock, deficit, true);
}

bool YDockHost::makeRoomForCentralHeight(const QRect& rect)
{
    const int deficit = centralMinimumSize().height() - rect.height();
    if (deficit <= 0)
        return true;
    return !takeLength(bottomDock, topDock, deficit, false);
}

void YDockHost::forgetDock(YDock* dock)
{
    for (YDock** slot : {&leftDock, &rightDock, &topDock, &bottomDock})
        if (*slot == dock)
            *slot = nullptr;
}

void YDockHost::updateMinimumSize()
{
    if (hostWindow)
        hostWindow->setMinimumSize(hostMinimumSize());
}

void YDockHost::layoutToolbars()
{
    const QRect c = clientRect();
    if (topToolbar) {
        QRect r = c;
        r.setBottom(c.top() + endToolbarRoom);
        topToolbar->setGeometry(r);
    }
    if (bottomToolbar) {
        QRect r = c;
        r.setTop(c.bottom() - endToolbarRoom);
        bottomToolbar->setGeometry(r);
    }
    if (leftToolbar) {
        QRect r = c;
        r.setRight(c.left() + sideToolbarRoom);
        leftToolbar->setGeometry(r);
    }
    if (rightToolbar) {
        QRect r = c;
        r.setLeft(c.right() - sideToolbarRoom);
        rightToolbar->setGeometry(r);
    }
}

void YDockHost::layoutDocks()
{
    const QRect f = toolbarFreeRect();
    QRect free = f;
    if (rightDock) {
        QRect g = rightDock->geometry();
        g.moveRight(f.right());
        setDockGeometry(rightDock, g);
    }
    if (bottomDock) {
        QRect g = bottomDock->geometry();
        g.moveBottom(f.bottom());
        setDockGeometry(bottomDock, g);
    }
    auto pushesAcross = [](YDock* d, bool height) {
        return d && (height ? d->height() : d->width()) != emptyDockThickness;
    };
    QRect leftRect, rightRect, topRect, bottomRect;
    for (YDock* side : {leftDock, rightDock}) {
        if (!side)
            continue;
        QRect g = side->geometry();
        if (side == leftDock)
            g.moveLeft(f.left());
        g.setTop(spans(side, Qt::TopEdge) || !pushesAcross(topDock, true) ? f.top() : topDock->geometry().bottom() + 1);
        g.setBottom(spans(side, Qt::BottomEdge) || !pushesAcross(bottomDock, true) ? f.bottom()
                                                                                    : bottomDock->geometry().top() - 1);
        if (side == leftDock) {
            if (!makeRoomForLeft(g))
                return;
            leftRect = g;
            free.setLeft(g.right() + 1);
            side->maxThickness = availableLeftWidth();
            side->maxLength = availableLeftHeight();
        } else {
            if (!makeRoomForRight(g))
                return;
            rightRect = g;
            free.setRight(g.left() - 1);
            side->maxThickness = availableRightWidth();
            side->maxLength = availableRightHeight();
        }
    }
    for (YDock* end : {topDock, bottomDock}) {
        if (!end)
            continue;
        QRect g = end->geometry();
        if (end == topDock)
            g.moveTop(f.top());
        g.setLeft(spans(end, Qt::LeftEdge) || !pushesAcross(leftDock, false) ? f.left() : leftDock->geometry().right() + 1);
        g.setRight(spans(end, Qt::RightEdge) || !pushesAcross(rightDock, false) ? f.right()
                                                                                 : rightDock->geometry().left() - 1);
        if (end == topDock) {
            if (!makeRoomForTop(g))
                return;
            topRect = g;
            free.setTop(g.bottom() + 1);
            end->maxThickness = availableTopHeight();
            end->maxLength = availableTopWidth();
        } else {
            if (!makeRoomForBottom(g))
                return;
            bottomRect = g;
            free.setBottom(g.top() - 1);
            end->maxThickness = availableBottomHeight();
            end->maxLength = availableBottomWidth();
        }
    }
    if (centralWidget) {
        const QRect r = centralRect(free);
        if (!makeRoomForCentralWidth(r) || !makeRoomForCentralHeight(r))
            return;
        centralWidget->setGeometry(r);
    }
    if (leftDock)
        setDockGeometry(leftDock, leftRect);
    if (rightDock)
        setDockGeometry(rightDock, rightRect);
    if (topDock)
        setDockGeometry(topDock, topRect);
    if (bottomDock)
        setDockGeometry(bottomDock, bottomRect);
}

void YDockHost::updateLayout()
{
    layoutToolbars();
    layoutDocks();
    rebuildDropAreas();
}

void YDockHost::rebuildDropAreas()
{
    clearDropAreas();
    addToolbarDropAreas();
    addDockDropAreas();
}

// Strips 21 pixels deep at each free, allowed edge of the rectangle.
static void addStrips(YDockHost* host, const QRect& r, int allowed, const bool occupied[4], int kind)
{
    struct Strip {
        int edge, shape;
    } strips[] = {{Qt::LeftEdge, 1}, {Qt::RightEdge, 2}, {Qt::TopEdge, 32}, {Qt::BottomEdge, 64}};
    for (int i = 0; i < 4; ++i) {
        if (occupied[i] || !(allowed & strips[i].edge))
            continue;
        QRect s = r;
        switch (strips[i].edge) {
        case Qt::LeftEdge:
            s.setRight(r.left() + 20);
            break;
        case Qt::RightEdge:
            s.setLeft(r.right() - 20);
            break;
        case Qt::TopEdge:
            s.setBottom(r.top() + 20);
            break;
        default:
            s.setTop(r.bottom() - 20);
            break;
        }
        host->dropAreas.append(new YDropArea(host, QVariant(strips[i].edge), strips[i].shape, s, kind));
    }
}

void YDockHost::addToolbarDropAreas()
{
    QRect r = clientRect();
    if (leftToolbar)
        r.setLeft(leftToolbar->geometry().right() + 1);
    if (rightToolbar)
        r.setRight(rightToolbar->geometry().left() - 1);
    if (topToolbar)
        r.setTop(topToolbar->geometry().bottom() + 1);
    if (bottomToolbar)
        r.setBottom(bottomToolbar->geometry().top() - 1);
    const bool occupied[4] = {leftToolbar != nullptr, rightToolbar != nullptr, topToolbar != nullptr,
                              bottomToolbar != nullptr};
    addStrips(this, r, allowedToolbarEdges, occupied, YDropKind::Toolbars);
}

void YDockHost::addDockDropAreas()
{
    QRect r = toolbarFreeRect();
    if (leftDock)
        r.setLeft(leftDock->geometry().right() + 1);
    if (rightDock)
        r.setRight(rightDock->geometry().left() - 1);
    if (topDock)
        r.setTop(topDock->geometry().bottom() + 1);
    if (bottomDock)
        r.setBottom(bottomDock->geometry().top() - 1);
    const bool occupied[4] = {leftDock != nullptr, rightDock != nullptr, topDock != nullptr, bottomDock != nullptr};
    addStrips(this, r, allowedDockEdges, occupied, YDropKind::Items);
}

bool YDockHost::canDrop(YDropArea* area, YDropItem* item) const
{
    if (!area || !item)
        return false;
    const int edge = area->position.toInt();
    const QSize s = item->dockedSize(orientationOfEdge(edge));
    const int w = s.width() + 2, h = s.height() + 2;
    switch (edge) {
    case Qt::TopEdge:
        return w <= availableTopWidth() && h <= availableTopHeight();
    case Qt::LeftEdge:
        return w <= availableLeftWidth() && h <= availableLeftHeight();
    case Qt::RightEdge:
        return w <= availableRightWidth() && h <= availableRightHeight();
    case Qt::BottomEdge:
        return w <= availableBottomWidth() && h <= availableBottomHeight();
    default:
        return false;
    }
}

void YDockHost::dropToolbar(YDropArea* area, YToolbar* toolbar)
{
    addToolbar(toolbar, area->position.toInt());
}

void YDockHost::dropTab(YDropArea* area, YTab* tab)
{
    YDock* dock = dockAt(area->position.toInt());
    if (!dock)
        return;
    dock->appendPanel(0, new YPanel(dock, tab));
    dock->show();
    updateMinimumSize();
    updateLayout();
}

void YDockHost::dropPanel(YDropArea* area, YPanel* panel)
{
    YDock* dock = dockAt(area->position.toInt());
    if (!dock)
        return;
    dock->appendPanel(0, panel);
    dock->show();
    updateMinimumSize();
    updateLayout();
}

void YDockHost::dropDock(YDropArea* area, YDock* dropped)
{
    YDock* dock = dockAt(area->position.toInt());
    if (!dock || !dropped || dropped == dock)
        return;
    const QList<QList<YPanel*>> groups = dropped->columns;
    // The dropped dock is emptied and hidden as its panels leave.
    dropped->hide();
    dropped->removeAllPanels();
    dock->appendPanelGroups(0, groups);
    dock->show();
    updateMinimumSize();
    updateLayout();
}

void YDockHost::removeToolbar(YToolbar* toolbar)
{
    int edge = 0;
    if (toolbar && toolbar == leftToolbar) {
        leftToolbar = nullptr;
        edge = Qt::LeftEdge;
    } else if (toolbar && toolbar == rightToolbar) {
        rightToolbar = nullptr;
        edge = Qt::RightEdge;
    } else if (toolbar && toolbar == topToolbar) {
        topToolbar = nullptr;
        edge = Qt::TopEdge;
    } else if (toolbar && toolbar == bottomToolbar) {
        bottomToolbar = nullptr;
        edge = Qt::BottomEdge;
    }
    updateMinimumSize();
    updateLayout();
    if (toolbar)
        emit toolbar->undocked(Qt::Edge(edge));
}

void YDockHost::addToolbar(YToolbar* toolbar, int edge)
{
    if (!toolbar)
        return;
    if (toolbar->host && toolbar->host != this)
        toolbar->undock(QPoint(0, 0));
    YToolbar** slot = edge == Qt::LeftEdge    ? &leftToolbar
                      : edge == Qt::RightEdge ? &rightToolbar
                      : edge == Qt::TopEdge   ? &topToolbar
                      : edge == Qt::BottomEdge ? &bottomToolbar
                                               : nullptr;
    if (slot)
        *slot = toolbar;
    toolbar->dockTo(this, edge);
    updateMinimumSize();
    updateLayout();
    emit toolbar->docked();
}

void YDockHost::removeDock(YDock* dock)
{
    if (!dock)
        return;
    dock->hide();
    if (dock == leftDock) {
        leftDock = nullptr;
        for (YDock* d : {topDock, bottomDock})
            if (d)
                d->dockedEdges |= Qt::LeftEdge;
    } else if (dock == rightDock) {
        rightDock = nullptr;
        for (YDock* d : {topDock, bottomDock})
            if (d)
                d->dockedEdges |= Qt::RightEdge;
    } else if (dock == topDock) {
        topDock = nullptr;
        for (YDock* d : {leftDock, rightDock})
            if (d)
                d->dockedEdges |= Qt::TopEdge;
    } else if (dock == bottomDock) {
        bottomDock = nullptr;
        for (YDock* d : {leftDock, rightDock})
            if (d)
                d->dockedEdges |= Qt::BottomEdge;
    }
    QObject::disconnect(dock, nullptr, hostWindow, nullptr);
    updateMinimumSize();
    updateLayout();
}

void YDockHost::updateLater()
{
    QTimer::singleShot(0, hostWindow, [this] { updateLayout(); });
}

void YDockHost::ensureDock(YDock** slot, int edge)
{
    if (!slot || *slot)
        return;
    auto* dock = new YDock(this, edge);
    *slot = dock;
    QObject::connect(dock, &YDock::minimumSizeChanged, hostWindow, [this] {
        updateMinimumSize();
        updateLayout();
    });
    QObject::connect(dock, &YDock::sizeChanged, hostWindow, [this] { updateLayout(); });
    QObject::connect(dock, QOverload<YDock*>::of(&YDock::destroyed), hostWindow, [this](YDock* d) { forgetDock(d); });
    updateLayout();
}

YPanel* YDockHost::dockPanel(YPanelWidget* widget, int edge, bool newColumn, const QSize& size,
                             const QSize& floatingSize, bool collapsed, const QSize& dockedVerticalSize,
                             const QSize& dockedHorizontalSize)
{
    YDock* dock = dockAt(edge);
    if (!dock || !widget)
        return nullptr;
    auto* panel = new YPanel(dock, widget, size, floatingSize);
    const bool endEdge = edge == Qt::TopEdge || edge == Qt::BottomEdge;
    if (!dockedVerticalSize.isEmpty())
        panel->dockedVerticalSize = dockedVerticalSize;
    else if (!endEdge)
        panel->dockedVerticalSize = size;
    if (!dockedHorizontalSize.isEmpty())
        panel->dockedHorizontalSize = dockedHorizontalSize;
    else if (endEdge)
        panel->dockedHorizontalSize = size;
    panel->setCollapsed(collapsed);
    const QSize needed = widget->minimumPanelSize + QSize(0, panelTabBarThickness);
    if (newColumn || !dock->canFitInColumn(0, needed)) {
        if (!(dock->columns.size() == 1 && dock->columns[0].isEmpty()))
            dock->insertColumn(0);
        dock->appendPanel(0, panel);
    } else {
        dock->appendPanel(dock->columns.size() - 1, panel);
    }
    dock->show();
    updateLayout();
    return panel;
}

void YDockHost::onMousePress(QPoint globalPos, QWidget* source)
{
    if (auto* gripper = qobject_cast<YGripper*>(source)) {
        resizedDock = gripper->value().value<YDock*>();
        if (!cursorOverridden) {
            QApplication::setOverrideCursor(resizeCursorForEdges(gripper->edges()));
            cursorOverridden = true;
        }
    }
    mouseHandler->installOnApplication();
    pressPos = globalPos;
}

void YDockHost::onMouseMove(QPoint globalPos, QWidget*)
{
    if (!resizedDock)
        return;
    if (resizedDock == leftDock)
        pressPos.rx() += resizeLeftDock(globalPos.x() - pressPos.x());
    else if (resizedDock == rightDock)
        pressPos.rx() += resizeRightDock(globalPos.x() - pressPos.x());
    else if (resizedDock == topDock)
        pressPos.ry() += resizeTopDock(globalPos.y() - pressPos.y());
    else if (resizedDock == bottomDock)
        pressPos.ry() += resizeBottomDock(globalPos.y() - pressPos.y());
    updateLayout();
}

void YDockHost::ymouseMove(QMouseEvent* event)
{
    onMouseMove(event->globalPos(), nullptr);
}

void YDockHost::onMouseRelease(QPoint, QWidget*)
{
    resizedDock = nullptr;
    if (cursorOverridden) {
        QApplication::restoreOverrideCursor();
        cursorOverridden = false;
    }
}

void YDockHost::ymouseRelease(QMouseEvent* event)
{
    mouseHandler->removeFromApplication();
    onMouseRelease(event->globalPos(), nullptr);
    event->ignore();
}
