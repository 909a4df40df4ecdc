#include "ui/docking/YPanel.h"

#include "ui/docking/UiScale.h"
#include "ui/docking/YDock.h"
#include "ui/docking/YDockingServices.h"
#include "ui/docking/YDragThumbnail.h"
#include "ui/docking/YPanelWidget.h"
#include "ui/docking/YTab.h"
#include "ui/docking/YTabWidget.h"

#include <QCursor>
#include <QHoverEvent>
#include <QApplication>
#include <QPainter>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>

int panelHeaderThickness(double scale)
{
    return int(21 * scale);
}

int panelHeaderThickness()
{
    return panelHeaderThickness(*uiScale());
}

namespace {

bool isUsable(const QSize& s)
{
    return s.width() >= 1 && s.height() >= 1;
}

bool isUnset(const QSize& s)
{
    return s.width() <= 0 && s.height() <= 0;
}

} // namespace

YPanel::YPanel(YDock* dock, const QSize& size, const QSize& floatingSize, bool collapsed)
{
    init(dock);
    this->collapsed = collapsed;
    if (isUsable(size)) {
        storeSize(size);
        QWidget::resize(size);
    }
    if (isUsable(floatingSize))
        this->floatingSize = floatingSize;
}

YPanel::YPanel(YDock* dock, YPanelWidget* widget, const QSize& size, const QSize& floatingSize)
{
    setObjectName(QStringLiteral("YDropTargetContainer"));
    QFont f = font();
    f.setPointSizeF(uiFontPointSize(11.0));
    setFont(f);
    init(dock);
    tabWidget->addTab(new YTab(widget, widget ? widget->title : QString(), false));
    updateMinimumSize();
    if (isUsable(size)) {
        storeSize(size);
        QWidget::resize(size);
    }
    if (isUsable(floatingSize))
        this->floatingSize = floatingSize;
}

YPanel::YPanel(YDock* dock, YTab* tab)
{
    init(dock);
    floatingSize = tab->floatingSize;
    dockedVerticalSize = tab->dockedVerticalSize;
    dockedHorizontalSize = tab->dockedHorizontalSize;
    tabWidget->addTab(tab);
    updateMinimumSize();
}

YPanel::~YPanel()
{
    YEvents::sendDestructionNotice(this);
    // A panel deleted while its dock still lists it leaves the dock first,
    // so that the dock never lays out a deleted panel.
    if (dock)
        dock->removePanel(this, false);
    YDockingServices::disconnectFromPanelManager(this);
    if (cursorOverridden)
        QApplication::restoreOverrideCursor();
    delete dragThumbnail;
    delete tabWidget;
    tabWidget = nullptr;
    clearDropAreas();
}

void YPanel::init(YDock* d)
{
    setAttribute(Qt::WA_Hover);
    hoverTimer = new QTimer(this);
    connect(hoverTimer, &QTimer::timeout, this, &YPanel::doTimerTick);
    dock = d;
    tabWidget = new YTabWidget(nullptr, true);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->addWidget(tabWidget);
    applyOrientation();
    if (d)
        setParent(d);
    connect(tabWidget, &QTabWidget::currentChanged, this, &YPanel::tabWidgetOnCurrentChanged);
    YDockingServices::connectToPanelManager(this, SIGNAL(dragged(YPanel*,QPoint)), SLOT(onPanelDragged(YPanel*,QPoint)));
    YDockingServices::connectToPanelManager(this, SIGNAL(dropped(YPanel*,QPoint)), SLOT(onPanelDropped(YPanel*,QPoint)));
    YDockingServices::connectToPanelManager(tabWidget, SIGNAL(tabDragged(YTab*,QPoint)), SLOT(onTabDragged(YTab*,QPoint)));
    YDockingServices::connectToPanelManager(tabWidget, SIGNAL(tabDropped(YTab*,QPoint)), SLOT(onTabDropped(YTab*,QPoint)));
    YDockingServices::connectToPanelManager(tabWidget, SIGNAL(tabClosing(YTab*,bool*)), SLOT(onTabClosing(YTab*,bool*)));
    YDockingServices::connectToPanelManager(tabWidget, SIGNAL(tabClosed(YTab*)), SLOT(onTabClosed(YTab*)));
}

// Header, margins, tab position and tab style follow the dock's orientation.
void YPanel::applyOrientation()
{
    horizontalHeader = dock && dock->orientation == Qt::Vertical;
    const int h = panelHeaderThickness();
    if (horizontalHeader) {
        tabWidget->setTabPosition(QTabWidget::South);
        tabWidget->setStyleSheet(baseTabStyleSheet() + QStringLiteral("QTabBar::tab { height: 18px; padding: 0 18 0 18; }"));
        layout()->setContentsMargins(0, h, 0, 0);
    } else {
        tabWidget->setTabPosition(QTabWidget::East);
        tabWidget->setStyleSheet(baseTabStyleSheet() + QStringLiteral("QTabBar::tab { width: 18px; padding: 18 0 18 0; }"));
        layout()->setContentsMargins(h, 0, 0, 0);
    }
}

bool YPanel::isFloating() const
{
    return dock && dock->isFloating();
}

QSize YPanel::placementSize() const
{
    if (collapsed)
        return collapsedSize();
    if (isFloating())
        return floatingSize;
    const QSize docked = horizontalHeader ? dockedVerticalSize : dockedHorizontalSize;
    return isUnset(docked) ? floatingSize : docked;
}

QSize YPanel::collapsedSize() const
{
    QSize c(0, 0);
    if (tabWidget->count() > 0)
        if (auto* w = qobject_cast<YPanelWidget*>(tabWidget->widget(0)))
            c = w->collapsedSize();
    const int h = panelHeaderThickness();
    if (isFloating())
        return QSize(floatingSize.width(), h + c.height());
    if (horizontalHeader)
        return QSize(dockedVerticalSize.width(), h + c.height());
    return QSize(h + c.width(), dockedHorizontalSize.height());
}

int YPanel::resizePolicy() const
{
    for (YTab* t : tabs())
        if (auto* w = qobject_cast<YPanelWidget*>(t->widget))
            if (w->resizePolicy == 2)
                return 2;
    return 0;
}

QList<YTab*> YPanel::tabs() const
{
    QList<YTab*> list;
    for (int i = 0; i < tabWidget->count(); ++i)
        if (YTab* t = tabWidget->tab(i))
            list << t;
    return list;
}

YTab* YPanel::currentTab() const
{
    return tabWidget->tab(tabWidget->currentIndex());
}

int YPanel::indexOf(YTab* tab) const
{
    return tab ? indexOf(tab->widget) : -1;
}

int YPanel::indexOf(QWidget* widget) const
{
    return widget ? tabWidget->QTabWidget::indexOf(widget) : -1;
}

bool YPanel::setCurrentWidget(QWidget* widget)
{
    const int i = indexOf(widget);
    if (i < 0)
        return false;
    tabWidget->setCurrentIndex(i);
    return true;
}

void YPanel::setDock(YDock* newDock)
{
    dock = newDock;
    if (!newDock)
        return;
    applyOrientation();
    setParent(newDock);
    updateMinimumSize();
    if (collapsed) {
        const QSize s = placementSize();
        storeSize(s);
        QWidget::resize(s);
    }
}

void YPanel::addTab(YTab* tab)
{
    insertTab(tabWidget->count(), tab);
}

void YPanel::insertTab(int index, YTab* tab)
{
    const int i = index >= tabWidget->count() ? tabWidget->addTab(tab) : tabWidget->insertTab(index, tab);
    if (tabWidget->count() == 1) {
        if (auto* w = qobject_cast<YPanelWidget*>(tab->widget))
            w->setCollapsed(collapsed);
    } else {
        setCollapsed(false);
    }
    tabWidget->setCurrentIndex(i);
    updateMinimumSize();
}

void YPanel::setCollapsed(bool c)
{
    collapsed = c;
    for (YTab* t : tabs())
        if (auto* w = qobject_cast<YPanelWidget*>(t->widget))
            w->setCollapsed(c);
    if (c) {
        updateMinimumSize();
        const QSize s = placementSize();
        storeSize(s);
        QWidget::resize(s);
    } else {
        const QSize s = placementSize();
        storeSize(s);
        QWidget::resize(s);
        updateMinimumSize();
    }
    emit collapsedChanged();
}

void YPanel::setCollapsedLater(bool c)
{
    QTimer::singleShot(0, this, [this, c] { setCollapsed(c); });
}

void YPanel::storeSize(const QSize& s)
{
    if (collapsed) {
        if (isFloating())
            floatingSize.setWidth(s.width());
        else if (horizontalHeader)
            dockedVerticalSize.setWidth(s.width());
        else
            dockedHorizontalSize.setHeight(s.height());
        return;
    }
    if (isFloating())
        floatingSize = s;
    else if (horizontalHeader)
        dockedVerticalSize = s;
    else
        dockedHorizontalSize = s;
    const QSize placed = placementSize();
    for (YTab* t : tabs()) {
        if (isFloating())
            t->floatingSize = placed;
        else if (horizontalHeader)
            t->dockedVerticalSize = placed;
        else
            t->dockedHorizontalSize = placed;
    }
}

void YPanel::resize(int width, int height)
{
    resize(QSize(width, height));
}

void YPanel::resize(const QSize& size)
{
    storeSize(size);
    QWidget::resize(size);
    // A hidden panel gets its resize event only when shown; its drop area
    // must follow the new size at once.
    rebuildDropArea();
}

void YPanel::floatAt(const QPoint& globalPos)
{
    if (dock) {
        dock->panelRemoving(this);
        dock->removePanel(this);
    }
    auto* floating = new YDock(Qt::Vertical);
    if (canDock != 2) {
        canDock = 2;
        update();
    }
    floating->appendPanel(0, this);
    floating->move(globalPos);
    floating->show();
}

QSize YPanel::pageMinimum(YTab* tab) const
{
    if (auto* w = qobject_cast<YPanelWidget*>(tab->widget))
        return w->minimumPanelSize;
    return tab->widget ? tab->widget->minimumSize() : QSize(0, 0);
}

void YPanel::updateMinimumSize()
{
    QSize m(40, 40);
    for (YTab* t : tabs())
        m = m.expandedTo(pageMinimum(t));
    const int h = panelHeaderThickness();
    const int extra = tabWidget->count() > 1 ? panelTabBarThickness : 0;
    if (horizontalHeader)
        m.rheight() += h + extra;
    else
        m.rwidth() += h + extra;
    if (collapsed) {
        if (horizontalHeader)
            m.setHeight(collapsedSize().height());
        else
            m.setWidth(collapsedSize().width());
    }
    setMinimumSize(m);
    emit minimumSizeChanged();
}

void YPanel::dropTab(YDropArea*, YTab* tab)
{
    addTab(tab);
}

void YPanel::dropPanel(YDropArea* area, YPanel* panel)
{
    const QList<YTab*> moving = panel->tabs();
    for (YTab* t : moving) {
        panel->tabWidget->removeTab(t);
        dropTab(area, t);
    }
    panel->deleteLater();
}

void YPanel::dropDock(YDropArea* area, YDock* dropped)
{
    QList<YPanel*> moving;
    for (const QList<YPanel*>& column : dropped->columns)
        moving += column;
    // The dropped dock is emptied at once, as the dock's own dropDock does.
    dropped->hide();
    dropped->removeAllPanels();
    for (YPanel* p : moving)
        dropPanel(area, p);
}

bool YPanel::canDrop(YDropArea*, YDropItem* item) const
{
    if (isFloating())
        return true;
    if (!dock || !item)
        return false;
    QSize d = item->dockedSize(dock->orientation);
    if (horizontalHeader)
        d.rheight() += panelTabBarThickness;
    else
        d.rwidth() += panelTabBarThickness;
    return dock->canFitAtPanel(const_cast<YPanel*>(this), d);
}

void YPanel::tabRemoving(YTab*)
{
    if (tabWidget->count() > 1)
        return;
    hide();
    if (YDock* d = dock) {
        d->panelRemoving(this);
        d->removePanel(this);
    }
}

void YPanel::tabRemoved(YTab*)
{
    if (tabWidget->count() == 0)
        deleteLater();
    updateMinimumSize();
}

QWidget* YPanel::dragWidget() const
{
    return dragThumbnail;
}

QSize YPanel::dockedSize(int) const
{
    return minimumSize();
}

void YPanel::tabWidgetOnCurrentChanged(int)
{
    update();
}

void YPanel::resizeEvent(QResizeEvent* event)
{
    storeSize(event->size());
    rebuildDropArea();
    QWidget::resizeEvent(event);
}

void YPanel::rebuildDropArea()
{
    clearDropAreas();
    dropAreas.append(new YDropArea(this, rect().marginsRemoved(layout()->contentsMargins())));
}
