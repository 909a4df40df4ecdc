#include "model/formats/XMLWriterHelper.h"

#include <QTextStream>

namespace {

QString escaped(const QString& in, bool quotes)
{
    QString out;
    out.reserve(in.size());
    for (const QChar c : in) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"':
            if (quotes)
                out += QLatin1String("&quot;");
            else
                out += c;
            break;
        default: out += c;
        }
    }
    return out;
}

void renderInto(QString& out, const XmlNodeRecord* node, const QString& indent, const QString& unit)
{
    switch (node->kind) {
    case XmlNodeRecord::Text:
        out += indent;
        out += XMLWriterHelper::escapeText(node->text);
        return;
    case XmlNodeRecord::CData:
        out += indent;
        out += QLatin1String("<![CDATA[");
        out += QString::fromLatin1(node->data.toHex());
        out += QLatin1String("]]>\n");
        return;
    default:
        break;
    }
    out += indent;
    out += QLatin1Char('<');
    out += node->name;
    out += node->attributes;
    if (node->children.isEmpty()) {
        out += QLatin1String("/>\n");
        return;
    }
    if (node->children.size() == 1 && node->children.front()->kind == XmlNodeRecord::Text) {
        out += QLatin1Char('>');
        out += XMLWriterHelper::escapeText(node->children.front()->text);
    } else {
        out += QLatin1String(">\n");
        const QString inner = indent + unit;
        for (const XmlNodeRecord* child : node->children)
            renderInto(out, child, inner, unit);
        out += indent;
    }
    out += QLatin1String("</");
    out += node->name;
    out += QLatin1String(">\n");
}

} // namespace

XMLWriterHelper::XMLWriterHelper(const QString& docType)
    : docType_(docType)
{
}

XMLWriterHelper::~XMLWriterHelper() = default;

XmlNode XMLWriterHelper::make(int kind)
{
    owned_.push_back(std::make_unique<XmlNodeRecord>());
    XmlNode node = owned_.back().get();
    node->kind = kind;
    return node;
}

XmlNode XMLWriterHelper::createElement(const QString& name)
{
    XmlNode node = make(XmlNodeRecord::Element);
    node->name = name;
    return node;
}

XmlNode XMLWriterHelper::createText(const QString& text)
{
    XmlNode node = make(XmlNodeRecord::Text);
    node->text = text;
    return node;
}

XmlNode XMLWriterHelper::createCData(const QString& name)
{
    XmlNode node = make(XmlNodeRecord::CData);
    node->name = name;
    return node;
}

void XMLWriterHelper::setData(XmlNode node, const QByteArray& bytes)
{
    if (node)
        node->data = bytes;
}

void XMLWriterHelper::addTopLevel(XmlNode node)
{
    if (node)
        topLevel_.append(node);
}

void XMLWriterHelper::appendChild(XmlNode parent, XmlNode child)
{
    if (parent && child)
        parent->children.append(child);
}

void XMLWriterHelper::addAttribute(XmlNode node, const QString& name, const QString& value)
{
    if (!node)
        return;
    node->attributes += QStringLiteral(" %1=\"%2\"").arg(name, escapeAttribute(value));
}

void XMLWriterHelper::addAttribute(XmlNode node, const QString& name, const char* value)
{
    addAttribute(node, name, QString::fromUtf8(value));
}

void XMLWriterHelper::addAttribute(XmlNode node, const QString& name, int value)
{
    addAttribute(node, name, QString::number(value));
}

void XMLWriterHelper::addAttribute(XmlNode node, const QString& name, unsigned int value)
{
    addAttribute(node, name, QString::number(value));
}

void XMLWriterHelper::addAttribute(XmlNode node, const QString& name, quint64 value)
{
    addAttribute(node, name, QString::number(value));
}

void XMLWriterHelper::addAttribute(XmlNode node, const QString& name, double value)
{
    // QString::arg of a double: 'g' format, six significant digits, C locale.
    addAttribute(node, name, QStringLiteral("%1").arg(value));
}

QString XMLWriterHelper::escapeText(const QString& text)
{
    return escaped(text, false);
}

QString XMLWriterHelper::escapeAttribute(const QString& value)
{
    return escaped(value, true);
}

QString XMLWriterHelper::render(XmlNode node, const QString& indent, const QString& unit)
{
    QString out;
    if (node)
        renderInto(out, node, indent, unit);
    return out;
}

QString XMLWriterHelper::toXml(int indentWidth) const
{
    QString out = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    const QString unit(qMax(0, indentWidth), QLatin1Char(' '));
    for (const XmlNodeRecord* node : topLevel_)
        renderInto(out, node, QString(), unit);
    return out;
}

void XMLWriterHelper::write(QTextStream& stream, int indentWidth) const
{
    stream << toXml(indentWidth);
}
