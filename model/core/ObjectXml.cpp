#include "model/core/ObjectXml.h"

#include "model/core/Model.h"
#include "model/core/ObjectImpl.h"
#include "model/core/ObjectBlocks.h"
#include "model/formats/ImageBytes.h"
#include "model/workspace/StorageInfo.h"

#include <QBuffer>
#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QFileInfo>
#include <QImage>

void writeXmlType(const bxObject& object, XmlNode element, XMLWriterHelper& doc,
                  StorageInfo& storage, int expectedKind)
{
    if (object.isNull())
        return;
    ObjectImpl* impl = object.impl();
    const int kind = impl->type();
    if (expectedKind > 0 && expectedKind != kind)
        XMLWriterHelper::addAttribute(element, QStringLiteral("type"), bxModel::typeToStr(kind));

    const quint64 key = objectKey(object);
    const int mode = storage.mode();
    if (mode == StorageInfo::ModePlain || mode == StorageInfo::ModePackage) {
        XMLWriterHelper::addAttribute(element, QStringLiteral("id"), key);
        XMLWriterHelper::addAttribute(element, QStringLiteral("type"), kind);
    } else if (mode == StorageInfo::ModeFolder) {
        if (storage.xmlInlineOnce()) {
            storage.setXmlInlineOnce(false);
        } else if (storage.xmlHrefs().contains(key)) {
            XMLWriterHelper::addAttribute(element, QStringLiteral("href"), storage.xmlHrefs().value(key));
            return;
        } else if (storage.xmlWrittenIds().contains(key)) {
            XMLWriterHelper::addAttribute(element, QStringLiteral("idref"),
                                          uint(storage.xmlWrittenIds().value(key)));
            return;
        } else if (storage.xmlSharedObjects().contains(key)) {
            const quint32 id = ++storage.xmlIdCounter();
            storage.xmlWrittenIds().insert(key, id);
            XMLWriterHelper::addAttribute(element, QStringLiteral("id"), uint(id));
        }
    }
    impl->writeXml(element, doc, storage);
}

bool readXmlHeader(const bxObject& object, const QDomElement& element, StorageInfo& storage)
{
    if (object.isNull())
        return false;
    if (element.hasAttribute(QStringLiteral("name")))
        object.impl()->setName(element.attribute(QStringLiteral("name")));
    return object.impl()->readXml(element, storage);
}

bxObject readXmlObjectRef(StorageInfo& storage, const QDomElement& element, int defaultKind)
{
    const quint64 idref = element.attribute(QStringLiteral("idref"), QStringLiteral("0")).toULongLong();
    if (idref != 0)
        return storage.objectsByKey().value(idref);

    const QString href = element.attribute(QStringLiteral("href"));
    if (!href.isEmpty())
        return readXmlObjectFile(storage, href);

    const quint64 id = element.attribute(QStringLiteral("id")).toULongLong();
    int kind = defaultKind;
    if (element.hasAttribute(QStringLiteral("type")))
        kind = bxModel::strToType(element.attribute(QStringLiteral("type")), defaultKind);

    bool ok = false;
    bxObject object = bxModel::createObject(kind, ok);
    if (!ok)
        return bxObject();
    readXmlHeader(object, element, storage);
    if (id != 0)
        storage.objectsByKey().insert(id, object);
    return object;
}

bxObject readXmlObjectFile(StorageInfo& storage, const QString& href)
{
    const auto cached = storage.hrefCache().constFind(href);
    if (cached != storage.hrefCache().constEnd())
        return cached.value();

    // An object file that refers back into the files being read, or a chain
    // of files deeper than any package needs, is an error, not a recursion
    // without end.
    QStringList& reading = storage.hrefsBeingRead();
    if (reading.contains(href)) {
        storage.readMessages().append(QStringLiteral("Object reference cycle through \"%1\"").arg(href));
        return bxObject();
    }
    if (reading.size() >= kMaxReferenceDepth) {
        storage.readMessages().append(
            QStringLiteral("Object references nested too deep at \"%1\" (limit %2)").arg(href).arg(kMaxReferenceDepth));
        return bxObject();
    }

    const QString fileName = storage.hrefFileNames().value(href);
    if (fileName.isEmpty())
        return bxObject();
    const QString path = QDir(storage.folder()).absoluteFilePath(QStringLiteral("objects/") + fileName);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return bxObject();
    QDomDocument document;
    if (!document.setContent(&file))
        return bxObject();
    const QDomElement element = document.firstChildElement();
    const int kind = objectTypeFromFileSuffix(fileName);
    if (kind < 0 || element.isNull())
        return bxObject();

    reading.append(href);
    const bxObject object = readXmlObjectRef(storage, element, kind);
    reading.removeLast();
    registerHrefObject(storage, href, object);
    return object;
}

int objectTypeFromFileSuffix(const QString& fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("sdata"))
        return 60;
    if (suffix == QLatin1String("guide"))
        return 51;
    if (suffix == QLatin1String("shape"))
        return 59;
    if (suffix == QLatin1String("contour"))
        return 47;
    return -1;
}

void writeXmlImage(XmlNode element, XMLWriterHelper& doc, const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    XmlNode data = doc.createCData(QString());
    XMLWriterHelper::setData(data, bytes);
    XMLWriterHelper::appendChild(element, data);
}

bool readXmlImage(const QDomElement& element, QImage& image)
{
    const QByteArray bytes = QByteArray::fromHex(element.text().trimmed().toUtf8());
    QString error;
    return imagebytes::decode(bytes, "png", image, error);
}

bxObject findObjectById(const QMap<QString, bxObject>& map, const QString& id)
{
    return map.value(id);
}

void registerHrefObject(StorageInfo& storage, const QString& href, const bxObject& object)
{
    storage.internString(href);
    storage.hrefCache().insert(href, object);
}

void beginWritePass(StorageInfo& storage)
{
    storage.beginWritePass();
}
