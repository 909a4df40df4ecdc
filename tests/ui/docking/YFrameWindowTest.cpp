#include "DockingTestSupport.h"

#include "ui/docking/YDropHighlight.h"
#include "ui/docking/YFrameWindow.h"
#include "ui/docking/YTab.h"
#include "ui/docking/YTabWidget.h"
#include "ui/docking/YWindow.h"

#include <QCloseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QUuid>
#include <gtest/gtest.h>

using namespace dockingtest;

namespace {

// A window manager double that records what frame windows tell it.
class ManagerDouble : public QObject {
    Q_OBJECT
public:
    QStringList calls;
    bool refuseClose = false;
    bool frameActivationNotification = true;
    Q_PROPERTY(bool frameActivationNotification MEMBER frameActivationNotification)

    Q_INVOKABLE void frameWindowMoved(YFrameWindow*, QPoint pos)
    {
        calls << QStringLiteral("moved %1").arg(pos.y());
    }
    Q_INVOKABLE void frameWindowDropped(YFrameWindow*, QPoint) { calls << QStringLiteral("dropped"); }
    Q_INVOKABLE void moveFrameWindowToFront(YFrameWindow*) { calls << QStringLiteral("front"); }

public slots:
    void onTabActivated(YWindow* w) { calls << QStringLiteral("activated ") + (w ? w->title : QString()); }

protected:
    void customEvent(QEvent* e) override
    {
        if (e->type() == YFrameWindowEvent::Closing) {
            calls << QStringLiteral("closing");
            static_cast<YFrameWindowEvent*>(e)->cancel = refuseClose;
        } else if (e->type() == YFrameWindowEvent::Closed) {
            calls << QStringLiteral("closed");
        }
    }
};

struct FrameFixture {
    ManagerDouble manager;
    YFrameWindow* frame = new YFrameWindow(&manager, nullptr, Qt::Window, true);
    QList<YWindow*> windows;
    FrameFixture() { frame->resize(600, 400); }
    ~FrameFixture()
    {
        delete frame;
        qDeleteAll(windows);
    }
    YWindow* add(const QString& title, bool dockable = true)
    {
        auto* w = new YWindow(frame, windows.size(), title, new QWidget, false);
        w->dockable = dockable;
        windows << w;
        frame->addWindow(w);
        return w;
    }
};

} // namespace

TEST(FrameWindow, TitleOfADocumentTitle)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"Font", "Braxel: Font"}, {" Font", "Braxel: Font"}, {"Braxel:x", "Braxel:x"}, {"", "Braxel:"}};
    for (const auto& c : cases)
        EXPECT_EQ(frameWindowTitle(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(FrameWindow, TabStyleSheetHeightFollowsTheScale)
{
    EXPECT_TRUE(frameWindowTabStyleSheet(1.25).contains(QStringLiteral(" QTabBar::tab { height: 22.5px;")));
    EXPECT_TRUE(frameWindowTabStyleSheet(1.0).endsWith(
        QStringLiteral("height: 18px; padding: 0 18 0 18; }QTabWidget::tab-bar{left:0;width:999999px;}")));
}

TEST(FrameWindow, ConstructionGivesABracedUidAndASecondaryHost)
{
    FrameFixture f;
    EXPECT_EQ(f.frame->uid.size(), 38);
    EXPECT_FALSE(QUuid(f.frame->uid).isNull());
    EXPECT_EQ(f.frame->objectName(), QStringLiteral("YDropTargetContainer"));
    EXPECT_EQ(f.frame->allowedDockEdges, 0);
    EXPECT_EQ(f.frame->dropAreas.size(), 0);
    f.frame->setMainFrame(1);
    EXPECT_EQ(f.frame->allowedDockEdges, 15);
    EXPECT_EQ(f.frame->allowedToolbarEdges, 15);
    EXPECT_EQ(f.frame->dropAreas.size(), 8);
    EXPECT_TRUE(f.frame->isTabBarVisible());
    f.frame->setMainFrame(0);
    EXPECT_EQ(f.frame->dropAreas.size(), 0);
}

TEST(FrameWindow, TabsTitlesAndActivation)
{
    FrameFixture f;
    YWindow* a = f.add(QStringLiteral("Alpha"));
    EXPECT_EQ(f.manager.calls.last(), QStringLiteral("activated Alpha"));
    EXPECT_EQ(f.frame->windowTitle(), QStringLiteral("Braxel: Alpha"));
    EXPECT_FALSE(f.frame->isTabBarVisible());
    YWindow* b = f.add(QStringLiteral("Beta"));
    EXPECT_TRUE(f.frame->isTabBarVisible());
    EXPECT_EQ(f.frame->windows(), (QList<YWindow*>{a, b}));
    EXPECT_EQ(f.frame->currentWindow(), b);
    EXPECT_EQ(f.frame->windowTitle(), QStringLiteral("Braxel: Beta"));

    // Only the current document renames the frame; every document its tab.
    a->widget->setWindowTitle(QStringLiteral("Renamed"));
    EXPECT_EQ(f.frame->windowTitle(), QStringLiteral("Braxel: Beta"));
    EXPECT_EQ(f.frame->tabWidget->tabText(0), QStringLiteral("Renamed"));
    b->widget->setWindowTitle(QStringLiteral(" Spaced"));
    EXPECT_EQ(f.frame->windowTitle(), QStringLiteral("Braxel: Spaced"));
    EXPECT_EQ(f.frame->tabWidget->tabText(1), QStringLiteral(" Spaced"));

    f.frame->setCurrentWindow(a);
    EXPECT_EQ(f.frame->currentWindow(), a);
    EXPECT_EQ(f.frame->windowTitle(), QStringLiteral("Braxel: Renamed"));

    // Two tabs lower the central rectangle by 2 pixels.
    EXPECT_EQ(f.frame->centralRect(QRect(0, 10, 100, 100)).top(), 12);
    f.frame->takeWindow(b);
    EXPECT_EQ(f.frame->centralRect(QRect(0, 10, 100, 100)).top(), 10);
    EXPECT_EQ(b->widget->parent(), nullptr);
    EXPECT_EQ(f.frame->documentRect().top(), f.frame->tabWidget->geometry().top() + 30);
}

TEST(FrameWindow, DockableOnlyWithAVisibleBarOrADockableFirstWindow)
{
    FrameFixture f;
    EXPECT_FALSE(f.frame->isDockable());
    f.add(QStringLiteral("Fixed"), false);
    EXPECT_FALSE(f.frame->isDockable());
    f.add(QStringLiteral("Other"));
    EXPECT_TRUE(f.frame->isDockable());
}

TEST(FrameWindow, TabDropAreaMatchesTheCentralWidgetAndMask)
{
    FrameFixture f;
    f.frame->move(100, 100);
    f.frame->show();
    const QPoint inside = f.frame->mapToGlobal(f.frame->tabWidget->geometry().center());
    EXPECT_EQ(f.frame->tabDropAreaAt(inside, 1), &f.frame->tabDropArea);
    EXPECT_EQ(f.frame->tabDropAreaAt(inside, 2), nullptr);
    EXPECT_EQ(f.frame->tabDropAreaAt(f.frame->mapToGlobal(QPoint(-5, -5)), 1), nullptr);

    f.frame->tabDropArea.setHighlighted(true);
    QPointer<YDropHighlight> highlight = f.frame->tabDropArea.highlight;
    ASSERT_TRUE(highlight);
    EXPECT_TRUE(highlight->accepted);
    EXPECT_EQ(highlight->geometry(), f.frame->tabWidget->geometry());
    f.frame->tabDropArea.setHighlighted(false);
    EXPECT_FALSE(highlight);
}

TEST(FrameWindow, ClosingAsksTheManagerThenPostsTheClosedEvent)
{
    FrameFixture f;
    f.frame->show();
    f.manager.refuseClose = true;
    EXPECT_FALSE(f.frame->close());
    EXPECT_TRUE(f.frame->isVisible());
    EXPECT_EQ(f.manager.calls, QStringList{QStringLiteral("closing")});

    f.manager.refuseClose = false;
    f.manager.calls.clear();
    EXPECT_TRUE(f.frame->close());
    EXPECT_EQ(f.manager.calls, QStringList{QStringLiteral("closing")});
    QCoreApplication::sendPostedEvents(&f.manager);
    EXPECT_EQ(f.manager.calls, (QStringList{QStringLiteral("closing"), QStringLiteral("closed")}));
}

TEST(FrameWindow, RemovingTheLastWindowClosesACloseWhenEmptyFrame)
{
    FrameFixture f;
    f.frame->show();
    YWindow* a = f.add(QStringLiteral("Alpha"));
    f.manager.calls.clear();
    f.frame->removeWindow(a);
    EXPECT_EQ(f.manager.calls, QStringList{QStringLiteral("closing")});
    EXPECT_FALSE(f.frame->isVisible());
}

TEST(FrameWindow, MovesAtTheSameSizeStartTheDropTimerOnce)
{
    FrameFixture f;
    QMoveEvent first(QPoint(10, 20), QPoint(0, 0));
    QApplication::sendEvent(f.frame, &first); // sizes differ: only remembered
    EXPECT_FALSE(f.frame->dropTimer->isActive());
    EXPECT_TRUE(f.manager.calls.filter(QStringLiteral("moved")).isEmpty());
    QMoveEvent second(QPoint(50, 60), QPoint(10, 20));
    QApplication::sendEvent(f.frame, &second);
    EXPECT_TRUE(f.frame->dropTimer->isActive());
    EXPECT_EQ(f.frame->dropTimer->interval(), 100);
    EXPECT_EQ(f.manager.calls.filter(QStringLiteral("moved")),
              QStringList{QStringLiteral("moved %1").arg(f.frame->y() - 1)});
    const int remaining = f.frame->dropTimer->remainingTime();
    QApplication::sendEvent(f.frame, &second);
    EXPECT_LE(f.frame->dropTimer->remainingTime(), remaining); // not restarted
    // A resize never starts it.
    f.frame->dropTimer->stop();
    f.frame->resize(620, 420);
    QApplication::sendEvent(f.frame, &second);
    EXPECT_FALSE(f.frame->dropTimer->isActive());
    f.frame->dropTimer->start(100);
    // No button is down offscreen: the next tick drops.
    f.frame->dropTimerOnTimeout();
    EXPECT_FALSE(f.frame->dropTimer->isActive());
    EXPECT_EQ(f.manager.calls.last(), QStringLiteral("dropped"));
}

TEST(FrameWindow, ActivationNoticesFollowTheManagersFlag)
{
    FrameFixture f;
    f.add(QStringLiteral("Alpha"));
    f.manager.calls.clear();
    f.frame->notifyActivated();
    EXPECT_EQ(f.manager.calls, (QStringList{QStringLiteral("front"), QStringLiteral("activated Alpha")}));
}

#include "YFrameWindowTest.moc"
