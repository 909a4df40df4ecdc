#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/formats/postscript/CharStringEncoder.h"
#include "engine/formats/postscript/CharStringReader.h"
#include "engine/formats/postscript/OperandStack.h"
#include "engine/opentype/ErrorCodes.h"
#include "engine/opentype/Exception.h"

using Bytes = std::vector<uint8_t>;

namespace {

int codeOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const ot::Exception& e) {
        return e.code();
    }
    return 0;
}

struct Program {
    Bytes bytes;
    ot::CharStringReader reader;
    explicit Program(Bytes b) : bytes(std::move(b)) { reader.setProgram(bytes.data(), bytes.size()); }
};

}  // namespace

TEST(CharStringReaderTest, DictTokensReadEveryOperandForm)
{
    Program p({28, 0xff, 0x38, 29, 0, 0, 156, 64, 255, 0xff, 0xff, 0xff, 0xfe, 139, 247, 0, 254, 255, 31, 12, 7, 251, 0});
    EXPECT_EQ(p.reader.nextDictToken(), 1007);
    auto& s = p.reader.stack;
    ASSERT_EQ(s.count, 6);
    EXPECT_EQ(s.intAt(0), -200);
    EXPECT_EQ(s.intAt(1), 40000);
    EXPECT_EQ(s.intAt(2), -2);
    EXPECT_EQ(s.intAt(3), 0);
    EXPECT_EQ(s.intAt(4), 108);
    EXPECT_EQ(s.intAt(5), -1131);
    // The next token empties the stack; the end answers -1 with what was read.
    EXPECT_EQ(p.reader.nextDictToken(), -1);
    EXPECT_EQ(s.count, 1);
    EXPECT_EQ(s.at(0), -108);
}

TEST(CharStringReaderTest, DictRealsKeepSevenDecimals)
{
    struct Case {
        Bytes bytes;
        double value;
    } cases[] = {
        {{30, 0x0a, 0x1f}, 0.1},
        {{30, 0xa0, 0x39, 0x62, 0x5f}, 0.039625},
        {{30, 0x1c, 0x10, 0xff}, 0.0},  // 1e-10 keeps no digit within seven decimals
        {{30, 0xe2, 0xa2, 0x5f}, -2.25},
        {{30, 0x1a, 0x5b, 0x20, 0xff}, 1.5e20},
        {{30, 0xff}, 0.0},
    };
    for (const Case& c : cases) {
        Bytes bytes = c.bytes;
        bytes.push_back(17);
        Program p(bytes);
        EXPECT_EQ(p.reader.nextDictToken(), 17);
        ASSERT_EQ(p.reader.stack.count, 1);
        EXPECT_EQ(p.reader.stack.at(0), c.value);
    }
}

TEST(CharStringReaderTest, DictRealsIgnoreTheProcessLocale)
{
    std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma installed";
    Program p({30, 0x2a, 0x5f, 17});
    p.reader.nextDictToken();
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(p.reader.stack.at(0), 2.5);
}

TEST(CharStringReaderTest, EncoderOutputReadsBack)
{
    ps::CharStringEncoder e;
    e.reset(0);
    e.dict = true;
    for (double v : {0.0, -107.0, 1131.0, -1132.0, 40000.0, -2000000.0, 0.5, -0.001, 3.25e-5, 123456.78})
        e.writeReal(v);
    e.writeOperator(1006);
    Program p(e.bytes);
    EXPECT_EQ(p.reader.nextDictToken(), 1006);
    std::vector<double> expected{0.0, -107.0, 1131.0, -1132.0, 40000.0, -2000000.0, 0.5, -0.001, 3.25e-5, 123456.78};
    ASSERT_EQ(p.reader.stack.count, int(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_DOUBLE_EQ(p.reader.stack.at(int(i)), expected[i]);
}

TEST(CharStringReaderTest, CharStringTokensKeepTheStack)
{
    Program p({28, 0xff, 0x38, 255, 0, 1, 0x80, 0, 29, 139, 12, 35, 19});
    EXPECT_EQ(p.reader.nextCharStringToken(), 29);  // callgsubr is an operator here
    EXPECT_EQ(p.reader.nextCharStringToken(), 1035);
    EXPECT_EQ(p.reader.nextCharStringToken(), 19);
    auto& s = p.reader.stack;
    ASSERT_EQ(s.count, 3);
    EXPECT_EQ(s.at(0), -200);
    EXPECT_EQ(s.at(1), 1.5);
    EXPECT_EQ(s.intAt(1), 2);
    EXPECT_EQ(s.at(2), 0);
    EXPECT_EQ(p.reader.nextCharStringToken(), -1);
}

TEST(CharStringReaderTest, TruncatedOperandsAndLongRealsAreRefused)
{
    for (Bytes bytes : {Bytes{28, 1}, Bytes{29, 0, 0}, Bytes{255, 0}, Bytes{247}, Bytes{12}, Bytes{30, 0x12}}) {
        Program p(bytes);
        EXPECT_EQ(codeOf([&] { p.reader.nextDictToken(); }), ot::error::kCffProgramEnd);
    }
    for (Bytes bytes : {Bytes{28}, Bytes{255, 0, 0, 0}, Bytes{251}, Bytes{12}}) {
        Program p(bytes);
        EXPECT_EQ(codeOf([&] { p.reader.nextCharStringToken(); }), ot::error::kCffProgramEnd);
    }
    Bytes longReal{30};
    longReal.insert(longReal.end(), 33, 0x11);
    longReal.push_back(0xff);
    Program p(longReal);
    EXPECT_EQ(codeOf([&] { p.reader.nextDictToken(); }), ot::error::kCffRealTooLong);
    // 64 nibbles are still a number.
    Bytes longest{30};
    longest.insert(longest.end(), 32, 0x11);
    longest.push_back(0xff);
    longest.push_back(17);
    Program q(longest);
    EXPECT_EQ(q.reader.nextDictToken(), 17);
    EXPECT_DOUBLE_EQ(q.reader.stack.at(0), 1.1111111111111111e63);
}

TEST(OperandStackTest, LimitsRaiseTheirCodes)
{
    ot::OperandStack s;
    for (int i = 0; i < 48; ++i)
        s.pushInt(i);
    EXPECT_EQ(codeOf([&] { s.pushInt(48); }), ot::error::kCffStackOverflow);
    EXPECT_EQ(codeOf([&] { s.at(48); }), ot::error::kCffStackOverflow);
    EXPECT_EQ(codeOf([&] { s.peek(49); }), ot::error::kCffStackUnderflow);
    EXPECT_EQ(codeOf([&] { s.drop(49); }), ot::error::kCffStackUnderflow);
    EXPECT_EQ(s.peekInt(1), 47);
    s.clear();
    EXPECT_EQ(codeOf([&] { s.popReal(); }), ot::error::kCffStackUnderflow);
    EXPECT_EQ(codeOf([&] { s.putTransient(48, 1, 1); }), ot::error::kCffTransientIndex);
    int32_t i;
    double r;
    EXPECT_EQ(codeOf([&] { s.getTransient(-1, i, r); }), ot::error::kCffTransientIndex);
    s.putTransient(47, 3, 2.75);
    s.getTransient(47, i, r);
    EXPECT_EQ(i, 3);
    EXPECT_EQ(r, 2.75);
}

TEST(OperandStackTest, RealsKeepARoundedIntegerView)
{
    ot::OperandStack s;
    s.pushReal(2.5);
    s.pushReal(-2.5);
    s.pushReal(1e12);
    s.pushReal(std::nan(""));
    EXPECT_EQ(s.intAt(0), 3);
    EXPECT_EQ(s.intAt(1), -3);
    EXPECT_EQ(s.intAt(2), 2147483647);
    EXPECT_EQ(s.intAt(3), 0);
}

TEST(OperandStackTest, RollRotatesTheTopOperands)
{
    struct Case {
        int32_t n, j;
        std::vector<int32_t> after;
    } cases[] = {
        {3, 1, {0, 3, 1, 2}}, {3, -1, {0, 2, 3, 1}}, {3, 4, {0, 3, 1, 2}}, {4, 2, {2, 3, 0, 1}}, {2, 0, {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        ot::OperandStack s;
        for (int i = 0; i < 4; ++i)
            s.pushInt(i);
        s.roll(c.n, c.j);
        std::vector<int32_t> got(s.intValues, s.intValues + s.count);
        EXPECT_EQ(got, c.after) << c.n << " " << c.j;
    }
    ot::OperandStack s;
    s.pushInt(1);
    EXPECT_EQ(codeOf([&] { s.roll(-1, 1); }), ot::error::kCffNegativeRoll);
    EXPECT_EQ(codeOf([&] { s.roll(2, 1); }), ot::error::kCffStackUnderflow);
}
