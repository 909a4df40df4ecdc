#include "model/formats/XMLWriterHelper.h"

#include <QTextStream>

#include <functional>

#include <gtest/gtest.h>

// Readable failure messages for texts.
static void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

const QString kDecl = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");

TEST(XMLWriterHelper, EmptyElementWithAttributeIsOneLine)
{
    XMLWriterHelper doc(QStringLiteral("plist doctype"));
    XmlNode plist = doc.createElement(QStringLiteral("plist"));
    XMLWriterHelper::addAttribute(plist, QStringLiteral("version"), QStringLiteral("1.0"));
    doc.addTopLevel(plist);
    EXPECT_EQ(doc.toXml(2), kDecl + QStringLiteral("<plist version=\"1.0\"/>\n"));
    // The document type is kept for the owner and never rendered.
    EXPECT_EQ(doc.docType(), QStringLiteral("plist doctype"));
}

TEST(XMLWriterHelper, NestingIndentsByTheUnitAndLoneTextStaysOnOneLine)
{
    XMLWriterHelper doc;
    XmlNode dict = doc.createElement(QStringLiteral("dict"));
    XmlNode key = doc.createElement(QStringLiteral("key"));
    XMLWriterHelper::appendChild(key, doc.createText(QStringLiteral("a<b")));
    XmlNode inner = doc.createElement(QStringLiteral("array"));
    XMLWriterHelper::appendChild(inner, doc.createElement(QStringLiteral("true")));
    XMLWriterHelper::appendChild(dict, key);
    XMLWriterHelper::appendChild(dict, inner);
    doc.addTopLevel(dict);

    EXPECT_EQ(doc.toXml(2), kDecl + QStringLiteral("<dict>\n"
                                                   "  <key>a&lt;b</key>\n"
                                                   "  <array>\n"
                                                   "    <true/>\n"
                                                   "  </array>\n"
                                                   "</dict>\n"));
    // The unit comes from the argument of each call; rendering twice is stable.
    EXPECT_EQ(doc.toXml(4), kDecl + QStringLiteral("<dict>\n"
                                                   "    <key>a&lt;b</key>\n"
                                                   "    <array>\n"
                                                   "        <true/>\n"
                                                   "    </array>\n"
                                                   "</dict>\n"));
}

TEST(XMLWriterHelper, TextBesideOtherChildrenHasNoLineBreak)
{
    XMLWriterHelper doc;
    XmlNode e = doc.createElement(QStringLiteral("e"));
    XMLWriterHelper::appendChild(e, doc.createText(QStringLiteral("t")));
    XMLWriterHelper::appendChild(e, doc.createElement(QStringLiteral("x")));
    EXPECT_EQ(XMLWriterHelper::render(e, QString(), QStringLiteral(" ")), QStringLiteral("<e>\n t <x/>\n</e>\n"));
}

TEST(XMLWriterHelper, CDataIsLowerCaseHex)
{
    XMLWriterHelper doc;
    XmlNode image = doc.createElement(QStringLiteral("image"));
    XmlNode data = doc.createCData(QStringLiteral("png"));
    XMLWriterHelper::setData(data, QByteArray("\x89\x50\xAB", 3));
    XMLWriterHelper::appendChild(image, data);
    doc.addTopLevel(image);
    EXPECT_EQ(doc.toXml(2), kDecl + QStringLiteral("<image>\n  <![CDATA[8950ab]]>\n</image>\n"));
}

TEST(XMLWriterHelper, AttributesAreEscapedAndNumbersFormatted)
{
    struct Case {
        std::function<void(XmlNode)> add;
        QString expected;
    };
    const std::vector<Case> cases = {
        {[](XmlNode n) { XMLWriterHelper::addAttribute(n, QStringLiteral("a"), QStringLiteral("\"Tom&Jerry\"")); },
         QStringLiteral(" a=\"&quot;Tom&amp;Jerry&quot;\"")},
        {[](XmlNode n) { XMLWriterHelper::addAttribute(n, QStringLiteral("a"), QStringLiteral("<x>")); },
         QStringLiteral(" a=\"&lt;x&gt;\"")},
        {[](XmlNode n) { XMLWriterHelper::addAttribute(n, QStringLiteral("i"), -5); }, QStringLiteral(" i=\"-5\"")},
        {[](XmlNode n) { XMLWriterHelper::addAttribute(n, QStringLiteral("u"), 4000000000u); },
         QStringLiteral(" u=\"4000000000\"")},
        {[](XmlNode n) { XMLWriterHelper::addAttribute(n, QStringLiteral("r"), 0.5); }, QStringLiteral(" r=\"0.5\"")},
        {[](XmlNode n) { XMLWriterHelper::addAttribute(n, QStringLiteral("r"), 1234567.0); },
         QStringLiteral(" r=\"1.23457e+06\"")},
        {[](XmlNode n) { XMLWriterHelper::addAttribute(n, QStringLiteral("q"), quint64(1) << 40); },
         QStringLiteral(" q=\"1099511627776\"")},
    };
    for (const Case& c : cases) {
        XMLWriterHelper doc;
        XmlNode n = doc.createElement(QStringLiteral("n"));
        c.add(n);
        EXPECT_EQ(n->attributes, c.expected);
    }
}

TEST(XMLWriterHelper, SharedNodeRendersAtEachPlaceAndWriteGoesToStream)
{
    XMLWriterHelper doc;
    XmlNode shared = doc.createElement(QStringLiteral("s"));
    XmlNode a = doc.createElement(QStringLiteral("a"));
    XMLWriterHelper::appendChild(a, shared);
    doc.addTopLevel(a);
    doc.addTopLevel(shared);
    QString text;
    QTextStream stream(&text);
    doc.write(stream, 2);
    stream.flush();
    EXPECT_EQ(text, kDecl + QStringLiteral("<a>\n  <s/>\n</a>\n<s/>\n"));
}

} // namespace
