#include "model/core/DependencyList.h"

int DependencyList::find(ObjectImpl* object) const
{
    if (!object)
        return -1;
    if (m_items.size() > kIndexedFrom)
        return m_index.value(object, -1);
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i] == object)
            return int(i);
    return -1;
}

void DependencyList::append(ObjectImpl* object)
{
    m_items.push_back(object);
    ++m_live;
    if (m_items.size() == kIndexedFrom + 1) {
        m_index.clear();
        for (size_t i = 0; i < m_items.size(); ++i)
            if (m_items[i])
                m_index.insert(m_items[i], int(i));
    } else if (m_items.size() > kIndexedFrom) {
        m_index.insert(object, int(m_items.size() - 1));
    }
}

bool DependencyList::remove(ObjectImpl* object)
{
    const int at = find(object);
    if (at < 0)
        return false;
    m_items[size_t(at)] = nullptr;
    m_index.remove(object);
    --m_live;
    while (!m_items.empty() && !m_items.back())
        m_items.pop_back();
    if (m_items.size() > 2 * size_t(m_live) + kIndexedFrom)
        compact();
    else if (m_items.size() <= kIndexedFrom)
        m_index.clear();
    return true;
}

void DependencyList::compact()
{
    size_t kept = 0;
    for (ObjectImpl* item : m_items)
        if (item)
            m_items[kept++] = item;
    m_items.resize(kept);
    m_index.clear();
    if (m_items.size() > kIndexedFrom)
        for (size_t i = 0; i < m_items.size(); ++i)
            m_index.insert(m_items[i], int(i));
}

void DependencyList::clear()
{
    m_items.clear();
    m_index.clear();
    m_live = 0;
}

QList<ObjectImpl*> DependencyList::toList() const
{
    QList<ObjectImpl*> out;
    out.reserve(m_live);
    for (ObjectImpl* item : m_items)
        if (item)
            out.append(item);
    return out;
}
