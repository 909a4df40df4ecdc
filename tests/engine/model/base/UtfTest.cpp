#include "engine/model/base/Utf.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using sx::UtfMode;
using sx::UtfResult;

std::vector<uint8_t> bytes(std::initializer_list<int> list)
{
    std::vector<uint8_t> out;
    for (int b : list)
        out.push_back(uint8_t(b));
    return out;
}

struct Utf8Case {
    std::vector<uint8_t> input;
    UtfResult result;
    std::u16string units;  // converted before the stop
    size_t stop;           // source offset on return
};

TEST(Utf8ToUtf16, DecodesWellFormedAndStopsAtTheFirstBadSequenceInBothModes)
{
    const Utf8Case cases[] = {
        {bytes({0xC3, 0xA9}), UtfResult::ok, u"\u00E9", 2},
        {bytes({'a', 0xF0, 0x9F, 0x98, 0x80}), UtfResult::ok, u"a\U0001F600", 5},
        {bytes({'a', 0xC0, 0x80}), UtfResult::sourceInvalid, u"a", 1},   // overlong
        {bytes({0xF5, 0x80, 0x80, 0x80}), UtfResult::sourceInvalid, u"", 0},
        {bytes({'x', 0xED, 0xA0, 0x80}), UtfResult::sourceInvalid, u"x", 1},  // encoded surrogate
        {bytes({0x80}), UtfResult::sourceInvalid, u"", 0},               // lone continuation
        {bytes({'a', 'b', 0xE2, 0x82}), UtfResult::sourceTruncated, u"ab", 2},
        {bytes({0xF4, 0x90, 0x80, 0x80}), UtfResult::sourceInvalid, u"", 0},  // above U+10FFFF
    };
    for (UtfMode mode : {UtfMode::strict, UtfMode::lenient}) {
        for (const Utf8Case& c : cases) {
            char16_t out[8] = {};
            const uint8_t* source = c.input.data();
            char16_t* target = out;
            EXPECT_EQ(sx::utf8ToUtf16(source, c.input.data() + c.input.size(), target, out + 8, mode), c.result);
            EXPECT_EQ(size_t(source - c.input.data()), c.stop);
            EXPECT_EQ(std::u16string(out, target), c.units);
        }
    }
}

TEST(Utf8ToUtf16, TargetFullLeavesTheSourceAtTheSequenceAndResumes)
{
    const std::vector<uint8_t> in = bytes({'a', 0xF0, 0x9F, 0x98, 0x80});
    char16_t out[3];
    const uint8_t* source = in.data();
    char16_t* target = out;
    EXPECT_EQ(sx::utf8ToUtf16(source, in.data() + in.size(), target, out + 2, UtfMode::strict), UtfResult::targetFull);
    EXPECT_EQ(source, in.data() + 1);  // a pair needs two units
    EXPECT_EQ(target, out + 1);
    EXPECT_EQ(sx::utf8ToUtf16(source, in.data() + in.size(), target, out + 3, UtfMode::strict), UtfResult::ok);
    EXPECT_EQ(std::u16string(out, target), u"a\U0001F600");
}

TEST(Utf16ToUtf8, PairsCombineAndLoneSurrogatesDependOnTheMode)
{
    std::string out;
    EXPECT_EQ(sx::utf16ToUtf8(std::u16string{0xD83D, 0xDE00}, out, UtfMode::strict), UtfResult::ok);
    EXPECT_EQ(out, "\xF0\x9F\x98\x80");

    EXPECT_EQ(sx::utf16ToUtf8(std::u16string{u'a', 0xDC00, u'b'}, out, UtfMode::strict), UtfResult::sourceInvalid);
    EXPECT_EQ(out, "a");
    EXPECT_EQ(sx::utf16ToUtf8(std::u16string{u'a', 0xDC00, u'b'}, out, UtfMode::lenient), UtfResult::ok);
    EXPECT_EQ(out, "a\xED\xB0\x80" "b");  // passed on unchanged
    EXPECT_EQ(sx::utf16ToUtf8(std::u16string{u'a', 0xD800, u'b'}, out, UtfMode::strict), UtfResult::sourceInvalid);

    // A high surrogate at the end may be the first half of a pair: truncated.
    const char16_t tail[] = {u'a', 0xD83D};
    const char16_t* source = tail;
    uint8_t buffer[8];
    uint8_t* target = buffer;
    EXPECT_EQ(sx::utf16ToUtf8(source, tail + 2, target, buffer + 8, UtfMode::lenient), UtfResult::sourceTruncated);
    EXPECT_EQ(source, tail + 1);
    EXPECT_EQ(target, buffer + 1);
}

TEST(Utf16ToUtf8, TargetFullStopsBeforeAWholeSequence)
{
    const char16_t in[] = {u'a', 0x00E9};
    const char16_t* source = in;
    uint8_t buffer[2];
    uint8_t* target = buffer;
    EXPECT_EQ(sx::utf16ToUtf8(source, in + 2, target, buffer + 2, UtfMode::strict), UtfResult::targetFull);
    EXPECT_EQ(source, in + 1);
    EXPECT_EQ(target, buffer + 1);
}

TEST(Utf32, RoundTripsEveryEncodingLengthThroughEachForm)
{
    const std::u32string values = {0x41, 0xE9, 0x7FF, 0x800, 0x20AC, 0xFFFD, 0x10000, 0x1F600, 0x10FFFF};
    std::string utf8;
    ASSERT_EQ(sx::utf32ToUtf8(values, utf8, UtfMode::strict), UtfResult::ok);
    EXPECT_EQ(utf8.size(), 1u + 2 + 2 + 3 + 3 + 3 + 4 + 4 + 4);
    std::u32string back;
    ASSERT_EQ(sx::utf8ToUtf32(utf8, back, UtfMode::strict), UtfResult::ok);
    EXPECT_EQ(back, values);

    std::u16string utf16;
    ASSERT_EQ(sx::utf8ToUtf16(utf8, utf16, UtfMode::strict), UtfResult::ok);
    char32_t fromUtf16[16];
    const char16_t* source = utf16.data();
    char32_t* target = fromUtf16;
    ASSERT_EQ(sx::utf16ToUtf32(source, source + utf16.size(), target, fromUtf16 + 16, UtfMode::strict), UtfResult::ok);
    EXPECT_EQ(std::u32string(fromUtf16, target), values);

    char16_t toUtf16[16];
    const char32_t* from = values.data();
    char16_t* to = toUtf16;
    ASSERT_EQ(sx::utf32ToUtf16(from, from + values.size(), to, toUtf16 + 16, UtfMode::strict), UtfResult::ok);
    EXPECT_EQ(std::u16string(toUtf16, to), utf16);
    EXPECT_EQ(std::u16string(toUtf16 + 8, to), (std::u16string{0xD83D, 0xDE00, 0xDBFF, 0xDFFF}));
}

TEST(Utf32, ValuesTheTargetCannotHoldFollowTheMode)
{
    std::string utf8;
    // Above U+10FFFF: U+FFFD in both modes, reported, and the rest converted.
    EXPECT_EQ(sx::utf32ToUtf8(std::u32string{0x110000, 'a'}, utf8, UtfMode::strict), UtfResult::sourceInvalid);
    EXPECT_EQ(utf8, "\xEF\xBF\xBD" "a");
    // A surrogate: strict stops at it, lenient encodes it.
    EXPECT_EQ(sx::utf32ToUtf8(std::u32string{'a', 0xD800}, utf8, UtfMode::strict), UtfResult::sourceInvalid);
    EXPECT_EQ(utf8, "a");
    EXPECT_EQ(sx::utf32ToUtf8(std::u32string{'a', 0xD800}, utf8, UtfMode::lenient), UtfResult::ok);
    EXPECT_EQ(utf8, "a\xED\xA0\x80");

    for (char32_t bad : {char32_t(0xDFFF), char32_t(0x110000)}) {
        const char32_t in[] = {'a', bad};
        char16_t out[4];
        const char32_t* source = in;
        char16_t* target = out;
        EXPECT_EQ(sx::utf32ToUtf16(source, in + 2, target, out + 4, UtfMode::strict), UtfResult::sourceInvalid);
        EXPECT_EQ(source, in + 1);
        source = in;
        target = out;
        EXPECT_EQ(sx::utf32ToUtf16(source, in + 2, target, out + 4, UtfMode::lenient), UtfResult::ok);
        EXPECT_EQ(std::u16string(out, target), u"a\uFFFD");
    }
}

TEST(IsLegalUtf8, ChecksOneSequenceAndItsRoom)
{
    const std::vector<uint8_t> e = bytes({0xC3, 0xA9});
    EXPECT_TRUE(sx::isLegalUtf8(e.data(), e.data() + 2));
    EXPECT_FALSE(sx::isLegalUtf8(e.data(), e.data() + 1));  // runs past the end
    EXPECT_FALSE(sx::isLegalUtf8(e.data(), e.data()));
    for (const auto& bad : {bytes({0xC1, 0xBF}), bytes({0xE0, 0x9F, 0x80}), bytes({0xF0, 0x8F, 0x80, 0x80}),
                            bytes({0xF8, 0x88, 0x80, 0x80, 0x80}), bytes({0xC3, 0x28})})
        EXPECT_FALSE(sx::isLegalUtf8(bad.data(), bad.data() + bad.size()));
    const std::vector<uint8_t> ascii = bytes({'z'});
    EXPECT_TRUE(sx::isLegalUtf8(ascii.data(), ascii.data() + 1));
}

TEST(ToUtf16Bytes, BothByteOrdersAndLatin1Fallback)
{
    struct Case {
        const char* text;
        bool bigEndian;
        std::vector<uint8_t> expected;
    };
    const Case cases[] = {
        {"\xC3\xA9\xF0\x9F\x98\x80", true, bytes({0x00, 0xE9, 0xD8, 0x3D, 0xDE, 0x00})},
        {"\xC3\xA9\xF0\x9F\x98\x80", false, bytes({0xE9, 0x00, 0x3D, 0xD8, 0x00, 0xDE})},
        {"", true, {}},
        // Not UTF-8 throughout: "Caf\xE9" in Latin-1 keeps every byte as a unit,
        // even though it begins with well-formed ASCII.
        {"Caf\xE9", true, bytes({0, 'C', 0, 'a', 0, 'f', 0x00, 0xE9})},
        {"\xFF\xFE", false, bytes({0xFF, 0x00, 0xFE, 0x00})},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> out = bytes({1, 2, 3});  // replaced, not appended to
        sx::toUtf16Bytes(out, c.text, c.bigEndian);
        EXPECT_EQ(out, c.expected) << c.text;
    }
}

}  // namespace
