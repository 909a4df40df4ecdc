#include "DockingTestSupport.h"

#include "ui/docking/UiScale.h"
#include "ui/docking/YDockingServices.h"
#include "ui/docking/YPanelWidget.h"
#include "ui/docking/YDragThumbnail.h"
#include "ui/docking/YTab.h"
#include "ui/docking/YTabWidget.h"

#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace dockingtest;

namespace {

// A parent that records what its tab widget tells it.
class Container : public QWidget, public YTabContainer {
public:
    QStringList calls;
    void tabRemoving(YTab* t) override { calls << QStringLiteral("removing ") + t->title; }
    void tabRemoved(YTab* t) override { calls << QStringLiteral("removed ") + t->title; }
};

struct TabFixture {
    Container parent;
    YTabWidget* tabs;
    QWidget* pageA = new QWidget;
    QWidget* pageB = new QWidget;
    YTab* a;
    YTab* b;
    explicit TabFixture(QTabWidget::TabPosition position = QTabWidget::South, bool hideSingle = true)
    {
        parent.setGeometry(100, 100, 300, 200);
        tabs = new YTabWidget(&parent, hideSingle);
        tabs->setTabPosition(position);
        tabs->setGeometry(0, 0, 300, 200);
        a = new YTab(pageA, QStringLiteral("Alpha"), false);
        b = new YTab(pageB, QStringLiteral("Beta"), false);
        tabs->addTab(a);
        tabs->addTab(b);
        parent.show();
    }
    QPoint tabPoint(YTab* t, const QPoint& offset) const { return tabs->tabRect(t).topLeft() + offset; }
};

} // namespace

TEST(TabWidget, SingleTabBarIsHiddenOnlyWhenAsked)
{
    QWidget parent;
    YTabWidget hiding(&parent, true), showing(&parent, false);
    auto* one = new YTab(new QWidget, QStringLiteral("One"), false);
    auto* two = new YTab(new QWidget, QStringLiteral("Two"), false);
    hiding.addTab(one);
    EXPECT_FALSE(hiding.isTabBarVisible());
    hiding.addTab(two);
    EXPECT_TRUE(hiding.isTabBarVisible());
    hiding.removeTab(two);
    EXPECT_FALSE(hiding.isTabBarVisible());
    EXPECT_EQ(two->widget->parent(), nullptr);
    delete two->widget;
    delete two;

    showing.addTab(new YTab(new QWidget, QStringLiteral("Three"), false));
    EXPECT_TRUE(showing.isTabBarVisible());
    EXPECT_EQ(showing.indexOf(showing.tab(0)), 0);
    EXPECT_EQ(showing.tab(5), nullptr);
}

TEST(TabWidget, ClosingAsksFirstThenTellsTheParentAndDeletesOnlyTheRecord)
{
    TabFixture f;
    bool veto = true;
    QStringList order;
    QObject::connect(f.tabs, &YTabWidget::tabClosing, [&](YTab* t, bool* request) {
        order << QStringLiteral("closing ") + t->title;
        *request = veto;
    });
    QObject::connect(f.tabs, &YTabWidget::tabClosed, [&](YTab* t) { order << QStringLiteral("closed ") + t->title; });
    QPointer<YTab> record = f.a;
    f.tabs->onTabCloseRequested(0);
    EXPECT_EQ(order, QStringList{QStringLiteral("closing Alpha")});
    EXPECT_TRUE(f.parent.calls.isEmpty());
    EXPECT_EQ(f.tabs->count(), 2);

    veto = false;
    order.clear();
    emit f.a->closeRequested();
    EXPECT_EQ(order, (QStringList{QStringLiteral("closing Alpha"), QStringLiteral("closed Alpha")}));
    EXPECT_EQ(f.parent.calls, (QStringList{QStringLiteral("removing Alpha"), QStringLiteral("removed Alpha")}));
    EXPECT_TRUE(record.isNull());
    EXPECT_EQ(f.pageA->parent(), nullptr); // the page lives on
    delete f.pageA;
}

TEST(TabWidget, ADestroyedPageClosesItsTab)
{
    TabFixture f;
    QSignalSpy closed(f.tabs, &YTabWidget::tabClosed);
    delete f.pageB;
    EXPECT_EQ(closed.size(), 1);
    EXPECT_EQ(f.tabs->count(), 1);
}

TEST(TabBar, APressNearTheCrossClosesAndFartherAwayDoesNot)
{
    TabFixture f;
    QSignalSpy closed(f.tabs, &YTabWidget::tabClosed);
    const int half = f.tabs->tabRect(f.b).height() / 2;
    // The cross's centre is at x 8.5: (16, half) is 7.5 away, (15, half) 6.5.
    press(f.tabs->bar, f.tabPoint(f.b, QPoint(16, half)));
    release(f.tabs->bar, f.tabPoint(f.b, QPoint(16, half)));
    EXPECT_EQ(closed.size(), 0);
    press(f.tabs->bar, f.tabPoint(f.b, QPoint(15, half)));
    EXPECT_EQ(closed.size(), 1);

    auto* permanent = new YTab(new QWidget, QStringLiteral("Glyphs"), true);
    f.tabs->addTab(permanent);
    press(f.tabs->bar, f.tabPoint(permanent, QPoint(9, half)));
    release(f.tabs->bar, f.tabPoint(permanent, QPoint(9, half)));
    EXPECT_EQ(closed.size(), 1);
    EXPECT_EQ(f.tabs->indexOf(permanent), 1);
}

namespace {

class WindowManagerDouble : public QObject {
    Q_OBJECT
signals:
    void tabCommandClicked(QPoint globalPos, YTab* tab);
};

} // namespace

TEST(TabBar, CtrlPressGoesToTheWindowManager)
{
    TabFixture f;
    WindowManagerDouble manager;
    YDockingServices::setWindowManager(&manager);
    QSignalSpy commands(&manager, &WindowManagerDouble::tabCommandClicked);
    QSignalSpy closed(f.tabs, &YTabWidget::tabClosed);
    const int half = f.tabs->tabRect(f.a).height() / 2;
    const QPoint nearCross = f.tabPoint(f.a, QPoint(15, half));
    press(f.tabs->bar, nearCross, Qt::LeftButton, Qt::ControlModifier);
    ASSERT_EQ(commands.size(), 1);
    EXPECT_EQ(commands[0][0].toPoint(), f.tabs->bar->mapToGlobal(nearCross));
    EXPECT_EQ(commands[0][1].value<YTab*>(), f.a);
    EXPECT_EQ(closed.size(), 0);
    EXPECT_EQ(f.tabs->pressedTab, -1);
    EXPECT_FALSE(f.tabs->bar->pressed);
    YDockingServices::setWindowManager(nullptr);
}

TEST(TabWidget, DraggingATabOutReportsPointsBesideTheThumbnail)
{
    TabFixture f(QTabWidget::South);
    QSignalSpy dragged(f.tabs, &YTabWidget::tabDragged);
    QSignalSpy dropped(f.tabs, &YTabWidget::tabDropped);
    const QRect r = f.tabs->tabRect(f.b);
    const QPoint start = f.tabPoint(f.b, QPoint(r.width() - 5, r.height() / 2));
    press(f.tabs->bar, start);
    EXPECT_EQ(f.tabs->pressedTab, 1);
    EXPECT_TRUE(f.tabs->bar->pressed);
    move(f.tabs->bar, start + QPoint(0, -2)); // still inside the tab
    EXPECT_FALSE(f.tabs->dragging);

    const QPoint outside = start + QPoint(0, -60);
    move(f.tabs->bar, outside);
    ASSERT_TRUE(f.tabs->dragging);
    ASSERT_NE(f.tabs->dragThumbnail, nullptr);
    EXPECT_EQ(f.b->dragWidget(), f.tabs->dragThumbnail);
    EXPECT_EQ(f.tabs->count(), 1);
    EXPECT_EQ(f.parent.calls, QStringList{QStringLiteral("removing Beta")});
    EXPECT_EQ(f.tabs->dragThumbnail->size(), f.tabs->size());

    move(f.tabs->bar, outside + QPoint(10, 0));
    ASSERT_EQ(dragged.size(), 1);
    const QRect thumb = f.tabs->dragThumbnail->frameGeometry();
    const QPoint globalCursor = f.tabs->bar->mapToGlobal(outside + QPoint(10, 0));
    EXPECT_EQ(thumb.topLeft(), globalCursor - f.tabs->pressOffset);
    EXPECT_EQ(dragged[0][1].toPoint(), QPoint(globalCursor.x(), thumb.top() + thumb.height() + 1));

    release(f.tabs->bar, outside + QPoint(10, 0));
    EXPECT_EQ(f.tabs->dragThumbnail, nullptr);
    EXPECT_EQ(f.parent.calls.last(), QStringLiteral("removed Beta"));
    ASSERT_EQ(dropped.size(), 1);
    EXPECT_EQ(dropped[0][0].value<YTab*>(), f.b);
    EXPECT_EQ(dropped[0][1].toPoint(), globalCursor - f.tabs->pressOffset);
    EXPECT_FALSE(f.tabs->bar->pressed);
    delete f.b;
    delete f.pageB;
}

TEST(TabWidget, APermanentTabNeverLeaves)
{
    TabFixture f;
    auto* permanent = new YTab(new QWidget, QStringLiteral("Font"), true);
    f.tabs->insertTab(0, permanent);
    QSignalSpy dragged(f.tabs, &YTabWidget::tabDragged);
    QSignalSpy dropped(f.tabs, &YTabWidget::tabDropped);
    const QRect r = f.tabs->tabRect(permanent);
    const QPoint start = r.topLeft() + QPoint(r.width() - 5, r.height() / 2);
    press(f.tabs->bar, start);
    move(f.tabs->bar, start + QPoint(0, -80));
    move(f.tabs->bar, start + QPoint(0, -90));
    release(f.tabs->bar, start + QPoint(0, -90));
    EXPECT_EQ(dragged.size(), 0);
    EXPECT_EQ(dropped.size(), 0);
    EXPECT_EQ(f.tabs->indexOf(permanent), 0);
    EXPECT_FALSE(f.tabs->dragging);
}

namespace {

QList<int> paintedWeights;
void recordWeight(QTabBar*, QPainter* painter, const QRect&, int, bool)
{
    paintedWeights << painter->font().weight();
}

} // namespace

TEST(TabBar, PaintsFlatTabsAndBoldsTheCurrentOfSeveral)
{
    TabFixture f;
    auto* permanent = new YTab(new QWidget, QStringLiteral("Font"), true);
    f.tabs->addTab(permanent);
    f.tabs->setCurrentIndex(0);
    const YTabLabelPainter saved = tabLabelPainter;
    f.tabs->setTabLabelPainter(&recordWeight);
    paintedWeights.clear();
    const QImage image = render(f.tabs->bar);
    auto centre = [&](YTab* t) { return image.pixelColor(f.tabs->tabRect(t).center()); };
    EXPECT_EQ(centre(f.a), QColor(0xe2, 0xe3, 0xe4));
    EXPECT_EQ(centre(f.b), QColor(0xcb, 0xcc, 0xce));
    EXPECT_EQ(centre(permanent), QColor(0xfe, 0xfe, 0xf0));
    EXPECT_EQ(paintedWeights, (QList<int>{QFont::Bold, QFont::Normal, QFont::Normal}));

    // One tab: its label is not bold even though it is current.
    YTabWidget single(nullptr, false);
    single.resize(200, 100);
    single.show();
    single.addTab(new YTab(new QWidget, QStringLiteral("Only"), false));
    paintedWeights.clear();
    render(single.bar);
    EXPECT_EQ(paintedWeights, QList<int>{QFont::Normal});
    f.tabs->setTabLabelPainter(saved);
}

TEST(TabWidget, BaseStyleSheetHasItsTenRules)
{
    const QStringList lines = baseTabStyleSheet().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 11);
    EXPECT_TRUE(lines.last().isEmpty());
    EXPECT_EQ(lines[0], QStringLiteral("QTabWidget{ border: none; background: none; font-size: 11px;}"));
    EXPECT_EQ(lines[4], QStringLiteral("QTabBar::scroller { width: 18px; height: 18px}"));
    YTabWidget w(nullptr, false);
    EXPECT_EQ(w.styleSheet(), baseTabStyleSheet());
}

TEST(TabBar, DefaultLabelPainterDrawsTheIconAndAnUpperCaseLabelThatMayGrowTenPixels)
{
    TabFixture f;
    auto* page = new YPanelWidget(1, QStringLiteral("Glyph inspector with a long title"), 0);
    QImage icon(4, 4, QImage::Format_ARGB32);
    icon.fill(Qt::red);
    page->setImage(icon);
    auto* t = new YTab(page, page->title, false);
    f.tabs->addTab(t);
    const int index = f.tabs->indexOf(t);

    QImage image(400, 40, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const QRect label(20, 0, 100, 40);
    paintTabLabel(f.tabs->bar, &painter, label, index, false);
    EXPECT_DOUBLE_EQ(painter.font().pointSizeF(), uiFontPointSize(8.0));
    EXPECT_EQ(painter.font().letterSpacingType(), QFont::AbsoluteSpacing);
    EXPECT_NEAR(painter.font().letterSpacing(), 0.2, 0.02); // Qt keeps 1/64 steps
    painter.end();
    // The icon, scaled to 12 x 12 at the label's start.
    EXPECT_EQ(image.pixelColor(label.left() + 2 + 6, label.center().y() - 5 + 6), QColor(Qt::red));
    // The text starts after the icon (left + 16) and, being too long, ends
    // within ten pixels past the rectangle.
    int rightmostInk = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (x >= label.left() + 16 && image.pixelColor(x, y).value() < 160)
                rightmostInk = qMax(rightmostInk, x);
    ASSERT_GT(rightmostInk, label.left() + 16);
    EXPECT_LE(rightmostInk, label.right() + 10);
    EXPECT_GT(rightmostInk, label.right() - 10);
}

TEST(TabBar, ASouthBarDrawsItsBaseLine)
{
    TabFixture f(QTabWidget::South, false);
    const QImage image = render(f.tabs->bar);
    const int y = f.tabs->bar->height() - 1;
    EXPECT_EQ(image.pixelColor(f.tabs->bar->width() - 2, y), QColor(0xed, 0xee, 0xef));
    // One line only: above it the tab's own fill.
    EXPECT_NE(image.pixelColor(f.tabs->bar->width() - 2, y - 2), QColor(0xed, 0xee, 0xef));
}

TEST(TabBar, OnAnEastBarTheCrossSitsAtTheTabsFarEnd)
{
    TabFixture f(QTabWidget::East);
    ASSERT_TRUE(f.tabs->bar->isVertical());
    const QRect r = f.tabs->tabRect(f.a);
    EXPECT_EQ(f.tabs->bar->closeButtonCenter(0, true), QPointF(r.width() / 2, r.height() - 8.5));
    QSignalSpy closed(f.tabs, &YTabWidget::tabClosed);
    press(f.tabs->bar, f.tabPoint(f.a, QPoint(r.width() / 2, r.height() - 16)));
    release(f.tabs->bar, f.tabPoint(f.a, QPoint(r.width() / 2, r.height() - 16)));
    EXPECT_EQ(closed.size(), 0);
    press(f.tabs->bar, f.tabPoint(f.a, QPoint(r.width() / 2, r.height() - 15)));
    EXPECT_EQ(closed.size(), 1);
}

#include "YTabWidgetTest.moc"
