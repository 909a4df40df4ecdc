// Where the panel manager puts a panel that opens: back beside its former
// siblings, neighbours or documents, in its former host, or floating.

#include "ui/docking/YPanelManager.h"

#include "ui/docking/YDock.h"
#include "ui/docking/YDockingServices.h"
#include "ui/docking/YFrameWindow.h"
#include "ui/docking/YPanel.h"
#include "ui/docking/YPanelWidget.h"
#include "ui/docking/YTab.h"
#include "ui/docking/YWindow.h"
#include "ui/docking/YWindowManager.h"

namespace {

constexpr int headerRoom = 18;

bool isEdge(int edge)
{
    return edge == Qt::TopEdge || edge == Qt::LeftEdge || edge == Qt::RightEdge || edge == Qt::BottomEdge;
}

Qt::Orientation orientationForEdge(int edge)
{
    return edge == Qt::TopEdge || edge == Qt::BottomEdge ? Qt::Horizontal : Qt::Vertical;
}

YTab* newTabFor(YPanelWidget* widget)
{
    return new YTab(widget, widget->title, false);
}

} // namespace

QSize YPanelManager::needOf(YPanelWidget* widget, const YPanelState& state) const
{
    const QSize base = state.collapsed ? widget->collapsedSize() : widget->minimumPanelSize;
    return base + QSize(0, headerRoom);
}

bool YPanelManager::hostExists(YDockHost* host) const
{
    YWindowManager* manager = YWindowManager::instance();
    if (!host || !manager)
        return false;
    for (YFrameWindow* frame : manager->frameWindowList)
        if (static_cast<YDockHost*>(frame) == host)
            return true;
    return false;
}

YPanel* YPanelManager::newPanelFor(YPanelWidget* widget, YDock* dock, const YPanelState* state) const
{
    const QSize invalid(-1, -1);
    auto* panel = new YPanel(dock, widget, state ? state->size : invalid, state ? state->floatingSize : invalid);
    if (state) {
        panel->setCollapsed(state->collapsed);
        panel->dockedHorizontalSize = state->dockedHorizontalSize;
        panel->dockedVerticalSize = state->dockedVerticalSize;
    }
    return panel;
}

static YPanel* dockInHost(YDockHost* host, YPanelWidget* widget, const YPanelState& s)
{
    return host->dockPanel(widget, s.dockEdge, true, s.size, s.floatingSize, s.collapsed, s.dockedVerticalSize,
                           s.dockedHorizontalSize);
}

void YPanelManager::openPanel(YPanelWidget* widget, bool)
{
    if (!widget)
        return;
    if (!panelStates.contains(widget->id)) {
        openFloatingPanel(widget, Qt::Vertical, Qt::RightEdge);
        return;
    }
    const YPanelState s = panelStates.value(widget->id);

    // Beside a former sibling: after one before it, else before one after it.
    const int i = s.siblings.indexOf(widget->id);
    auto tryTabBeside = [&](int position, bool after) {
        YTab* tab = findTabById(s.siblings[position]);
        YPanel* panel = panelOfTab(tab);
        if (!tab || !panel)
            return false;
        panel->insertTab(panel->indexOf(tab) + (after ? 1 : 0), newTabFor(widget));
        return true;
    };
    for (int k = i - 1; k >= 0; --k)
        if (tryTabBeside(k, true))
            return;
    for (int k = i + 1; k < s.siblings.size(); ++k)
        if (k >= 0 && tryTabBeside(k, false))
            return;

    // In a former neighbour's column: after one before it, else before one after it.
    const int j = s.neighbours.indexOf(widget->id);
    auto tryColumnOf = [&](int position, bool after) {
        YPanel* other = findPanelById(s.neighbours[position]);
        YDock* dock = other ? other->dock : nullptr;
        if (!dock)
            return false;
        YPanel* panel = newPanelFor(widget, dock, &s);
        const QPair<int, int> at = dock->panelIndex(other);
        if (at.first >= 0 && dock->canFitInColumn(at.first, needOf(widget, s))) {
            dock->insertPanel(at.first, at.second + (after ? 1 : 0), panel);
        } else {
            dock->insertColumn(0);
            dock->appendPanel(0, panel);
        }
        dock->raise();
        dock->show();
        return true;
    };
    for (int k = j - 1; k >= 0; --k)
        if (tryColumnOf(k, true))
            return;
    for (int k = j + 1; k < s.neighbours.size(); ++k)
        if (tryColumnOf(k, false))
            return;

    // Docked again beside a former document, or in the former host. A state
    // without a valid edge (an edited registry) cannot dock and floats.
    if (isEdge(s.dockEdge)) {
        if (YWindowManager* manager = YWindowManager::instance()) {
            for (int k = s.parents.size() - 1; k >= 0; --k) {
                YWindow* window = manager->windowById(s.parents[k]);
                if (!window || !window->frameWindow)
                    continue;
                if (dockInHost(window->frameWindow, widget, s))
                    return;
                break;
            }
        }
        if (hostExists(s.host) && dockInHost(s.host, widget, s))
            return;
    }
    openFloatingPanel(widget, Qt::Vertical, Qt::RightEdge);
}

YPanel* YPanelManager::openFloatingPanel(YPanelWidget* widget, Qt::Orientation orientation, Qt::Edge edge)
{
    if (!widget)
        return nullptr;
    const YPanelState* state = panelStates.contains(widget->id) ? &panelStates[widget->id] : nullptr;
    auto* dock = new YDock(orientation);
    YPanel* panel = newPanelFor(widget, dock, state);
    dock->appendPanel(0, panel);
    QPoint p = state ? state->position - QPoint(1, 1) : QPoint(0, 0);
    const QRect r = workAreaAt(p);
    const int w = widget->minimumPanelSize.width();
    const int h = widget->minimumPanelSize.height();
    if (state) {
        if (p.x() + w > r.right())
            p.setX(r.right() - w);
        if (p.y() + h > r.bottom())
            p.setY(r.bottom() - h);
        if (p.y() < r.top())
            p.setY(r.top());
        if (p.x() < r.left())
            p.setX(r.left());
        dock->move(p);
    } else if (edge == Qt::RightEdge) {
        dock->move(r.right() - w, r.top());
    } else if (edge == Qt::TopEdge || edge == Qt::LeftEdge) {
        dock->move(r.topLeft());
    } else if (edge == Qt::BottomEdge) {
        dock->move(r.left(), r.bottom() - h);
    }
    dock->show();
    return panel;
}

YPanel* YPanelManager::openTabbedPanel(YPanelWidget* widget, YPanelWidget* sibling)
{
    if (!widget)
        return nullptr;
    YPanel* panel = findPanel(sibling);
    if (!panel)
        return openFloatingPanel(widget, Qt::Vertical, Qt::RightEdge);
    panel->addTab(newTabFor(widget));
    return panel;
}

YPanel* YPanelManager::openPanelInColumnOf(YPanelWidget* widget, YPanelWidget* other)
{
    if (!widget)
        return nullptr;
    YPanel* panel = findPanel(other);
    YDock* dock = panel ? panel->dock : nullptr;
    const int column = dock ? dock->panelIndex(panel).first : -1;
    if (column < 0)
        return openFloatingPanel(widget, Qt::Vertical, Qt::RightEdge);
    YPanel* added = newPanelFor(widget, dock, nullptr);
    dock->appendPanel(column, added);
    dock->show();
    return added;
}

void YPanelManager::dockPanelInFrame(YPanelWidget* widget, YFrameBaseWindow* frame, Qt::Edge edge, bool newColumn)
{
    if (!widget)
        return;
    if (!frame || !isEdge(edge)) {
        openFloatingPanel(widget, orientationForEdge(edge), edge);
        return;
    }
    frame->dockPanel(widget, edge, newColumn, QSize(0, 0), QSize(-1, -1), false, QSize(-1, -1), QSize(-1, -1));
}

YPanel* YPanelManager::dockPanelOnScreen(YPanelWidget* widget, Qt::Edge edge, bool, QSize, QSize, QSize)
{
    if (!widget)
        return nullptr;
    return openFloatingPanel(widget, orientationForEdge(edge), edge);
}
