#include "engine/model/font/GlyphNameIndex.h"

#include "engine/model/glyph/Glyph.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using sx::Glyph;

TEST(GlyphNameIndex, LaterGlyphWinsAndNamesAreReadFromTheGlyphs)
{
    std::vector<std::unique_ptr<Glyph>> glyphs;
    for (int i = 0; i < 5000; ++i)
        glyphs.push_back(std::make_unique<Glyph>("gni" + std::to_string(i % 4000)));
    sx::GlyphNameIndex index;
    for (auto& g : glyphs)
        index.enter(g.get());
    EXPECT_EQ(index.find("gni10"), glyphs[4010].get());  // the later of two
    EXPECT_EQ(index.find("gni3999"), glyphs[3999].get());
    EXPECT_EQ(index.find("gni4000"), nullptr);
    EXPECT_EQ(index.find(""), nullptr);

    // A glyph renamed since it was entered is found under neither name
    // until it is entered again.
    glyphs[3999]->setName("gni.renamed");
    EXPECT_EQ(index.find("gni3999"), nullptr);
    EXPECT_EQ(index.find("gni.renamed"), nullptr);
    index.clear();
    EXPECT_EQ(index.find("gni10"), nullptr);
    index.enter(glyphs[3999].get());
    EXPECT_EQ(index.find("gni.renamed"), glyphs[3999].get());
}

TEST(GlyphNameIndex, EraseTakesOutOnlyThatGlyph)
{
    std::vector<std::unique_ptr<Glyph>> glyphs;
    sx::GlyphNameIndex index;
    for (int i = 0; i < 3000; ++i) {
        glyphs.push_back(std::make_unique<Glyph>("gne" + std::to_string(i)));
        index.enter(glyphs.back().get());
    }
    Glyph other("gne5");
    index.erase(&other);  // not the entry of its name: nothing changes
    EXPECT_EQ(index.find("gne5"), glyphs[5].get());
    for (int i = 0; i < 3000; i += 2)
        index.erase(glyphs[static_cast<size_t>(i)].get());
    for (int i = 0; i < 3000; ++i)
        EXPECT_EQ(index.find("gne" + std::to_string(i)), i % 2 ? glyphs[static_cast<size_t>(i)].get() : nullptr);
}
