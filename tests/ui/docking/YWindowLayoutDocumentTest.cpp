#include "DockingTestSupport.h"

#include "ui/docking/YDock.h"
#include "ui/docking/YDockingServices.h"
#include "ui/docking/YFrameWindow.h"
#include "ui/docking/YPanel.h"
#include "ui/docking/YPanelManager.h"
#include "ui/docking/YPanelWidget.h"
#include "ui/docking/YRestoredWindowProvider.h"
#include "ui/docking/YTab.h"
#include "ui/docking/YTabWidget.h"
#include "ui/docking/YToolbar.h"
#include "ui/docking/YWindow.h"
#include "ui/docking/YWindowManager.h"

#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

using namespace dockingtest;

namespace {

class RestoringPanel : public YPanelWidget {
public:
    explicit RestoringPanel(int id) : YPanelWidget(id, QStringLiteral("Panel %1").arg(id), 0)
    {
        minimumPanelSize = QSize(80, 60);
    }
    int restored = 0;
    void propertiesRestored() override { ++restored; }
};

class Provider : public YRestoredWindowProvider {
public:
    QMap<int, YPanelWidget*> panels;
    YToolbar* toolbar = nullptr;
    QList<int> askedOrientations;
    QWidget* restoredWindow(int) override { return nullptr; }
    YPanelWidget* restoredPanel(int id) override { return panels.value(id); }
    YToolbar* restoredFrameToolbar(int id, QWidget*, int) override { return id == 1 ? toolbar : nullptr; }
    YToolbar* restoredToolbar(int id, int orientation) override
    {
        askedOrientations << orientation;
        return id == 1 ? toolbar : nullptr;
    }
};

struct LayoutFixture {
    QWidget main;
    YWindowManager* windows;
    YPanelManager* panels;
    Provider provider;
    QList<YPanelWidget*> widgets;
    LayoutFixture()
    {
        main.setGeometry(10, 20, 900, 600);
        windows = YWindowManager::createInstance(&main);
        windows->mainFrameWindow->setGeometry(0, 0, 900, 600);
        panels = new YPanelManager(&main);
        main.show();
    }
    ~LayoutFixture()
    {
        const QList<YDock*> docks = panels->managedDocks();
        for (YDock* d : docks)
            if (d->isFloating())
                delete d;
        for (YFrameWindow* f : windows->frameWindowList)
            if (f != windows->mainFrameWindow)
                delete f;
        delete windows;
        delete panels;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        qDeleteAll(widgets);
        delete provider.toolbar;
    }
    RestoringPanel* widget(int id)
    {
        auto* w = new RestoringPanel(id);
        widgets << w;
        provider.panels.insert(id, w);
        return w;
    }
    YFrameWindow* mainFrame() const { return windows->mainFrameWindow; }
    void restore(const QString& xml, YFrameWindow* target = nullptr, bool noNewFrames = false, bool byUid = false)
    {
        windows->restoreState(xml, &provider, target, noNewFrames, byUid);
    }
    QList<YDock*> floatingDocks() const
    {
        QList<YDock*> list;
        for (YDock* d : panels->managedDocks())
            if (d->isFloating())
                list << d;
        return list;
    }
};

QString doc(const QString& body)
{
    return QStringLiteral("<?xml version=\"1.0\"?><WindowManager>") + body + QStringLiteral("</WindowManager>");
}

} // namespace

TEST(WindowLayoutDocument, MainFrameAloneIsOneLine)
{
    LayoutFixture f;
    EXPECT_EQ(f.windows->saveState().toStdString(),
              std::string("<?xml version=\"1.0\"?><WindowManager><FrameWindow x=\"") +
                  std::to_string(f.main.x()) + "\" y=\"" + std::to_string(f.main.y()) +
                  "\" width=\"900\" height=\"600\" mainWindow=\"1\"/></WindowManager>\n");
}

TEST(WindowLayoutDocument, WritesWindowsDocksSectionsPanelsAndToolbars)
{
    LayoutFixture f;
    f.windows->createWindow(f.mainFrame(), 4, QStringLiteral("Font & more"), new QWidget, true, false);
    YFrameWindow* floating = f.windows->createFloatingFrameWindow();
    RestoringPanel* a = f.widget(1);
    a->properties.insert(QStringLiteral("zoom"), 2);
    a->properties.insert(QStringLiteral("grid"), true);
    ASSERT_TRUE(f.mainFrame()->dockPanel(a, Qt::LeftEdge, false, QSize(200, 300), QSize(220, 320), false, QSize(),
                                         QSize()));
    const QString text = f.windows->saveState();
    EXPECT_EQ(text.count(QLatin1Char('\n')), 1);
    EXPECT_TRUE(text.contains(QStringLiteral(
        "<Window id=\"4\" title=\"Font &amp; more\" permanent=\"1\" active=\"1\"/><Dock edge=\"2\" dockedEdges=\"")));
    EXPECT_TRUE(text.contains(QStringLiteral("<Column><Section width=\"")));
    EXPECT_TRUE(text.contains(QStringLiteral("floatingWidth=\"220\" floatingHeight=\"320\"")));
    EXPECT_TRUE(text.contains(QStringLiteral("collapsed=\"0\" canDock=\"2\"><Panel id=\"1\" title=\"Panel 1\" active=\"1\"")));
    EXPECT_TRUE(text.contains(QStringLiteral("prop.grid=\"true\" prop.zoom=\"2\"/></Section></Column></Dock>")));
    EXPECT_TRUE(text.contains(QStringLiteral("mainWindow=\"0\" uid=\"") + floating->uid + QStringLiteral("\"/>")));
}

TEST(WindowLayoutDocument, RoundTripRestoresPanelsPropertiesAndActiveTabs)
{
    LayoutFixture f;
    RestoringPanel* a = f.widget(1);
    RestoringPanel* b = f.widget(2);
    RestoringPanel* c = f.widget(3);
    a->properties.insert(QStringLiteral("zoom"), 2);
    YPanel* panel = f.mainFrame()->dockPanel(a, Qt::RightEdge, false, QSize(200, 300), QSize(200, 300), false,
                                             QSize(), QSize());
    panel->addTab(new YTab(b, b->title, false));
    panel->tabWidget->setCurrentIndex(0);
    f.panels->openFloatingPanel(c, Qt::Vertical, Qt::RightEdge);
    const QString text = f.windows->saveState();

    f.windows->removeAllDocks();
    for (YDock* d : f.floatingDocks()) {
        d->removeAllPanels();
        delete d;
    }
    a->properties.clear();
    a->properties.insert(QStringLiteral("stale"), 1);
    ASSERT_TRUE(f.panels->panels().isEmpty());

    f.restore(text, f.mainFrame());
    YPanel* back = f.panels->findPanel(a);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->dock, f.mainFrame()->rightDock);
    EXPECT_EQ(back->tabs().size(), 2);
    EXPECT_EQ(back->currentTab()->widget, a);
    EXPECT_EQ(a->properties.value(QStringLiteral("zoom")), QVariant(QStringLiteral("2")));
    EXPECT_FALSE(a->properties.contains(QStringLiteral("stale")));
    EXPECT_EQ(a->restored, 1);
    ASSERT_TRUE(f.panels->findPanel(c));
    EXPECT_TRUE(f.panels->findPanel(c)->dock->isFloating());
    EXPECT_EQ(f.windows->saveState(), text);
}

TEST(WindowLayoutDocument, FloatingDocksArePlacedAndKeptOnTheWorkArea)
{
    LayoutFixture f;
    f.widget(1);
    f.widget(2);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    f.restore(doc(QStringLiteral("<Dock edge=\"4\" width=\"150\" height=\"200\"><Section><Panel id=\"1\"/></Section>"
                                 "<Section><Panel id=\"2\"/></Section></Dock>")));
    QList<YDock*> docks = f.floatingDocks();
    ASSERT_EQ(docks.size(), 1);
    EXPECT_EQ(docks[0]->pos(), QPoint(area.right() - 150, area.top()));
    EXPECT_EQ(docks[0]->columns.size(), 1); // loose sections: one column
    EXPECT_EQ(docks[0]->columns[0].size(), 2);

    f.restore(doc(QStringLiteral("<Dock x=\"%1\" y=\"%2\" width=\"150\" height=\"200\"><Column><Section>"
                                 "<Panel id=\"1\"/></Section></Column></Dock>")
                      .arg(area.right() + 5000)
                      .arg(area.top() + 10)));
    docks = f.floatingDocks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    docks = f.floatingDocks();
    ASSERT_FALSE(docks.isEmpty());
    EXPECT_EQ(f.panels->findPanel(f.widgets[0])->dock->x(), area.right() - 20);
    // The widget moved: it is in one panel only.
    EXPECT_EQ(f.panels->panels().count(f.widgets[0]), 1);
}

TEST(WindowLayoutDocument, FrameWindowChoiceByTargetUidOrNewFrame)
{
    LayoutFixture f;
    f.widget(1);
    const QString body = QStringLiteral(
        "<FrameWindow x=\"5\" y=\"6\" width=\"400\" height=\"300\" mainWindow=\"1\"><Dock edge=\"2\" width=\"150\" "
        "height=\"200\"><Column><Section><Panel id=\"1\"/></Section></Column></Dock></FrameWindow>");
    // By uid without a target: nothing matches the main frame's element; its
    // docks float.
    f.restore(doc(body), nullptr, false, true);
    EXPECT_EQ(f.windows->frameWindowList.size(), 1);
    ASSERT_TRUE(f.panels->findPanel(f.widgets[0]));
    EXPECT_TRUE(f.panels->findPanel(f.widgets[0])->dock->isFloating());

    // Into the target, whatever the geometry.
    f.restore(doc(body), f.mainFrame());
    EXPECT_EQ(f.panels->findPanel(f.widgets[0])->dock, f.mainFrame()->leftDock);
    EXPECT_EQ(f.mainFrame()->size(), QSize(900, 600));

    // A new frame, kept on the work area.
    f.restore(doc(QStringLiteral("<FrameWindow x=\"99999\" y=\"6\" width=\"400\" height=\"300\" mainWindow=\"0\" "
                                 "uid=\"{x}\"/>")));
    ASSERT_EQ(f.windows->frameWindowList.size(), 2);
    YFrameWindow* created = f.windows->frameWindowList.last();
    EXPECT_EQ(created->size(), QSize(400, 300));
    EXPECT_EQ(created->x(), workAreaAt(QPoint(99999, 6)).right() - 20);
    f.restore(doc(QStringLiteral("<FrameWindow uid=\"{x}\"/>")), nullptr, true, false);
    EXPECT_EQ(f.windows->frameWindowList.size(), 2); // no new frames
}

TEST(WindowLayoutDocument, DesktopElementsFollowThePrecedingFrame)
{
    LayoutFixture f;
    f.widget(1);
    f.widget(2);
    f.restore(doc(QStringLiteral("<Desktop index=\"0\"><Dock x=\"100\" y=\"100\" width=\"150\" height=\"200\"><Column>"
                                 "<Section><Panel id=\"1\"/></Section></Column></Dock></Desktop>")),
              f.mainFrame());
    EXPECT_TRUE(f.panels->findPanel(f.widgets[0])->dock->isFloating());
    f.restore(doc(QStringLiteral("<FrameWindow/><Desktop><Dock edge=\"8\" width=\"150\" height=\"200\"><Column>"
                                 "<Section><Panel id=\"2\"/></Section></Column></Dock></Desktop>")),
              f.mainFrame());
    EXPECT_EQ(f.panels->findPanel(f.widgets[1])->dock, f.mainFrame()->bottomDock);
}

TEST(WindowLayoutDocument, ToolbarsTakeOrientationFromTheEdgeAndOnlyTrueIsVisible)
{
    LayoutFixture f;
    f.provider.toolbar = new YToolbar(1, 1);
    const struct {
        const char* attributes;
        int orientation;
        bool visible;
    } cases[] = {
        {"id=\"1\" dockEdge=\"8\" visible=\"true\"", 1, true},
        {"id=\"1\" dockEdge=\"2\" visible=\"1\"", 2, false},
        {"id=\"1\" dockEdge=\"2\" orientation=\"1\" visible=\"false\"", 1, false},
        {"id=\"7\"", 0, false},
    };
    for (const auto& c : cases) {
        f.provider.askedOrientations.clear();
        f.provider.toolbar->setOpen(false);
        f.restore(doc(QStringLiteral("<Toolbar %1/>").arg(QLatin1String(c.attributes))));
        ASSERT_EQ(f.provider.askedOrientations.size(), 1) << c.attributes;
        EXPECT_EQ(f.provider.askedOrientations[0], c.orientation) << c.attributes;
        if (QByteArray(c.attributes).startsWith("id=\"1\""))
            EXPECT_EQ(f.provider.toolbar->isVisible(), c.visible) << c.attributes;
    }
}

TEST(WindowLayoutDocument, UnusableElementsAreSkippedAndContentDoesNotStopReading)
{
    LayoutFixture f;
    f.widget(1);
    f.widget(2);
    // A docked Dock without a valid edge has nowhere to go; a Section whose
    // panels are all unknown adds no empty panel; a Panel with content does
    // not end the reading of the next one.
    f.restore(doc(QStringLiteral("<FrameWindow><Dock width=\"150\" height=\"200\"><Column><Section><Panel id=\"1\"/>"
                                 "</Section></Column></Dock><Dock edge=\"4\" width=\"150\" height=\"200\"><Column>"
                                 "<Section><Panel id=\"99\"/></Section><Section><Panel id=\"1\"> <x/> </Panel>"
                                 "<Panel id=\"2\"/></Section></Column></Dock><Dock width=\"2\" height=\"2\"/>"
                                 "</FrameWindow>")),
              f.mainFrame());
    YDock* right = f.mainFrame()->rightDock;
    ASSERT_TRUE(right);
    EXPECT_EQ(right->panelCount(), 1);
    YPanel* panel = right->columns[0][0];
    EXPECT_EQ(panel->tabs().size(), 2);
    EXPECT_EQ(f.mainFrame()->leftDock, nullptr);

    // Malformed or foreign text restores nothing.
    f.restore(QStringLiteral("<WindowManager><Dock x="));
    f.restore(QStringLiteral("<PanelManager/>"));
    f.restore(QString());
    EXPECT_EQ(f.panels->panels().size(), 2);
}
