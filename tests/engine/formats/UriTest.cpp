#include "engine/formats/Uri.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "engine/fontinfo/ScratchFolder.h"

TEST(Uri, ParsesPathsOfEitherPlatform)
{
    const xml::Uri drive("C:\\fonts\\A.ufo\\");
    EXPECT_TRUE(drive.hasScheme);
    EXPECT_EQ(drive.scheme, "C");
    EXPECT_TRUE(drive.absolute);
    EXPECT_EQ(drive.segments, (std::vector<std::string>{"fonts", "A.ufo", ""}));
    EXPECT_EQ(drive.toString(), "C:/fonts/A.ufo/");

    const xml::Uri relative("glyphs/a.glif");
    EXPECT_FALSE(relative.absolute);
    EXPECT_EQ(relative.segments, (std::vector<std::string>{"glyphs", "a.glif"}));
    EXPECT_EQ(relative.folder, "glyphs");

    const xml::Uri share("\\\\server\\share\\f");
    EXPECT_TRUE(share.hasAuthority);
    EXPECT_EQ(share.authority, "server");
    EXPECT_EQ(share.segments, (std::vector<std::string>{"share", "f"}));
    EXPECT_EQ(share.toString(), "//server/share/f");

    const xml::Uri full("http://host/a/b?q=1#top");
    EXPECT_EQ(full.authority, "host");
    EXPECT_EQ(full.query, "q=1");
    EXPECT_EQ(full.fragment, "top");
    EXPECT_EQ(full.toString(), "http://host/a/b?q=1#top");

    const xml::Uri mail("mailto:someone@example.org");
    EXPECT_TRUE(mail.isOpaque);
    EXPECT_EQ(mail.toString(), "mailto:someone@example.org");

    // A colon inside a folder name is no scheme.
    const xml::Uri colon("/tmp/a:b/c.svg");
    EXPECT_FALSE(colon.hasScheme);
    EXPECT_EQ(colon.toString(), "/tmp/a:b/c.svg");
}

TEST(Uri, ResolvesReferences)
{
    struct Case {
        const char* base;
        const char* reference;
        const char* expected;
    };
    const Case cases[] = {
        {"/fonts/A.ufo/", "glyphs/a.glif", "/fonts/A.ufo/glyphs/a.glif"},
        {"/fonts/font.svg", "images/x.png", "/fonts/images/x.png"},
        {"/fonts/font.svg", "./x.png", "/fonts/x.png"},
        {"/fonts/sub/font.svg", "../x.png", "/fonts/x.png"},
        {"/fonts/sub/font.svg", "a/b/../../x.png", "/fonts/sub/x.png"},
        {"/fonts/sub/font.svg", "..", "/fonts/"},
        {"/fonts/sub/font.svg", ".", "/fonts/sub/"},
        {"fonts/font.svg", "../../x.png", "../x.png"},
        {"/fonts/font.svg", "/other/x.png", "/other/x.png"},
        {"C:\\fonts\\font.svg", "img\\x.png", "C:/fonts/img/x.png"},
        {"C:\\fonts\\font.svg", "\\x.png", "C:/x.png"},
        {"/fonts/font.svg", "D:/x.png", "D:/x.png"},
        {"//server/share/font.svg", "x.png", "//server/share/x.png"},
        {"/fonts/font.svg", "my%20image.png", "/fonts/my image.png"},
        {"/fonts/font.svg", "#frag", "/fonts/font.svg#frag"},
    };
    for (const Case& c : cases) {
        xml::UriBase base;
        ASSERT_TRUE(base.setBaseUri(c.base));
        EXPECT_EQ(base.resolve(c.reference), c.expected) << c.base << " + " << c.reference;
    }
}

TEST(Uri, BaseFilePathsAreTakenLiterally)
{
    xml::UriBase base;
    base.setBaseUri("/fonts/100%25 #1?/font.svg");
    EXPECT_EQ(base.baseUri(), "/fonts/100%25 #1?/font.svg");
    EXPECT_EQ(base.resolve("x.png"), "/fonts/100%25 #1?/x.png");
}

class UriReaderTest : public ScratchFolder {};

TEST_F(UriReaderTest, OpensMembersBesideTheBase)
{
    write("member.bin", "bytes");
    xml::UriReader reader;
    reader.setBaseUri(root + "/font.svg");
    std::ifstream in;
    ASSERT_TRUE(reader.openInput("member.bin", in));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "bytes");
    EXPECT_FALSE(reader.openInput("missing.bin", in));
}
