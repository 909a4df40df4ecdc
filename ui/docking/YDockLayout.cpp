// A dock's geometry: thickness and length of its columns, its minimum size,
// the placing of panels, splitters and drop areas, and the sharing of free
// length when panels come, go, collapse or expand.

#include "ui/docking/YDock.h"

#include "ui/docking/YHoverHighlightWidget.h"
#include "ui/docking/YPanel.h"
#include "ui/docking/YSplitter.h"

#include "ui/docking/YDockingServices.h"
#include <QResizeEvent>
#include <QTimer>

QSize YDock::dockedSizeOf(YPanel* panel) const
{
    // A size never recorded falls back to what the panel has now.
    QSize s = panel->placementSize();
    if (s.width() <= 0)
        s.setWidth(qMax(panel->width(), panel->minimumWidth()));
    if (s.height() <= 0)
        s.setHeight(qMax(panel->height(), panel->minimumHeight()));
    return s;
}

void YDock::setDockedSize(YPanel* panel, const QSize& size)
{
    panel->resize(size);
}

QRect YDock::contentRect() const
{
    return rect().adjusted(1, 1, -1, -1);
}

int YDock::columnThickness(int column) const
{
    int t = 0;
    for (YPanel* p : columns.value(column))
        t = qMax(t, thicknessOf(dockedSizeOf(p)));
    return t;
}

int YDock::columnLength(int column) const
{
    int l = 0;
    for (YPanel* p : columns.value(column))
        l += lengthOf(dockedSizeOf(p));
    return l;
}

int YDock::columnMinimumThickness(int column) const
{
    int t = 0;
    for (YPanel* p : columns.value(column))
        t = qMax(t, thicknessOf(p->minimumSize()));
    return t;
}

int YDock::columnMinimumLength(int column) const
{
    int l = 0;
    for (YPanel* p : columns.value(column))
        l += lengthOf(p->minimumSize());
    return l;
}

int YDock::totalThickness() const
{
    int t = columns.size() - 1;
    for (int c = 0; c < columns.size(); ++c)
        t += columnThickness(c);
    return t;
}

bool YDock::hasExpandedPanel() const
{
    for (const QList<YPanel*>& column : columns)
        for (YPanel* p : column)
            if (!p->collapsed)
                return true;
    return false;
}

void YDock::updateMinimumSize()
{
    const int n = columns.size();
    if (n > 0 || orientation == Qt::Vertical) {
        int across = n + 1, along = 0;
        for (int c = 0; c < n; ++c) {
            across += columnMinimumThickness(c);
            along = qMax(along, 2 + columnMinimumLength(c));
        }
        setMinimumSize(sizeOf(across, along));
    }
    emit minimumSizeChanged();
}

void YDock::adjustSizeToContent()
{
    int thickness = columns.size() + 1;
    for (int c = 0; c < columns.size(); ++c)
        thickness += columnThickness(c);
    QWidget::resize(sizeOf(thickness, lengthOf(size())));
    emit sizeChanged();
}

void YDock::fitFloatingGeometry(bool keepOnScreen)
{
    int length = 0;
    for (int c = 0; c < columns.size(); ++c)
        length = qMax(length, 2 + columnLength(c));
    QRect g = geometry();
    if (orientation == Qt::Vertical)
        g.setHeight(length);
    else
        g.setWidth(length);
    if (keepOnScreen) {
        const QRect area = workAreaAt(g.topLeft());
        if (area.isValid()) {
            if (orientation == Qt::Vertical) {
                if (g.bottom() > area.bottom())
                    g.translate(0, area.bottom() - g.bottom());
                if (g.top() < area.top())
                    g.setTop(area.top());
            } else {
                if (g.right() > area.right())
                    g.translate(area.right() - g.right(), 0);
                if (g.left() < area.left())
                    g.setLeft(area.left());
            }
        }
    }
    setGeometry(g);
}

void YDock::layoutContents()
{
    const QRect cr = contentRect();
    const bool vertical = orientation == Qt::Vertical;
    int across = vertical ? cr.left() : cr.top();
    for (int c = 0; c < columns.size(); ++c) {
        const int t = columnThickness(c);
        int along = vertical ? cr.top() : cr.left();
        for (int r = 0; r < columns[c].size(); ++r) {
            YPanel* p = columns[c][r];
            const int length = lengthOf(dockedSizeOf(p));
            QRect g = vertical ? QRect(across, along, t, length) : QRect(along, across, length, t);
            if (!vertical && r == columns[c].size() - 1)
                g.setRight(cr.right());
            p->resize(g.size());
            p->move(g.topLeft());
            QRect bar = g;
            if (vertical) {
                bar.setTop(g.bottom() - 5);
                along = g.bottom() + 1;
            } else {
                bar.setLeft(g.right() - 5);
                along = g.right() + 1;
            }
            sectionSplitters[c][r]->setGeometry(bar);
        }
        across += t;
        if (c < columns.size() - 1) {
            QRect bar = cr;
            if (vertical) {
                bar.setLeft(across - 5);
                bar.setRight(across);
            } else {
                bar.setTop(across - 5);
                bar.setBottom(across);
            }
            columnSplitters[c]->setGeometry(bar);
            columnSplitters[c]->raise();
        }
        across += 1;
    }
    for (const QList<YSplitter*>& bars : sectionSplitters)
        for (YSplitter* bar : bars)
            bar->raise();
    for (YGripper* g : grippers)
        g->raise();
    updateDropAreas();
}

void YDock::scheduleLayout()
{
    QTimer::singleShot(0, this, &YDock::layoutContents);
}

void YDock::updateDropAreas()
{
    clearDropAreas();
    const int n = columns.size();
    if (n == 0)
        return;
    const QRect cr = contentRect();
    const bool vertical = orientation == Qt::Vertical;
    auto add = [this](int column, int row, int shape, const QRect& r) {
        dropAreas.append(new YDropArea(this, QVariant::fromValue(YDockPosition(column, row)), shape, r, YDropKind::Items));
    };
    QRect first = cr;
    if (vertical)
        first.setRight(cr.left() + 20);
    else
        first.setBottom(cr.top() + 20);
    add(0, -1, vertical ? 1 : 32, first);
    for (int c = 0; c < n; ++c) {
        const QList<YPanel*>& column = columns[c];
        if (column.isEmpty())
            continue;
        QRect head = column.first()->geometry();
        if (vertical)
            head.setBottom(head.top() + 20);
        else
            head.setRight(head.left() + 20);
        add(c, 0, vertical ? 32 : 1, head);
        for (int r = 0; r + 1 < column.size(); ++r) {
            const QRect g = column[r]->geometry();
            const QRect boundary = vertical ? QRect(QPoint(g.left(), g.bottom() - 10), QPoint(g.right(), g.bottom() + 10))
                                            : QRect(QPoint(g.right() - 10, g.top()), QPoint(g.right() + 10, g.bottom()));
            add(c, r + 1, vertical ? 128 : 4, boundary);
        }
        QRect tail = column.last()->geometry();
        if (vertical)
            tail.setTop(tail.bottom() - 20);
        else
            tail.setLeft(tail.right() - 20);
        add(c, column.size(), vertical ? 64 : 2, tail);
        if (c < n - 1) {
            const QRect g = column.first()->geometry();
            QRect between = cr;
            if (vertical) {
                between.setLeft(g.right() - 10);
                between.setRight(g.right() + 10);
            } else {
                between.setTop(g.bottom() - 10);
                between.setBottom(g.bottom() + 10);
            }
            add(c + 1, -1, vertical ? 4 : 128, between);
        }
    }
    QRect last = cr;
    if (vertical)
        last.setLeft(cr.right() - 20);
    else
        last.setTop(cr.bottom() - 20);
    add(n, -1, vertical ? 2 : 64, last);
}

void YDock::updateSplitters(bool afterDrag)
{
    const int contentLength = lengthOf(contentRect().size());
    for (int c = 0; c < columns.size(); ++c) {
        const QList<YPanel*>& column = columns[c];
        for (int r = 0; r < column.size(); ++r)
            sectionSplitters[c][r]->setVisible(!column[r]->collapsed);
        if (column.isEmpty())
            continue;
        const int last = column.size() - 1;
        const bool fills = isFloating() && columnLength(c) == contentLength;
        const bool dragged = !afterDrag && splitterColumn == c && splitterRow == last;
        sectionSplitters[c][last]->setVisible(!columnCanStretch(c) && (!fills || dragged));
    }
    for (YSplitter* bar : columnSplitters)
        bar->show();
    if (!isFloating())
        return;
    const int hiddenMask = hasExpandedPanel() ? 0 : (orientation == Qt::Vertical ? 9 : 6);
    for (YGripper* g : grippers)
        g->setVisible(!(g->edges() & hiddenMask));
}

// --- Length primitives -----------------------------------------------------

int YDock::resizePanel(YPanel* panel, int delta, bool dryRun)
{
    if (panel->collapsed)
        return delta;
    const QSize docked = dockedSizeOf(panel);
    int length = lengthOf(docked) + delta;
    const int minimum = lengthOf(panel->minimumSize());
    int rest = 0;
    if (length < minimum) {
        rest = length - minimum;
        length = minimum;
    }
    if (!dryRun)
        setDockedSize(panel, sizeOf(thicknessOf(docked), length));
    return rest;
}

int YDock::resizePanelsBackward(int column, int row, int delta, bool dryRun)
{
    const QList<YPanel*> panels = columns.value(column);
    for (int r = qMin(row, panels.size() - 1); r >= 0; --r) {
        if (delta == 0)
            return 0;
        delta = resizePanel(panels[r], delta, dryRun);
    }
    return delta;
}

int YDock::resizePanelsForward(int column, int row, int delta, bool dryRun)
{
    const QList<YPanel*> panels = columns.value(column);
    for (int r = qMax(row, 0); r < panels.size(); ++r) {
        if (delta == 0)
            return 0;
        delta = resizePanel(panels[r], delta, dryRun);
    }
    return delta;
}

namespace {

enum class End { Start, Far };

} // namespace

static int growEnd(YDock* dock, int delta, End end)
{
    const int contentLength = dock->lengthOf(dock->contentRect().size());
    auto resize = [&](int c, int d, bool dry) {
        return end == End::Far ? dock->resizePanelsBackward(c, dock->columns[c].size() - 1, d, dry)
                               : dock->resizePanelsForward(c, 0, d, dry);
    };
    int worst = 0;
    for (int c = 0; c < dock->columns.size(); ++c)
        if (!dock->columns[c].isEmpty())
            worst = qMin(worst, resize(c, delta + contentLength - dock->columnLength(c), true));
    for (int c = 0; c < dock->columns.size(); ++c) {
        if (dock->columns[c].isEmpty())
            continue;
        const int d = delta + contentLength - worst - dock->columnLength(c);
        const QRect g = dock->columns[c].last()->geometry();
        const int farEdge = dock->orientation == Qt::Vertical ? g.bottom() : g.right();
        if (d > 0 && farEdge < dock->lengthOf(dock->size()) - 2)
            continue;
        resize(c, d, false);
    }
    return worst;
}

int YDock::growAtStart(int delta)
{
    return growEnd(this, delta, End::Start);
}

int YDock::growAtEnd(int delta)
{
    return growEnd(this, delta, End::Far);
}

// --- Thickness primitives --------------------------------------------------

int YDock::resizeColumn(int column, int delta)
{
    const int t = columnThickness(column), m = columnMinimumThickness(column);
    const int thickness = qMax(t + delta, m);
    for (YPanel* p : columns.value(column))
        setDockedSize(p, sizeOf(thickness, lengthOf(dockedSizeOf(p))));
    return t + delta < m ? t + delta - m : 0;
}

int YDock::growColumnsBackward(int column, int delta)
{
    for (int c = qMin(column, columns.size() - 1); c >= 0 && delta != 0; --c)
        delta = resizeColumn(c, delta);
    return delta;
}

int YDock::growColumnsForward(int column, int delta)
{
    for (int c = qMax(column, 0); c < columns.size() && delta != 0; ++c)
        delta = resizeColumn(c, delta);
    return delta;
}

// --- Free length -----------------------------------------------------------

int YDock::stretchableBefore(int column, int row) const
{
    const QList<YPanel*>& panels = columns[column];
    for (int r = qMin(row, panels.size()) - 1; r >= 0; --r)
        if (panels[r]->resizePolicy() == 2)
            return r;
    return -1;
}

int YDock::stretchableFrom(int column, int row) const
{
    const QList<YPanel*>& panels = columns[column];
    for (int r = qMax(row, 0); r < panels.size(); ++r)
        if (panels[r]->resizePolicy() == 2)
            return r;
    return -1;
}

void YDock::fillLength()
{
    const int contentLength = lengthOf(contentRect().size());
    for (int c = 0; c < columns.size(); ++c) {
        const int free = contentLength - columnLength(c);
        if (free <= 0 || !columnCanStretch(c))
            continue;
        const int s = stretchableBefore(c, columns[c].size());
        resizePanel(columns[c][s >= 0 ? s : columns[c].size() - 1], free, false);
    }
}

// Length that a column lacks after an insertion is taken from the panels
// after the inserted ones, then from those before, then from the inserted
// ones, last first.
static void takeOverflow(YDock* dock, int column, int first, int last, int overflow)
{
    const QList<YPanel*> panels = dock->columns.value(column);
    int rest = dock->resizePanelsForward(column, last + 1, overflow, false);
    if (first > 0)
        rest = dock->resizePanelsBackward(column, first - 1, rest, false);
    for (int r = last; r >= first && rest != 0; --r)
        rest = dock->resizePanel(panels[r], rest, false);
}

void YDock::fillAfterInsert(int column, int row)
{
    const QList<YPanel*> panels = columns.value(column);
    if (row < 0 || row >= panels.size())
        return;
    const int free = lengthOf(contentRect().size()) - columnLength(column);
    if (free <= 0)
        takeOverflow(this, column, row, row, free);
    else if (columnCanStretch(column))
        resizePanel(panels[row], free, false); // whatever its own policy
}

void YDock::fillAfterInsertMany(int column, int first, int last)
{
    const QList<YPanel*> panels = columns.value(column);
    if (first < 0 || last >= panels.size() || first > last)
        return;
    const int free = lengthOf(contentRect().size()) - columnLength(column);
    if (free <= 0) {
        takeOverflow(this, column, first, last, free);
        return;
    }
    if (!columnCanStretch(column))
        return;
    QList<YPanel*> stretchable;
    for (int r = first; r <= last; ++r)
        if (panels[r]->resizePolicy() == 2)
            stretchable << panels[r];
    const int k = stretchable.size();
    if (k == 0)
        return;
    const int share = free / k;
    for (int i = 0; i < k; ++i)
        resizePanel(stretchable[i], i == k - 1 ? free - (k - 1) * share : share, false);
}

void YDock::fillAfterRemove(int column, int row)
{
    const QList<YPanel*> panels = columns.value(column);
    const int free = lengthOf(contentRect().size()) - columnLength(column);
    if (panels.isEmpty() || free < 0 || !columnCanStretch(column))
        return;
    int target;
    if (row >= panels.size()) {
        const int s = stretchableBefore(column, panels.size());
        target = s >= 0 ? s : panels.size() - 1;
    } else {
        const int after = stretchableFrom(column, row);
        if (after > row) {
            target = after;
        } else {
            const int before = stretchableBefore(column, row);
            target = before >= 0 ? before : row;
        }
    }
    resizePanel(panels[target], free, false);
}

void YDock::fillAfterCollapse(int column, int row)
{
    const QList<YPanel*> panels = columns.value(column);
    if (row < 0 || row >= panels.size() || !columnCanStretch(column))
        return;
    const int free = lengthOf(contentRect().size()) - columnLength(column);
    int target;
    if (row != panels.size() - 1) {
        const int s = stretchableFrom(column, row + 1);
        target = s >= 0 ? s : row + 1;
    } else {
        if (row == 0)
            return;
        const int s = stretchableBefore(column, row);
        target = s >= 0 ? s : row - 1;
    }
    resizePanel(panels[target], free, false);
}

void YDock::fillAfterExpand(int column, int row)
{
    const QList<YPanel*> panels = columns.value(column);
    if (row < 0 || row >= panels.size())
        return;
    const int free = lengthOf(contentRect().size()) - columnLength(column);
    if (free <= 0) {
        int rest = resizePanelsForward(column, row + 1, free, false);
        if (row > 0)
            rest = resizePanelsBackward(column, row - 1, rest, false);
        resizePanelsBackward(column, row, rest, false);
    } else if (columnCanStretch(column)) {
        resizePanel(panels[row], free, false);
    }
}

void YDock::resizeEvent(QResizeEvent* event)
{
    if (!isFloating() && !columns.isEmpty()) {
        const int d = thicknessOf(contentRect().size()) - totalThickness();
        if (edgeIndex == 2 || edgeIndex == 4)
            growColumnsForward(0, d);
        else
            growColumnsBackward(columns.size() - 1, d);
        fillLength();
    }
    layoutContents();
    updateSplitters(false);
    QWidget::resizeEvent(event);
}

void YDock::onPanelMinimumSizeChanged()
{
    updateMinimumSize();
    adjustSizeToContent();
    if (isFloating())
        fitFloatingGeometry(true);
}

void YDock::onPanelCollapsedChanged()
{
    auto* panel = qobject_cast<YPanel*>(sender());
    if (!panel)
        return;
    updateSplitters(false);
    if (isFloating()) {
        fitFloatingGeometry(true);
        return;
    }
    const QPair<int, int> at = panelIndex(panel);
    if (at.first < 0)
        return;
    if (panel->collapsed)
        fillAfterCollapse(at.first, at.second);
    else
        fillAfterExpand(at.first, at.second);
    layoutContents();
}
