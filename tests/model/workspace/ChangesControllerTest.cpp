#include "model/core/Notifier.h"
#include "model/core/Object.h"
#include "model/core/ObjectImpl.h"
#include "model/workspace/ChangesController.h"

#include <gtest/gtest.h>

#include <QObject>

#include <functional>

// A stand-in for the event hub: only the two edit-action signals.
class HubDouble : public QObject {
    Q_OBJECT
signals:
    void editActionStarted();
    void editActionFinished();
};

namespace {

// A canvas that writes each call, with its name, into a shared log.
class CanvasDouble : public CanvasUpdateIntf {
public:
    CanvasDouble(QStringList* log, QString name) : m_log(log), m_name(std::move(name)) {}
    void collectChangedRects() override { m_log->append(m_name + ".collect"); }
    void updateViewRect() override
    {
        m_log->append(m_name + ".viewRect");
        if (onViewRect)
            onViewRect();
    }
    void updateViewport() override { m_log->append(m_name + ".viewport"); }
    std::function<void()> onViewRect;

private:
    QStringList* m_log;
    QString m_name;
};

class HostDouble : public CanvasHostIntf {
public:
    CanvasUpdateIntf* activeCanvas() const override { return active; }
    QList<CanvasUpdateIntf*> canvases() const override { return all; }
    CanvasUpdateIntf* active = nullptr;
    QList<CanvasUpdateIntf*> all;
};

// A kind that records its updates in a shared log.
class LoggingImpl : public ObjectImpl {
public:
    LoggingImpl(QStringList* log, QString tag, int kind = 500) : m_log(log), m_tag(std::move(tag)), m_kind(kind) {}
    int type() const override { return m_kind; }
    bool update() override
    {
        m_log->append(m_tag);
        if (onUpdate)
            onUpdate();
        return true;
    }
    std::function<void()> onUpdate;

private:
    QStringList* m_log;
    QString m_tag;
    int m_kind;
};

class ChangesControllerTest : public ::testing::Test {
protected:
    void SetUp() override { controller()->flushChangesAndComplete(); }
    void TearDown() override
    {
        controller()->setCanvasHost(nullptr);
        if (controller()->inEditAction())
            controller()->_edit_action_finished();
        controller()->flushChangesAndComplete();
    }
    static bxChangesController* controller() { return bxChangesController::instance(); }
    bxObject make(const QString& tag, int kind = 500) { return bxObject(new LoggingImpl(&log, tag, kind)); }
    QStringList log;
};

TEST_F(ChangesControllerTest, ChangeTravelsAlongDependentsOnce)
{
    bxObject a = make("A"), b = make("B"), c = make("C");
    b.depended(a);
    c.depended(b);
    a.changed();
    a.changed();  // queued once
    EXPECT_EQ(controller()->queuedCount(), 1);
    EXPECT_TRUE(a.isChanged());
    controller()->flushChanges();
    EXPECT_EQ(log, (QStringList{"A", "B", "C"}));
    EXPECT_FALSE(a.isChanged());
    EXPECT_FALSE(c.isChanged());
    EXPECT_EQ(controller()->queuedCount(), 0);
}

TEST_F(ChangesControllerTest, BlockedReleasedAndPlainObjectsStopTheChange)
{
    bxObject blocked = make("blocked"), released = make("released");
    blocked.setChangesBlocked(true);
    blocked.changed();
    released.release();
    released.changed();
    EXPECT_EQ(controller()->queuedCount(), 0);

    // A plain object (kind 0) is neither updated nor passed on.
    bxObject plain(new ObjectImpl);
    bxObject behindPlain = make("behind plain");
    behindPlain.depended(plain);
    plain.changed();

    // A blocked dependent is not reached.
    bxObject source = make("source"), quiet = make("quiet");
    quiet.depended(source);
    quiet.setChangesBlocked(true);
    source.changed();

    controller()->flushChanges();
    EXPECT_EQ(log, QStringList{"source"});
    EXPECT_FALSE(behindPlain.isChanged());
    EXPECT_FALSE(plain.isChanged());
}

TEST_F(ChangesControllerTest, NotifierPassesTheChangeOnWithoutUpdating)
{
    bxNotifier notifier;
    bxObject listener = make("listener");
    listener.depended(notifier);
    notifier.changed();
    notifier.changed();
    controller()->flushChanges();
    EXPECT_EQ(log, QStringList{"listener"});

    // Destroying the notifier leaves no pointer in its listener.
    ObjectImpl* listenerImpl = listener.impl();
    notifier.reset();
    EXPECT_TRUE(listenerImpl->dependencies().isEmpty());
}

TEST_F(ChangesControllerTest, ReentrantFlushDoesNothingAndIncompleteFlushKeepsPendingBits)
{
    bxObject a = make("A"), b = make("B");
    b.depended(a);
    static_cast<LoggingImpl*>(a.impl())->onUpdate = [] { bxChangesController::instance()->flushChanges(); };
    a.changed();
    controller()->flushChanges(false);
    EXPECT_EQ(log, (QStringList{"A", "B"}));
    EXPECT_TRUE(a.isChanged());
    EXPECT_TRUE(b.isChanged());
    controller()->completeFlush();
    EXPECT_FALSE(a.isChanged());
    EXPECT_FALSE(b.isChanged());
}

TEST_F(ChangesControllerTest, PropertyRemovalsRunAfterUpdatesInOrder)
{
    bxObject a = make("A");
    a.setPropertyInt("first", 1);
    a.setPropertyInt("second", 2);
    // The callback lives inside the object, so it must not hold a counted
    // handle to it: that would be a cycle and the object would never be freed.
    ObjectImpl* impl = a.impl();
    static_cast<LoggingImpl*>(impl)->onUpdate = [this, impl] {
        log << QStringLiteral("has first %1").arg(impl->hasProperty("first"));
    };
    controller()->removePropertyAfterFlush("first", a);
    controller()->removePropertyAfterFlush("second", a);
    a.changed();
    controller()->flushChanges();
    EXPECT_EQ(log, (QStringList{"A", "has first 1"}));
    EXPECT_FALSE(a.hasProperty("first"));
    EXPECT_FALSE(a.hasProperty("second"));
}

TEST_F(ChangesControllerTest, SlowObjectsWaitForTheEndOfAnEditAction)
{
    bxObject slow = make("slow"), after = make("after");
    after.depended(slow);
    slow.setFlag(ofSlowUpdate);
    controller()->_edit_action_started();
    slow.changed();
    controller()->flushChanges();
    EXPECT_TRUE(log.isEmpty());
    EXPECT_FALSE(after.isChanged());
    controller()->_edit_action_finished();
    EXPECT_EQ(log, (QStringList{"slow", "after"}));
    EXPECT_FALSE(slow.isChanged());
}

TEST_F(ChangesControllerTest, TheQueueKeepsObjectsAliveUntilTheFlushCompletes)
{
    ObjectImpl* impl = new LoggingImpl(&log, "lonely");
    {
        bxObject lonely(impl);
        lonely.changed();
    }
    controller()->flushChanges();  // still counted by the queue: updated, then dropped
    EXPECT_EQ(log, QStringList{"lonely"});
    EXPECT_EQ(controller()->queuedCount(), 0);
}

TEST_F(ChangesControllerTest, ActiveCanvasRepaintsAfterTheUpdatesAndBeforeCompletion)
{
    CanvasDouble first(&log, "first"), second(&log, "second");
    HostDouble host;
    host.all = {&first, &second};
    controller()->setCanvasHost(&host);

    bxObject a = make("a");
    a.changed();
    controller()->flushChangesAndUpdateCanvas();  // no active canvas: process and complete only
    EXPECT_EQ(log, QStringList{"a"});
    EXPECT_FALSE(a.isChanged());

    log.clear();
    host.active = &second;
    bool pendingWhilePainting = false;
    static_cast<LoggingImpl*>(a.impl())->onUpdate = [&]() { pendingWhilePainting = a.isChanged(); };
    a.changed();
    controller()->flushChangesAndUpdateCanvas();
    EXPECT_EQ(log, (QStringList{"a", "second.collect", "second.viewport"}));
    EXPECT_TRUE(pendingWhilePainting);
    EXPECT_FALSE(a.isChanged());
}

TEST_F(ChangesControllerTest, AllCanvasesRefreshAndLateReportsStillUpdate)
{
    CanvasDouble first(&log, "first"), second(&log, "second");
    HostDouble host;
    host.all = {&first, &second};
    host.active = &first;
    controller()->setCanvasHost(&host);

    bxObject a = make("a"), late = make("late");
    // A report made while a canvas refreshes must still reach its update hook.
    first.onViewRect = [&]() { late.changed(); };
    a.changed();
    controller()->flushChangesAndUpdateAllCanvases();
    EXPECT_EQ(log, (QStringList{"a", "first.viewRect", "first.viewport", "second.viewRect", "second.viewport", "late",
                                "first.collect", "first.viewport"}));
    EXPECT_FALSE(late.isChanged());
    EXPECT_EQ(controller()->queuedCount(), 0);
}

TEST_F(ChangesControllerTest, HubSignalsDriveEditActions)
{
    HubDouble hub;
    ASSERT_TRUE(controller()->connectHub(&hub));
    EXPECT_FALSE(controller()->connectHub(nullptr));
    CanvasDouble canvas(&log, "canvas");
    HostDouble host;
    host.active = &canvas;
    controller()->setCanvasHost(&host);

    bxObject slow = make("slow");
    slow.setFlag(ofSlowUpdate);
    emit hub.editActionStarted();
    EXPECT_TRUE(controller()->inEditAction());
    slow.changed();
    controller()->flushChanges();
    EXPECT_TRUE(log.isEmpty());
    emit hub.editActionFinished();
    EXPECT_FALSE(controller()->inEditAction());
    // Updated exactly once, then the active canvas repaints.
    EXPECT_EQ(log, (QStringList{"slow", "canvas.collect", "canvas.viewport"}));
    QObject::disconnect(&hub, nullptr, controller(), nullptr);
}

} // namespace

#include "ChangesControllerTest.moc"
