// Undo-history operations of the bxObject handle; each forwards to the
// history-capable implementation and does nothing for other objects.

#include "model/core/HistObject.h"
#include "model/core/Object.h"

HistObjectImpl* bxObject::hist() const
{
    if (!m_impl || !m_impl->testFlag(ofHistory))
        return nullptr;
    return dynamic_cast<HistObjectImpl*>(m_impl);
}

bool bxObject::isHistoryCapable() const
{
    return hist() != nullptr;
}

void bxObject::checkInitHistoryState(int index) const
{
    if (HistObjectImpl* h = hist())
        h->checkInitHistoryState(index);
}

void bxObject::createHistoryState(int index) const
{
    if (HistObjectImpl* h = hist())
        h->createHistoryState(index);
}

void bxObject::storeCommandHistoryState(int index, const bxObject& command) const
{
    if (HistObjectImpl* h = hist())
        h->storeCommandHistoryState(index, command);
}

bool bxObject::restoreHistoryState(int index) const
{
    HistObjectImpl* h = hist();
    return h && h->restoreHistoryState(index);
}

void bxObject::clearAboveHistory(int index) const
{
    if (HistObjectImpl* h = hist())
        h->clearAboveHistory(index);
}

int bxObject::getValidHistoryIx(int index) const
{
    HistObjectImpl* h = hist();
    return h ? h->getValidHistoryIx(index) : 0;
}

bool bxObject::hasHistoryState(int index) const
{
    HistObjectImpl* h = hist();
    return h && h->hasHistoryState(index);
}

QSet<int> bxObject::historyStates(bool acceptedState) const
{
    HistObjectImpl* h = hist();
    return h ? h->historyStates(acceptedState) : QSet<int>();
}

void bxObject::acceptHistoryState() const
{
    if (HistObjectImpl* h = hist())
        h->acceptHistoryState();
}

bool bxObject::currentHistoryState(bxHistoryState& state) const
{
    HistObjectImpl* h = hist();
    return h && h->currentHistoryState(state);
}

bool bxObject::historyState(int index, bxHistoryState& state) const
{
    HistObjectImpl* h = hist();
    return h && h->historyState(index, state);
}

bool bxObject::reloadCurrentState() const
{
    HistObjectImpl* h = hist();
    return h && h->reloadCurrentState();
}

bool bxObject::hasHistoryChanges() const
{
    HistObjectImpl* h = hist();
    return h && h->hasHistoryChanges();
}

int bxObject::historyIndex() const
{
    HistObjectImpl* h = hist();
    return h ? h->historyIndex() : 0;
}

int bxObject::firstHistoryIndex() const
{
    HistObjectImpl* h = hist();
    return h ? h->firstHistoryIndex() : 0;
}

bool bxObject::hasHistory() const
{
    HistObjectImpl* h = hist();
    return h && h->hasHistory();
}
