// User tags and the tags a glyph derives from its characters, name and
// active layer.

#include "EngineGlyphSupport.h"

#include "model/glyph/Glyph.h"
#include "model/glyph/GlyphImpl.h"
#include "model/layer/Layer.h"

#include <gtest/gtest.h>

namespace {

QSet<QString> virtualTagsOf(const bxGlyph& glyph)
{
    QSet<QString> tags;
    EXPECT_TRUE(glyph.glyphImpl()->virtualTags(tags));
    return tags;
}

QSet<QString> set(std::initializer_list<const char*> list)
{
    QSet<QString> out;
    for (const char* s : list)
        out.insert(QString::fromLatin1(s));
    return out;
}

TEST(GlyphVirtualTags, FromCharactersAndNames)
{
    ASSERT_TRUE(loadStandardNames());
    const struct Case {
        const char* name;
        std::vector<int32_t> unicodes;
        QSet<QString> tags;
    } cases[] = {
        {"b", {0x62}, set({"lc", "asc", "tos", "bos", "latn"})},
        {"O", {0x4F}, set({"uc", "Tos", "Bos", "latn"})},
        {"uni042E", {0x42E}, set({"uc", "Tos", "Bos", "cyrl"})},
        {"one", {0x31}, set({"fig"})},  // digits are Common: no script
        {"p", {0x70}, set({"lc", "desc", "tos", "bos", "latn"})},
        {"a.sc", {}, set({"sc", "latn"})},
        // Without values: the script of the name before its suffix.
        {"g.alt", {}, set({"latn"})},
        {"nothing", {}, set({})},
    };
    for (const Case& c : cases) {
        bxGlyph glyph = glyphOf(c.name, c.unicodes);
        EXPECT_EQ(virtualTagsOf(glyph), c.tags) << c.name;
        glyph.release();
    }
}

TEST(GlyphVirtualTags, AutoLayerUserTagsAndNoEngineGlyph)
{
    ASSERT_TRUE(loadStandardNames());
    bxGlyph glyph = glyphOf("x", {0x78});
    GlyphImpl* impl = glyph.glyphImpl();
    impl->setSxDataPending(false);
    bxLayer layer = bxLayer::create(QStringLiteral("Body"));
    impl->addLayer(layer, false, false, true);
    EXPECT_FALSE(virtualTagsOf(glyph).contains(QStringLiteral("auto")));
    layer.setAutoLayer(true);
    QSet<QString> tags{QStringLiteral("mine")};
    impl->virtualTags(tags);
    EXPECT_TRUE(tags.contains(QStringLiteral("auto")));
    EXPECT_TRUE(tags.contains(QStringLiteral("mine")));  // what was there stays

    impl->setTags({QStringLiteral("draft"), QStringLiteral("round"), QStringLiteral("draft")});
    EXPECT_EQ(impl->tags, (QSet<QString>{QStringLiteral("draft"), QStringLiteral("round")}));
    impl->setTags({});
    EXPECT_TRUE(impl->tags.isEmpty());

    const bxGlyph bare = bxGlyph::create(QStringLiteral("b"));
    QSet<QString> none;
    EXPECT_FALSE(bare.glyphImpl()->virtualTags(none));
    EXPECT_TRUE(none.isEmpty());
    glyph.release();
}

TEST(GlyphUnicodes, ListThenDerivedName)
{
    ASSERT_TRUE(loadStandardNames());
    bxGlyph listed = glyphOf("A", {0x41, 0x391});
    QSet<int> values;
    EXPECT_TRUE(listed.glyphImpl()->unicodes(values, false, 0));
    EXPECT_EQ(values, (QSet<int>{0x41, 0x391}));

    bxGlyph named = glyphOf("a.sc", {});
    values.clear();
    EXPECT_FALSE(named.glyphImpl()->unicodes(values, false, 0));
    EXPECT_TRUE(named.glyphImpl()->unicodes(values, true, 0));
    EXPECT_TRUE(values.isEmpty());  // the whole name has no value
    EXPECT_TRUE(named.glyphImpl()->unicodes(values, true, 1));
    EXPECT_EQ(values, QSet<int>{0x61});

    values.clear();
    EXPECT_FALSE(bxGlyph::create().glyphImpl()->unicodes(values, true, 1));
    listed.release();
    named.release();
}

} // namespace
