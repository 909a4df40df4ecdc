#pragma once

// HistObjectImpl: an object that keeps its own undo history, an ordered list
// of states indexed by the history controller's action numbers. A snapshot
// state restores the object by reading its snapshot back into it; a command
// state is undone and redone by its command.

#include "model/core/HistoryState.h"
#include "model/core/ObjectImpl.h"

#include <QList>
#include <QSet>

#include <memory>
#include <vector>

class HistObjectImpl : public ObjectImpl {
public:
    // Block tag of a snapshot.
    static constexpr int SnapshotTag = 999;

    HistObjectImpl();
    ~HistObjectImpl() override;

    // Besides the plain release, deletes the history and releases every
    // object that only the snapshots kept.
    void release() override;
    // A kind that keeps history but has no block form yet writes nothing to
    // its snapshots, so reading one back cannot restore it: while a snapshot
    // is read, the inherited read refuses, and undo reports the failure
    // instead of a success that restored nothing. Every kind with a block
    // form overrides read. (Other reads keep the plain object's answer.)
    bool read(BlockReader& reader) override;

    // Stores the first snapshot and accepts it; nothing when states exist.
    virtual void checkInitHistoryState(int index);
    // Appends a snapshot state under the index and makes it current.
    virtual void createHistoryState(int index);
    virtual bool hasHistoryChanges() const { return m_currentIndex != m_acceptedIndex; }

    // Appends a command state, makes it current and executes the command.
    void storeCommandHistoryState(int index, const bxObject& command);
    // Brings the object to the state of the index; true when it changed
    // state. A snapshot that cannot be read back fails (false) and leaves
    // the current index where it was.
    bool restoreHistoryState(int index);
    // Drops the states above the index; the current index becomes the last
    // remaining state's, or 0.
    void clearAboveHistory(int index);
    int getValidHistoryIx(int index) const;
    bool hasHistoryState(int index) const;
    QSet<int> historyStates(bool acceptedState) const;
    void acceptHistoryState() { m_acceptedIndex = m_currentIndex; }
    bool currentHistoryState(bxHistoryState& state) const;
    bool historyState(int index, bxHistoryState& state) const;
    bool reloadCurrentState();

    int historyIndex() const { return m_currentIndex; }
    int acceptedHistoryIndex() const { return m_acceptedIndex; }
    int firstHistoryIndex() const;
    bool hasHistory() const { return !m_states.empty(); }
    int historyStateCount() const { return int(m_states.size()); }

protected:
    // Reads one snapshot state back into the object; false when the snapshot
    // cannot be read (no block 999) or the object refuses it.
    bool restoreSnapshot(const bxHistoryState& state);
    // A snapshot state under the index, made current; the objects listed are
    // stored by identity only (they keep their own histories), and reading
    // the snapshot back finds the very same objects.
    void createSnapshot(int index, const QList<bxObject>& byIdentity);
    // For kinds' write(): accepts the current state when the context asks.
    void acceptHistoryIfRequested(const StorageInfo* storage);

    void appendState(std::unique_ptr<bxHistoryState> state);

private:
    bool runCommand(const bxHistoryState& state, bool redo);
    int findFromEnd(int index) const;

    int m_currentIndex = 0;
    int m_acceptedIndex = 0;
    std::vector<std::unique_ptr<bxHistoryState>> m_states;
};
