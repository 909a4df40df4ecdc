// Pair positioning subtables: pair sets ordered and shared, the class
// matrix and its coverage, class 0 left out on reading, and feaLib-made
// tables that fontTools finds unchanged after a round trip.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "engine/opentype/Exception.h"
#include "engine/opentype/GlyphIndexMap.h"
#include "engine/opentype/LayoutExceptions.h"
#include "engine/opentype/LookupsTable.h"
#include "engine/opentype/PositioningSubtables.h"
#include "engine/opentype/LayoutTestSupport.h"
#include "engine/opentype/layout/LayoutOracle.h"

using namespace otl;
using namespace layouttest;

namespace {

const GlyphIndexMap& abcd()
{
    static const GlyphIndexMap map = layout_oracle::mapOf({".notdef", "a", "b", "c", "d"});
    return map;
}

GPosSpecificPair specific(const char* first, const char* second, int16_t xAdv)
{
    GPosSpecificPair p;
    p.glyph1 = gid(first);
    p.glyph2 = gid(second);
    p.first = value(0, 0, xAdv, 0);
    return p;
}

std::vector<uint16_t> written(const LpPair& s, uint16_t format = 0)
{
    Output out;
    s.write(out.stream, ot_bin_layout::WriterContext(), abcd(), format);
    return out.words();
}

std::unique_ptr<LpPair> readBack(const std::string& bytes)
{
    Input in(bytes);
    auto s = std::make_unique<LpPair>(nullptr);
    ot_bin_layout::ReaderContext context;
    s->read(in.stream, 0, context, abcd());
    return s;
}

std::string fea(const LpPair& s)
{
    std::ostringstream out;
    LookupsTable table;
    s.writeFea(out, table, LookupNames(), 2);
    return out.str();
}

} // namespace

TEST(LpPair, FeatureTextTakesTheFormOfTheSubtablesSecondValues)
{
    LpPair pairs(nullptr, 1);
    pairs.format1->pairs = {specific("a", "b", -10), specific("a", "c", 0)};
    EXPECT_EQ(fea(pairs), "  pos a b -10;\n  pos a c 0;\n");
    pairs.format1->pairs.back().second = value(0, 5, 0, 0);
    EXPECT_EQ(fea(pairs), "  pos a -10 b 0;\n  pos a 0 c <0 5 0 0>;\n");

    LpPair classes(nullptr, 2);
    LpPairFormat2Impl& data = *classes.format2;
    for (const char* g : {"a", "b", "c"})
        data.classDef1.addGlyph(gid(g), 1);
    data.classDef1.addGlyph(gid("d"), 2);
    data.classDef2.addGlyph(gid("a"), 1);
    GPosClassPair wide, narrow, empty;
    wide.class1 = 1;
    wide.class2 = 1;
    wide.first = value(0, 0, -20, 0);
    narrow = wide;
    narrow.class1 = 2;
    empty.class1 = 2;
    empty.class2 = 1;
    data.pairs = {wide, narrow, empty};
    // Fewest glyphs first; an empty first value writes nothing without
    // second values; one-glyph classes keep their brackets (bare glyphs
    // would compile to a glyph pair).
    EXPECT_EQ(fea(classes), "  pos [d] [a] -20;\n  pos [a b c] [a] -20;\n");
    data.pairs.back().second = value(0, 0, 3, 0);
    EXPECT_EQ(fea(classes), "  pos [d] -20 [a] 0;\n  pos [d] 0 [a] 3;\n  pos [a b c] -20 [a] 0;\n");
    ASSERT_NE(classes.classPairs(), nullptr);
    EXPECT_EQ(classes.classPairs()->size(), 3u);
    EXPECT_EQ(pairs.classPairs(), nullptr);

    // Removing d empties its class: its pairs go; pairs without any value
    // go too.
    data.pairs.push_back(empty);
    data.pairs.back().class1 = 1;
    classes.removeGlyphs({gid("d")});
    EXPECT_EQ(fea(classes), "  pos [a b c] [a] -20;\n");
    EXPECT_EQ(data.pairs.size(), 1u);

    // The factory's subtable has no data: it is empty, writes nothing and
    // leaves glyph operations without effect.
    LpPair bare(nullptr);
    EXPECT_TRUE(bare.isEmpty());
    EXPECT_EQ(fea(bare), "");
    EXPECT_EQ(bare.classPairs(), nullptr);
    bare.removeGlyphs({gid("a")});
    EXPECT_FALSE(bare.replaceGlyph(gid("a"), gid("b")));
}

TEST(LpPair, LongGlyphPairTextBreaksIntoSubtablesAtTheEndOfAFirstGlyphRun)
{
    LpPair pairs(nullptr, 1);
    for (int i = 0; i < 40000; ++i)
        pairs.format1->pairs.push_back(
            specific(("g" + std::to_string(i / 10)).c_str(), "b", -1));
    std::istringstream text(fea(pairs));
    std::vector<int> breaks;
    int lines = 0;
    for (std::string line; std::getline(text, line);) {
        if (line == " subtable;")
            breaks.push_back(lines);
        else
            ++lines;
    }
    EXPECT_EQ(lines, 40000);
    EXPECT_EQ(breaks, (std::vector<int>{15010, 30020}));
}

TEST(GPosPair, OrderAndKerningAmount)
{
    GPosPair a, b;
    a.first = value(0, 0, -10, 0);
    b.first = value(0, 0, -5, 0);
    EXPECT_TRUE(a.less(b));
    EXPECT_FALSE(b.less(a));
    // Equal first values: the second values decide.
    b.first = a.first;
    b.second = value(0, 0, 1, 0);
    EXPECT_TRUE(a.less(b));
    // First values that differ only in a device table group together.
    b = a;
    auto* device = new DeviceTable();
    device->setDeltas({{11, 1}});
    b.first.setDevice(2, device);
    EXPECT_FALSE(a.less(b));
    EXPECT_FALSE(b.less(a));

    EXPECT_EQ(kerningValueOf(value(20, 0, 0, 0), value(0, 0, -30, 0)), -30);
    EXPECT_EQ(kerningValueOf(value(0, 0, -50, 0), value(0, 0, -30, 0)), -50);
    EXPECT_EQ(kerningValueOf(b.first, GPosValue()), -10);
    EXPECT_EQ(kerningValueOf(value(5, 5, 0, 5), GPosValue()), 0);

    // A variation-index x advance of the first value adds the delta at the
    // context's location; a per-size device or the second value's never.
    ot::ItemVariationStore store = layouttest::oneDeltaStore(5);
    VariationContext bold{{1.0}, &store}, regular{{0.0}, &store}, none;
    GPosValue varied = value(0, 0, -50, 0);
    auto* index = new DeviceTable();
    index->deltaSetOuterIndex = 0;
    index->deltaSetInnerIndex = 0;
    varied.setDevice(2, index);
    EXPECT_EQ(kerningValueOf(varied, GPosValue(), &bold), -45);
    EXPECT_EQ(kerningValueOf(varied, GPosValue(), &regular), -50);
    EXPECT_EQ(kerningValueOf(varied, GPosValue(), &none), -50);
    EXPECT_EQ(kerningValueOf(varied, GPosValue()), -50);
    EXPECT_EQ(kerningValueOf(b.first, GPosValue(), &bold), -10);
    EXPECT_EQ(kerningValueOf(GPosValue(), varied, &bold), -50);
}

TEST(LpPair, PairSetsGoInFirstGlyphOrderAndEqualSetsAreShared)
{
    LpPair pairs(nullptr, 1);
    // d and b kern against the same glyphs by the same amounts; a's pairs
    // arrive out of order and one of them twice.
    pairs.format1->pairs = {specific("d", "c", -5), specific("a", "c", -7), specific("b", "c", -5),
                            specific("a", "b", -3), specific("a", "c", 9)};
    using W = std::vector<uint16_t>;
    // format, coverage, value formats, set count, set offsets (b and d
    // share), then the sets of a and b (count, second glyph, x advance),
    // then the coverage of a b d.
    EXPECT_EQ(written(pairs), (W{1, 32, 0x0004, 0, 3, 16, 26, 26, 2, 2, 0xFFFD, 3, 0xFFF9, 1, 3,
                                 0xFFFB, 1, 3, 1, 2, 4}));
    const auto back = readBack(layouttest::bytesOf({1, 32, 0x0004, 0, 3, 16, 26, 26, 2, 2, 0xFFFD, 3,
                                                    0xFFF9, 1, 3, 0xFFFB, 1, 3, 1, 2, 4}));
    ASSERT_TRUE(back->format1);
    std::string text;
    for (const GPosSpecificPair& p : back->format1->pairs)
        text += namesOf({p.glyph1, p.glyph2}) + " " + std::to_string(p.first.xAdvance) + ";";
    EXPECT_EQ(text, "a b -3;a c -7;b c -5;d c -5;");

    // Data of the other format, or none, cannot be written.
    for (uint16_t format : {2, 3})
        EXPECT_THROW(written(pairs, format), ot::Exception);
    EXPECT_THROW(written(LpPair(nullptr)), ot::Exception);
}

TEST(LpPair, ClassPairsWriteTheWholeMatrixAndClassZeroIsReadAsAClass)
{
    LpPair classes(nullptr, 2);
    LpPairFormat2Impl& data = *classes.format2;
    data.classDef1.addGlyph(gid("a"), 1);
    data.classDef1.addGlyph(gid("b"), 2);
    data.classDef1.addGlyph(gid("c"), 3);
    data.classDef2.addGlyph(gid("d"), 1);
    GPosClassPair pair;
    pair.class1 = 1;
    pair.class2 = 1;
    pair.first = value(0, 0, -40, 0);
    data.pairs.push_back(pair);
    pair.class1 = 9;  // no such class: not written
    data.pairs.push_back(pair);
    const std::vector<uint16_t> words = written(classes);

    // A matrix that cannot fit 16-bit offsets is refused before it is made.
    LpPair huge(nullptr, 2);
    huge.format2->classDef1.addGlyph(gid("a"), 65535);
    huge.format2->classDef2.addGlyph(gid("b"), 65535);
    huge.format2->pairs.push_back(pair);
    EXPECT_THROW(written(huge), ot_bin_layout::SubtableOffsetException);
    // Four rows of two cells; the coverage holds only a, the glyph of the
    // one row with a value.
    EXPECT_EQ(std::vector<uint16_t>(words.begin(), words.begin() + 8),
              (std::vector<uint16_t>{2, 32, 0x0004, 0, 38, 50, 4, 2}));
    EXPECT_EQ(std::vector<uint16_t>(words.begin() + 8, words.begin() + 16),
              (std::vector<uint16_t>{0, 0, 0, 0xFFD8, 0, 0, 0, 0}));
    EXPECT_EQ(std::vector<uint16_t>(words.begin() + 16, words.begin() + 19),
              (std::vector<uint16_t>{1, 1, 1}));

    std::string bytes;
    for (uint16_t w : words)
        bytes += {char(w >> 8), char(w)};
    // Values in class 0 of either side (the unlisted covered first glyphs,
    // every unlisted second glyph) move to classes of those glyphs.
    std::string withClassZero = bytes;
    withClassZero[16 + 1] = 7;          // row 0, cell 0
    withClassZero[16 + 2 * 4 + 1] = 9;  // row 2, cell 0
    withClassZero[2 * 18 + 1] = 4;      // the coverage lists d, unclassed
    const auto back = readBack(withClassZero);
    ASSERT_TRUE(back->format2);
    std::string text;
    for (const GPosClassPair& p : back->format2->pairs)
        text += namesOf(back->format2->classDef1.glyphsOf(p.class1)) + " | "
                + namesOf(back->format2->classDef2.glyphsOf(p.class2)) + " | "
                + std::to_string(p.first.xAdvance) + ";";
    EXPECT_EQ(text, "d | a b c .notdef | 7;a | d | -40;b | a b c .notdef | 9;");
}

TEST(LpPair, FeaLibTablesSurviveTheRoundTrip)
{
    const char* glyphs = ".notdef a b c d e f g";
    const std::string fea =
        "@L = [a b]; @R = [c d e]; @ALL = [.notdef a b c d e f g];\n"
        "feature kern {\n"
        "  pos a c -10; pos a d -20; pos b c -10; pos e <0 0 5 0> f <1 2 3 4>;\n"
        "  pos f a <0 0 -30 0 <device 11 -1> <device NULL> <device NULL> <device NULL>>;\n"
        "  subtable;\n"
        "  pos @L @R -40; pos [f g] @R <5 0 -5 0>;\n"
        "} kern;\n"
        "feature dist { pos @L <0 0 7 0> @R <0 3 0 0>; pos @R @ALL 11; } dist;\n";
    const layout_oracle::Table original = layout_oracle::fromFea(glyphs, fea, "GPOS");
    ASSERT_FALSE(original.bytes.empty());
    EXPECT_EQ(layout_oracle::compare(original, layout_oracle::roundTrip(original, "GPOS", "pair-pos"),
                                     "GPOS"),
              "SAME");
}
