#pragma once

// A plain widget that hosts docks and tool bars, standing in for a frame
// window in the tests, and a panel widget of a chosen size.

#include "ui/docking/YDock.h"
#include "ui/docking/YDockHost.h"
#include "ui/docking/YPanel.h"
#include "ui/docking/YPanelWidget.h"

#include <QWidget>

namespace dockingtest {

class TestHost : public QWidget, public YDockHost {
public:
    TestHost() : YDockHost(this)
    {
        central = new QWidget(this);
        centralWidget = central;
        resize(800, 500);
    }
    QWidget* central;
    QSize centralMinimumSize() const override { return QSize(150, 100); }
};

class SizedPanelWidget : public YPanelWidget {
public:
    SizedPanelWidget(const QSize& minimum, int resizePolicy = 0, const QSize& collapsed = QSize(0, 0))
        : YPanelWidget(0, QStringLiteral("Panel"), resizePolicy), compact(collapsed)
    {
        minimumPanelSize = minimum;
    }
    QSize compact;
    QSize collapsedSize() const override { return compact; }
};

// An item of a fixed docked size.
class SizedItem : public YDropItem {
public:
    explicit SizedItem(const QSize& s) : size(s) {}
    QSize size;
    QWidget* dragWidget() const override { return nullptr; }
    QSize dockedSize(int) const override { return size; }
};

} // namespace dockingtest
