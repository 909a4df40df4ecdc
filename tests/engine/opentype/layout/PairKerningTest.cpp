// Pair adjustments into kerning: glyph pairs with their amounts (the first
// record of a pair applies), class pairs as the masters' own groups or new
// ones named after the class, and one amount per master with its deltas.

#include <gtest/gtest.h>

#include <memory>

#include "engine/model/kerning/Kerning.h"
#include "engine/opentype/PositioningSubtables.h"
#include "engine/opentype/LayoutTestSupport.h"

using namespace otl;
using namespace layouttest;

namespace {

GPosSpecificPair specific(const char* first, const char* second, GPosValue v)
{
    GPosSpecificPair p;
    p.glyph1 = gid(first);
    p.glyph2 = gid(second);
    p.first = v;
    return p;
}

// Every pair of the kerning as "left right value;", groups as "@name".
std::string pairsOf(const sx::Kerning& kerning)
{
    std::string out;
    for (const auto& entry : kerning.pairs()) {
        for (const sx::KerningObject* side : {&entry.first.left, &entry.first.right})
            out += (side->isGroup() ? "@" : "") + side->name() + " ";
        out += std::to_string(int(entry.second)) + ";";
    }
    return out;
}

std::unique_ptr<LpPair> classSubtable(std::initializer_list<const char*> firsts, int16_t xAdv)
{
    auto pairs = std::make_unique<LpPair>(nullptr, 2);
    for (const char* g : firsts)
        pairs->format2->classDef1.addGlyph(gid(g), 1);
    pairs->format2->classDef2.addGlyph(gid("V"), 1);
    GPosClassPair p;
    p.class1 = 1;
    p.class2 = 1;
    p.first = value(0, 0, xAdv, 0);
    pairs->format2->pairs.push_back(p);
    return pairs;
}

} // namespace

TEST(LpPairKerning, GlyphPairsSetTheirAmountsAndTheFirstRecordOfAPairApplies)
{
    LpPair pairs(nullptr, 1);
    pairs.format1->pairs = {specific("A", "V", value(0, 0, -50, 0)),
                            specific("A", "W", value(10, 0, 0, 0)),  // amount 0: nothing
                            specific("A", "V", value(0, 0, -70, 0))};
    sx::Kerning kerning;
    EXPECT_TRUE(pairs.applyToKerning({&kerning, nullptr}, 2, {}));
    EXPECT_EQ(pairsOf(kerning), "A V -50;");
    // Mode 1 turns the same pairs into classes of one glyph: glyph sides.
    sx::Kerning byClass;
    pairs.applyToKerning({&byClass}, 1, {});
    EXPECT_EQ(pairsOf(byClass), "A V -50;");
    EXPECT_TRUE(byClass.groups().isEmpty());
}

TEST(LpPairKerning, ClassesBecomeTheMastersGroupsOrNewOnes)
{
    const std::unique_ptr<LpPair> classes = classSubtable({"A", "B"}, -40);
    const LpPair& pairs = *classes;
    // A group of exactly these glyphs that may stand on the left is reused.
    sx::Kerning withGroup;
    withGroup.addGroup("AB", ids({"A", "B"}), sx::KernBothSideGroupMode);
    pairs.applyToKerning({&withGroup}, 2, {});
    EXPECT_EQ(pairsOf(withGroup), "@AB V -40;");
    EXPECT_EQ(withGroup.groups().count(), 1u);

    // A right-side group does not count; a taken name gets a number.
    sx::Kerning taken;
    taken.addGroup("AB", ids({"A", "B"}), sx::KernRightGroupMode);
    taken.addGroup("A", ids({"A", "C"}), sx::KernBothSideGroupMode);
    pairs.applyToKerning({&taken, nullptr}, 2, {});
    EXPECT_EQ(pairsOf(taken), "@A2 V -40;");
    const sx::KerningGlyphGroup* made = taken.groups().groupByName("A2");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->mode, sx::KernLeftGroupMode);
    EXPECT_TRUE(made->contains(gid("A")) && made->contains(gid("B")) && made->count() == 2);

    // New groups are named after the class's key glyph.
    struct Case {
        std::initializer_list<const char*> glyphs;
        const char* name;
    };
    for (const Case& c : {Case{{"Aacute", "A"}, "A"}, Case{{"Aacute", "Agrave"}, "Aacute"}}) {
        sx::Kerning fresh;
        classSubtable(c.glyphs, -10)->applyToKerning({&fresh}, 2, {});
        EXPECT_EQ(pairsOf(fresh), std::string("@") + c.name + " V -10;");
    }
}

TEST(LpPairKerning, EachMasterGetsTheAmountAtItsLocation)
{
    ot::ItemVariationStore store = layouttest::oneDeltaStore(5);
    const VariationContext bold{{1.0}, &store}, regular{{0.0}, &store};
    GPosValue varied = value(0, 0, -50, 0);
    auto* index = new DeviceTable();
    index->deltaSetOuterIndex = 0;
    index->deltaSetInnerIndex = 0;
    varied.setDevice(2, index);
    for (int format : {1, 2}) {
        LpPair pairs(nullptr, 1);
        pairs.format1->pairs = {specific("A", "V", varied)};
        if (format == 2)
            ASSERT_TRUE(pairs.toFormat2());
        sx::Kerning light, heavy;
        pairs.applyToKerning({&light, &heavy}, 2, {&regular, &bold});
        EXPECT_EQ(pairsOf(light), "A V -50;") << format;
        EXPECT_EQ(pairsOf(heavy), "A V -45;") << format;
    }
}
