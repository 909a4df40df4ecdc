#include "model/core/HistObject.h"
#include "model/formats/BlockReaderTQC.h"
#include "model/formats/BlockTags.h"
#include "model/formats/BlockWriterTQC.h"
#include "model/package/Command.h"
#include "model/support/TestKinds.h"
#include "model/workspace/StorageInfo.h"

#include <gtest/gtest.h>

namespace {

// A history-capable kind with one number and one child object.
class TestHistImpl : public HistObjectImpl {
public:
    int type() const override { return 700; }
    void write(BlockWriter& w) override
    {
        w.writeInt(-46, value, 0);
        w.writeTaggedObject(50, child);
        acceptHistoryIfRequested(w.storage());
    }
    bool read(BlockReader& r) override
    {
        value = 0;
        child = bxObject();
        int tag = 0;
        while (r.nextTag(tag)) {
            if (tag == -46) {
                r.readInt(value);
                if (value < 0)
                    return false;
            } else if (tag == 50) {
                child = r.readObject();
            }
        }
        return true;
    }
    // A state whose bytes are not a snapshot block.
    void addRawSnapshot(int index, const QByteArray& bytes)
    {
        auto state = std::make_unique<bxHistoryState>();
        state->index = index;
        state->bytes = bytes;
        appendState(std::move(state));
    }

    qint32 value = 0;
    bxObject child;
};

class LogCommand : public CommandImpl {
public:
    LogCommand(QStringList* log, int n) : m_log(log), m_n(n) {}
    void execute() override { m_log->append(QStringLiteral("do%1").arg(m_n)); }
    void undo() override { m_log->append(QStringLiteral("undo%1").arg(m_n)); }

private:
    QStringList* m_log;
    int m_n;
};

class HistObjectTest : public ::testing::Test {
protected:
    void SetUp() override { initBlockTags(); }
    TestHistImpl* impl() const { return static_cast<TestHistImpl*>(object.impl()); }
    void snapshot(int index, qint32 value)
    {
        impl()->value = value;
        object.createHistoryState(index);
    }
    bxObject command(int n) { return bxObject(new LogCommand(&log, n)); }

    bxObject object{new TestHistImpl};
    QStringList log;
};

TEST_F(HistObjectTest, SnapshotsRestoreTheStateAtOrBelowTheIndex)
{
    EXPECT_TRUE(object.testFlag(ofHistory));
    impl()->value = 1;
    object.checkInitHistoryState(1);
    EXPECT_EQ(object.historyIndex(), 1);
    EXPECT_FALSE(object.hasHistoryChanges());
    object.checkInitHistoryState(2);  // states exist: nothing
    EXPECT_EQ(impl()->historyStateCount(), 1);

    snapshot(3, 30);
    snapshot(5, 50);
    EXPECT_EQ(object.historyIndex(), 5);
    EXPECT_TRUE(object.hasHistoryChanges());

    EXPECT_TRUE(object.restoreHistoryState(4));
    EXPECT_EQ(impl()->value, 30);
    EXPECT_EQ(object.historyIndex(), 3);
    EXPECT_FALSE(object.restoreHistoryState(3));  // already there
    EXPECT_FALSE(object.restoreHistoryState(0));  // below every state
    EXPECT_EQ(object.historyStates(true), (QSet<int>{1, 3}));
    EXPECT_EQ(object.historyStates(false), (QSet<int>{1, 3, 5}));
    EXPECT_EQ(object.getValidHistoryIx(4), 3);
    EXPECT_EQ(object.getValidHistoryIx(0), 0);
    EXPECT_TRUE(object.restoreHistoryState(1));
    EXPECT_EQ(impl()->value, 1);

    object.acceptHistoryState();
    EXPECT_FALSE(object.hasHistoryChanges());

    // The snapshot is block 999 holding what write() writes.
    bxHistoryState state;
    ASSERT_TRUE(object.historyState(5, state));
    EXPECT_FALSE(state.isCommand);
    StorageInfo storage(StorageInfo::ModeSnapshot);
    BlockReaderTQC r(state.bytes, &storage);
    int tag = 0;
    ASSERT_TRUE(r.nextTag(tag));
    EXPECT_EQ(tag, 999);
    ASSERT_TRUE(r.enterBlock());
    ASSERT_TRUE(r.nextTag(tag));
    EXPECT_EQ(tag, -46);
}

TEST_F(HistObjectTest, StatesArrivingOutOfOrderAreKeptInOrder)
{
    snapshot(1, 10);
    snapshot(5, 50);
    snapshot(3, 30);  // an earlier action stored late
    snapshot(7, 70);
    EXPECT_EQ(impl()->firstHistoryIndex(), 1);
    EXPECT_EQ(object.getValidHistoryIx(4), 3);
    EXPECT_EQ(object.getValidHistoryIx(6), 5);
    EXPECT_TRUE(object.restoreHistoryState(4));
    EXPECT_EQ(impl()->value, 30);
    EXPECT_TRUE(object.restoreHistoryState(6));
    EXPECT_EQ(impl()->value, 50);
    object.clearAboveHistory(4);
    EXPECT_EQ(object.historyStates(false), (QSet<int>{1, 3}));
}

TEST_F(HistObjectTest, CommandsAreUndoneAndRedoneInOrder)
{
    object.checkInitHistoryState(1);
    for (int n = 2; n <= 4; ++n)
        object.storeCommandHistoryState(n, command(n));
    EXPECT_EQ(log, (QStringList{"do2", "do3", "do4"}));
    log.clear();

    EXPECT_TRUE(object.restoreHistoryState(2));
    EXPECT_EQ(log, (QStringList{"undo4", "undo3"}));
    EXPECT_EQ(object.historyIndex(), 2);
    log.clear();
    EXPECT_TRUE(object.restoreHistoryState(4));
    EXPECT_EQ(log, (QStringList{"do3", "do4"}));
    log.clear();

    // Back to the snapshot, then forward again replays from the snapshot.
    impl()->value = 77;
    EXPECT_TRUE(object.restoreHistoryState(1));
    EXPECT_EQ(impl()->value, 0);
    EXPECT_TRUE(object.restoreHistoryState(3));
    EXPECT_EQ(log, (QStringList{"do2", "do3"}));
    EXPECT_TRUE(object.reloadCurrentState());  // a command state: nothing to read
}

TEST_F(HistObjectTest, ClearAboveAndStateQueries)
{
    for (int i : {1, 3, 5, 7})
        snapshot(i, i);
    EXPECT_FALSE(object.hasHistoryState(1));  // the first state does not count
    EXPECT_TRUE(object.hasHistoryState(5));
    object.clearAboveHistory(3);
    EXPECT_EQ(object.historyStates(false), (QSet<int>{1, 3}));
    EXPECT_EQ(object.historyIndex(), 3);
    EXPECT_EQ(object.firstHistoryIndex(), 1);
    object.clearAboveHistory(0);
    EXPECT_FALSE(object.hasHistory());
    EXPECT_EQ(object.historyIndex(), 0);
    EXPECT_FALSE(object.restoreHistoryState(3));
}

TEST_F(HistObjectTest, UnreadableSnapshotsFailTheRestore)
{
    snapshot(1, 10);
    impl()->addRawSnapshot(2, QByteArray::fromHex("7a7778"));  // no block 999
    snapshot(3, -1);                                            // refused by read()
    snapshot(4, 40);
    EXPECT_FALSE(object.restoreHistoryState(2));
    EXPECT_EQ(object.historyIndex(), 4);
    EXPECT_FALSE(object.restoreHistoryState(3));
    EXPECT_EQ(object.historyIndex(), 4);
    EXPECT_TRUE(object.restoreHistoryState(1));
    EXPECT_EQ(impl()->value, 10);
}

TEST_F(HistObjectTest, AWalkStopsWhenItsStartingSnapshotCannotBeRead)
{
    impl()->addRawSnapshot(1, QByteArray("junk"));
    object.storeCommandHistoryState(2, command(2));
    snapshot(3, 30);
    object.storeCommandHistoryState(4, command(4));
    log.clear();
    // From 4 back to 2 the walk must start at snapshot 1, which is unreadable:
    // command 2 must not run on the wrong content.
    EXPECT_FALSE(object.restoreHistoryState(2));
    EXPECT_EQ(object.historyIndex(), 4);
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(HistObjectTest, SharedObjectsComeBackInPlaceAndDieWithTheHistory)
{
    const bxObject child = makeTestValue(5);
    impl()->child = child;
    snapshot(1, 1);
    testValue(child)->value = 9;
    impl()->child = bxObject();
    snapshot(2, 2);
    EXPECT_TRUE(object.restoreHistoryState(1));
    EXPECT_EQ(impl()->child, child);  // the very same object
    EXPECT_EQ(testValue(child)->value, 5);

    // Releasing the owner releases what only its history kept.
    impl()->child = bxObject();
    object.release();
    EXPECT_TRUE(child.isNull());
    EXPECT_FALSE(object.hasHistory());
}

TEST_F(HistObjectTest, SavingAcceptsTheCurrentState)
{
    snapshot(1, 1);
    snapshot(2, 2);
    EXPECT_TRUE(object.hasHistoryChanges());
    StorageInfo save(StorageInfo::ModePackage);
    save.setAcceptHistory(true);
    QByteArray bytes;
    BlockWriterTQC w(&bytes, &save);
    w.writeTaggedObject(11, object);
    EXPECT_FALSE(object.hasHistoryChanges());

    // Objects without history answer neutrally.
    bxObject plain = makeTestValue(1);
    plain.createHistoryState(3);
    EXPECT_FALSE(plain.hasHistory());
    EXPECT_EQ(plain.historyIndex(), 0);
}

} // namespace
