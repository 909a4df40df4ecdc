#pragma once

// A model object that holds a list of handles (kind -11, "ObjectsList"):
// undo and state code use it to keep a list of objects as one object. Each
// element is a dependency of the list; releasing the list releases them.
// The list keeps an undo history of its own (HistObjectImpl).

#include "model/core/HistObject.h"
#include "model/core/Object.h"
#include "model/core/Visitor.h"

#include <QList>

template <class T>
class ObjectListImpl : public HistObjectImpl {
public:
    static constexpr int Kind = -11;

    ObjectListImpl() = default;
    explicit ObjectListImpl(const QList<T>& items) { setItems(items); }

    int type() const override { return Kind; }

    const QList<T>& items() const { return m_items; }
    void setItems(const QList<T>& items)
    {
        for (const T& item : qAsConst(m_items))
            independed(item.impl());
        m_items = items;
        for (const T& item : qAsConst(m_items))
            depended(item.impl());
    }

    void accept(Visitor& visitor) override
    {
        const QList<T> items = m_items;
        for (const T& item : items) {
            if (!visitor.walkChild(item))
                break;
        }
    }

    void release() override
    {
        QList<T> items;
        items.swap(m_items);
        for (T& item : items)
            item.release();
        ObjectImpl::release();
    }

    // Same length and, place by place, both null or both valid and equal.
    bool isEqual(const bxObject& other) const override
    {
        const auto* list = dynamic_cast<const ObjectListImpl*>(other.impl());
        if (!list || list->m_items.size() != m_items.size())
            return false;
        for (int i = 0; i < m_items.size(); ++i) {
            const T& a = m_items.at(i);
            const T& b = list->m_items.at(i);
            if (a.isNull() != b.isNull())
                return false;
            if (a.isValid() && !a.isEqual(b))
                return false;
        }
        return true;
    }

protected:
    // For lists whose elements keep histories of their own: the first
    // snapshot (when there is none yet), then the elements' first states.
    // The accepted index is left alone.
    void checkInitItemsHistory(int index)
    {
        if (!hasHistory())
            createIdentitySnapshot(index);
        for (const T& item : qAsConst(m_items)) {
            if (item.isValid() && item.isHistoryCapable())
                item.checkInitHistoryState(index);
        }
    }
    // A snapshot holding only the identities of the elements, so restoring
    // it puts the very same objects back in the stored order.
    void createIdentitySnapshot(int index)
    {
        QList<bxObject> byIdentity;
        for (const T& item : qAsConst(m_items))
            byIdentity << item;
        createSnapshot(index, byIdentity);
    }

private:
    QList<T> m_items;
};

// The handle of a list object; a null handle for objects of other kinds
// and for lists of another element type.
template <class T>
class bxObjectsList : public bxObject {
public:
    bxObjectsList() = default;
    explicit bxObjectsList(const bxObject& object)
        : bxObject(dynamic_cast<ObjectListImpl<T>*>(object.impl()))
    {
    }
    static bxObjectsList create(const QList<T>& items = QList<T>())
    {
        return bxObjectsList(bxObject(new ObjectListImpl<T>(items)));
    }

    QList<T> items() const { return isNull() ? QList<T>() : listImpl()->items(); }
    // The first element; a null element for an empty or null list.
    T first() const { return isNull() || listImpl()->items().isEmpty() ? T() : listImpl()->items().first(); }
    // Unlinks every element and empties the list, without a change report.
    void clear()
    {
        if (!isNull())
            listImpl()->setItems(QList<T>());
    }
    // The elements at i and j change places and the list reports a change;
    // nothing for an index outside the list.
    void swap(int i, int j)
    {
        if (isNull())
            return;
        QList<T> items = listImpl()->items();
        if (i < 0 || j < 0 || i >= items.size() || j >= items.size())
            return;
        items.swapItemsAt(i, j);
        listImpl()->setItems(items);
        listImpl()->changed();
    }

private:
    ObjectListImpl<T>* listImpl() const { return static_cast<ObjectListImpl<T>*>(impl()); }
};
