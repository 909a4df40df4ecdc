#pragma once

#include "ui/docking/YDragDropContracts.h"

#include <QWidget>

class YDockHost;
class YGripper;
class YMouseHandler;
class YSplitter;

// A container of panels in columns, at an edge of a dock host or floating
// as a frameless tool window. Thickness is the extent across the columns
// (the width of a vertical dock), length the extent along a column.
class YDock : public QWidget, public YDropTargetContainer, public YPanelContainer, public YDropItem {
    Q_OBJECT
public:
    // A floating dock.
    explicit YDock(int orientation);
    // A dock at an edge (a Qt::Edge value) of a host.
    YDock(YDockHost* host, int edge);
    ~YDock() override;

    int orientation;
    YDockHost* host = nullptr;
    QList<QList<YPanel*>> columns;
    QList<QList<YSplitter*>> sectionSplitters;
    QList<YGripper*> grippers;
    QList<YSplitter*> columnSplitters;
    int edgeIndex = 0; // 0 floating, 1 left, 2 right, 3 top, 4 bottom
    QPoint lastGlobalPos;
    bool pressed = false;
    QPoint pressPos;
    bool moving = false;
    int gripperEdges = 0;
    int dockedEdges = 0;
    int splitterColumn = -1;
    int splitterRow = -1;
    YGripper* activeGripper = nullptr;
    QRect hostGeometry;
    int maxThickness = 0;
    int maxLength = 0;
    YMouseHandler* mouseHandler = nullptr;

    static int edgeFromIndex(int index);
    static int indexFromEdge(int edge);
    bool isFloating() const { return edgeIndex == 0; }

    // Structure.
    void insertColumn(int column);
    void removeColumn(int column);
    void insertPanel(int column, int row, YPanel* panel);
    void appendPanel(int column, YPanel* panel);
    void insertPanels(int column, int row, const QList<YPanel*>& panels);
    void appendPanels(int column, const QList<YPanel*>& panels);
    void insertPanelGroups(int column, int row, const QList<QList<YPanel*>>& groups);
    void appendPanelGroups(int column, const QList<QList<YPanel*>>& groups);
    // repaintNow false skips the immediate repaint (a panel being destroyed).
    void removePanel(YPanel* panel, bool repaintNow = true);
    void removeAllPanels();
    QPair<int, int> panelIndex(YPanel* panel) const;
    int panelCount() const;
    YPanel* panelContaining(QWidget* widget) const;
    QPair<int, int> splitterIndex(YSplitter* splitter) const;
    YSplitter* splitterAt(int column, int row) const;
    bool isUnderCursor() const;

    // Size queries.
    bool canFitInColumn(int column, const QSize& size) const;
    bool canFitAtPanel(YPanel* panel, const QSize& size) const;
    bool columnCanStretch(int column) const;

    // The drop contract.
    int containerType() const override { return YDropKind::DockContainer; }
    void dropToolbar(YDropArea*, YToolbar*) override {}
    void dropTab(YDropArea* area, YTab* tab) override;
    void dropPanel(YDropArea* area, YPanel* panel) override;
    void dropDock(YDropArea* area, YDock* dock) override;
    bool canDrop(YDropArea* area, YDropItem* item) const override;
    void panelRemoving(YPanel* panel) override;
    QWidget* dragWidget() const override { return const_cast<YDock*>(this); }
    QSize dockedSize(int orientation) const override;

    // Geometry along and across the columns (see the layout rules).
    int thicknessOf(const QSize& s) const { return orientation == Qt::Vertical ? s.width() : s.height(); }
    int lengthOf(const QSize& s) const { return orientation == Qt::Vertical ? s.height() : s.width(); }
    QSize sizeOf(int thickness, int length) const
    {
        return orientation == Qt::Vertical ? QSize(thickness, length) : QSize(length, thickness);
    }
    QRect contentRect() const;
    int columnThickness(int column) const;
    int columnLength(int column) const;
    int columnMinimumThickness(int column) const;
    int columnMinimumLength(int column) const;
    int totalThickness() const;
    bool hasExpandedPanel() const;

    void updateMinimumSize();
    void adjustSizeToContent();
    void fitFloatingGeometry(bool keepOnScreen);
    void layoutContents();
    void scheduleLayout();
    void updateDropAreas();
    void updateSplitters(bool afterDrag);
    void fillLength();

    int resizePanel(YPanel* panel, int delta, bool dryRun);
    int resizePanelsBackward(int column, int row, int delta, bool dryRun);
    int resizePanelsForward(int column, int row, int delta, bool dryRun);
    int growAtStart(int delta);
    int growAtEnd(int delta);
    int resizeColumn(int column, int delta);
    int growColumnsBackward(int column, int delta);
    int growColumnsForward(int column, int delta);
    void fillAfterInsert(int column, int row);
    void fillAfterInsertMany(int column, int firstRow, int lastRow);
    void fillAfterRemove(int column, int row);
    void fillAfterCollapse(int column, int row);
    void fillAfterExpand(int column, int row);

signals:
    void dragged(YDock* dock, QPoint globalPos);
    void dropped(YDock* dock, QPoint globalPos);
    void minimumSizeChanged();
    void sizeChanged();
    void created(YDock* dock);
    void destroyed(YDock* dock);

public slots:
    void onMousePress(QPoint globalPos, QWidget* source);
    void onMouseMove(QPoint globalPos, QWidget* source);
    void onMouseRelease(QPoint globalPos, QWidget* source);
    void onPanelMinimumSizeChanged();
    void onPanelCollapsedChanged();
    void ymouseMove(QMouseEvent* event);
    void ymouseRelease(QMouseEvent* event);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void init();
    void createGrippers();
    void placePanel(int column, int row, YPanel* panel);
    void detachPanel(YPanel* panel);
    // The panel's docked size, and storing a new one (applied at once).
    QSize dockedSizeOf(YPanel* panel) const;
    void setDockedSize(YPanel* panel, const QSize& size);
    int stretchableBefore(int column, int row) const;
    int stretchableFrom(int column, int row) const;
    QPair<int, int> dropPosition(YDropArea* area) const;
    int columnForDrop(int column);
    void moveFloating(const QPoint& globalPos);
    void resizeByGripper(const QPoint& globalPos);
    void dragSplitter(const QPoint& globalPos);
    void dragColumnSplitter(int delta);
    void dragSectionSplitter(int delta);
};
