#pragma once

#include "ui/docking/YDragDropContracts.h"

#include <QWidget>

class QTimer;
class YDragThumbnail;
class YPanelWidget;
class YTabWidget;

// The header thickness of panels: int(21 x scale), truncated.
int panelHeaderThickness(double scale);
int panelHeaderThickness();
// The thickness of a panel's tab bar (not scaled).
constexpr int panelTabBarThickness = 18;

// One section of a dock column: a header strip and a tab widget of panel
// widgets. It collapses to its header, remembers a size for each kind of
// placement and accepts dropped tabs, panels and docks.
class YPanel : public QWidget, public YDropTargetContainer, public YTabContainer, public YDropItem {
    Q_OBJECT
public:
    YPanel(YDock* dock, const QSize& size, const QSize& floatingSize, bool collapsed);
    YPanel(YDock* dock, YPanelWidget* widget, const QSize& size, const QSize& floatingSize);
    YPanel(YDock* dock, YTab* tab);
    ~YPanel() override;

    bool headerHovered = false;
    bool closeHovered = false;
    bool collapseHovered = false;
    bool dockModeHovered = false;
    bool horizontalHeader = true;
    YDock* dock = nullptr;
    bool dragPending = false;
    YDragThumbnail* dragThumbnail = nullptr;
    QPoint pressOffset;
    QPoint lastGlobalPos;
    QSize floatingSize{-1, -1};
    QSize dockedVerticalSize{-1, -1};
    QSize dockedHorizontalSize{-1, -1};
    bool collapsed = false;
    int canDock = 2;
    YTabWidget* tabWidget;
    QTimer* hoverTimer;

    bool isFloating() const;
    QSize placementSize() const;
    QSize collapsedSize() const;
    int resizePolicy() const;
    QList<YTab*> tabs() const;
    YTab* currentTab() const;
    int indexOf(YTab* tab) const;
    int indexOf(QWidget* widget) const;
    bool setCurrentWidget(QWidget* widget);

    void setDock(YDock* newDock);
    void addTab(YTab* tab);
    void insertTab(int index, YTab* tab);
    void setCollapsed(bool c);
    // setCollapsed from the event loop.
    void setCollapsedLater(bool c);
    void storeSize(const QSize& s);
    void resize(int width, int height);
    void resize(const QSize& size);
    void floatAt(const QPoint& globalPos);
    void updateMinimumSize();

    int containerType() const override { return YDropKind::PanelContainer; }
    void dropToolbar(YDropArea*, YToolbar*) override {}
    void dropTab(YDropArea* area, YTab* tab) override;
    void dropPanel(YDropArea* area, YPanel* panel) override;
    void dropDock(YDropArea* area, YDock* dock) override;
    bool canDrop(YDropArea* area, YDropItem* item) const override;
    void tabRemoving(YTab* tab) override;
    void tabRemoved(YTab* tab) override;
    QWidget* dragWidget() const override;
    QSize dockedSize(int orientation) const override;

    // The header strip and its buttons' centres, in panel coordinates.
    QRect headerRect() const;
    QPoint closeButtonCenter() const;
    QPoint collapseButtonCenter() const;
    QPoint dockModeBoxCenter() const;
    void updateHover(QPoint p);
    // The panel framed on a light ground, as the drag thumbnail shows it.
    QPixmap dragPicture();

signals:
    void mousePressed(QPoint globalPos, QWidget* source);
    void dragged(YPanel* panel, QPoint globalPos);
    void dropped(YPanel* panel, QPoint globalPos);
    void minimumSizeChanged();
    void collapsedChanged();

private slots:
    void tabWidgetOnCurrentChanged(int index);
    void doTimerTick();
    void dragThumbnailOnDragged(QPoint globalPos);
    void dragThumbnailOnDropped(QPoint globalPos);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void init(YDock* dock);
    void applyOrientation();
    void rebuildDropArea();
    QSize pageMinimum(YTab* tab) const;
    void paintHeaderButtons(QPainter& p);
    bool cursorOverridden = false;
};
