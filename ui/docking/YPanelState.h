#pragma once

#include <QList>
#include <QPoint>
#include <QSize>

class YDockHost;

// Where a panel was when it was last closed. host is weak: the panel
// manager checks it against the live frame windows before using it.
struct YPanelState {
    QPoint position{0, 0};
    QSize size{-1, -1};
    QSize floatingSize{-1, -1};
    QSize dockedHorizontalSize{-1, -1};
    QSize dockedVerticalSize{-1, -1};
    QList<int> siblings;
    QList<int> neighbours;
    QList<int> parents;
    int dockEdge = 0;
    YDockHost* host = nullptr;
    bool collapsed = false;
    int canDock = 1;
};
