#pragma once

// The dependency links of a model object, in the order they were made. A
// shared object can have thousands of dependents (every shape of a large
// layer, say), so membership and removal are lookups, not scans: past a few
// entries the list keeps an index, and a removal leaves a hole that a later
// compaction closes (amortised constant time, order kept). The index is one
// flat open-addressing table rather than a node per entry, so building and
// releasing a large layer does not allocate per link or chase scattered
// nodes.

#include <QList>

#include <cstdint>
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
    // Calls f(entry) for each entry in order; f must not change this list.
    template <typename F>
    void forEach(F&& f) const
    {
        for (ObjectImpl* item : m_items)
            if (item)
                f(item);
    }

private:
    // Lists up to this size are searched directly.
    static constexpr size_t kIndexedFrom = 16;

    struct Slot {
        ObjectImpl* object = nullptr;  // null: an empty slot
        int position = 0;
    };

    static constexpr size_t kNoSlot = size_t(-1);

    int find(ObjectImpl* object) const;
    void compact();
    size_t home(ObjectImpl* object) const;
    // The index slot holding the object; kNoSlot when absent. The index must
    // not be empty.
    size_t slotOf(ObjectImpl* object) const;
    void rebuildIndex();
    void indexInsert(ObjectImpl* object, int position);
    // Empties the slot and moves later entries of its run back.
    void indexErase(size_t hole);

    std::vector<ObjectImpl*> m_items;  // null: a removed entry
    std::vector<Slot> m_index;         // empty until indexed; a power of two, at most half full
    int m_live = 0;
};
