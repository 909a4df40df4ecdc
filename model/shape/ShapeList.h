#pragma once

// The list of shapes (kind -11 like every object list): the include list of
// shape data. It is undoable on its own, so the membership and order of the
// included shapes take part in the undo history apart from the shapes'
// contents, which each shape's own history keeps.
//
// Its snapshots store only the identities of the shapes; restoring one puts
// the same live shapes back in the stored order.

#include "model/core/ObjectsList.h"
#include "model/shape/Shape.h"

class ShapeListImpl : public ObjectListImpl<bxShape> {
public:
    ShapeListImpl() = default;
    explicit ShapeListImpl(const QList<bxShape>& shapes) : ObjectListImpl<bxShape>(shapes) {}

    // A new list object holding the shapes (each a dependency of the list).
    static bxObjectsList<bxShape> create(const QList<bxShape>& shapes = QList<bxShape>());
    // The shape-list implementation of a handle; null for a null handle or
    // for a list of another kind.
    static ShapeListImpl* of(const bxObjectsList<bxShape>& list);

    // Visits every shape in order (no leave call).
    void accept(Visitor& visitor) override;

    // One "object" entry per shape.
    void write(BlockWriter& writer) override;
    // Every "object" entry that holds a shape, in order, becomes the new list.
    // A tag of any other kind refuses the data and keeps the old list.
    bool read(BlockReader& reader) override;
    // One child element "shape" per shape, with "type" holding its kind id.
    void writeXml(XmlNode element, XMLWriterHelper& doc, StorageInfo& storage) override;
    bool readXml(const QDomElement& element, StorageInfo& storage) override;

    // The first snapshot (when there is none yet), then the history states of
    // the shapes themselves. The accepted index is left alone.
    void checkInitHistoryState(int index) override;
    // A snapshot holding only the identities of the shapes.
    void createHistoryState(int index) override;

    // Editing; each keeps the list's dependency on its shapes right and
    // reports nothing. Indexes outside the list change nothing.
    int indexOf(const bxShape& shape) const;
    int count() const { return items().size(); }
    void append(const bxShape& shape);
    // The index is clamped into 0..count.
    void insert(int index, const bxShape& shape);
    void removeAt(int index);
    // Moves the shape at `from` to `to`; the list depends on it again.
    void move(int from, int to);
    void swapAt(int i, int j);
    // Unlinks every shape and empties the list.
    void clear();
};
