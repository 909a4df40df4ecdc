#include "engine/formats/image/Base64.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

std::string written(const std::string& input, int32_t lineLength, const std::string& prefix)
{
    std::istringstream in(input);
    std::ostringstream out;
    EXPECT_TRUE(sx::writeBase64(in, out, lineLength, prefix));
    return out.str();
}

std::string decoded(int32_t mode, const std::string& text, bool expectOk = true)
{
    std::istringstream in(text);
    std::ostringstream out;
    EXPECT_EQ(sx::Base64Decoder().decode(mode, in, out), expectOk) << text;
    return out.str();
}

} // namespace

TEST(Base64, WritesPaddedLines)
{
    struct Case {
        std::string input;
        int32_t lineLength;
        std::string prefix;
        std::string expected;
    };
    const Case cases[] = {
        {"abc", 40, "", "YWJj\r\n"},
        {"a", 40, "", "YQ==\r\n"},
        {"ab", 40, "", "YWI=\r\n"},
        {"", 40, "", ""},
        {"abcdef", 4, "", "YWJj\r\nZGVm\r\n"},
        {"abcd", 4, "", "YWJj\r\nZA==\r\n"},
        {"abc", 0, "data:image/png;base64,", "data:image/png;base64,YWJj"},
        {"abc", 76, "data:image/png;base64,", "data:image/png;base64,\r\nYWJj\r\n"},
        {std::string("\xFF\xFE\x00", 3), 0, "", "//4A"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(written(c.input, c.lineLength, c.prefix), c.expected) << c.input << " " << c.lineLength;

    // A long input crosses the writer's internal chunks without padding in between.
    std::string big(100001, '\0'); // two bytes left over: one "="
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = char(i * 7);
    const std::string text = written(big, 0, "");
    EXPECT_EQ(text.size(), (big.size() + 2) / 3 * 4);
    EXPECT_EQ(text.find('='), text.size() - 1);
    EXPECT_EQ(decoded(sx::Base64Decoder::plain, text), big);
}

TEST(Base64, WriteFailureIsReported)
{
    std::istringstream in("abc");
    std::ostringstream out;
    out.setstate(std::ios::badbit);
    EXPECT_FALSE(sx::writeBase64(in, out, 40, ""));
}

TEST(Base64, DecodesLinesAndMimeParts)
{
    using D = sx::Base64Decoder;
    EXPECT_EQ(decoded(D::plain, "YWJj\r\nZGVm\r\n"), "abcdef");
    EXPECT_EQ(decoded(D::plain, "  \tYW Jj\nZA==\nignored after the padding"), "abcd");
    EXPECT_EQ(decoded(D::mime, "Content-Type: image/png; name=x\r\n"
                               "Content-transfer-encoding: base64\r\n"
                               "\r\n"
                               "YWJj\r\n"),
              "abc");
    // Headers in any case; the body starts after the empty line only.
    EXPECT_EQ(decoded(D::mime, "CONTENT-TRANSFER-ENCODING:   BASE64  \nYWJj\n\nZGVm\n"), "def");

    // Failures: nothing decoded, a foreign byte, a body in another encoding.
    decoded(D::plain, "", false);
    decoded(D::plain, "====", false);
    decoded(D::plain, "YWJj\n-----\n", false);
    decoded(D::mime, "Content-transfer-encoding: quoted-printable\n\nYWJj\n", false);
    decoded(D::mime, "YWJj\n", false); // all headers, no body
}
