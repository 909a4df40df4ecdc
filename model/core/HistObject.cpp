#include "model/core/HistObject.h"

#include "model/core/ObjectBlocks.h"

#include "model/formats/BlockReader.h"
#include "model/formats/BlockReaderTQC.h"
#include "model/formats/BlockWriterTQC.h"
#include "model/package/Command.h"
#include "model/workspace/StorageInfo.h"

#include <algorithm>

HistObjectImpl::HistObjectImpl()
{
    setFlag(ofHistory);
}

HistObjectImpl::~HistObjectImpl() = default;

void HistObjectImpl::release()
{
    ObjectImpl::release();
    QList<bxObject> kept;
    for (const auto& state : m_states) {
        if (state->storage) {
            for (const bxObject& object : state->storage->objectsByKey())
                kept.append(object);
        }
    }
    m_states.clear();
    for (bxObject& object : kept) {
        if (object.isValid())
            object.release();
    }
}

bool HistObjectImpl::read(BlockReader& reader)
{
    const StorageInfo* storage = reader.storage();
    return !(storage && storage->readingHistory()) && ObjectImpl::read(reader);
}

void HistObjectImpl::checkInitHistoryState(int index)
{
    if (!m_states.empty())
        return;
    createHistoryState(index);
    m_acceptedIndex = index;
}

void HistObjectImpl::createHistoryState(int index)
{
    createSnapshot(index, QList<bxObject>());
}

void HistObjectImpl::createSnapshot(int index, const QList<bxObject>& byIdentity)
{
    auto state = std::make_unique<bxHistoryState>();
    state->index = index;
    state->storage = std::make_shared<StorageInfo>(StorageInfo::ModeSnapshot);
    for (const bxObject& object : byIdentity)
        if (object.isValid())
            state->storage->objectsByKey().insert(objectKey(object), object);
    {
        BlockWriterTQC writer(&state->bytes, state->storage.get());
        writer.beginBlock(SnapshotTag);
        write(writer);
        writer.endBlock();
    }
    appendState(std::move(state));
}

void HistObjectImpl::appendState(std::unique_ptr<bxHistoryState> state)
{
    // The states stay ordered by index (equal indexes in arrival order), so
    // restoring never sorts; states nearly always arrive in order.
    m_currentIndex = state->index;
    const int index = state->index;
    auto at = m_states.end();
    if (!m_states.empty() && m_states.back()->index > index)
        at = std::upper_bound(m_states.begin(), m_states.end(), index,
                              [](int i, const auto& s) { return i < s->index; });
    m_states.insert(at, std::move(state));
}

void HistObjectImpl::storeCommandHistoryState(int index, const bxObject& command)
{
    auto state = std::make_unique<bxHistoryState>();
    state->isCommand = true;
    state->index = index;
    state->commands.append(command);
    appendState(std::move(state));
    bxCommand(command).execute();
}

bool HistObjectImpl::restoreSnapshot(const bxHistoryState& state)
{
    StorageInfo* storage = state.storage.get();
    std::shared_ptr<StorageInfo> scratch;
    if (!storage) {
        scratch = std::make_shared<StorageInfo>(StorageInfo::ModeSnapshot);
        storage = scratch.get();
    }
    storage->setReadingHistory(true);
    BlockReaderTQC reader(state.bytes, storage);
    bool ok = false;
    try {
        int tag = 0;
        // A snapshot that does not open with block 999 cannot be restored.
        if (reader.nextTag(tag) && tag == SnapshotTag) {
            if (reader.enterBlock()) {
                ok = read(reader);
                reader.leaveBlock();
            } else if (!reader.hasErrors() && reader.atEnd()) {
                // An empty block: the object wrote only default values.
                BlockReaderTQC empty(QByteArray(), storage);
                ok = read(empty);
            }
        }
    } catch (const StorageInfo::BlockParserException&) {
        ok = false;
    } catch (StorageInfo::BlockParserExceptionCode) {
        ok = false;
    }
    storage->setReadingHistory(false);
    return ok;
}

bool HistObjectImpl::runCommand(const bxHistoryState& state, bool redo)
{
    for (const bxObject& command : state.commands) {
        if (redo)
            bxCommand(command).execute();
        else
            bxCommand(command).undo();
    }
    return true;
}

bool HistObjectImpl::restoreHistoryState(int index)
{
    if (m_states.empty())
        return false;

    const int count = int(m_states.size());
    int target = -1;
    for (int i = count - 1; i >= 0; --i) {
        if (m_states[i]->index <= index) {
            target = i;
            break;
        }
    }
    if (target < 0)
        return false;
    const bxHistoryState& targetState = *m_states[target];
    if (targetState.index == m_currentIndex)
        return false;

    if (!targetState.isCommand) {
        if (!restoreSnapshot(targetState))
            return false;
        m_currentIndex = targetState.index;
        return true;
    }

    int current = 0;
    for (int i = count - 1; i >= 1; --i) {
        if (m_states[i]->index == m_currentIndex) {
            current = i;
            break;
        }
    }
    const int low = std::min(current, target);
    const int high = std::max(current, target);
    bool snapshotInRange = false;
    for (int i = low; i <= high; ++i)
        snapshotInRange = snapshotInRange || !m_states[i]->isCommand;

    if (!snapshotInRange) {
        if (target >= current) {
            for (int i = current + 1; i <= target; ++i)
                runCommand(*m_states[i], true);
        } else {
            for (int i = current; i > target; --i)
                runCommand(*m_states[i], false);
        }
        m_currentIndex = targetState.index;
        return true;
    }

    // Replay from the nearest snapshot at or below the target.
    int start = -1;
    for (int i = target; i >= 0; --i) {
        if (!m_states[i]->isCommand) {
            start = i;
            break;
        }
    }
    if (start < 0)
        start = current;
    // Commands replayed on a state that failed to restore would act on the
    // wrong content: a failed first restore fails the whole walk.
    if (!m_states[start]->isCommand && !restoreSnapshot(*m_states[start]))
        return false;
    for (int i = start + 1; i <= target; ++i) {
        const bxHistoryState& state = *m_states[i];
        if (state.isCommand)
            runCommand(state, true);
        else if (!restoreSnapshot(state))
            return false;
    }
    m_currentIndex = targetState.index;
    return true;
}

void HistObjectImpl::clearAboveHistory(int index)
{
    while (!m_states.empty() && m_states.back()->index > index)
        m_states.pop_back();
    m_currentIndex = m_states.empty() ? 0 : m_states.back()->index;
}

int HistObjectImpl::getValidHistoryIx(int index) const
{
    for (auto it = m_states.rbegin(); it != m_states.rend(); ++it) {
        if ((*it)->index <= index)
            return (*it)->index;
    }
    return 0;
}

bool HistObjectImpl::hasHistoryState(int index) const
{
    for (size_t i = 1; i < m_states.size(); ++i) {
        if (m_states[i]->index == index)
            return true;
    }
    return false;
}

QSet<int> HistObjectImpl::historyStates(bool acceptedState) const
{
    QSet<int> indexes;
    for (const auto& state : m_states) {
        if (!acceptedState || state->index <= m_currentIndex)
            indexes.insert(state->index);
    }
    return indexes;
}

int HistObjectImpl::findFromEnd(int index) const
{
    for (int i = int(m_states.size()) - 1; i >= 0; --i) {
        if (m_states[i]->index == index)
            return i;
    }
    return -1;
}

bool HistObjectImpl::currentHistoryState(bxHistoryState& state) const
{
    return historyState(m_currentIndex, state);
}

bool HistObjectImpl::historyState(int index, bxHistoryState& state) const
{
    const int found = findFromEnd(index);
    if (found < 0)
        return false;
    state = *m_states[found];
    return true;
}

bool HistObjectImpl::reloadCurrentState()
{
    const int found = findFromEnd(m_currentIndex);
    if (found < 0)
        return false;
    const bxHistoryState& state = *m_states[found];
    return state.isCommand || restoreSnapshot(state);
}

int HistObjectImpl::firstHistoryIndex() const
{
    return m_states.empty() ? 0 : m_states.front()->index;
}

void HistObjectImpl::acceptHistoryIfRequested(const StorageInfo* storage)
{
    if (storage && storage->acceptHistory())
        acceptHistoryState();
}
