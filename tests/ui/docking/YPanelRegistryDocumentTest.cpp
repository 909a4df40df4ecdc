#include "ui/docking/YPanelManager.h"

#include <gtest/gtest.h>

namespace {

YPanelState exampleState()
{
    YPanelState s;
    s.position = QPoint(1510, 96);
    s.size = QSize(260, 340);
    s.floatingSize = QSize(260, 340);
    s.canDock = 2;
    s.siblings = {12, 15};
    s.neighbours = {12, 15, 4};
    return s;
}

} // namespace

TEST(PanelRegistryDocument, WritesTheOneLineDocument)
{
    // One line, ended by the newline that the XML writer puts after the document.
    YPanelManager manager(nullptr);
    EXPECT_EQ(manager.defaultState().toStdString(), std::string("<?xml version=\"1.0\"?><PanelManager/>\n"));
    manager.panelStates.insert(12, exampleState());
    EXPECT_EQ(manager.defaultState().toStdString(),
              std::string("<?xml version=\"1.0\"?><PanelManager><Panel id=\"12\" x=\"1510\" y=\"96\" width=\"260\" "
                             "height=\"340\" floatingWidth=\"260\" floatingHeight=\"340\" dockEdge=\"0\" "
                             "collapsed=\"0\" canDock=\"2\" siblings=\"12,15\" neighbours=\"12,15,4\"/></PanelManager>\n"));
}

TEST(PanelRegistryDocument, RoundTripLosesOnlyMemoryFields)
{
    YPanelManager first(nullptr);
    YPanelState s = exampleState();
    s.parents = {3, 1};
    s.dockEdge = 2;
    s.collapsed = true;
    s.dockedVerticalSize = QSize(200, 300);
    first.panelStates.insert(12, s);
    first.panelStates.insert(-4, YPanelState());
    const QString text = first.defaultState();

    YPanelManager second(nullptr);
    second.setDefaultState(text);
    EXPECT_EQ(second.defaultState(), text);
    const YPanelState back = second.panelStates.value(12);
    EXPECT_EQ(back.parents, (QList<int>{3, 1}));
    EXPECT_TRUE(back.collapsed);
    EXPECT_EQ(back.dockEdge, 2);
    EXPECT_FALSE(back.dockedVerticalSize.isValid());
    EXPECT_EQ(second.panelStates.value(-4).size, QSize(-1, -1));
    EXPECT_TRUE(second.panelStates.value(-4).siblings.isEmpty());
}

TEST(PanelRegistryDocument, ReadsValuesLeniently)
{
    const struct {
        const char* attributes;
        QList<int> siblings;
        bool collapsed;
        int canDock;
        QSize size;
    } cases[] = {
        {"id=\"1\" siblings=\"4,,9\"", {4, 9}, false, 1, {100, 100}},
        {"id=\"1\" siblings=\"4,x\"", {4, 0}, false, 1, {100, 100}},
        {"id=\"1\" collapsed=\"2\"", {}, true, 1, {100, 100}},
        {"id=\"1\" collapsed=\"yes\" canDock=\"0\"", {}, false, 0, {100, 100}},
        {"id=\"1\" width=\"x\" height=\"-1\" unknown=\"5\"", {}, false, 1, {0, -1}},
    };
    for (const auto& c : cases) {
        YPanelManager manager(nullptr);
        manager.setDefaultState(QStringLiteral("<PanelManager><Panel %1/></PanelManager>").arg(c.attributes));
        ASSERT_TRUE(manager.panelStates.contains(1)) << c.attributes;
        const YPanelState s = manager.panelStates.value(1);
        EXPECT_EQ(s.siblings, c.siblings) << c.attributes;
        EXPECT_EQ(s.collapsed, c.collapsed) << c.attributes;
        EXPECT_EQ(s.canDock, c.canDock) << c.attributes;
        EXPECT_EQ(s.size, c.size) << c.attributes;
    }
}

TEST(PanelRegistryDocument, MergesAndSkipsForeignOrOddContent)
{
    YPanelManager manager(nullptr);
    YPanelState five;
    five.dockEdge = 8;
    manager.panelStates.insert(5, five);
    manager.panelStates.insert(8, YPanelState());
    // A Panel with content, written as start and end tags, does not stop the
    // reading of the ones after it; other elements are passed over.
    manager.setDefaultState(QStringLiteral("<?xml version=\"1.0\"?><PanelManager><Other><Panel id=\"77\"/></Other>"
                                           "<Panel id=\"5\"> <x/> </Panel><Panel id=\"3\"></Panel></PanelManager>"));
    EXPECT_EQ(manager.panelStates.keys(), (QList<int>{3, 5, 8}));
    EXPECT_EQ(manager.panelStates.value(5).dockEdge, 0);

    const QString before = manager.defaultState();
    manager.setDefaultState(QStringLiteral("<WindowManager><Panel id=\"9\"/></WindowManager>"));
    manager.setDefaultState(QString());
    manager.setDefaultState(QStringLiteral("<PanelManager><Panel id=\"9\"/><Panel id="));
    EXPECT_TRUE(manager.panelStates.contains(9)); // read before the malformed spot
    manager.panelStates.remove(9);
    EXPECT_EQ(manager.defaultState(), before);
}
