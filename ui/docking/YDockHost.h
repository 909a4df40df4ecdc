#pragma once

#include "ui/docking/YDragDropContracts.h"

#include <QPointer>

class QMouseEvent;
class YMouseHandler;
class YPanelWidget;

// A container that arranges, inside one rectangle, up to four tool bars and
// four docks (one per edge) around a central widget, and offers drop strips
// at the edges that are still free. A frame window is the dock host; a host
// is not a QObject itself, its host window carries its connections.
class YDockHost : public YDropTargetContainer {
public:
    explicit YDockHost(QWidget* hostWindow);
    ~YDockHost() override;

    int allowedToolbarEdges = 15;
    int allowedDockEdges = 15;
    YToolbar* leftToolbar = nullptr;
    YToolbar* rightToolbar = nullptr;
    YToolbar* topToolbar = nullptr;
    YToolbar* bottomToolbar = nullptr;
    YDock* leftDock = nullptr;
    YDock* rightDock = nullptr;
    YDock* topDock = nullptr;
    YDock* bottomDock = nullptr;
    QWidget* centralWidget = nullptr;
    QWidget* hostWindow;

    // The drop contract.
    int containerType() const override { return YDropKind::HostContainer; }
    void dropToolbar(YDropArea* area, YToolbar* toolbar) override;
    void dropTab(YDropArea* area, YTab* tab) override;
    void dropPanel(YDropArea* area, YPanel* panel) override;
    void dropDock(YDropArea* area, YDock* dock) override;
    bool canDrop(YDropArea* area, YDropItem* item) const override;

    virtual void removeToolbar(YToolbar* toolbar);
    virtual void addToolbar(YToolbar* toolbar, int edge);
    virtual void removeDock(YDock* dock);
    // The whole rectangle the host lays out (the host window's own).
    virtual QRect clientRect() const;
    virtual QSize centralMinimumSize() const;
    virtual QRect centralRect(const QRect& free) const { return free; }
    virtual void updateLater();
    virtual void ensureDock(YDock** slot, int edge);
    virtual void updateLayout();

    QList<YToolbar*> toolbars() const;
    QList<YDock*> docks() const;
    YDock* dockAt(int edge);
    int dockedEdgesFor(int edge) const;
    QRect toolbarFreeRect() const;
    QSize hostMinimumSize() const;
    int availableLeftWidth() const;
    int availableLeftHeight() const;
    int availableRightWidth() const;
    int availableRightHeight() const;
    int availableTopHeight() const;
    int availableTopWidth() const;
    int availableBottomHeight() const;
    int availableBottomWidth() const;
    int resizeLeftDock(int dx);
    int resizeRightDock(int dx);
    int resizeTopDock(int dy);
    int resizeBottomDock(int dy);
    bool makeRoomForLeft(const QRect& rect);
    bool makeRoomForRight(const QRect& rect);
    bool makeRoomForTop(const QRect& rect);
    bool makeRoomForBottom(const QRect& rect);
    bool makeRoomForCentralWidth(const QRect& rect);
    bool makeRoomForCentralHeight(const QRect& rect);
    void forgetDock(YDock* dock);
    YPanel* dockPanel(YPanelWidget* widget, int edge, bool newColumn, const QSize& size, const QSize& floatingSize,
                      bool collapsed, const QSize& dockedVerticalSize, const QSize& dockedHorizontalSize);
    void layoutToolbars();
    void layoutDocks();
    void rebuildDropAreas();
    void addToolbarDropAreas();
    void addDockDropAreas();

    // Resizing a docked dock by its gripper.
    void onMousePress(QPoint globalPos, QWidget* source);
    void onMouseMove(QPoint globalPos, QWidget* source);
    void onMouseRelease(QPoint globalPos, QWidget* source);
    void ymouseMove(QMouseEvent* event);
    void ymouseRelease(QMouseEvent* event);
    YMouseHandler* mouseHandler;
    YDock* resizedDock = nullptr;
    QPoint pressPos;

protected:
    // The host window's minimum size becomes hostMinimumSize.
    void updateMinimumSize();

private:
    YDock** slotOf(int edge);
    void setDockGeometry(YDock* dock, const QRect& rect);
    bool takeLength(YDock* first, YDock* second, int deficit, bool widths);
    bool makeRoomAlong(int have, int need, int freeLength, YDock* first, YDock* second, int side, bool widths);
    bool cursorOverridden = false;
};
