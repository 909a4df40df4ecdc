// The XML form of a layer in the folder package (.tqx); the glyph writes the
// layer's element and its "active" attribute.

#include "model/layer/LayerImpl.h"

#include "model/core/ObjectXml.h"
#include "model/layer/Layer.h"
#include "model/values/Transform.h"
#include "model/workspace/StorageInfo.h"

#include <QDomElement>

namespace {

const QString kDefaultWireframe = QStringLiteral("#004b96");

void writeFlag(XmlNode element, const char* name, bool on, bool def)
{
    if (on != def)
        XMLWriterHelper::addAttribute(element, QString::fromLatin1(name), on ? "1" : "0");
}

bool readFlag(const QDomElement& element, const char* name, bool def)
{
    return element.attribute(QString::fromLatin1(name), def ? QStringLiteral("1") : QStringLiteral("0")).toInt() != 0;
}

} // namespace

void LayerImpl::writeXml(XmlNode element, XMLWriterHelper& doc, StorageInfo& storage)
{
    if (!name().isEmpty())
        XMLWriterHelper::addAttribute(element, QStringLiteral("name"), name());
    if (opacity != 1.0)
        XMLWriterHelper::addAttribute(element, QStringLiteral("opacity"), formatXmlReal(opacity));
    writeFlag(element, "locked", isLocked, false);
    writeFlag(element, "visible", isVisible, true);
    writeFlag(element, "service", isService, false);
    writeFlag(element, "wireframe", isWireframe, false);
    if (wireframeColor.name() != kDefaultWireframe)
        XMLWriterHelper::addAttribute(element, QStringLiteral("wireframe_color"), wireframeColor.name());
    if (!transform.isIdentity()) {
        XmlNode tx = doc.createElement(QStringLiteral("tx"));
        writeTransformAttributes(tx, transform);
        XMLWriterHelper::appendChild(element, tx);
    }
    for (const bxShape& shape : qAsConst(m_shapes)) {
        if (shape.isNull())
            continue;
        XmlNode child = doc.createElement(QStringLiteral("shape"));
        writeXmlType(shape, child, doc, storage, kShapeKind);
        XMLWriterHelper::appendChild(element, child);
    }
    writeXmlObjects(element, doc, storage, QStringLiteral("guides"), QStringLiteral("guide"), guidelines,
              GuideLineImpl::Kind);
    writeXmlObjects(element, doc, storage, QStringLiteral("pinpoints"), QStringLiteral("pinpoint"), anchors,
              bxPinPoint::kKind);
}

bool LayerImpl::readXml(const QDomElement& element, StorageInfo& storage)
{
    opacity = parseXmlReal(element.attribute(QStringLiteral("opacity")), 1.0);
    isLocked = readFlag(element, "locked", false);
    isVisible = readFlag(element, "visible", true);
    isService = readFlag(element, "service", false);
    isWireframe = readFlag(element, "wireframe", false);
    wireframeColor = QColor(element.attribute(QStringLiteral("wireframe_color"), kDefaultWireframe));
    const QDomElement tx = element.firstChildElement(QStringLiteral("tx"));
    if (!tx.isNull())
        transform = readTransformAttributes(tx);

    const QList<bxShape> old = m_shapes;
    for (const bxShape& shape : old)
        removeShape(shape, false, true);
    for (QDomElement e = element.firstChildElement(QStringLiteral("shape")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("shape"))) {
        const bxShape shape(readXmlObjectRef(storage, e, kShapeKind));
        if (shape.isValid())
            addShape(shape);
    }

    guidelines.clear();
    const QDomElement guides = element.firstChildElement(QStringLiteral("guides"));
    for (QDomElement e = guides.firstChildElement(QStringLiteral("guide")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("guide"))) {
        const bxGuideLine guide(readXmlObjectRef(storage, e, GuideLineImpl::Kind));
        if (guide.isNull())
            continue;
        // The layer owns its guide lines in every form.
        guide.setHost(bxObject(this));
        guidelines.append(guide);
    }

    for (const bxPinPoint& anchor : qAsConst(anchors))
        independed(anchor.impl());
    anchors.clear();
    bxLayer self(this);
    const QDomElement pins = element.firstChildElement(QStringLiteral("pinpoints"));
    for (QDomElement e = pins.firstChildElement(QStringLiteral("pinpoint")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("pinpoint"))) {
        const bxPinPoint pin(readXmlObjectRef(storage, e, bxPinPoint::kKind));
        if (pin.isNull())
            return false;
        self.addAnchor(pin);
    }
    resetCachedBoxes();
    return true;
}
