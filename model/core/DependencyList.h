#pragma once

// The dependency links of a model object, in the order they were made. A
// shared object can have thousands of dependents (every shape of a large
// layer, say), so membership and removal are lookups, not scans: past a few
// entries the list keeps an index, and a removal leaves a hole that a later
// compaction closes (amortised constant time, order kept).

#include <QHash>
#include <QList>

#include <vector>

class ObjectImpl;

class DependencyList {
public:
    bool contains(ObjectImpl* object) const { return find(object) >= 0; }
    // Appends an object not in the list yet.
    void append(ObjectImpl* object);
    // False when the object is not in the list.
    bool remove(ObjectImpl* object);
    void clear();
    int size() const { return m_live; }
    bool isEmpty() const { return m_live == 0; }
    // The entries in order.
    QList<ObjectImpl*> toList() const;

private:
    // Lists up to this size are searched directly.
    static constexpr size_t kIndexedFrom = 16;

    int find(ObjectImpl* object) const;
    void compact();

    std::vector<ObjectImpl*> m_items;  // null: a removed entry
    QHash<ObjectImpl*, int> m_index;   // position of each entry, once indexed
    int m_live = 0;
};
