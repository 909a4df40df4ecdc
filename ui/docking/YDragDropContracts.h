#pragma once

// The interfaces that keep the parties of a docking drag apart: containers
// that own drop areas and perform drops, items that can be dragged, and the
// parents told when a tab or a panel leaves. Classes combine them with a Qt
// base by multiple inheritance and move between them by dynamic casts.

#include <QList>
#include <QPair>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QVariant>

class QWidget;
class YDock;
class YDropHighlight;
class YDropItem;
class YDropTargetContainer;
class YPanel;
class YTab;
class YToolbar;

// Container types and the item kinds of drop areas.
namespace YDropKind {
constexpr int DockContainer = 0;
constexpr int HostContainer = 1;
constexpr int PanelContainer = 2;
constexpr int Items = 0;    // tabs, panels and docks
constexpr int Toolbars = 1; // tool bars
} // namespace YDropKind

// A dock's drop position: column and row, row -1 meaning a new column.
using YDockPosition = QPair<int, int>;

// The part of an area's rectangle that its highlight covers.
QRect dropHighlightRect(const QRect& rect, int shape);

// One place where an item may be dropped, owned by its container.
class YDropArea {
public:
    // An area with a position (a dock or a host).
    YDropArea(YDropTargetContainer* container, const QVariant& position, int shape, const QRect& rect,
              int kind);
    // A panel's area: the whole rectangle, no position, kind 0.
    YDropArea(YDropTargetContainer* container, const QRect& rect);
    // Hides a shown highlight and stops being the current target.
    ~YDropArea();
    YDropArea(const YDropArea&) = delete;
    YDropArea& operator=(const YDropArea&) = delete;

    YDropTargetContainer* container;
    QVariant position;
    int shape;
    QRect rect;
    int kind;
    YDropHighlight* highlight = nullptr;

    bool canDrop(YDropItem* item) const;
    void dropToolbar(YToolbar* toolbar);
    void dropTab(YTab* tab);
    void dropPanel(YPanel* panel);
    void dropDock(YDock* dock);

    void showHighlight(YDropItem* item);
    void hideHighlight();

    // The one current target of all drags. Making another area current hides
    // the old one's highlight and shows the new one's for the item; the same
    // area keeps its highlight; null hides it. An area that is destroyed
    // stops being current, so the pointer never dangles.
    static YDropArea* current();
    static void setCurrent(YDropArea* area, YDropItem* item);
};

class YDropTargetContainer {
public:
    virtual ~YDropTargetContainer();
    virtual int containerType() const = 0;
    virtual void dropToolbar(YDropArea* area, YToolbar* toolbar) = 0;
    virtual void dropTab(YDropArea* area, YTab* tab) = 0;
    virtual void dropPanel(YDropArea* area, YPanel* panel) = 0;
    virtual void dropDock(YDropArea* area, YDock* dock) = 0;
    virtual bool canDrop(YDropArea* area, YDropItem* item) const = 0;

    QList<YDropArea*> dropAreas;
    // Deletes every area; a shown highlight goes with its area.
    void clearDropAreas();
    // The first area, in the order added, whose rectangle holds the point
    // (mapped into the container widget) and that accepts the kind.
    YDropArea* dropAreaAt(const QPoint& globalPos, int kind) const;
    // The container as the widget it is.
    QWidget* containerWidget() const;
};

// The drop target under a global point: the containers from the widget
// there up its parent chain are asked outermost first.
YDropArea* dropAreaUnder(const QPoint& globalPos, int kind);

class YDropItem {
public:
    virtual ~YDropItem() = default;
    // The widget that follows the cursor; null means the drag has no target.
    virtual QWidget* dragWidget() const = 0;
    virtual QSize dockedSize(int orientation) const = 0;
};

class YTabContainer {
public:
    virtual ~YTabContainer() = default;
    virtual void tabRemoving(YTab*) {}
    virtual void tabRemoved(YTab*) {}
};

class YPanelContainer {
public:
    virtual ~YPanelContainer() = default;
    virtual void panelRemoving(YPanel* panel) = 0;
};

Q_DECLARE_METATYPE(YDockPosition)
