// The panel manager's registry, lookups, closing records and drags.

#include "ui/docking/YPanelManager.h"

#include "ui/docking/YDock.h"
#include "ui/docking/YDockingServices.h"
#include "ui/docking/YDragDropContracts.h"
#include "ui/docking/YFrameWindow.h"
#include "ui/docking/YPanel.h"
#include "ui/docking/YPanelWidget.h"
#include "ui/docking/YTab.h"
#include "ui/docking/YTabWidget.h"
#include "ui/docking/YToolbar.h"
#include "ui/docking/YWindow.h"

#include <QApplication>

namespace {

YPanelManager* theInstance = nullptr;

YPanelWidget* panelWidgetOf(const YTab* tab)
{
    return tab ? qobject_cast<YPanelWidget*>(tab->widget) : nullptr;
}

} // namespace

YPanelManager::YPanelManager(QWidget* mainWindow) : mainWindow_(mainWindow)
{
    YDockingServices::setPanelManager(this);
}

YPanelManager::~YPanelManager()
{
    if (theInstance == this)
        theInstance = nullptr;
    YDropArea::setCurrent(nullptr, nullptr);
}

YPanelManager* YPanelManager::createInstance(QWidget* mainWindow)
{
    if (!theInstance)
        theInstance = new YPanelManager(mainWindow);
    return theInstance;
}

YPanelManager* YPanelManager::instance()
{
    return theInstance;
}

YDropArea* YPanelManager::currentDropArea() const
{
    return YDropArea::current();
}

// Registry and lookups ------------------------------------------------------

void YPanelManager::registerPanel(YPanelWidget* widget)
{
    registeredPanels_.append(widget);
}

YPanelWidget* YPanelManager::registeredPanel(int id) const
{
    for (YPanelWidget* w : registeredPanels_)
        if (w && w->id == id)
            return w;
    return nullptr;
}

YPanelWidget* YPanelManager::findPanelWidget(int id) const
{
    return registeredPanel(id);
}

QList<YPanelWidget*> YPanelManager::panels() const
{
    QList<YPanelWidget*> list;
    for (YDock* dock : managedDocks_)
        for (const QList<YPanel*>& column : dock->columns)
            for (YPanel* panel : column)
                for (YTab* tab : panel->tabs())
                    if (YPanelWidget* w = panelWidgetOf(tab))
                        list.append(w);
    return list;
}

YTab* YPanelManager::findTab(YPanelWidget* widget) const
{
    if (!widget)
        return nullptr;
    for (YDock* dock : managedDocks_)
        for (const QList<YPanel*>& column : dock->columns)
            for (YPanel* panel : column)
                for (YTab* tab : panel->tabs())
                    if (tab->widget == widget)
                        return tab;
    return nullptr;
}

YTab* YPanelManager::findTabById(int id) const
{
    for (YDock* dock : managedDocks_)
        for (const QList<YPanel*>& column : dock->columns)
            for (YPanel* panel : column)
                for (YTab* tab : panel->tabs())
                    if (YPanelWidget* w = panelWidgetOf(tab))
                        if (w->id == id)
                            return tab;
    return nullptr;
}

YPanel* YPanelManager::findPanelById(int id) const
{
    return panelOfTab(findTabById(id));
}

YPanel* YPanelManager::panelOfTab(YTab* tab) const
{
    if (!tab)
        return nullptr;
    for (YDock* dock : managedDocks_)
        for (const QList<YPanel*>& column : dock->columns)
            for (YPanel* panel : column)
                if (panel->tabs().contains(tab))
                    return panel;
    return nullptr;
}

YPanel* YPanelManager::findPanel(YPanelWidget* widget) const
{
    return panelOfTab(findTab(widget));
}

bool YPanelManager::panelVisible(YPanelWidget* widget) const
{
    return findTab(widget) != nullptr;
}

YDesktopDockHost* YPanelManager::findDesktopDockHost(int) const
{
    return nullptr;
}

YDock* YPanelManager::findDock(YPanelWidget* widget) const
{
    return dockOfTab(findTab(widget));
}

YDock* YPanelManager::dockOfTab(YTab* tab) const
{
    return dockOfPanel(panelOfTab(tab));
}

YDock* YPanelManager::dockOfPanel(YPanel* panel) const
{
    if (!panel)
        return nullptr;
    for (YDock* dock : managedDocks_)
        for (const QList<YPanel*>& column : dock->columns)
            if (column.contains(panel))
                return dock;
    return nullptr;
}

YDropArea* YPanelManager::findDropArea(const QPoint& globalPos, int kind) const
{
    return dropAreaUnder(globalPos, kind);
}

// Closing, activation and layout ---------------------------------------------

void YPanelManager::onTabClosing(YTab* tab, bool* request)
{
    if (request)
        *request = false;
    YPanelWidget* widget = panelWidgetOf(tab);
    YPanel* panel = widget ? panelOfTab(tab) : nullptr;
    if (!panel)
        return;
    YPanelState state;
    YDock* dock = panel->dock;
    if (dock && dock->edgeIndex != 0) {
        if (auto* frame = qobject_cast<YFrameWindow*>(dock->parentWidget()))
            for (YWindow* window : frame->windows())
                if (window)
                    state.parents.append(window->id);
        state.host = dock->host;
        state.dockEdge = YDock::edgeFromIndex(dock->edgeIndex);
    }
    state.position = panel->parentWidget() ? panel->parentWidget()->mapToGlobal(panel->pos()) : panel->pos();
    state.size = panel->placementSize();
    state.floatingSize = panel->floatingSize;
    state.collapsed = panel->collapsed;
    state.canDock = panel->canDock;
    state.dockedHorizontalSize = panel->dockedHorizontalSize;
    state.dockedVerticalSize = panel->dockedVerticalSize;
    for (YTab* t : panel->tabs())
        if (YPanelWidget* w = panelWidgetOf(t))
            state.siblings.append(w->id);
    if (dock) {
        for (const QList<YPanel*>& column : dock->columns) {
            if (!column.contains(panel))
                continue;
            for (YPanel* p : column)
                for (YTab* t : p->tabs())
                    if (YPanelWidget* w = panelWidgetOf(t))
                        state.neighbours.append(w->id);
            break;
        }
    }
    panelStates.insert(widget->id, state);
}

void YPanelManager::onTabClosed(YTab* tab)
{
    if (YPanelWidget* widget = panelWidgetOf(tab))
        emit panelClosed(widget);
}

void YPanelManager::closePanel(YPanelWidget* widget)
{
    if (YTab* tab = findTab(widget))
        emit tab->closeRequested();
}

void YPanelManager::activatePanel(YPanelWidget* widget, bool open, bool preferScreenEdge)
{
    if (open)
        if (YPanel* panel = findPanel(widget))
            if (panel->collapsed)
                panel->setCollapsed(false);
    YTab* tab = findTab(widget);
    if (!tab) {
        if (open)
            openPanel(widget, preferScreenEdge);
        return;
    }
    YDock* dock = dockOfTab(tab);
    if (dock && dock->edgeIndex == 0)
        dock->raise();
    if (tab->tabWidget)
        tab->tabWidget->setCurrentIndex(tab->tabWidget->indexOf(tab));
}

void YPanelManager::updateLayout(YPanelWidget* widget)
{
    YDock* dock = findDock(widget);
    if (!dock)
        return;
    for (const QList<YPanel*>& column : dock->columns)
        for (YPanel* panel : column)
            panel->updateMinimumSize();
    dock->updateMinimumSize();
    dock->fillLength();
    dock->layoutContents();
}

// Docks and tool bars ------------------------------------------------------------

void YPanelManager::onDockCreated(YDock* dock)
{
    managedDocks_.append(dock);
}

void YPanelManager::onDockDestroyed(YDock* dock)
{
    managedDocks_.removeOne(dock);
}

void YPanelManager::onToolbarOpened()
{
    auto* toolbar = qobject_cast<YToolbar*>(sender());
    if (!toolbar)
        return;
    emit toolbarOpened(toolbar);
    if (toolbar->dockEdge == 0)
        addFloatingToolbar(toolbar);
}

void YPanelManager::addFloatingToolbar(YToolbar* toolbar)
{
    // Held weakly: a tool bar deleted while it floats must not stay listed
    // (the layout document would write it).
    floatingToolbars_.removeAll(nullptr);
    if (!floatingToolbars_.contains(toolbar))
        floatingToolbars_.append(toolbar);
}

QList<YToolbar*> YPanelManager::floatingToolbars() const
{
    QList<YToolbar*> list;
    for (const QPointer<YToolbar>& toolbar : floatingToolbars_)
        if (toolbar)
            list.append(toolbar);
    return list;
}

void YPanelManager::onToolbarClosed()
{
    auto* toolbar = qobject_cast<YToolbar*>(sender());
    if (!toolbar)
        return;
    emit toolbarClosed(toolbar);
    if (toolbar->dockEdge == 0)
        floatingToolbars_.removeOne(toolbar);
}

void YPanelManager::onToolbarDocked()
{
    if (auto* toolbar = qobject_cast<YToolbar*>(sender()))
        floatingToolbars_.removeOne(toolbar);
}

void YPanelManager::onToolbarUndocked(Qt::Edge)
{
    if (auto* toolbar = qobject_cast<YToolbar*>(sender()))
        addFloatingToolbar(toolbar);
}

// Drags and drops --------------------------------------------------------------------

void YPanelManager::trackPanelDrag(YDropItem* item, int permission, const QPoint& globalPos, int kind)
{
    YDropArea* area = item && item->dragWidget() ? findDropArea(globalPos, kind) : nullptr;
    if (area) {
        const bool meta = YDockingServices::queryKeyboardModifiers() & Qt::MetaModifier;
        if (meta || permission == 0 ||
            (permission == 1 && area->container->containerType() == YDropKind::HostContainer))
            area = nullptr;
    }
    YDropArea::setCurrent(area, item);
}

void YPanelManager::onPanelDragged(YPanel* panel, QPoint globalPos)
{
    trackPanelDrag(panel, panel ? panel->canDock : 0, globalPos, 0);
}

void YPanelManager::onDockDragged(YDock* dock, QPoint globalPos)
{
    if (!dock)
        return;
    int permission = 2;
    if (dock->edgeIndex == 0)
        permission = !dock->columns.isEmpty() && !dock->columns[0].isEmpty() ? dock->columns[0][0]->canDock : 0;
    trackPanelDrag(dock, permission, globalPos, 0);
    dock->setWindowOpacity(currentDropArea() ? 0.5 : 1.0);
}

void YPanelManager::onTabDragged(YTab* tab, QPoint globalPos)
{
    trackPanelDrag(tab, 2, globalPos, 0);
}

void YPanelManager::onToolbarDragged(YToolbar* toolbar, QPoint globalPos)
{
    trackPanelDrag(toolbar, 2, globalPos, 1);
    if (toolbar)
        toolbar->setWindowOpacity(currentDropArea() ? 0.5 : 1.0);
}

YDropArea* YPanelManager::takeAcceptingArea(YDropItem* item)
{
    YDropArea* area = currentDropArea();
    if (!area)
        return nullptr;
    area->hideHighlight();
    YDropArea::setCurrent(nullptr, nullptr);
    return area->canDrop(item) ? area : nullptr;
}

YPanel* YPanelManager::floatNewPanel(YPanel* panel, YDock* dock, const QPoint& globalPos)
{
    if (panel->canDock != 2) {
        panel->canDock = 2;
        panel->update();
    }
    dock->appendPanel(0, panel);
    dock->move(globalPos);
    dock->show();
    return panel;
}

void YPanelManager::onPanelDropped(YPanel* panel, QPoint globalPos)
{
    if (!panel)
        return;
    QWidget* receiver = nullptr;
    if (YDropArea* area = takeAcceptingArea(panel)) {
        receiver = dynamic_cast<QWidget*>(area->container);
        area->dropPanel(panel);
    } else {
        auto* dock = new YDock(Qt::Vertical);
        if (panel->dock)
            panel->dock->removePanel(panel);
        floatNewPanel(panel, dock, globalPos);
        receiver = dock;
    }
    // A grab and release ends the press that the dragged panel still holds.
    if (receiver) {
        receiver->grabMouse();
        receiver->releaseMouse();
    }
}

void YPanelManager::onTabDropped(YTab* tab, QPoint globalPos)
{
    if (!tab)
        return;
    if (YDropArea* area = takeAcceptingArea(tab)) {
        area->dropTab(tab);
        return;
    }
    auto* dock = new YDock(Qt::Vertical);
    floatNewPanel(new YPanel(dock, tab), dock, globalPos);
}

void YPanelManager::onDockDropped(YDock* dock, QPoint)
{
    if (!dock)
        return;
    if (YDropArea* area = takeAcceptingArea(dock)) {
        area->dropDock(dock);
        dock->deleteLater();
    }
    dock->setWindowOpacity(1.0);
}

void YPanelManager::onToolbarDropped(YToolbar* toolbar, QPoint globalPos)
{
    if (!toolbar)
        return;
    toolbar->setWindowOpacity(1.0);
    const bool hadArea = currentDropArea() != nullptr;
    if (YDropArea* area = takeAcceptingArea(toolbar)) {
        area->dropToolbar(toolbar);
        return;
    }
    if (!hadArea && toolbar->dockEdge != 0)
        toolbar->undock(globalPos);
}
