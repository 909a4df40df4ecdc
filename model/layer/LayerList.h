#pragma once

// The list of a glyph's layers as one object (kind -11 like every object
// list): the glyph's layer-list state. Undoable on its own: its snapshots
// store only the identities of the layers, each of which keeps its own
// history, so restoring one puts the same live layers back in order.

#include "model/core/ObjectsList.h"
#include "model/layer/Layer.h"

class LayerListImpl : public ObjectListImpl<bxLayer> {
public:
    LayerListImpl() = default;
    explicit LayerListImpl(const QList<bxLayer>& layers) : ObjectListImpl<bxLayer>(layers) {}

    // A new list object holding the layers (each a dependency of the list).
    static bxObjectsList<bxLayer> create(const QList<bxLayer>& layers = QList<bxLayer>());

    // One "object" entry per layer.
    void write(BlockWriter& writer) override;
    // Every "object" entry becomes the new list, in order; layers no longer
    // listed are unlinked. Other entries are passed over.
    bool read(BlockReader& reader) override;
    // One child element per layer, named by its tag word, "type" holding its
    // kind id (-1 for a null entry).
    void writeXml(XmlNode element, XMLWriterHelper& doc, StorageInfo& storage) override;
    // Every child element, whatever its name, becomes the new list.
    bool readXml(const QDomElement& element, StorageInfo& storage) override;

    // The first snapshot (when there is none yet), then the layers' own.
    void checkInitHistoryState(int index) override;
    // A snapshot holding only the identities of the layers.
    void createHistoryState(int index) override;
};
