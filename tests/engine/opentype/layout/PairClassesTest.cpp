// Pair class derivation, expansion and splitting: the classes express
// exactly the glyph pairs' adjustments, and an oversize class subtable is
// written as pieces that fontTools finds doing what feaLib's own table of
// the same rules does.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "engine/opentype/LayoutTableData.h"
#include "engine/opentype/LookupsTable.h"
#include "engine/opentype/PositioningSubtables.h"
#include "engine/opentype/Stream.h"
#include "engine/opentype/layout/LayoutBinWriter.h"
#include "engine/opentype/layout/PairClassBuilder.h"
#include "engine/opentype/LayoutTestSupport.h"
#include "engine/opentype/layout/LayoutOracle.h"

using namespace otl;
using namespace layouttest;

namespace {

GPosSpecificPair specific(const std::string& first, const std::string& second, int16_t xAdv)
{
    GPosSpecificPair p;
    p.glyph1 = gid(first);
    p.glyph2 = gid(second);
    p.first = value(0, 0, xAdv, 0);
    return p;
}

GPosClassPair classPair(uint16_t c1, uint16_t c2, int16_t xAdv)
{
    GPosClassPair p;
    p.class1 = c1;
    p.class2 = c2;
    p.first = value(0, 0, xAdv, 0);
    return p;
}

std::string classesOf(const ClassDefinitionTable& table)
{
    std::string out;
    for (uint16_t c = 1; c <= table.maxClass(); ++c)
        out += std::to_string(c) + ": " + namesOf(table.glyphsOf(c)) + "; ";
    return out;
}

std::string pairsOf(const LpPairFormat2Impl& data)
{
    std::string out;
    for (const GPosClassPair& p : data.pairs)
        out += "(" + std::to_string(p.class1) + "," + std::to_string(p.class2) + ","
               + std::to_string(p.first.xAdvance) + ")";
    return out;
}

std::string pairsOf(const LpPairFormat1Impl& data)
{
    std::string out;
    for (const GPosSpecificPair& p : data.pairs)
        out += namesOf({p.glyph1, p.glyph2}) + " " + std::to_string(p.first.xAdvance) + ";";
    return out;
}

} // namespace

TEST(PairClassBuilder, GlyphsShareAClassExactlyWhenTheyKernAlike)
{
    // Interned in this order, so the ids ascend as the letters do.
    for (const char* g : {"pcA", "pcB", "pcC", "pcV", "pcW", "pcY"})
        gid(g);
    LpPair pairs(nullptr, 1);
    pairs.format1->pairs = {specific("pcA", "pcV", -50), specific("pcA", "pcW", -50),
                            specific("pcA", "pcY", -30), specific("pcB", "pcV", -50),
                            specific("pcB", "pcW", -50), specific("pcB", "pcY", -30),
                            specific("pcC", "pcV", -20),
                            // a repeated pair: the first record applies
                            specific("pcA", "pcV", 99)};
    ASSERT_TRUE(pairs.toFormat2());
    ASSERT_TRUE(pairs.format2);
    EXPECT_FALSE(pairs.format1);
    EXPECT_EQ(pairs.format, 2);
    // V and W stay apart: only V kerns with C.
    EXPECT_EQ(classesOf(pairs.format2->classDef2), "1: pcY; 2: pcV; 3: pcW; ");
    EXPECT_EQ(classesOf(pairs.format2->classDef1), "1: pcC; 2: pcA pcB; ");
    EXPECT_EQ(pairsOf(*pairs.format2), "(1,2,-20)(2,1,-30)(2,2,-50)(2,3,-50)");

    // Back to glyph pairs: the same adjustments, without the repeat.
    pairs.toFormat1();
    ASSERT_TRUE(pairs.format1);
    EXPECT_FALSE(pairs.format2);
    EXPECT_EQ(pairsOf(*pairs.format1),
              "pcC pcV -20;pcA pcY -30;pcB pcY -30;pcA pcV -50;pcB pcV -50;pcA pcW -50;pcB pcW -50;");
    // Converting to the format it has changes nothing.
    pairs.toFormat1();
    EXPECT_EQ(pairs.format1->pairs.size(), 7u);
}

TEST(PairClassBuilder, ExpansionIsFirstGlyphOuterAndSkipsEmptyPairs)
{
    LpPairFormat2Impl classes(nullptr);
    for (const char* g : {"a", "b", "c"})
        classes.classDef1.addGlyph(gid(g), 1);
    for (const char* g : {"w", "x", "y", "z"})
        classes.classDef2.addGlyph(gid(g), 2);
    classes.pairs = {classPair(1, 2, -7), classPair(1, 2, 0)};
    LpPairFormat1Impl glyphs;
    expandClassPairs(classes, glyphs);
    EXPECT_EQ(glyphs.pairs.size(), 12u);
    EXPECT_EQ(namesOf({glyphs.pairs.front().glyph1, glyphs.pairs.front().glyph2,
                       glyphs.pairs.back().glyph1, glyphs.pairs.back().glyph2}),
              "a w c z");
}

TEST(LpPair, DivisionGoesByFirstClassThenBySecondClassThenByHalves)
{
    auto firstGlyphsOf = [](const LpPair& part) {
        LpPair copy(nullptr);
        copy.assign(part);
        copy.toFormat1();
        GlyphIdSet firsts;
        for (const GPosSpecificPair& p : copy.format1->pairs)
            firsts.insert(p.glyph1);
        return namesOf(GlyphIdList(firsts.begin(), firsts.end()));
    };
    for (const char* g : {"dv1", "dv2", "dv3", "dv4", "dv5", "dvx", "dvy"})
        gid(g);
    LpPair classes(nullptr, 2);
    LpPairFormat2Impl& data = *classes.format2;
    for (int c = 1; c <= 5; ++c) {
        data.classDef1.addGlyph(gid("dv" + std::to_string(c)), uint16_t(c));
        data.pairs.push_back(classPair(uint16_t(c), 1, int16_t(-c)));
    }
    data.classDef2.addGlyph(gid("dvx"), 1);
    std::unique_ptr<LpPair> first, second;
    ASSERT_TRUE(classes.divideClassPairs(first, second));
    EXPECT_EQ(firstGlyphsOf(*first), "dv1 dv2");
    EXPECT_EQ(firstGlyphsOf(*second), "dv3 dv4 dv5");

    // One first class: dividing by it moves nothing, the second classes do.
    LpPair oneRow(nullptr, 2);
    oneRow.format2->classDef1.addGlyph(gid("dv1"), 1);
    oneRow.format2->classDef2.addGlyph(gid("dvx"), 1);
    oneRow.format2->classDef2.addGlyph(gid("dvy"), 2);
    oneRow.format2->classDef2.addGlyph(gid("dv5"), 3);
    oneRow.format2->pairs = {classPair(1, 1, -1), classPair(1, 2, -2), classPair(1, 3, -3)};
    ASSERT_TRUE(oneRow.divideClassPairs(first, second));
    EXPECT_EQ(first->format2->pairs.size(), 1u);
    EXPECT_EQ(second->format2->pairs.size(), 2u);
    // One first and one second class with two records: halves.
    oneRow.format2->pairs = {classPair(1, 1, -1), classPair(1, 1, -2)};
    ASSERT_TRUE(oneRow.divideClassPairs(first, second));
    EXPECT_EQ(first->format2->pairs.size(), 1u);
    EXPECT_EQ(second->format2->pairs.size(), 1u);
    // A division by first class that leaves a part with less than an eighth
    // of the records gives way to the second classes.
    LpPair skewed(nullptr, 2);
    skewed.format2->classDef1.addGlyph(gid("dv1"), 1);
    skewed.format2->classDef1.addGlyph(gid("dv2"), 9);
    skewed.format2->pairs = {classPair(1, 1, -1)};
    for (uint16_t c = 1; c <= 9; ++c) {
        skewed.format2->classDef2.addGlyph(gid("sk" + std::to_string(c)), c);
        skewed.format2->pairs.push_back(classPair(9, c, int16_t(-c)));
    }
    ASSERT_TRUE(skewed.divideClassPairs(first, second));
    // sk1 to sk4 (and dv1's one pair) against sk5 to sk9.
    EXPECT_EQ(first->format2->pairs.size(), 5u);
    EXPECT_EQ(second->format2->pairs.size(), 5u);
    EXPECT_EQ(firstGlyphsOf(*first), "dv1 dv2");
    EXPECT_EQ(firstGlyphsOf(*second), "dv2");

    // A single class pair cannot be divided.
    oneRow.format2->pairs = {classPair(1, 1, -1), classPair(1, 2, 0)};
    EXPECT_FALSE(oneRow.divideClassPairs(first, second));
}

TEST(LpPair, AnOversizeClassSubtableIsWrittenAsPiecesThatDoTheSame)
{
    // 91 x 91 one-glyph classes with distinct values and full value
    // records: 92 x 92 cells of 8 bytes cannot be addressed by 16 bits.
    const int n = 91;
    std::vector<std::string> glyphs{".notdef"};
    for (int i = 0; i < 2 * n; ++i)
        glyphs.push_back("sp" + std::to_string(i));
    const GlyphIndexMap map = layout_oracle::mapOf(glyphs);
    LayoutTableData data;
    Lookup& lookup = data.lookups.addLookup();
    lookup.table = kGPOS;
    lookup.type = 2;
    auto* pairs = new LpPair(lookup.holder, 2);
    for (int i = 0; i < n; ++i) {
        pairs->format2->classDef1.addGlyph(gid(glyphs[size_t(1 + i)]), uint16_t(i + 1));
        pairs->format2->classDef2.addGlyph(gid(glyphs[size_t(1 + n + i)]), uint16_t(i + 1));
        for (int j = 0; j < n; ++j) {
            GPosClassPair p = classPair(uint16_t(i + 1), uint16_t(j + 1), int16_t(-(i * n + j + 1)));
            if (i == 0 && j == 0)
                p.first = value(1, 2, -1, 4);
            pairs->format2->pairs.push_back(p);
        }
    }
    lookup.addSubtable(pairs);
    data.addScript(tagOf("DFLT")).addLanguage(tagOf("dflt")).addFeature(tagOf("kern")).addLookup(
        uint32_t(lookup.index));
    EXPECT_FALSE(pairs->fitsInFileForm(ot_bin_layout::WriterContext(), map));

    std::stringstream out;
    ot::Stream output(nullptr, &out);
    ot_bin_layout::LayoutBinWriter writer;
    ASSERT_TRUE(writer.write(&data, output, map));
    EXPECT_TRUE(writer.dropped().empty());

    // feaLib compiles the subtable's own text into the reference table.
    std::ostringstream rules;
    LookupsTable table;
    pairs->writeFea(rules, table, LookupNames(), 2);
    std::string names;
    for (const std::string& g : glyphs)
        names += g + " ";
    const layout_oracle::Table reference = layout_oracle::fromFea(
        names, "languagesystem DFLT dflt;\nfeature kern {\n" + rules.str() + "} kern;\n", "GPOS");
    ASSERT_FALSE(reference.bytes.empty());
    layout_oracle::keep("pair-split", "GPOS", out.str(), glyphs);
    EXPECT_EQ(layout_oracle::compare(reference, out.str(), "GPOS"), "SAME");
}
