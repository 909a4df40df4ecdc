// The dock's structure of columns, sections and splitters, its life and its
// side of the drop contract.

#include "ui/docking/YDock.h"

#include "ui/docking/YDockHost.h"
#include "ui/docking/YDockingServices.h"
#include "ui/docking/YHoverHighlightWidget.h"
#include "ui/docking/YMouseHandler.h"
#include "ui/docking/YPanel.h"
#include "ui/docking/YPanelWidget.h"
#include "ui/docking/YSplitter.h"
#include "ui/docking/YTab.h"
#include "ui/docking/YTabWidget.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>

namespace {

int edgeToIndex(int edge)
{
    switch (edge) {
    case Qt::LeftEdge:
        return 1;
    case Qt::RightEdge:
        return 2;
    case Qt::TopEdge:
        return 3;
    case Qt::BottomEdge:
        return 4;
    default:
        return 0;
    }
}

} // namespace

int YDock::edgeFromIndex(int index)
{
    static const int edges[] = {0, Qt::LeftEdge, Qt::RightEdge, Qt::TopEdge, Qt::BottomEdge};
    return index >= 0 && index <= 4 ? edges[index] : 0;
}

int YDock::indexFromEdge(int edge)
{
    return edgeToIndex(edge);
}

YDock::YDock(int orientation)
    : QWidget(YDockingServices::mainWindow(), Qt::Tool | Qt::FramelessWindowHint), orientation(orientation)
{
    init();
}

YDock::YDock(YDockHost* host, int edge)
    : QWidget(host ? host->hostWindow : nullptr), orientation(orientationOfEdge(edge)), host(host),
      edgeIndex(edgeToIndex(edge)), dockedEdges(host ? host->dockedEdgesFor(edge) : edge)
{
    init();
}

void YDock::init()
{
    setObjectName(QStringLiteral("YDropTargetContainer"));
    QWidget::resize(8, 8);
    insertColumn(0);
    createGrippers();
    updateSplitters(false);
    YDockingServices::connectToPanelManager(this, SIGNAL(dragged(YDock*,QPoint)), SLOT(onDockDragged(YDock*,QPoint)));
    YDockingServices::connectToPanelManager(this, SIGNAL(dropped(YDock*,QPoint)), SLOT(onDockDropped(YDock*,QPoint)));
    YDockingServices::connectToPanelManager(this, SIGNAL(created(YDock*)), SLOT(onDockCreated(YDock*)));
    YDockingServices::connectToPanelManager(this, SIGNAL(destroyed(YDock*)), SLOT(onDockDestroyed(YDock*)));
    emit created(this);
    setToolTipDuration(100000);
    mouseHandler = new YMouseHandler(this);
    connect(mouseHandler, &YMouseHandler::mouseMove, this, &YDock::ymouseMove);
    connect(mouseHandler, &YMouseHandler::mouseRelease, this, &YDock::ymouseRelease);
}

YDock::~YDock()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        QObject::disconnect(app, nullptr, this, nullptr);
    emit destroyed(this);
    YEvents::sendDestructionNotice(this);
    mouseHandler->removeFromApplication();
    delete mouseHandler;
    mouseHandler = nullptr;
    // The panels still parented here die with the widget; they must not
    // come back to a dock that is half gone.
    for (YPanel* p : findChildren<YPanel*>(QString(), Qt::FindDirectChildrenOnly))
        if (p->dock == this)
            p->dock = nullptr;
    columns.clear();
    sectionSplitters.clear();
}

void YDock::insertColumn(int column)
{
    column = qBound(0, column, columns.size());
    columns.insert(column, QList<YPanel*>());
    sectionSplitters.insert(column, QList<YSplitter*>());
    if (columns.size() > 1) {
        auto* splitter = new YSplitter(this, orientation);
        connect(splitter, &YSplitter::mousePressed, this, &YDock::onMousePress);
        columnSplitters.insert(qMax(column - 1, 0), splitter);
    }
}

void YDock::removeColumn(int column)
{
    if (column < 0 || column >= columns.size())
        return;
    columns.removeAt(column);
    qDeleteAll(sectionSplitters.takeAt(column));
    const int s = column > 0 ? column - 1 : 0;
    if (s < columnSplitters.size() && (column > 0 || !columns.isEmpty()))
        delete columnSplitters.takeAt(s);
}

void YDock::placePanel(int column, int row, YPanel* panel)
{
    auto* splitter = new YSplitter(this, orientation == Qt::Vertical ? Qt::Horizontal : Qt::Vertical);
    sectionSplitters[column].insert(row, splitter);
    connect(splitter, &YSplitter::mousePressed, this, &YDock::onMousePress);
    columns[column].insert(row, panel);
    panel->setDock(this);
    connect(panel, &YPanel::mousePressed, this, &YDock::onMousePress);
    connect(panel, &YPanel::minimumSizeChanged, this, &YDock::onPanelMinimumSizeChanged);
    connect(panel, &YPanel::collapsedChanged, this, &YDock::onPanelCollapsedChanged);
    panel->lower();
    panel->show();
    updateSplitters(false);
}

void YDock::insertPanel(int column, int row, YPanel* panel)
{
    if (!panel)
        return;
    if (columns.isEmpty())
        insertColumn(0);
    column = qBound(0, column, columns.size() - 1);
    row = qBound(0, row, columns[column].size());
    const int before = columns[column].size();
    placePanel(column, row, panel);
    if (!isFloating())
        fillAfterInsert(column, row);
    if (before != 0) {
        const int thickness = qMax(thicknessOf(dockedSizeOf(columns[column].first())), thicknessOf(panel->minimumSize()));
        setDockedSize(panel, sizeOf(thickness, lengthOf(dockedSizeOf(panel))));
    } else {
        adjustSizeToContent();
    }
    updateMinimumSize();
    if (isFloating())
        fitFloatingGeometry(true);
    layoutContents();
}

void YDock::appendPanel(int column, YPanel* panel)
{
    const int c = columns.isEmpty() ? 0 : qBound(0, column, columns.size() - 1);
    insertPanel(c, columns.isEmpty() ? 0 : columns[c].size(), panel);
}

void YDock::insertPanels(int column, int row, const QList<YPanel*>& panels)
{
    insertPanelGroups(column, row, {panels});
}

void YDock::appendPanels(int column, const QList<YPanel*>& panels)
{
    appendPanelGroups(column, {panels});
}

void YDock::insertPanelGroups(int column, int row, const QList<QList<YPanel*>>& groups)
{
    if (columns.isEmpty())
        insertColumn(0);
    column = qBound(0, column, columns.size() - 1);
    row = qBound(0, row, columns[column].size());
    const bool wasEmpty = columns.size() == 1 && columns[0].isEmpty();
    int r = row;
    for (const QList<YPanel*>& group : groups)
        for (YPanel* p : group)
            if (p)
                placePanel(column, r++, p);
    if (r == row)
        return;
    if (!isFloating())
        fillAfterInsertMany(column, row, r - 1);
    updateMinimumSize();
    if (wasEmpty)
        adjustSizeToContent();
    if (isFloating())
        fitFloatingGeometry(true);
    scheduleLayout();
}

void YDock::appendPanelGroups(int column, const QList<QList<YPanel*>>& groups)
{
    const int c = columns.isEmpty() ? 0 : qBound(0, column, columns.size() - 1);
    insertPanelGroups(c, columns.isEmpty() ? 0 : columns[c].size(), groups);
}

void YDock::detachPanel(YPanel* panel)
{
    panel->hide();
    panel->setParent(nullptr);
    panel->dock = nullptr;
    disconnect(panel, &YPanel::mousePressed, this, nullptr);
    disconnect(panel, &YPanel::minimumSizeChanged, this, nullptr);
    disconnect(panel, &YPanel::collapsedChanged, this, nullptr);
}

void YDock::removePanel(YPanel* panel, bool repaintNow)
{
    const QPair<int, int> at = panelIndex(panel);
    if (at.first < 0)
        return;
    const int column = at.first, row = at.second;
    detachPanel(panel);
    delete sectionSplitters[column].takeAt(row);
    columns[column].removeAt(row);
    if (columns[column].isEmpty()) {
        removeColumn(column);
        updateMinimumSize();
        adjustSizeToContent();
        return;
    }
    updateMinimumSize();
    if (isFloating())
        fitFloatingGeometry(true);
    else
        fillAfterRemove(column, row);
    layoutContents();
    updateSplitters(false);
    if (repaintNow && YDockingServices::updateOnPanelRemove()) {
        update();
        QCoreApplication::processEvents();
    }
}

void YDock::removeAllPanels()
{
    for (const QList<YPanel*>& column : columns)
        for (YPanel* p : column)
            detachPanel(p);
    for (QList<YPanel*>& column : columns)
        column.clear();
    for (QList<YSplitter*>& splitters : sectionSplitters) {
        qDeleteAll(splitters);
        splitters.clear();
    }
    updateMinimumSize();
    layoutContents();
}

QPair<int, int> YDock::panelIndex(YPanel* panel) const
{
    for (int c = 0; c < columns.size(); ++c) {
        const int r = columns[c].indexOf(panel);
        if (r >= 0)
            return {c, r};
    }
    return {-1, -1};
}

int YDock::panelCount() const
{
    int n = 0;
    for (const QList<YPanel*>& column : columns)
        n += column.size();
    return n;
}

YPanel* YDock::panelContaining(QWidget* widget) const
{
    for (const QList<YPanel*>& column : columns)
        for (YPanel* p : column)
            if (p->indexOf(widget) >= 0)
                return p;
    return nullptr;
}

QPair<int, int> YDock::splitterIndex(YSplitter* splitter) const
{
    const int i = columnSplitters.indexOf(splitter);
    if (i >= 0)
        return {i, -1};
    for (int c = 0; c < sectionSplitters.size(); ++c) {
        const int r = sectionSplitters[c].indexOf(splitter);
        if (r >= 0)
            return {c, r};
    }
    return {-1, -1};
}

YSplitter* YDock::splitterAt(int column, int row) const
{
    if (column < 0)
        return nullptr;
    if (row < 0)
        return column < columnSplitters.size() ? columnSplitters[column] : nullptr;
    if (column >= sectionSplitters.size() || row >= sectionSplitters[column].size())
        return nullptr;
    return sectionSplitters[column][row];
}

bool YDock::isUnderCursor() const
{
    return geometry().contains(QCursor::pos());
}

bool YDock::canFitInColumn(int column, const QSize& size) const
{
    if (column < 0 || column >= columns.size())
        return false;
    const int thickness = thicknessOf(minimumSize()) - columnMinimumThickness(column) + thicknessOf(size);
    const int length = columnMinimumLength(column) + lengthOf(size);
    return thickness <= maxThickness && length <= maxLength;
}

bool YDock::canFitAtPanel(YPanel* panel, const QSize& size) const
{
    const QPair<int, int> at = panelIndex(panel);
    if (at.first < 0)
        return false;
    const int thickness = thicknessOf(minimumSize()) - columnMinimumThickness(at.first) + thicknessOf(size);
    const int length = columnMinimumLength(at.first) - lengthOf(panel->minimumSize()) + lengthOf(size);
    return thickness <= maxThickness && length <= maxLength;
}

bool YDock::columnCanStretch(int column) const
{
    if (isFloating() || column < 0 || column >= columns.size())
        return false;
    for (YPanel* p : columns[column])
        if (p->resizePolicy() == 2)
            return true;
    return false;
}

QPair<int, int> YDock::dropPosition(YDropArea* area) const
{
    if (area && area->position.canConvert<YDockPosition>())
        return area->position.value<YDockPosition>();
    return {0, 0};
}

// A new column for a drop at (column, -1); a dock whose only column is
// still empty uses that one.
int YDock::columnForDrop(int column)
{
    if (columns.size() == 1 && columns[0].isEmpty())
        return 0;
    column = qBound(0, column, columns.size());
    insertColumn(column);
    return column;
}

void YDock::dropTab(YDropArea* area, YTab* tab)
{
    const QPair<int, int> at = dropPosition(area);
    auto* panel = new YPanel(this, tab);
    if (at.second == -1) {
        appendPanel(columnForDrop(at.first), panel);
    } else {
        insertPanel(at.first, at.second, panel);
    }
}

void YDock::dropPanel(YDropArea* area, YPanel* panel)
{
    const QPair<int, int> at = dropPosition(area);
    if (at.second == -1)
        appendPanel(columnForDrop(at.first), panel);
    else
        insertPanel(at.first, at.second, panel);
    panel->show();
}

void YDock::dropDock(YDropArea* area, YDock* dropped)
{
    if (!dropped || dropped == this)
        return;
    QPair<int, int> at = dropPosition(area);
    // The dropped dock gives its panels up: it is emptied and hidden at
    // once, so that until its deferred deletion it lays out nothing.
    QList<YPanel*> moving;
    for (const QList<YPanel*>& column : dropped->columns)
        moving += column;
    dropped->hide();
    dropped->removeAllPanels();
    if (at.second == -1) {
        appendPanels(columnForDrop(at.first), moving);
    } else {
        insertPanels(at.first, at.second, moving);
    }
}

bool YDock::canDrop(YDropArea* area, YDropItem* item) const
{
    if (isFloating())
        return true;
    if (!item)
        return false;
    const QPair<int, int> at = dropPosition(area);
    const QSize s = item->dockedSize(orientation);
    int thickness, length;
    if (at.second == -1) {
        thickness = thicknessOf(minimumSize()) + 1 + thicknessOf(s);
        const int itemLength = lengthOf(s) + (orientation == Qt::Horizontal ? 2 : 0);
        length = qMax(lengthOf(minimumSize()), itemLength);
    } else {
        const int column = qBound(0, at.first, qMax(columns.size() - 1, 0));
        thickness = thicknessOf(minimumSize()) - columnMinimumThickness(column) + thicknessOf(s);
        length = lengthOf(s) + 4 + columnMinimumLength(column);
    }
    return thickness <= maxThickness && length <= maxLength;
}

void YDock::panelRemoving(YPanel*)
{
    if (panelCount() > 1)
        return;
    hide();
    if (host)
        host->removeDock(this);
    else
        deleteLater();
}

QSize YDock::dockedSize(int orient) const
{
    int across = 0, along = 0;
    for (const QList<YPanel*>& column : columns) {
        for (YPanel* p : column) {
            const QSize m = p->minimumSize();
            if (orient == Qt::Vertical) {
                across = qMax(across, m.width());
                along += m.height();
            } else {
                along += m.width();
                across = qMax(across, m.height());
            }
        }
    }
    return orient == Qt::Vertical ? QSize(across, along) : QSize(along, across);
}
