#include "model/shape/ShapeList.h"

#include "model/core/ObjectBlocks.h"
#include "model/core/ObjectXml.h"
#include "model/formats/BlockReader.h"
#include "model/formats/BlockWriter.h"
#include "model/formats/BlockWriterTQC.h"
#include "model/workspace/StorageInfo.h"

#include <QDomElement>

#include <memory>

namespace {

// Block tag "object": one entry per shape.
constexpr int TagObject = 2;

} // namespace

bxObjectsList<bxShape> ShapeListImpl::create(const QList<bxShape>& shapes)
{
    return bxObjectsList<bxShape>(bxObject(new ShapeListImpl(shapes)));
}

ShapeListImpl* ShapeListImpl::of(const bxObjectsList<bxShape>& list)
{
    return dynamic_cast<ShapeListImpl*>(list.impl());
}

void ShapeListImpl::accept(Visitor& visitor)
{
    const QList<bxShape> shapes = items();
    for (const bxShape& shape : shapes) {
        shape.accept(visitor);
        if (visitor.stopped())
            break;
    }
}

void ShapeListImpl::write(BlockWriter& writer)
{
    for (const bxShape& shape : items())
        writer.writeTaggedObject(TagObject, shape);
}

bool ShapeListImpl::read(BlockReader& reader)
{
    QList<bxShape> shapes;
    int tag = 0;
    while (reader.nextTag(tag)) {
        if (tag != TagObject)
            return false;
        const bxShape shape(reader.readObject());
        if (shape.isValid())
            shapes.append(shape);
    }
    setItems(shapes);
    return true;
}

void ShapeListImpl::writeXml(XmlNode element, XMLWriterHelper& doc, StorageInfo& storage)
{
    for (const bxShape& shape : items()) {
        if (shape.isNull())
            continue;
        XmlNode child = doc.createElement(shape.impl()->tag());
        // The plain and package contexts' framing writes the kind id itself.
        if (storage.mode() != StorageInfo::ModePlain && storage.mode() != StorageInfo::ModePackage)
            XMLWriterHelper::addAttribute(child, QStringLiteral("type"), bxShape::kKind);
        writeXmlType(shape, child, doc, storage, bxShape::kKind);
        XMLWriterHelper::appendChild(element, child);
    }
}

bool ShapeListImpl::readXml(const QDomElement& element, StorageInfo& storage)
{
    QList<bxShape> shapes;
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        // "type" holds the kind id as a number, which is no kind name: the
        // default kind applies.
        const bxShape shape(readXmlObjectRef(storage, child, bxShape::kKind));
        if (shape.isValid())
            shapes.append(shape);
    }
    setItems(shapes);
    return true;
}

void ShapeListImpl::checkInitHistoryState(int index)
{
    checkInitItemsHistory(index);
}

void ShapeListImpl::createHistoryState(int index)
{
    createIdentitySnapshot(index);
}

int ShapeListImpl::indexOf(const bxShape& shape) const
{
    return items().indexOf(shape);
}

void ShapeListImpl::append(const bxShape& shape)
{
    insert(count(), shape);
}

void ShapeListImpl::insert(int index, const bxShape& shape)
{
    QList<bxShape> shapes = items();
    shapes.insert(qBound(0, index, shapes.size()), shape);
    setItems(shapes);
}

void ShapeListImpl::removeAt(int index)
{
    if (index < 0 || index >= count())
        return;
    QList<bxShape> shapes = items();
    shapes.removeAt(index);
    setItems(shapes);
}

void ShapeListImpl::move(int from, int to)
{
    const int n = count();
    if (from < 0 || from >= n || to < 0 || to >= n)
        return;
    QList<bxShape> shapes = items();
    shapes.move(from, to);
    setItems(shapes);
}

void ShapeListImpl::swapAt(int i, int j)
{
    const int n = count();
    if (i < 0 || i >= n || j < 0 || j >= n)
        return;
    QList<bxShape> shapes = items();
    shapes.swapItemsAt(i, j);
    setItems(shapes);
}

void ShapeListImpl::clear()
{
    setItems(QList<bxShape>());
}
