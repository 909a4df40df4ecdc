#include "ui/docking/YTabWidget.h"

#include "ui/docking/YDragDropContracts.h"
#include "ui/docking/YDragThumbnail.h"
#include "ui/docking/YPanelWidget.h"
#include "ui/docking/YTab.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

namespace {

YTabContainer* containerOf(QWidget* tabWidget)
{
    return dynamic_cast<YTabContainer*>(tabWidget->parentWidget());
}

} // namespace

YTabWidget::YTabWidget(QWidget* parent, bool hideSingleTabBar)
    : QTabWidget(parent), bar(new YTabBar(this)), hideSingleTabBar(hideSingleTabBar)
{
    setTabBar(bar);
    bar->setDrawBase(false);
    bar->setUsesScrollButtons(true);
    setStyleSheet(baseTabStyleSheet());
    setMinimumHeight(0);
    bar->setVisible(!hideSingleTabBar);
    setTabsClosable(true);
    connect(this, &QTabWidget::tabCloseRequested, this, QOverload<int>::of(&YTabWidget::onTabCloseRequested));
}

YTabWidget::~YTabWidget()
{
    for (int i = count() - 1; i >= 0; --i) {
        if (YTab* t = tab(i)) {
            // Panel widgets belong to the application for the whole run: a
            // tab widget that goes away gives them up instead of taking
            // them down with its pages.
            if (auto* panelWidget = qobject_cast<YPanelWidget*>(t->widget))
                panelWidget->setParent(nullptr);
            t->blockSignals(true);
            delete t;
        }
    }
    delete dragThumbnail;
}

int YTabWidget::addTab(YTab* t)
{
    const int i = insertTab(count(), t);
    if (!(hideSingleTabBar && count() == 1))
        bar->show();
    return i;
}

int YTabWidget::insertTab(int index, YTab* t)
{
    connect(t, &YTab::closeRequested, this, QOverload<>::of(&YTabWidget::onTabCloseRequested),
            Qt::UniqueConnection);
    t->tabWidget = this;
    const int i = QTabWidget::insertTab(index, t->widget, t->title);
    bar->setTabData(i, QVariant::fromValue(t));
    for (QTabBar::ButtonPosition side : {QTabBar::LeftSide, QTabBar::RightSide}) {
        if (QWidget* button = bar->tabButton(i, side)) {
            bar->setTabButton(i, side, nullptr);
            button->deleteLater();
        }
    }
    if (hideSingleTabBar && count() == 2)
        bar->show();
    return i;
}

void YTabWidget::removeTab(YTab* t)
{
    disconnect(t, &YTab::closeRequested, this, nullptr);
    const int i = indexOf(t);
    if (i >= 0)
        QTabWidget::removeTab(i);
    if (t->widget)
        t->widget->setParent(nullptr);
    if (hideSingleTabBar && count() == 1)
        bar->hide();
}

int YTabWidget::indexOf(YTab* t) const
{
    for (int i = 0; i < count(); ++i)
        if (tab(i) == t)
            return i;
    return -1;
}

YTab* YTabWidget::tab(int index) const
{
    return bar->tab(index);
}

QRect YTabWidget::tabRect(YTab* t) const
{
    const int i = indexOf(t);
    return i < 0 ? QRect() : bar->tabRect(i);
}

void YTabWidget::setTabBarVisible(bool visible)
{
    bar->setVisible(visible);
}

bool YTabWidget::isTabBarVisible() const
{
    return bar->isVisibleTo(const_cast<YTabWidget*>(this));
}

void YTabWidget::setTabLabelPainter(YTabLabelPainter painter)
{
    bar->setTabLabelPainter(painter);
}

void YTabWidget::onTabCloseRequested(int index)
{
    if (YTab* t = tab(index))
        onTabCloseRequested(t);
}

void YTabWidget::onTabCloseRequested()
{
    if (auto* t = qobject_cast<YTab*>(sender()))
        onTabCloseRequested(t);
}

void YTabWidget::onTabCloseRequested(YTab* t)
{
    if (!t)
        return;
    pressedTab = -1;
    dragging = false;
    bool request = false;
    emit tabClosing(t, &request);
    if (request)
        return;
    if (YTabContainer* c = containerOf(this))
        c->tabRemoving(t);
    removeTab(t);
    if (YTabContainer* c = containerOf(this))
        c->tabRemoved(t);
    emit tabClosed(t);
    delete t;
}

void YTabWidget::tabPress(QMouseEvent* event)
{
    if (event->buttons() != Qt::LeftButton)
        return;
    pressedTab = bar->tabAt(bar->mapFrom(this, event->pos()));
    pressOffset = event->globalPos() - mapToGlobal(QPoint(0, 0));
}

void YTabWidget::tabMove(QMouseEvent* event)
{
    if (dragging) {
        moveTabDrag(event->globalPos());
        return;
    }
    if (pressedTab == -1 || event->buttons() != Qt::LeftButton)
        return;
    if (bar->tabRect(pressedTab).contains(bar->mapFromGlobal(event->globalPos())))
        return;
    dragging = true;
    startTabDrag(pressedTab, event->globalPos());
}

void YTabWidget::tabRelease(QMouseEvent* event)
{
    if (!dragging)
        return;
    dragging = false;
    pressedTab = -1;
    endTabDrag(event->globalPos());
}

QPixmap YTabWidget::dragPicture() const
{
    QPixmap picture(size());
    picture.fill(QColor(240, 240, 240));
    if (QWidget* page = currentWidget()) {
        QPainter p(&picture);
        p.drawPixmap(page->mapToGlobal(QPoint(0, 0)) - mapToGlobal(QPoint(0, 0)), page->grab());
    }
    return picture;
}

void YTabWidget::startTabDrag(int index, const QPoint& globalPos)
{
    YTab* t = tab(index);
    if (!t || t->permanent)
        return;
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    draggedTab = t;
    const QPixmap picture = dragPicture();
    dragThumbnail = new YDragThumbnail(false);
    dragThumbnail->setPixmap(picture);
    dragThumbnail->move(globalPos - pressOffset);
    dragThumbnail->show();
    if (YTabContainer* c = containerOf(this))
        c->tabRemoving(t);
    removeTab(t);
}

void YTabWidget::moveTabDrag(const QPoint& globalPos)
{
    if (!draggedTab)
        return;
    dragThumbnail->move(globalPos - pressOffset);
    const QRect frame = dragThumbnail->frameGeometry();
    QPoint reported = globalPos;
    switch (tabPosition()) {
    case QTabWidget::North:
        reported.setY(frame.top() - 1);
        break;
    case QTabWidget::South:
        reported.setY(frame.top() + frame.height() + 1);
        break;
    case QTabWidget::West:
        reported.setX(frame.left() - 1);
        break;
    case QTabWidget::East:
        reported.setX(frame.left() + frame.width() + 1);
        break;
    }
    emit tabDragged(draggedTab, reported);
}

void YTabWidget::endTabDrag(const QPoint& globalPos)
{
    if (!draggedTab)
        return;
    QApplication::restoreOverrideCursor();
    YTab* t = draggedTab;
    delete dragThumbnail;
    dragThumbnail = nullptr;
    draggedTab = nullptr;
    if (YTabContainer* c = containerOf(this))
        c->tabRemoved(t);
    emit tabDropped(t, globalPos - pressOffset);
}
