#include "ui/docking/YDockingServices.h"
#include "ui/docking/YPanelWidget.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

class CompactPanel : public YPanelWidget {
public:
    CompactPanel() : YPanelWidget(7, QStringLiteral("Glyphs"), 2) {}
    int collapses = 0, expands = 0;
    QSize collapsedSize() const override { return QSize(0, 28); }
    void collapse() override { ++collapses; }
    void expand() override { ++expands; }
};

class NoticeWatcher : public QObject {
public:
    int notices = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        notices += e->type() == YEvents::Destroyed;
        return false;
    }
};

} // namespace

TEST(PanelWidget, StartsWithTheToolkitDefaults)
{
    YPanelWidget w(12, QStringLiteral("Kerning"), 0);
    EXPECT_EQ(w.id, 12);
    EXPECT_EQ(w.title, QStringLiteral("Kerning"));
    EXPECT_EQ(w.defaultEdge, 4);
    EXPECT_EQ(w.minimumPanelSize, QSize(50, 50));
    EXPECT_FALSE(w.collapsed);
    EXPECT_EQ(w.collapsedSize(), QSize(0, 0));
    w.setMinimumWidth(80); // after construction: the panel size stays
    EXPECT_EQ(w.minimumPanelSize, QSize(50, 50));
    YPanelWidget untitled(3, 2);
    EXPECT_TRUE(untitled.title.isEmpty());
    EXPECT_EQ(untitled.resizePolicy, 2);
    // Scripts see the attributes by these names.
    EXPECT_EQ(w.property("minimumPanelSize").toSize(), QSize(50, 50));
    EXPECT_TRUE(w.setProperty("collapsed", true));
    EXPECT_TRUE(w.collapsed);
}

TEST(PanelWidget, CollapseAndExpandRunOnlyOnAChange)
{
    CompactPanel w;
    w.setCollapsed(false);
    EXPECT_EQ(w.collapses + w.expands, 0);
    w.setCollapsed(true);
    w.setCollapsed(true);
    EXPECT_EQ(w.collapses, 1);
    w.setCollapsed(false);
    EXPECT_EQ(w.expands, 1);
    EXPECT_FALSE(w.collapsed);
}

TEST(PanelWidget, PropertiesImageAndDestructionNotice)
{
    auto* w = new YPanelWidget(1, QStringLiteral("Classes"), 0);
    EXPECT_TRUE(w->panelProperty(QStringLiteral("table_visible"), true).toBool());
    w->properties.insert(QStringLiteral("table_visible"), false);
    EXPECT_FALSE(w->panelProperty(QStringLiteral("table_visible"), true).toBool());

    QImage icon(4, 4, QImage::Format_ARGB32);
    icon.fill(Qt::red);
    w->setImage(icon);
    icon.fill(Qt::blue); // a detached copy was kept
    EXPECT_EQ(w->image().pixelColor(0, 0), QColor(Qt::red));
    EXPECT_FALSE(w->loadImage(QStringLiteral("/nonexistent/icon.png")));
    EXPECT_TRUE(w->image().isNull());

    NoticeWatcher watcher;
    w->installEventFilter(&watcher);
    delete w;
    EXPECT_EQ(watcher.notices, 1);
}
