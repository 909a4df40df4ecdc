#include "model/layer/LayerList.h"

#include "model/core/ObjectXml.h"
#include "model/formats/BlockReadLoops.h"
#include "model/formats/BlockReader.h"
#include "model/formats/BlockWriter.h"
#include "model/layer/LayerImpl.h"
#include "model/workspace/StorageInfo.h"

#include <QDomElement>

namespace {

// Block tag "object": one entry per layer.
constexpr int TagObject = 2;

} // namespace

bxObjectsList<bxLayer> LayerListImpl::create(const QList<bxLayer>& layers)
{
    return bxObjectsList<bxLayer>(bxObject(new LayerListImpl(layers)));
}

void LayerListImpl::write(BlockWriter& writer)
{
    for (const bxLayer& layer : items())
        writer.writeTaggedObject(TagObject, layer);
}

bool LayerListImpl::read(BlockReader& reader)
{
    QList<bxLayer> layers;
    int tag = 0;
    while (reader.nextTag(tag)) {
        if (tag == TagObject) {
            const bxLayer layer(reader.readObject());
            if (layer.isValid())
                layers.append(layer);
        } else if (!skipUnknownField(reader, tag)) {
            break;
        }
    }
    setItems(layers);
    return true;
}

void LayerListImpl::writeXml(XmlNode element, XMLWriterHelper& doc, StorageInfo& storage)
{
    for (const bxLayer& layer : items()) {
        XmlNode child = doc.createElement(layer.isNull() ? QStringLiteral("layer") : layer.impl()->tag());
        // The plain and package contexts' framing writes the kind id itself.
        if (layer.isNull() || (storage.mode() != StorageInfo::ModePlain && storage.mode() != StorageInfo::ModePackage))
            XMLWriterHelper::addAttribute(child, QStringLiteral("type"), layer.isNull() ? -1 : layer.type());
        writeXmlType(layer, child, doc, storage, 0);
        XMLWriterHelper::appendChild(element, child);
    }
}

bool LayerListImpl::readXml(const QDomElement& element, StorageInfo& storage)
{
    QList<bxLayer> layers;
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        // "type" holds the kind id as a number, which is no kind name.
        bool numeric = false;
        const int kind = child.attribute(QStringLiteral("type")).toInt(&numeric);
        if (numeric && kind != LayerImpl::Kind)
            continue;
        const bxLayer layer(readXmlObjectRef(storage, child, LayerImpl::Kind));
        if (layer.isValid())
            layers.append(layer);
    }
    setItems(layers);
    return true;
}

void LayerListImpl::checkInitHistoryState(int index)
{
    checkInitItemsHistory(index);
}

void LayerListImpl::createHistoryState(int index)
{
    createIdentitySnapshot(index);
}
