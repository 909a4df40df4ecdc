#pragma once

// A small in-memory XML document: a tree of element, text and CDATA nodes
// that is turned into indented text. The folder-package writers and every
// model object's XML write operation build their files through it.

#include <QByteArray>
#include <QString>
#include <QVector>

#include <memory>
#include <vector>

class QTextStream;

struct XmlNodeRecord {
    enum Kind { Element = 0, Text = 1, CData = 2 };
    int kind = Element;
    QString name;            // element name (kept but not rendered for CDATA)
    QString attributes;      // already formatted: ` name="value"` per attribute
    QString text;            // content of a text node
    QByteArray data;         // content of a CDATA node
    QVector<XmlNodeRecord*> children;
};

// A node handle; the node belongs to the XMLWriterHelper that created it.
using XmlNode = XmlNodeRecord*;

class XMLWriterHelper {
public:
    explicit XMLWriterHelper(const QString& docType = QString());
    virtual ~XMLWriterHelper();

    XMLWriterHelper(const XMLWriterHelper&) = delete;
    XMLWriterHelper& operator=(const XMLWriterHelper&) = delete;

    // Kept for the owner, which writes the DOCTYPE line itself.
    const QString& docType() const { return docType_; }

    XmlNode createElement(const QString& name);
    XmlNode createText(const QString& text);
    XmlNode createCData(const QString& name);
    static void setData(XmlNode node, const QByteArray& bytes);

    void addTopLevel(XmlNode node);
    static void appendChild(XmlNode parent, XmlNode child);

    static void addAttribute(XmlNode node, const QString& name, const QString& value);
    static void addAttribute(XmlNode node, const QString& name, const char* value);
    static void addAttribute(XmlNode node, const QString& name, int value);
    static void addAttribute(XmlNode node, const QString& name, unsigned int value);
    static void addAttribute(XmlNode node, const QString& name, quint64 value);
    static void addAttribute(XmlNode node, const QString& name, double value);

    // The whole document, starting with the XML declaration; indentWidth
    // blanks per nesting level.
    QString toXml(int indentWidth = 2) const;
    void write(QTextStream& stream, int indentWidth = 2) const;
    // One node rendered at the given indentation; unit is one level's indent.
    static QString render(XmlNode node, const QString& indent, const QString& unit);

    static QString escapeText(const QString& text);
    static QString escapeAttribute(const QString& value);

private:
    XmlNode make(int kind);

    QString docType_;
    QVector<XmlNode> topLevel_;
    std::vector<std::unique_ptr<XmlNodeRecord>> owned_;
};
