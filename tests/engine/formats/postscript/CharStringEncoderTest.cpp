#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/formats/postscript/CharStringEncoder.h"
#include "engine/opentype/ErrorCodes.h"
#include "engine/opentype/Exception.h"

using Bytes = std::vector<uint8_t>;

namespace {

enum Mode { Type1, Type2, Dict };

ps::CharStringEncoder encoder(Mode mode, int precision = 0)
{
    ps::CharStringEncoder e;
    e.reset(precision);
    e.type2 = mode == Type2;
    e.dict = mode == Dict;
    return e;
}

Bytes integer(Mode mode, int32_t v)
{
    auto e = encoder(mode);
    e.writeInteger(v);
    return e.bytes;
}

Bytes real(Mode mode, double x, int precision = 0)
{
    auto e = encoder(mode, precision);
    e.writeReal(x);
    return e.bytes;
}

int codeOf(Mode mode, double x, int precision = 0)
{
    try {
        real(mode, x, precision);
    } catch (const ot::Exception& e) {
        return e.code();
    }
    return 0;
}

}  // namespace

TEST(CharStringEncoderTest, IntegersTakeTheShortestFormOfTheirMode)
{
    struct Case {
        int32_t v;
        Bytes type1, type2, dict;
    } cases[] = {
        {107, {246}, {246}, {246}},
        {-107, {32}, {32}, {32}},
        {108, {247, 0}, {247, 0}, {247, 0}},
        {-108, {251, 0}, {251, 0}, {251, 0}},
        {1131, {250, 255}, {250, 255}, {250, 255}},
        {1132, {255, 0, 0, 4, 108}, {28, 4, 108}, {28, 4, 108}},
        {-1132, {255, 255, 255, 251, 148}, {28, 251, 148}, {28, 251, 148}},
        {40000, {255, 0, 0, 156, 64}, {}, {29, 0, 0, 156, 64}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(integer(Type1, c.v), c.type1) << c.v;
        EXPECT_EQ(integer(Dict, c.v), c.dict) << c.v;
        if (!c.type2.empty()) {
            EXPECT_EQ(integer(Type2, c.v), c.type2) << c.v;
        }
    }
}

TEST(CharStringEncoderTest, Type2RefusesIntegersOutsideSixteenBits)
{
    // The 16.16 form cannot hold 40000: a wrong number is worse than none.
    EXPECT_EQ(codeOf(Type2, 40000), ot::error::kCffNumberRange);
    EXPECT_EQ(codeOf(Type2, -32769), ot::error::kCffNumberRange);
    EXPECT_EQ(codeOf(Type2, 40000.5, 1), ot::error::kCffNumberRange);
    EXPECT_EQ(real(Type2, -32768), (Bytes{28, 0x80, 0}));
}

TEST(CharStringEncoderTest, DictRealsUseTheNibbleForm)
{
    EXPECT_EQ(real(Dict, 0.039625), (Bytes{0x1e, 0xa0, 0x39, 0x62, 0x5f}));
    EXPECT_EQ(real(Dict, 1e-10), (Bytes{0x1e, 0x1c, 0x10, 0xff}));
    EXPECT_EQ(real(Dict, -0.001), (Bytes{0x1e, 0xe0, 0xa0, 0x01, 0xff}));
    EXPECT_EQ(real(Dict, 1.5e20), (Bytes{0x1e, 0x1a, 0x5b, 0x20, 0xff}));
}

TEST(CharStringEncoderTest, DictRealsIgnoreTheProcessLocale)
{
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    std::string saved = old ? old : "C";
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma installed";
    Bytes bytes = real(Dict, 0.5);
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(bytes, (Bytes{0x1e, 0xa5, 0xff}));
}

TEST(CharStringEncoderTest, NonFiniteNumbersAreRefusedInEveryMode)
{
    for (Mode mode : {Type1, Type2, Dict}) {
        EXPECT_EQ(codeOf(mode, std::nan("")), ot::error::kCffNumberRange);
        EXPECT_EQ(codeOf(mode, std::numeric_limits<double>::infinity(), 1), ot::error::kCffNumberRange);
    }
    EXPECT_EQ(codeOf(Type1, 3e9), ot::error::kCffNumberRange);
}

TEST(CharStringEncoderTest, WholeRealsTakeTheIntegerShortcut)
{
    for (Mode mode : {Type1, Type2, Dict})
        for (int precision : {0, 1})
            EXPECT_EQ(real(mode, 2.0, precision), Bytes{141});
}

TEST(CharStringEncoderTest, FractionsFollowModeAndPrecision)
{
    // Type 1 precision 1 writes a division: value, divisor, div (12 12).
    EXPECT_EQ(real(Type1, 2.5, 1), (Bytes{164, 149, 12, 12}));
    EXPECT_EQ(real(Type1, 0.3, 1), (Bytes{142, 149, 12, 12}));
    EXPECT_EQ(real(Type1, 12.25, 1), (Bytes{255, 0, 0, 4, 201, 239, 12, 12}));
    // 10.3's fraction times ten is not whole in binary floating point.
    EXPECT_EQ(real(Type1, 10.3, 1), (Bytes{250, 154, 239, 12, 12}));
    EXPECT_EQ(real(Type1, 1.25, 3), (Bytes{255, 0, 0, 4, 226, 250, 124, 12, 12}));
    // Precision 0 rounds half away from zero.
    EXPECT_EQ(real(Type1, 2.5), Bytes{142});
    EXPECT_EQ(real(Type1, -2.5), Bytes{136});
    EXPECT_EQ(real(Type2, -2.5), Bytes{136});
    // Type 2 with a precision keeps the fraction as 16.16.
    EXPECT_EQ(real(Type2, 1.5, 1), (Bytes{255, 0, 1, 0x80, 0}));
    EXPECT_EQ(real(Type2, -0.5, 1), (Bytes{255, 0xff, 0xff, 0x80, 0}));
}

TEST(CharStringEncoderTest, OperatorsLeadingBytesAndShortIntegers)
{
    auto e = encoder(Type1);
    e.writeLeadingBytes(4);
    EXPECT_EQ(e.bytes, (Bytes{'1', '2', '3', '4'}));
    e.bytes.clear();
    e.writeLeadingBytes(0);
    e.writeOperator(-1);
    EXPECT_TRUE(e.bytes.empty());
    e.writeOperator(1012);
    e.writeOperator(14);
    e.writeByte(0x1ff);
    EXPECT_EQ(e.bytes, (Bytes{12, 12, 14, 0xff}));

    e.bytes.clear();
    e.writeShortInteger(70000);  // taken as a signed 16-bit value: 4464
    EXPECT_EQ(e.bytes, (Bytes{255, 0, 0, 0x11, 0x70}));
    auto d = encoder(Dict);
    d.writeShortInteger(5);
    EXPECT_EQ(d.bytes, (Bytes{28, 0, 5}));
}

TEST(CharStringEncoderTest, DictEntriesOmitDefaultsAndDeltaEncodeArrays)
{
    auto e = encoder(Dict);
    ps::writeDictValue(e, 0.039625, 0.039625, 1009);  // BlueScale
    ps::writeDictValue(e, 7, 7, 1010);                 // BlueShift
    ps::writeDictValue(e, -100, -100, 1003);           // UnderlinePosition
    ps::writeDictValue(e, 50, 50, 1004);               // UnderlineThickness
    ps::writeDictDeltaArray(e, {}, 6);
    EXPECT_TRUE(e.bytes.empty());

    ps::writeDictValue(e, 2, 1, 1011);  // BlueFuzz differs
    ps::writeDictValue(e, 3, 0, -1);    // no operator: the operand alone
    EXPECT_EQ(e.bytes, (Bytes{141, 12, 11, 142}));

    e.bytes.clear();
    ps::writeDictDeltaArray(e, {-15, 0, 500, 515}, 6);
    EXPECT_EQ(e.bytes, (Bytes{124, 154, 248, 136, 154, 6}));
}

TEST(CharStringEncoderTest, SizeEstimatesMatchTheEncodings)
{
    for (int32_t v : {0, 107, -107, 108, -1131, 1132, -32768, 32767, 32768, -40000}) {
        EXPECT_EQ(ps::dictIntegerSize(v), int(integer(Dict, v).size())) << v;
        ps::CharStringEncoder e = encoder(Type2, 1);
        e.writeReal(v < -32768 || v > 32767 ? 0.5 : v);
        EXPECT_EQ(ps::charStringNumberSize(v < -32768 || v > 32767 ? 0.5 : v), int(e.bytes.size())) << v;
    }
    EXPECT_EQ(ps::dictIntegerSize(-32768), 3);
    EXPECT_EQ(ps::dictIntegerSize(32768), 5);
}
