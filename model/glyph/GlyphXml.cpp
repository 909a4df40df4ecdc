// The glyph element of the folder package (.tqx): the glyph's attributes,
// its Unicode values, its layers (each writing its own element) and tags.

#include "model/glyph/GlyphImpl.h"

#include "engine/model/glyph/Glyph.h"
#include "model/core/ObjectXml.h"
#include "model/layer/LayerImpl.h"
#include "model/values/Transform.h"
#include "model/workspace/StorageInfo.h"

#include <QDomElement>

namespace {

const QString kName = QStringLiteral("name");
const QString kAdvWidth = QStringLiteral("adv_width");
const QString kAdvHeight = QStringLiteral("adv_height");
const QString kNote = QStringLiteral("note");
const QString kMark = QStringLiteral("mark");
// The glyph's own metric expressions and date, which the block form keeps
// too; without them a save to the folder package would lose them.
const QString kMetricsLeft = QStringLiteral("metrics_left");
const QString kMetricsRight = QStringLiteral("metrics_right");
const QString kMetricsWidth = QStringLiteral("metrics_width");
const QString kLastModified = QStringLiteral("last_modified");
const QString kLayer = QStringLiteral("layer");
const QString kActive = QStringLiteral("active");
const QString kTags = QStringLiteral("tags");
const QString kTag = QStringLiteral("tag");
const QString kValue = QStringLiteral("value");
const QString kUnicode = QStringLiteral("unicode");
const QString kHex = QStringLiteral("hex");

void addTextIfAny(XmlNode element, const QString& name, const QString& text)
{
    if (!text.isEmpty())
        XMLWriterHelper::addAttribute(element, name, text);
}

} // namespace

void GlyphImpl::writeXml(XmlNode element, XMLWriterHelper& doc, StorageInfo& storage)
{
    if (m_sxDataPending)
        loadPendingSxData();
    XMLWriterHelper::addAttribute(element, kName, name());
    if (m_advanceWidth > 0)
        XMLWriterHelper::addAttribute(element, kAdvWidth, m_advanceWidth);
    if (m_advanceHeight > 0)
        XMLWriterHelper::addAttribute(element, kAdvHeight, m_advanceHeight);
    addTextIfAny(element, kNote, note);
    if (mark != 0)
        XMLWriterHelper::addAttribute(element, kMark, unsigned(mark));
    addTextIfAny(element, kMetricsLeft, metricsLeft);
    addTextIfAny(element, kMetricsRight, metricsRight);
    addTextIfAny(element, kMetricsWidth, metricsWidth);
    addTextIfAny(element, kLastModified, formatLastModified(lastModified));

    if (m_sxGlyph) {
        for (int32_t u : m_sxGlyph->unicodes) {
            XmlNode child = doc.createElement(kUnicode);
            XMLWriterHelper::addAttribute(child, kHex,
                                          QStringLiteral("%1").arg(quint32(u), 4, 16, QLatin1Char('0')).toUpper());
            XMLWriterHelper::appendChild(element, child);
        }
    }
    for (const bxLayer& layer : qAsConst(m_layers)) {
        if (layer.isNull())
            continue;
        XmlNode child = doc.createElement(kLayer);
        writeXmlType(layer, child, doc, storage, 0);
        if (layer == m_activeLayer)
            XMLWriterHelper::addAttribute(child, kActive, "true");
        XMLWriterHelper::appendChild(element, child);
    }
    if (!tags.isEmpty()) {
        QStringList sorted = tags.values();
        sorted.sort();
        XmlNode list = doc.createElement(kTags);
        for (const QString& tag : qAsConst(sorted)) {
            XmlNode child = doc.createElement(kTag);
            XMLWriterHelper::addAttribute(child, kValue, tag);
            XMLWriterHelper::appendChild(list, child);
        }
        XMLWriterHelper::appendChild(element, list);
    }
}

bool GlyphImpl::readXml(const QDomElement& element, StorageInfo& storage)
{
    setName(element.attribute(kName));
    unlinkLayers();
    bxLayer marked;
    for (QDomElement child = element.firstChildElement(kLayer); !child.isNull();
         child = child.nextSiblingElement(kLayer)) {
        const bxLayer layer(readXmlObjectRef(storage, child, LayerImpl::Kind));
        if (layer.isNull() || indexOfLayer(layer) >= 0)
            continue;
        insertNamed(layer, false);
        bindLayers();
        setActiveLayer(layer);
        if (child.attribute(kActive) == QLatin1String("true"))
            marked = layer;
    }
    if (marked.isValid())
        setActiveLayer(marked);

    if (element.hasAttribute(kAdvWidth))
        m_advanceWidth = parseXmlReal(element.attribute(kAdvWidth), m_advanceWidth);
    if (element.hasAttribute(kAdvHeight))
        m_advanceHeight = parseXmlReal(element.attribute(kAdvHeight), m_advanceHeight);
    mark = qint32(element.attribute(kMark, QStringLiteral("0")).toUInt());
    note = element.attribute(kNote);
    metricsLeft = element.attribute(kMetricsLeft);
    metricsRight = element.attribute(kMetricsRight);
    metricsWidth = element.attribute(kMetricsWidth);
    if (element.hasAttribute(kLastModified)) {
        const QDateTime date = parseLastModified(element.attribute(kLastModified));
        if (date.isValid())
            lastModified = date;
    }

    tags.clear();
    const QDomElement list = element.firstChildElement(kTags);
    for (QDomElement child = list.firstChildElement(kTag); !child.isNull(); child = child.nextSiblingElement(kTag))
        tags.insert(child.attribute(kValue));

    registerSxGlyph();
    m_sxGlyph->unicodes.clear();
    m_sxGlyph->setName(name().toStdString());
    m_sxGlyph->mark = mark;
    m_sxGlyph->setHeight(m_advanceHeight);
    m_sxGlyph->setWidth(m_advanceWidth);
    resetInkBox();
    return readXmlUnicodes(element, m_sxGlyph);
}

bool GlyphImpl::readXmlUnicodes(const QDomElement& element, sx::Glyph* sxGlyph)
{
    for (QDomElement child = element.firstChildElement(kUnicode); !child.isNull();
         child = child.nextSiblingElement(kUnicode)) {
        bool ok = false;
        const int value = child.attribute(kHex).toInt(&ok, 16);
        if (!ok)
            return false;
        if (sxGlyph)
            sxGlyph->addUnicode(value);
    }
    return true;
}
