#include "engine/formats/XmlParser.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Records the events as lines; runs of text are joined, so that the record
// does not depend on where Expat splits them.
class Recorder : public xml::XmlParser {
public:
    std::vector<std::string> events;
    std::string stopAt;  // stop at the start of this element
    std::string throwAt; // throw at the start of this element
    bool nested = false; // try a parse from inside a handler

    void startElement(const char* name, const char** attributes) override
    {
        std::string line = std::string("<") + name;
        for (const char** a = attributes; *a; a += 2)
            line += std::string(" ") + a[0] + "=" + a[1];
        events.push_back(line);
        if (stopAt == name)
            stop();
        if (throwAt == name)
            throw std::runtime_error("handler failed at " + throwAt);
        if (nested) {
            std::istringstream inner("<x/>");
            events.push_back(parse(inner) ? "nested parsed" : "nested refused");
        }
    }
    void endElement(const char* name) override { events.push_back(std::string("/") + name); }
    void characterData(const char* text, int length) override
    {
        if (events.empty() || events.back().compare(0, 1, "#") != 0)
            events.push_back("#");
        events.back().append(text, size_t(length));
    }
    void comment(const char* text) override { events.push_back(std::string("!") + text); }
    void processingInstruction(const char* target, const char* data) override
    {
        events.push_back(std::string("?") + target + " " + data);
    }
};

bool parse(Recorder& recorder, const std::string& text)
{
    std::istringstream in(text);
    return recorder.parse(in);
}

} // namespace

TEST(XmlParser, EventsInDocumentOrder)
{
    Recorder r;
    ASSERT_TRUE(parse(r, "<?xml version=\"1.0\"?><!-- c --><glyph name=\"a&amp;b\" format=\"2\">"
                         "x<![CDATA[<y>]]>&#233;<?pi data?><empty/></glyph>"));
    const std::vector<std::string> expected = {
        "! c ", "<glyph name=a&b format=2", "#x<y>\xC3\xA9", "?pi data", "<empty", "/empty", "/glyph",
    };
    EXPECT_EQ(r.events, expected);
    EXPECT_TRUE(r.errorText().empty());
}

TEST(XmlParser, TheDocumentsOwnEncodingArrivesAsUtf8)
{
    Recorder r;
    ASSERT_TRUE(parse(r, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a b=\"\xE9\">\xFC</a>"));
    EXPECT_EQ(r.events, (std::vector<std::string>{"<a b=\xC3\xA9", "#\xC3\xBC", "/a"}));
}

TEST(XmlParser, BlockBoundariesDoNotShowInTheEvents)
{
    // An element name, an attribute and a two-byte character each straddle
    // the end of the first block, and a document ends exactly on a block.
    for (size_t shift : {size_t(0), size_t(1), size_t(3), size_t(8)}) {
        std::string text = "<root>";
        text += std::string(xml::XmlParser::kBlockSize - text.size() - shift, 'f');
        text += "<straddling attr=\"v\xC3\xA9\">\xC3\xA9</straddling></root>";
        Recorder r;
        ASSERT_TRUE(parse(r, text)) << shift << " " << r.errorText();
        const std::vector<std::string> expected = {
            "<root", "#" + std::string(xml::XmlParser::kBlockSize - 6 - shift, 'f'), "<straddling attr=v\xC3\xA9",
            "#\xC3\xA9", "/straddling", "/root",
        };
        EXPECT_EQ(r.events, expected);
    }
    std::string exact = "<r>" + std::string(xml::XmlParser::kBlockSize - 7, 'z') + "</r>";
    ASSERT_EQ(exact.size(), xml::XmlParser::kBlockSize);
    Recorder r;
    EXPECT_TRUE(parse(r, exact));
    EXPECT_EQ(r.events.back(), "/r");
}

TEST(XmlParser, StopEndsTheParseAsSuccess)
{
    Recorder r;
    r.stopAt = "b";
    EXPECT_TRUE(parse(r, "<a><b/><c/>not even well-formed <<<"));
    EXPECT_EQ(r.events, (std::vector<std::string>{"<a", "<b"}));
}

TEST(XmlParser, MalformedDocumentsFail)
{
    for (const char* text : {"<a><b></a>", "", "<a>", "text only", "<a x='1' x='2'/>", "<a/><b/>"}) {
        Recorder r;
        EXPECT_FALSE(parse(r, text)) << text;
        EXPECT_FALSE(r.errorText().empty()) << text;
    }
    Recorder r;
    std::istringstream failed("<a/>");
    failed.setstate(std::ios::failbit);
    EXPECT_FALSE(r.parse(failed));
}

TEST(XmlParser, HandlerExceptionsReachTheCaller)
{
    Recorder r;
    r.throwAt = "b";
    try {
        parse(r, "<a><b/><c/></a>");
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "handler failed at b");
    }
    // No event after the throwing one; the parser reads the next document.
    EXPECT_EQ(r.events, (std::vector<std::string>{"<a", "<b"}));
    r.throwAt.clear();
    r.events.clear();
    EXPECT_TRUE(parse(r, "<d/>"));
    EXPECT_EQ(r.events, (std::vector<std::string>{"<d", "/d"}));
}

TEST(XmlParser, ParsingFromInsideAHandlerIsRefused)
{
    Recorder r;
    r.nested = true;
    EXPECT_TRUE(parse(r, "<a/>"));
    EXPECT_EQ(r.events, (std::vector<std::string>{"<a", "nested refused", "/a"}));
}

TEST(XmlParser, EntitiesCannotReachOutOrExplode)
{
    // A billion laughs: ten levels of ten.
    std::string bomb = "<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol0 \"lollollollollol\">";
    for (int i = 1; i < 10; ++i) {
        bomb += "<!ENTITY lol" + std::to_string(i) + " \"";
        for (int k = 0; k < 10; ++k)
            bomb += "&lol" + std::to_string(i - 1) + ";";
        bomb += "\">";
    }
    bomb += "]><lolz>&lol9;</lolz>";
    Recorder exploding;
    EXPECT_FALSE(parse(exploding, bomb));
    EXPECT_NE(exploding.errorText().find("amplification"), std::string::npos) << exploding.errorText();

    // External entities are not loaded: the reference yields no text.
    Recorder outside;
    EXPECT_TRUE(parse(outside, "<!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">"
                               "<!ENTITY % p SYSTEM \"file:///etc/hostname\"> %p;]><r>[&x;]</r>"));
    EXPECT_EQ(outside.events, (std::vector<std::string>{"<r", "#[]", "/r"}));
}
