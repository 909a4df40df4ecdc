// Glyph anchors from compiled mark attachment: named after the classes,
// one per layer and name (a re-read moves them rather than adding copies),
// and at each layer's location when the anchors vary.

#include <gtest/gtest.h>

#include "engine/fontinfo/Axes.h"
#include "engine/model/font/Font.h"
#include "engine/model/font/Style.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/model/outline/Layer.h"
#include "engine/model/outline/SarnixData.h"
#include "engine/opentype/ItemVariationStore.h"
#include "engine/opentype/LayoutTestSupport.h"
#include "engine/opentype/LayoutFea.h"
#include "engine/opentype/PositioningSubtables.h"
#include "engine/opentype/layout/LayoutOracle.h"

namespace {

// "name x y;" for every anchor of every layer of the glyph.
std::string anchorsOf(const sx::Font& font, const std::string& glyph)
{
    std::string out;
    for (const sx::Layer& layer : font.glyphByName(glyph)->sarnixData()->layers)
        for (const sx::Anchor& a : layer.anchors)
            out += layer.name + ": " + a.name + " " + std::to_string(int(a.position().x)) + " "
                   + std::to_string(int(a.position().y)) + ";";
    return out;
}

sx::Glyph* glyphWithLayers(const std::string& name, std::initializer_list<const char*> layers)
{
    auto* glyph = new sx::Glyph(name);
    sx::SarnixData* data = glyph->ensureSarnixData();
    for (const char* layer : layers)
        data->layers.emplace_back(layer);
    return glyph;
}

} // namespace

TEST(MarkGlyphAnchors, CompiledMarksBecomeNamedAnchorsOnceEach)
{
    const char* glyphs = ".notdef A acutecomb f_i";
    const std::string fea = "markClass acutecomb <anchor 250 500> @TOP;\n"
                            "feature mark { pos base A <anchor 250 700> mark @TOP;\n"
                            "  pos ligature f_i <anchor 100 600> mark @TOP ligComponent <anchor NULL> mark @TOP;"
                            " } mark;\n";
    const layout_oracle::Table gpos = layout_oracle::fromFea(glyphs, fea, "GPOS");
    sx::Ref<sx::Font> font = sx::Ref<sx::Font>::adopt(new sx::Font());
    for (const std::string& name : gpos.glyphs)
        font->appendGlyph(glyphWithLayers(name, {"Body"}));
    font->tables["GPOS"] = std::vector<uint8_t>(gpos.bytes.begin(), gpos.bytes.end());

    // Reading twice leaves one anchor per name. The glyphs have no outlines:
    // anchors above 0 lie on top. The ligature subtable's class takes the
    // next free name; a missing anchor makes none.
    for (int pass = 0; pass < 2; ++pass) {
        otl::GlyphIdRemap renames;
        ASSERT_TRUE(font->layoutFea()->loadCompiledTables(renames));
    }
    EXPECT_EQ(anchorsOf(*font, "acutecomb"), "Body: _t.acutecomb 250 500;Body: _t.acutecomb_2 250 500;");
    EXPECT_EQ(anchorsOf(*font, "A"), "Body: t.acutecomb 250 700;");
    EXPECT_EQ(anchorsOf(*font, "f_i"), "Body: t.acutecomb_2_ligComponent_1 100 600;");
}

TEST(MarkGlyphAnchors, VaryingAnchorsGoToEveryLayerAtItsLocation)
{
    sx::Style style;
    style.axes.axes.emplace_back("Weight", "wt", "wght", 100, 900);
    style.axes.axes.back().defaultValue = 400;
    ot::ItemVariationStore store = layouttest::oneDeltaStore(30);
    otl::AnchorTable varied;
    varied.x = 100;
    varied.y = 500;
    varied.yDevice = std::make_unique<otl::DeviceTable>();
    varied.yDevice->deltaSetOuterIndex = 0;
    varied.yDevice->deltaSetInnerIndex = 0;

    sx::Ref<sx::Font> font = sx::Ref<sx::Font>::adopt(new sx::Font());
    font->appendGlyph(glyphWithLayers("a", {"Regular", "Bold:wt=900"}));
    sx::Glyph* a = font->glyphByName("a");
    otl::LpMarkTo::addGlyphAnchor(a, &varied, "top", &style, &store);
    EXPECT_EQ(anchorsOf(*font, "a"), "Regular: top 100 500;Bold:wt=900: top 100 530;");
    // Without a store the active layer alone gets the anchor's own place.
    otl::LpMarkTo::addGlyphAnchor(a, &varied, "bottom", &style, nullptr);
    EXPECT_EQ(anchorsOf(*font, "a"), "Regular: top 100 500;Regular: bottom 100 500;Bold:wt=900: top 100 530;");
    // Null glyphs, anchors and glyphs without outline data are passed over.
    otl::LpMarkTo::addGlyphAnchor(nullptr, &varied, "x", &style, &store);
    otl::LpMarkTo::addGlyphAnchor(a, nullptr, "x", &style, &store);
    sx::Glyph bare("bare");
    otl::LpMarkTo::addGlyphAnchor(&bare, &varied, "x", &style, &store);
    EXPECT_EQ(bare.sarnixData(), nullptr);
}
