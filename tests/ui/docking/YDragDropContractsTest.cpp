#include "DockingTestSupport.h"

#include "ui/docking/YDragDropContracts.h"
#include "ui/docking/YDragThumbnail.h"
#include "ui/docking/YDropHighlight.h"
#include "ui/docking/YMouseHandler.h"

#include <QPushButton>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace dockingtest;

namespace {

// A container that answers canDrop with a fixed value and counts drops.
class TestContainer : public QWidget, public YDropTargetContainer {
public:
    explicit TestContainer(QWidget* parent = nullptr) : QWidget(parent) {}
    bool accept = true;
    int tabDrops = 0;
    int containerType() const override { return YDropKind::DockContainer; }
    void dropToolbar(YDropArea*, YToolbar*) override {}
    void dropTab(YDropArea*, YTab*) override { ++tabDrops; }
    void dropPanel(YDropArea*, YPanel*) override {}
    void dropDock(YDropArea*, YDock*) override {}
    bool canDrop(YDropArea*, YDropItem*) const override { return accept; }
    YDropArea* add(const QRect& r, int kind = 0, int shape = 8)
    {
        dropAreas.append(new YDropArea(this, QVariant::fromValue(YDockPosition(0, 0)), shape, r, kind));
        return dropAreas.last();
    }
};

class TestItem : public YDropItem {
public:
    QWidget* dragWidget() const override { return nullptr; }
    QSize dockedSize(int) const override { return QSize(10, 10); }
};

} // namespace

TEST(DropHighlightShape, CoversThePartOfTheRectangleNamedByItsShape)
{
    const QRect strip(100, 50, 21, 30); // a = 14, b = 20
    struct Case {
        int shape;
        QRect expected;
    } cases[] = {
        {1, QRect(100, 50, 7, 30)},  {2, QRect(114, 50, 7, 30)}, {4, QRect(107, 50, 7, 30)},
        {8, strip},                  {3, strip},                 {32, QRect(100, 50, 21, 10)},
        {64, QRect(100, 70, 21, 10)}, {128, QRect(100, 60, 21, 10)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dropHighlightRect(strip, c.shape), c.expected) << "shape " << c.shape;
}

TEST(DropTargetContainer, DropAreaAtTakesTheFirstAreaOfTheKindUnderThePoint)
{
    TestContainer c;
    c.setGeometry(0, 0, 200, 200);
    YDropArea* toolbarStrip = c.add(QRect(0, 0, 50, 50), YDropKind::Toolbars);
    YDropArea* first = c.add(QRect(0, 0, 100, 100));
    c.add(QRect(0, 0, 60, 60));
    const QPoint inside = c.mapToGlobal(QPoint(10, 10));
    EXPECT_EQ(c.dropAreaAt(inside, YDropKind::Items), first);
    EXPECT_EQ(c.dropAreaAt(inside, YDropKind::Toolbars), toolbarStrip);
    EXPECT_EQ(c.dropAreaAt(c.mapToGlobal(QPoint(150, 150)), YDropKind::Items), nullptr);
    c.clearDropAreas();
    EXPECT_EQ(c.dropAreaAt(inside, YDropKind::Items), nullptr);
}

TEST(DropTargetContainer, TheOutermostContainerUnderTheCursorIsAskedFirst)
{
    TestContainer window;
    window.setGeometry(100, 100, 300, 300);
    auto* inner = new TestContainer(&window);
    inner->setGeometry(0, 0, 300, 300);
    window.show();
    YDropArea* innerArea = inner->add(QRect(0, 0, 300, 300));
    const QPoint p = window.mapToGlobal(QPoint(10, 10));
    EXPECT_EQ(dropAreaUnder(p, 0), innerArea);
    YDropArea* windowArea = window.add(QRect(0, 0, 20, 300));
    EXPECT_EQ(dropAreaUnder(p, 0), windowArea);
    EXPECT_EQ(dropAreaUnder(p, 1), nullptr);
}

TEST(DropArea, CurrentTargetShowsABlueOrRedHighlightAndNeverDangles)
{
    TestContainer c;
    c.resize(200, 200);
    c.show();
    TestItem item;
    YDropArea* a = c.add(QRect(0, 0, 21, 100), 0, 1);
    YDropArea* b = c.add(QRect(50, 0, 50, 50));
    YDropArea::setCurrent(a, &item);
    ASSERT_NE(a->highlight, nullptr);
    EXPECT_EQ(a->highlight->geometry(), QRect(0, 0, 7, 100));
    EXPECT_TRUE(a->highlight->accepted);
    YDropHighlight* shown = a->highlight;
    YDropArea::setCurrent(a, &item); // the same target keeps its highlight
    EXPECT_EQ(a->highlight, shown);

    c.accept = false;
    YDropArea::setCurrent(b, &item);
    EXPECT_EQ(a->highlight, nullptr);
    ASSERT_NE(b->highlight, nullptr);
    EXPECT_FALSE(b->highlight->accepted);
    EXPECT_EQ(c.findChildren<YDropHighlight*>().size(), 1);

    // A rebuild of the areas while one is current hides its highlight and
    // clears the current target.
    c.clearDropAreas();
    EXPECT_EQ(YDropArea::current(), nullptr);
    EXPECT_TRUE(c.findChildren<YDropHighlight*>().isEmpty());
}

TEST(DropHighlight, FlatBlueOrRedTintThatLetsTheMouseThrough)
{
    QWidget base;
    base.resize(100, 100);
    auto* button = new QPushButton(&base);
    button->setGeometry(0, 0, 100, 100);
    auto* accepted = new YDropHighlight(&base, true);
    accepted->setGeometry(0, 0, 50, 100);
    auto* refused = new YDropHighlight(&base, false);
    refused->setGeometry(50, 0, 50, 100);
    base.show();
    EXPECT_EQ(base.childAt(10, 10), button);
    EXPECT_EQ(base.childAt(60, 10), button);

    const QImage blue = render(accepted);
    const QImage red = render(refused);
    EXPECT_TRUE(near(blue.pixelColor(1, 1), overWhite(QColor(56, 117, 215, 60))));
    EXPECT_TRUE(near(red.pixelColor(1, 1), overWhite(QColor(255, 0, 0, 60))));
    EXPECT_EQ(blue.pixelColor(0, 0), blue.pixelColor(49, 99)); // no border

    YDropHighlight floating(nullptr, true);
    EXPECT_EQ(int(floating.windowFlags()), 0x80d);
    EXPECT_TRUE(floating.testAttribute(Qt::WA_TranslucentBackground));
}

TEST(DragThumbnail, ShowsItsPictureAtSeventyPercentAndReportsTheCursor)
{
    YDragThumbnail thumb(false);
    EXPECT_EQ(int(thumb.windowFlags()), 0x80d);
    thumb.move(300, 200);
    QPixmap picture(40, 30);
    picture.fill(Qt::black);
    thumb.setPixmap(picture);
    EXPECT_EQ(thumb.geometry(), QRect(300, 200, 40, 30));
    picture = QPixmap(60, 20);
    picture.fill(Qt::black);
    thumb.setPixmap(picture);
    EXPECT_EQ(thumb.geometry(), QRect(300, 200, 60, 20));

    QImage image = render(&thumb);
    EXPECT_TRUE(near(image.pixelColor(5, 5), overWhite(QColor(0, 0, 0, 178))));

    thumb.show();
    QSignalSpy dragged(&thumb, &YDragThumbnail::dragged);
    QSignalSpy dropped(&thumb, &YDragThumbnail::dropped);
    move(&thumb, QPoint(5, 6));
    release(&thumb, QPoint(7, 8));
    ASSERT_EQ(dragged.size(), 1);
    EXPECT_EQ(dragged[0][0].toPoint(), QPoint(305, 206));
    ASSERT_EQ(dropped.size(), 1);
    EXPECT_EQ(dropped[0][0].toPoint(), QPoint(307, 208));
}

namespace {

// Counts the mouse events a widget receives.
class MouseTarget : public QWidget {
public:
    int moves = 0, releases = 0;
    void mouseMoveEvent(QMouseEvent*) override { ++moves; }
    void mouseReleaseEvent(QMouseEvent*) override { ++releases; }
};

} // namespace

TEST(MouseHandler, SwallowsAcceptedEventsAndLetsIgnoredOnesThrough)
{
    MouseTarget target;
    target.setMouseTracking(true);
    target.resize(50, 50);
    target.show();
    YMouseHandler handler(nullptr);
    int moves = 0;
    bool ignoreRelease = false;
    QObject::connect(&handler, &YMouseHandler::mouseMove, [&](QMouseEvent*) { ++moves; });
    QObject::connect(&handler, &YMouseHandler::mouseRelease, [&](QMouseEvent* e) {
        if (ignoreRelease)
            e->ignore();
    });
    handler.installOnApplication();
    handler.installOnApplication(); // twice installs once
    move(&target, QPoint(10, 10), Qt::NoButton);
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(target.moves, 0);
    release(&target, QPoint(10, 10));
    EXPECT_EQ(target.releases, 0);
    ignoreRelease = true;
    release(&target, QPoint(10, 10));
    EXPECT_EQ(target.releases, 1);
    handler.removeFromApplication();
    move(&target, QPoint(11, 11), Qt::NoButton);
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(target.moves, 1);
}
