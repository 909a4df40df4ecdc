#include "DockingTestHost.h"
#include "DockingTestSupport.h"

#include "ui/docking/YDragThumbnail.h"
#include "ui/docking/YPanelManager.h"
#include "ui/docking/YTab.h"
#include "ui/docking/YTabWidget.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTimer>
#include <gtest/gtest.h>

using namespace dockingtest;

namespace {

struct HeaderFixture {
    YDock dock{Qt::Vertical};
    SizedPanelWidget* first = new SizedPanelWidget(QSize(120, 80));
    SizedPanelWidget* second = new SizedPanelWidget(QSize(120, 80));
    YPanel* top;
    YPanel* bottom;
    HeaderFixture()
    {
        first->title = QStringLiteral("Layers");
        top = new YPanel(&dock, first, QSize(240, 200), QSize(240, 200));
        bottom = new YPanel(&dock, second, QSize(240, 200), QSize(240, 200));
        dock.appendPanel(0, top);
        dock.appendPanel(0, bottom);
        dock.move(200, 200);
        dock.show();
    }
    ~HeaderFixture()
    {
        dock.removeAllPanels();
        delete top;
        delete bottom;
        delete first;
        delete second;
    }
};

} // namespace

TEST(PanelHeader, ButtonCentresAndHoverDistances)
{
    HeaderFixture f;
    YPanel* p = f.top;
    ASSERT_TRUE(p->horizontalHeader);
    const int cy = p->headerRect().center().y();
    EXPECT_EQ(p->closeButtonCenter(), QPoint(9, cy));
    EXPECT_EQ(p->collapseButtonCenter(), QPoint(23, cy));
    EXPECT_EQ(p->dockModeBoxCenter(), QPoint(int(p->headerRect().right() - 9.5), cy));

    const struct {
        QPoint at;
        bool header, close, collapse, box;
    } cases[] = {
        {QPoint(9 - 7, cy), true, true, false, false},
        {QPoint(16, cy), true, true, true, false}, // 7 from both centres
        {QPoint(9 + 4, cy + 4), true, false, false, false},
        {QPoint(23 + 3, cy - 4), true, false, true, false},
        {p->dockModeBoxCenter() + QPoint(7, 0), true, false, false, true},
        {p->dockModeBoxCenter() + QPoint(4, 4), true, false, false, false},
        {QPoint(100, p->height() - 5), false, false, false, false},
    };
    for (const auto& c : cases) {
        p->updateHover(c.at);
        EXPECT_EQ(p->headerHovered, c.header) << c.at.x() << "," << c.at.y();
        EXPECT_EQ(p->closeHovered, c.close) << c.at.x() << "," << c.at.y();
        EXPECT_EQ(p->collapseHovered, c.collapse) << c.at.x() << "," << c.at.y();
        EXPECT_EQ(p->dockModeHovered, c.box) << c.at.x() << "," << c.at.y();
    }
    p->updateHover(QPoint(50, cy));
    EXPECT_TRUE(p->hoverTimer->isActive());
    EXPECT_EQ(p->hoverTimer->interval(), 500);

    // Two tabs: no collapse button to hover.
    p->addTab(new YTab(new SizedPanelWidget(QSize(50, 50)), QStringLiteral("More"), false));
    p->updateHover(QPoint(23, cy));
    EXPECT_FALSE(p->collapseHovered);
    delete p->tabs().last()->widget;
}

TEST(PanelHeader, PressesOnTheButtons)
{
    HeaderFixture f;
    YPanel* p = f.bottom;
    // The permission box cycles 0, 1, 2 and back.
    p->canDock = 0;
    for (int expected : {1, 2, 0}) {
        p->updateHover(p->dockModeBoxCenter());
        press(p, p->dockModeBoxCenter());
        release(p, p->dockModeBoxCenter());
        EXPECT_EQ(p->canDock, expected);
    }
    p->updateHover(p->collapseButtonCenter());
    press(p, p->collapseButtonCenter());
    EXPECT_TRUE(p->collapsed);
    p->updateHover(p->collapseButtonCenter());
    press(p, p->collapseButtonCenter());
    EXPECT_FALSE(p->collapsed);

    // A right press in the strip asks for the context menu, below it not.
    YPanelManager manager(nullptr);
    QSignalSpy menu(&manager, &YPanelManager::showContextMenu);
    press(p, QPoint(60, 5), Qt::RightButton);
    ASSERT_EQ(menu.count(), 1);
    EXPECT_FALSE(menu.at(0).at(0).toBool());
    EXPECT_EQ(menu.at(0).at(1).toPoint(), p->mapToGlobal(QPoint(60, 5)));
    press(p, QPoint(60, p->height() - 10), Qt::RightButton);
    EXPECT_EQ(menu.count(), 1);
}

TEST(PanelHeader, CloseButtonClosesTheCurrentTab)
{
    HeaderFixture f;
    QPointer<YPanel> p = f.bottom;
    p->updateHover(p->closeButtonCenter());
    press(p, p->closeButtonCenter());
    EXPECT_TRUE(f.dock.columns[0].size() == 1); // the panel left its dock
    f.bottom = nullptr;
}

TEST(PanelHeader, FirstPanelOfAFloatingDockMovesTheDockOthersDragOutBeyondTwenty)
{
    HeaderFixture f;
    QSignalSpy pressed(f.top, &YPanel::mousePressed);
    press(f.top, QPoint(60, 5));
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_FALSE(f.top->dragPending);
    release(f.top, QPoint(60, 5));

    YPanel* p = f.bottom;
    QSignalSpy dragged(p, &YPanel::dragged);
    QSignalSpy dropped(p, &YPanel::dropped);
    press(p, QPoint(60, 5));
    EXPECT_TRUE(p->dragPending);
    EXPECT_TRUE(QApplication::overrideCursor());
    move(p, QPoint(70, 15)); // exactly 20
    EXPECT_TRUE(p->dragPending);
    EXPECT_EQ(p->dragThumbnail, nullptr);
    // A release before the threshold keeps the panel and restores the cursor.
    release(p, QPoint(70, 15));
    EXPECT_FALSE(p->dragPending);
    EXPECT_FALSE(QApplication::overrideCursor());
    EXPECT_EQ(f.dock.columns[0].size(), 2);

    press(p, QPoint(60, 5));
    const QPoint start = p->mapToGlobal(QPoint(60, 5));
    const QSize panelSize = p->size();
    move(p, QPoint(71, 15)); // 21
    ASSERT_TRUE(p->dragThumbnail);
    EXPECT_EQ(p->dragThumbnail->size(), panelSize + QSize(2, 2));
    EXPECT_EQ(f.dock.columns[0], QList<YPanel*>{f.top});
    EXPECT_EQ(p->dragThumbnail->pos(), start + QPoint(11, 10) - QPoint(61, 6));

    emit p->dragThumbnail->dragged(start + QPoint(31, 20));
    ASSERT_EQ(dragged.count(), 1);
    EXPECT_EQ(dragged.at(0).at(1).toPoint().y(), p->dragThumbnail->y() - 1);
    emit p->dragThumbnail->dropped(start + QPoint(40, 40));
    EXPECT_EQ(p->dragThumbnail, nullptr);
    ASSERT_EQ(dropped.count(), 1);
    EXPECT_EQ(dropped.at(0).at(1).toPoint(), start + QPoint(40, 40) - QPoint(61, 6));
    EXPECT_FALSE(QApplication::overrideCursor());
}

TEST(PanelHeader, PaintsTitleButtonsAndPermissionBox)
{
    HeaderFixture f;
    YPanel* p = f.bottom;
    p->canDock = 2;
    QImage plain = render(p);
    const QColor header(0xd2, 0xd3, 0xd4);
    const QPoint box = p->dockModeBoxCenter();
    // Not hovered: no box, no buttons.
    EXPECT_EQ(plain.pixelColor(box + QPoint(3, -4)), header);
    EXPECT_EQ(plain.pixelColor(p->closeButtonCenter() + QPoint(0, 0)), header);

    p->updateHover(QPoint(60, 5));
    QImage hovered = render(p);
    // The angle of permission 2 runs along the box's top in the accent colour.
    EXPECT_TRUE(near(hovered.pixelColor(box + QPoint(1, -4)), QColor(56, 117, 215), 40));
    // The close cross is dark grey at its centre.
    EXPECT_LT(hovered.pixelColor(p->closeButtonCenter()).lightness(), 190);

    // The title shows in a wide header and not in one 62 pixels wide.
    auto darkPixels = [](const QImage& image, int h) {
        int n = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 40; x < image.width() - 40; ++x)
                n += image.pixelColor(x, y).lightness() < 100;
        return n;
    };
    const int h = p->headerRect().height();
    EXPECT_GT(darkPixels(render(f.top), h), 0);
    f.top->setMinimumSize(0, 0);
    f.top->QWidget::resize(62, f.top->height());
    ASSERT_EQ(f.top->width(), 62);
    f.top->updateHover(QPoint(-100, -100));
    QImage narrow = render(f.top);
    int dark = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < narrow.width(); ++x)
            dark += narrow.pixelColor(x, y).lightness() < 100;
    EXPECT_EQ(dark, 0);
}

TEST(PanelHeader, VerticalHeaderCentresInAHorizontalDock)
{
    YDock dock(Qt::Horizontal);
    auto* widget = new SizedPanelWidget(QSize(120, 80));
    auto* panel = new YPanel(&dock, widget, QSize(300, 150), QSize(300, 150));
    dock.appendPanel(0, panel);
    ASSERT_FALSE(panel->horizontalHeader);
    const QRect r = panel->headerRect();
    EXPECT_EQ(r.width(), panelHeaderThickness() + 1);
    EXPECT_EQ(panel->closeButtonCenter(), QPoint(r.center().x(), int(r.bottom() - 10.5)));
    EXPECT_EQ(panel->collapseButtonCenter(), QPoint(r.center().x(), int(r.bottom() - 21.0)));
    EXPECT_EQ(panel->dockModeBoxCenter(), QPoint(r.center().x(), int(r.top() + 10.5)));
    dock.removeAllPanels();
    delete panel;
    delete widget;
}
