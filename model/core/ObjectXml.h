#pragma once

// Objects in the XML folder package (.tqx): reference attributes written in
// front of an object's own XML, the reader that resolves or creates the
// object of an element, object files under "objects/", and images.
//
// Mode 1 attributes: "href" (object stored in its own file), "idref" (object
// written before under that "id"), "id" (shared object, ids from 1), "type"
// (kind name, when the container expects another kind), "name".

#include "model/core/Object.h"
#include "model/formats/XMLWriterHelper.h"

#include <QList>
#include <QMap>
#include <QString>

class QDomElement;
class QImage;
class StorageInfo;

// Writes the reference attributes of the object into the element, then, when
// the object is written inline, lets the object write its element.
// expectedKind > 0 adds "type" when the object's kind differs.
void writeXmlType(const bxObject& object, XmlNode element, XMLWriterHelper& doc,
                  StorageInfo& storage, int expectedKind);

// One child element per live item, each written through writeXmlType,
// under a list element of that name (directly under element when the list
// name is empty); nothing for an empty list.
template <typename T>
void writeXmlObjects(XmlNode element, XMLWriterHelper& doc, StorageInfo& storage, const QString& listName,
                     const QString& childName, const QList<T>& items, int kind)
{
    if (items.isEmpty())
        return;
    XmlNode list = listName.isEmpty() ? element : doc.createElement(listName);
    for (const T& item : items) {
        if (item.isNull())
            continue;
        XmlNode child = doc.createElement(childName);
        writeXmlType(item, child, doc, storage, kind);
        XMLWriterHelper::appendChild(list, child);
    }
    if (list != element)
        XMLWriterHelper::appendChild(element, list);
}

// The object of an element: by "idref", by "href", or created inline from
// "type" (or the default kind) and read. Null when nothing can be made.
bxObject readXmlObjectRef(StorageInfo& storage, const QDomElement& element, int defaultKind);

// How many object files may be read inside one another.
constexpr int kMaxReferenceDepth = 64;

// The object stored under "objects/" for an href, read once and cached.
// A reference back into a file being read (a cycle), or one nested deeper
// than kMaxReferenceDepth, gives a null object and a message in the
// context's readMessages.
bxObject readXmlObjectFile(StorageInfo& storage, const QString& href);

// The kind an object file's suffix names (case-insensitive): "sdata" 60,
// "guide" 51, "shape" 59, "contour" 47; -1 for any other.
int objectTypeFromFileSuffix(const QString& fileName);

// "name" attribute, then the object's own readXml.
bool readXmlHeader(const bxObject& object, const QDomElement& element, StorageInfo& storage);

// An image as the hexadecimal PNG bytes of a new child node of the element.
void writeXmlImage(XmlNode element, XMLWriterHelper& doc, const QImage& image);
// Loads the element's hexadecimal PNG text; false when it does not load or
// declares a size beyond the image limit (ImageBytes.h).
bool readXmlImage(const QDomElement& element, QImage& image);

// The object stored under a string key, or a null handle.
bxObject findObjectById(const QMap<QString, bxObject>& map, const QString& id);

// Interns the href and caches the object under it.
void registerHrefObject(StorageInfo& storage, const QString& href, const bxObject& object);

// Starts a new write pass on a context: objects written before are written
// in full again, numbering restarts at 0.
void beginWritePass(StorageInfo& storage);
