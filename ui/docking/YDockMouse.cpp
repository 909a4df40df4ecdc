// What a dock draws, the grippers around it and everything the mouse does
// to it: moving and resizing a floating dock, dragging splitter bars.

#include "ui/docking/YDock.h"

#include "ui/docking/YDockHost.h"
#include "ui/docking/YDockingServices.h"
#include "ui/docking/YHoverHighlightWidget.h"
#include "ui/docking/YMouseHandler.h"
#include "ui/docking/YPanel.h"
#include "ui/docking/YSplitter.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

constexpr int gripperThickness = 5;
constexpr int cornerGripper = 7;

} // namespace

void YDock::createGrippers()
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    auto make = [this](int edges, const QVariant& value) {
        auto* g = new YGripper(this, edges, value);
        grippers.append(g);
        return g;
    };
    if (isFloating()) {
        auto connectToDock = [this](YGripper* g) { connect(g, &YGripper::mousePressed, this, &YDock::onMousePress); };
        YGripper* left = make(Qt::LeftEdge, QVariant());
        left->setFixedWidth(gripperThickness);
        grid->addWidget(left, 1, 0);

        YGripper* right = make(Qt::RightEdge, QVariant());
        right->setFixedWidth(gripperThickness);
        auto* rightBox = new QHBoxLayout;
        rightBox->setSpacing(0);
        rightBox->addItem(new QSpacerItem(0, 1, QSizePolicy::Expanding, QSizePolicy::Minimum));
        rightBox->addWidget(right);
        grid->addLayout(rightBox, 1, 2);

        YGripper* top = make(Qt::TopEdge, QVariant());
        top->setFixedHeight(gripperThickness);
        auto* topBox = new QVBoxLayout;
        topBox->setSpacing(0);
        topBox->addWidget(top);
        topBox->addItem(new QSpacerItem(1, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
        grid->addLayout(topBox, 0, 1);

        YGripper* bottom = make(Qt::BottomEdge, QVariant());
        bottom->setFixedHeight(gripperThickness);
        auto* bottomBox = new QVBoxLayout;
        bottomBox->setSpacing(0);
        bottomBox->addItem(new QSpacerItem(1, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
        bottomBox->addWidget(bottom);
        grid->addLayout(bottomBox, 2, 1);

        const int corners[4][3] = {{3, 0, 0}, {5, 0, 2}, {10, 2, 0}, {12, 2, 2}};
        for (const auto& c : corners) {
            YGripper* g = make(c[0], QVariant());
            g->setFixedSize(cornerGripper, cornerGripper);
            grid->addWidget(g, c[1], c[2]);
        }
        for (YGripper* g : grippers)
            connectToDock(g);
        grid->setColumnMinimumWidth(0, gripperThickness);
        grid->setColumnMinimumWidth(2, gripperThickness);
        grid->setRowMinimumHeight(0, gripperThickness);
        grid->setRowMinimumHeight(2, gripperThickness);
        grid->setColumnStretch(0, 0);
        grid->setColumnStretch(2, 0);
        grid->setRowStretch(0, 0);
        grid->setRowStretch(2, 0);
        grid->setColumnStretch(1, 1);
        grid->setRowStretch(1, 1);
        return;
    }
    // A docked dock has one gripper on the side facing the host's interior;
    // the host resizes the dock with it.
    const QVariant self = QVariant::fromValue(this);
    YGripper* g = nullptr;
    switch (edgeIndex) {
    case 1:
        g = make(Qt::RightEdge, self);
        g->setFixedWidth(gripperThickness);
        grid->addWidget(g, 0, 1);
        grid->setColumnStretch(0, 1);
        grid->setColumnMinimumWidth(1, gripperThickness);
        grid->setColumnStretch(1, 0);
        break;
    case 2:
        g = make(Qt::LeftEdge, self);
        g->setFixedWidth(gripperThickness);
        grid->addWidget(g, 0, 0);
        grid->setColumnMinimumWidth(0, gripperThickness);
        grid->setColumnStretch(0, 0);
        grid->setColumnStretch(1, 1);
        break;
    case 3:
        g = make(Qt::BottomEdge, self);
        g->setFixedHeight(gripperThickness);
        grid->addWidget(g, 1, 0);
        grid->setRowStretch(0, 1);
        grid->setRowMinimumHeight(1, gripperThickness);
        grid->setRowStretch(1, 0);
        break;
    default:
        g = make(Qt::BottomEdge, self);
        g->setFixedHeight(gripperThickness);
        grid->addWidget(g, 0, 0);
        grid->setRowStretch(1, 1);
        grid->setRowMinimumHeight(0, gripperThickness);
        grid->setRowStretch(0, 0);
        break;
    }
    if (YDockHost* h = host)
        connect(g, &YGripper::mousePressed, h->hostWindow, [h](QPoint globalPos, QWidget* source) {
            h->onMousePress(globalPos, source);
        });
}

void YDock::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (isFloating()) {
        p.fillRect(rect(), QColor(193, 193, 193));
        return;
    }
    p.setPen(QColor(0xca, 0xcb, 0xcc));
    p.setBrush(Qt::NoBrush);
    double o = 0.5;
    const QRect r = rect();
    for (int c = 0; c < columns.size(); ++c) {
        const int t = columnThickness(c), l = columnLength(c);
        if (orientation == Qt::Vertical)
            p.drawRect(QRectF(r.left() + o, r.top() + 0.5, t + 1, l + 1));
        else
            p.drawRect(QRectF(r.left() + 0.5, r.top() + o, l + 1, t + 1));
        o += t + 1;
    }
}

void YDock::mousePressEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::RightButton) {
        YDockingServices::showContextMenu(true, event->globalPos());
        event->accept();
        return;
    }
    onMousePress(event->globalPos(), this);
    mouseHandler->installOnApplication();
}

void YDock::mouseMoveEvent(QMouseEvent*)
{
    // Moves are followed through the mouse handler.
}

void YDock::onMousePress(QPoint globalPos, QWidget* source)
{
    activeGripper = nullptr;
    pressPos = mapFromGlobal(globalPos);
    pressed = true;
    raise();
    const QPair<int, int> at = splitterIndex(qobject_cast<YSplitter*>(source));
    splitterColumn = at.first;
    splitterRow = at.second;
    if (splitterColumn != -1) {
        auto* splitter = static_cast<YSplitter*>(source);
        splitter->setHighlighted(true);
        QApplication::setOverrideCursor(splitter->orientation == Qt::Vertical ? Qt::SizeHorCursor : Qt::SizeVerCursor);
    } else if (auto* gripper = qobject_cast<YGripper*>(source)) {
        activeGripper = gripper;
        gripperEdges = gripper->edges();
        gripper->setHighlighted(true);
        QApplication::setOverrideCursor(resizeCursorForEdges(gripperEdges));
    } else {
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    mouseHandler->installOnApplication();
    lastGlobalPos = globalPos;
}

void YDock::ymouseMove(QMouseEvent* event)
{
    onMouseMove(event->globalPos(), nullptr);
}

void YDock::onMouseMove(QPoint globalPos, QWidget*)
{
    if (!pressed)
        return;
    if (moving)
        moveFloating(globalPos);
    else if (splitterColumn != -1)
        dragSplitter(globalPos);
    else if (gripperEdges != 0)
        resizeByGripper(globalPos);
    else if (isFloating())
        moving = true;
}

void YDock::ymouseRelease(QMouseEvent* event)
{
    mouseHandler->removeFromApplication();
    onMouseRelease(event->globalPos(), this);
    event->ignore();
}

void YDock::onMouseRelease(QPoint globalPos, QWidget*)
{
    const bool wasPressed = pressed;
    pressed = false;
    if (moving) {
        moving = false;
        emit dropped(this, globalPos);
    } else if (splitterColumn == -1) {
        if (activeGripper)
            activeGripper->setHighlighted(false);
    } else {
        updateSplitters(true);
        if (YSplitter* s = splitterAt(splitterColumn, splitterRow))
            s->setHighlighted(false);
    }
    activeGripper = nullptr;
    gripperEdges = 0;
    splitterColumn = splitterRow = -1;
    // Only a press set an override cursor; restoring without one would pop
    // a cursor that belongs to someone else.
    if (wasPressed)
        QApplication::restoreOverrideCursor();
    setWindowOpacity(1.0);
}

void YDock::moveFloating(const QPoint& globalPos)
{
    const QPoint q = snapToWorkArea(globalPos - pressPos, size(), workAreaAt(geometry().center()));
    move(q);
    QPoint reported = globalPos;
    if (orientation == Qt::Vertical)
        reported.setY(q.y() - 1);
    else
        reported.setX(q.x() - 1);
    emit dragged(this, reported);
}

void YDock::resizeByGripper(const QPoint& globalPos)
{
    const bool vertical = orientation == Qt::Vertical;
    const int lastColumn = columns.size() - 1;
    int x = geometry().x(), y = geometry().y(), w = width(), h = height();
    if (gripperEdges & Qt::LeftEdge) {
        const int d = lastGlobalPos.x() - globalPos.x();
        const int a = d - (vertical ? growColumnsForward(0, d) : growAtStart(d));
        lastGlobalPos.rx() -= a;
        w += a;
        x -= a;
    }
    if (gripperEdges & Qt::RightEdge) {
        const int d = globalPos.x() - lastGlobalPos.x();
        const int a = d - (vertical ? growColumnsBackward(lastColumn, d) : growAtEnd(d));
        lastGlobalPos.rx() += a;
        w += a;
    }
    if (gripperEdges & Qt::TopEdge) {
        const int d = lastGlobalPos.y() - globalPos.y();
        const int a = d - (vertical ? growAtStart(d) : growColumnsForward(0, d));
        lastGlobalPos.ry() -= a;
        h += a;
        y -= a;
    }
    if (gripperEdges & Qt::BottomEdge) {
        const int d = globalPos.y() - lastGlobalPos.y();
        const int a = d - (vertical ? growAtEnd(d) : growColumnsBackward(lastColumn, d));
        lastGlobalPos.ry() += a;
        h += a;
    }
    if (QPoint(x, y) == geometry().topLeft())
        QWidget::resize(w, h);
    else
        setGeometry(x, y, w, h);
}

void YDock::dragSplitter(const QPoint& globalPos)
{
    const bool vertical = orientation == Qt::Vertical;
    const QPoint move = globalPos - lastGlobalPos;
    if (splitterRow == -1)
        dragColumnSplitter(vertical ? move.x() : move.y());
    else
        dragSectionSplitter(vertical ? move.y() : move.x());
    update();
}

void YDock::dragColumnSplitter(int d)
{
    const int c = splitterColumn;
    int a;
    if (isFloating()) {
        a = d - growColumnsBackward(c, d);
    } else {
        const bool nearSide = edgeIndex == 1 || edgeIndex == 3; // left or top
        const int room = maxThickness - thicknessOf(size());
        if (d < 0) {
            if (nearSide) {
                a = d - growColumnsBackward(c, d);
            } else {
                if (room < -d)
                    d -= growColumnsBackward(c, room + d);
                resizeColumn(c + 1, -d);
                a = d;
            }
        } else {
            if (!nearSide) {
                a = d + growColumnsForward(c + 1, -d);
            } else {
                if (room < d)
                    d += growColumnsForward(c + 1, room - d);
                resizeColumn(c, d);
                a = d;
            }
        }
    }
    adjustSizeToContent();
    layoutContents();
    if (orientation == Qt::Vertical)
        lastGlobalPos.rx() += a;
    else
        lastGlobalPos.ry() += a;
}

void YDock::dragSectionSplitter(int d)
{
    const int c = splitterColumn, r = splitterRow;
    const QList<YPanel*> panels = columns.value(c);
    if (r < 0 || r >= panels.size())
        return;
    int a;
    if (isFloating()) {
        a = d - resizePanelsBackward(c, r, d, false);
        fitFloatingGeometry(false);
    } else if (d < 0) {
        a = d - resizePanelsBackward(c, r, d, false);
        if (columnCanStretch(c) && r + 1 < panels.size()) {
            const int s = stretchableFrom(c, r + 1);
            resizePanel(panels[s >= 0 ? s : r + 1], -a, false);
        }
    } else {
        const int room = qMax(lengthOf(contentRect().size()) - columnLength(c), 0);
        const int rest = resizePanelsForward(c, r + 1, qMin(d, room) - d, false);
        a = d + rest;
        const QSize docked = dockedSizeOf(panels[r]);
        setDockedSize(panels[r], sizeOf(thicknessOf(docked), lengthOf(docked) + a));
    }
    layoutContents();
    if (orientation == Qt::Vertical)
        lastGlobalPos.ry() += a;
    else
        lastGlobalPos.rx() += a;
}
