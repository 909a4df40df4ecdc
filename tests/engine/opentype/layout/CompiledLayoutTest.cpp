// The compiled layout of a font: stored GSUB, GPOS and GDEF tables read
// into the model, glyphs named after what produces them, and the tables
// written back into the font.

#include <gtest/gtest.h>

#include "engine/model/font/Font.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/opentype/FeaBinData.h"
#include "engine/opentype/LayoutFea.h"
#include "engine/opentype/layout/LayoutOracle.h"

namespace {

std::string bytesOf(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

std::vector<uint8_t> vectorOf(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

} // namespace

TEST(CompiledLayout, StoredTablesAreReadNamedAppliedAndStoredAgain)
{
    // Glyph 5 has no name of its own ("_5"); smcp produces it from "a".
    const char* glyphs = ".notdef a b f i _5 f_i b.sc";
    const std::string fea = "feature smcp { sub a by _5; sub b by b.sc; } smcp;\n"
                            "feature liga { sub f i by f_i; } liga;\n"
                            "table GDEF { GlyphClassDef [a b], [f_i], , ; } GDEF;\n";
    const layout_oracle::Table gsub = layout_oracle::fromFea(glyphs, fea, "GSUB");
    const layout_oracle::Table gdef = layout_oracle::fromFea(glyphs, fea, "GDEF");
    sx::Ref<sx::Font> font = sx::Ref<sx::Font>::adopt(new sx::Font());
    for (const std::string& name : gsub.glyphs)
        font->appendGlyph(new sx::Glyph(name));
    font->tables["GSUB"] = vectorOf(gsub.bytes);
    font->tables["GDEF"] = vectorOf(gdef.bytes);

    otl::GlyphIdRemap renames;
    ASSERT_TRUE(font->layoutFea()->loadCompiledTables(renames));
    EXPECT_TRUE(font->hasCompiledLayout());
    EXPECT_EQ(font->glyphAt(5)->name, "a.smcp");
    EXPECT_EQ(renames.size(), 1u);
    EXPECT_EQ(font->glyphAt(1)->otInfo.glyphClass, 1);
    EXPECT_EQ(font->glyphAt(6)->otInfo.glyphClass, 2);

    // Stored again, the tables do what the originals did under the new name.
    font->layoutFea()->storeCompiledTables();
    ASSERT_TRUE(font->tables.count("GSUB"));
    ASSERT_TRUE(font->tables.count("GDEF"));
    const layout_oracle::Table expected = layout_oracle::fromFea(
        ".notdef a b f i a.smcp f_i b.sc",
        "feature smcp { sub a by a.smcp; sub b by b.sc; } smcp;\nfeature liga { sub f i by f_i; } liga;",
        "GSUB");
    EXPECT_EQ(layout_oracle::compare(expected, bytesOf(font->tables["GSUB"]), "GSUB"), "SAME");
    EXPECT_FALSE(font->tables.count("GPOS"));  // nothing to write
}
