#include "model/core/DependencyList.h"

size_t DependencyList::home(ObjectImpl* object) const
{
    // Fibonacci hashing of the address: heap addresses differ in their middle
    // bits, the multiply spreads them into the top bits that are kept.
    const std::uint64_t h = std::uint64_t(reinterpret_cast<std::uintptr_t>(object)) * 0x9E3779B97F4A7C15ull;
    return size_t(h >> 32) & (m_index.size() - 1);
}

int DependencyList::find(ObjectImpl* object) const
{
    if (!object)
        return -1;
    if (!m_index.empty()) {
        const size_t slot = slotOf(object);
        return slot == kNoSlot ? -1 : m_index[slot].position;
    }
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i] == object)
            return int(i);
    return -1;
}

void DependencyList::indexInsert(ObjectImpl* object, int position)
{
    const size_t mask = m_index.size() - 1;
    size_t i = home(object);
    while (m_index[i].object)
        i = (i + 1) & mask;
    m_index[i] = {object, position};
}

size_t DependencyList::slotOf(ObjectImpl* object) const
{
    const size_t mask = m_index.size() - 1;
    for (size_t i = home(object);; i = (i + 1) & mask) {
        if (m_index[i].object == object)
            return i;
        if (!m_index[i].object)
            return kNoSlot;
    }
}

void DependencyList::indexErase(size_t hole)
{
    // Linear probing without tombstones: after emptying a slot, later entries
    // of the run move back into it when their home lies at or before it.
    const size_t mask = m_index.size() - 1;
    m_index[hole] = Slot();
    for (size_t i = (hole + 1) & mask; m_index[i].object; i = (i + 1) & mask) {
        const size_t want = home(m_index[i].object);
        const bool stays = hole <= i ? (hole < want && want <= i) : (hole < want || want <= i);
        if (stays)
            continue;
        m_index[hole] = m_index[i];
        m_index[i] = Slot();
        hole = i;
    }
}

void DependencyList::rebuildIndex()
{
    if (m_items.size() <= kIndexedFrom) {
        m_index = std::vector<Slot>();
        return;
    }
    size_t capacity = 64;
    while (capacity < 2 * m_items.size())
        capacity *= 2;
    m_index.assign(capacity, Slot());
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i])
            indexInsert(m_items[i], int(i));
}

void DependencyList::append(ObjectImpl* object)
{
    m_items.push_back(object);
    ++m_live;
    if (m_items.size() <= kIndexedFrom)
        return;
    if (2 * m_items.size() > m_index.size())
        rebuildIndex();  // first indexing, or doubling
    else
        indexInsert(object, int(m_items.size() - 1));
}

bool DependencyList::remove(ObjectImpl* object)
{
    if (!object)
        return false;
    int at = -1;
    if (m_index.empty()) {
        at = find(object);
        if (at < 0)
            return false;
    } else {
        // One probe finds the entry and the slot to empty.
        const size_t slot = slotOf(object);
        if (slot == kNoSlot)
            return false;
        at = m_index[slot].position;
        indexErase(slot);
    }
    m_items[size_t(at)] = nullptr;
    --m_live;
    while (!m_items.empty() && !m_items.back())
        m_items.pop_back();
    if (m_items.size() > 2 * size_t(m_live) + kIndexedFrom)
        compact();
    else if (m_items.size() <= kIndexedFrom)
        m_index = std::vector<Slot>();
    return true;
}

void DependencyList::compact()
{
    size_t kept = 0;
    for (ObjectImpl* item : m_items)
        if (item)
            m_items[kept++] = item;
    m_items.resize(kept);
    rebuildIndex();
}

void DependencyList::clear()
{
    m_items = std::vector<ObjectImpl*>();
    m_index = std::vector<Slot>();
    m_live = 0;
}

QList<ObjectImpl*> DependencyList::toList() const
{
    QList<ObjectImpl*> out;
    out.reserve(m_live);
    forEach([&out](ObjectImpl* item) { out.append(item); });
    return out;
}
