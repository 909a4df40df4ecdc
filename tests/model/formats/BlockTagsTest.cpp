#include "model/formats/BlockTags.h"

#include <gtest/gtest.h>

namespace {

class BlockTagsTest : public ::testing::Test {
protected:
    void SetUp() override { initBlockTags(); }
};

TEST_F(BlockTagsTest, HoldsEveryTagAndPairOnce)
{
    EXPECT_EQ(blockTagCount(), 521);
    EXPECT_EQ(blockTagTypeCount(), 48);
    initBlockTags();  // a second call changes nothing
    EXPECT_EQ(blockTagCount(), 521);
    EXPECT_EQ(blockTagTypeCount(), 48);
    EXPECT_EQ(blockTagId("anchor"), 98);
}

TEST_F(BlockTagsTest, NamesOfIds)
{
    const struct { int id; const char* name; } cases[] = {
        {-5, "locked"}, {3, "undefined_tag_3"}, {-37, "undefined_tag_-37"},
        {-311, "anchor"}, {98, "anchor"}, {204, "variables"}, {1406, "variables"},
        {2009, "builderGroup"}, {2013, "builderComponent"}, {-20001, "maxumum"},
        {999, "undefined_tag_999"}, {-1, "href"}, {1521, "canvases"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(blockTagName(c.id), QString::fromLatin1(c.name)) << c.id;
}

TEST_F(BlockTagsTest, IdsOfNames)
{
    const struct { const char* name; int id; } cases[] = {
        {"anchor", 98}, {"variables", 1406}, {"maxumum", -20001}, {"Glyph", UnknownBlockTag},
        {"builderComponent", 2013}, {"glyph", 11}, {"", UnknownBlockTag},
        // Printable names of unnamed ids map back to them ...
        {"undefined_tag_-140", -140}, {"undefined_tag_3", 3}, {"undefined_tag_999", 999},
        // ... but only in the exact form blockTagName gives, and only for unnamed ids.
        {"undefined_tag_-5", UnknownBlockTag}, {"undefined_tag_03", UnknownBlockTag},
        {"undefined_tag_+3", UnknownBlockTag}, {"undefined_tag_", UnknownBlockTag},
        {"undefined_tag_99999999999", UnknownBlockTag},
    };
    for (const auto& c : cases)
        EXPECT_EQ(blockTagId(QString::fromLatin1(c.name)), c.id) << c.name;
}

TEST_F(BlockTagsTest, EveryNameResolvesBackToItsIdExceptTheSecondIdsOfSharedNames)
{
    for (int id = -21000; id <= 2100; ++id) {
        const int back = blockTagId(blockTagName(id));
        if (id == -311)
            EXPECT_EQ(back, 98);
        else if (id == 204)
            EXPECT_EQ(back, 1406);
        else
            ASSERT_EQ(back, id) << blockTagName(id).toStdString();
    }
}

TEST_F(BlockTagsTest, SharedNamesOfferEveryIdAndAValueTag)
{
    EXPECT_EQ(blockTagIds("anchor"), (QList<int>{98, -311}));
    EXPECT_EQ(blockTagIds("variables"), (QList<int>{1406, 204}));
    EXPECT_EQ(blockTagIds("locked"), (QList<int>{-5}));
    EXPECT_EQ(blockTagIds("undefined_tag_-141"), (QList<int>{-141}));
    EXPECT_TRUE(blockTagIds("nothing").isEmpty());

    EXPECT_EQ(blockValueTagId("anchor"), -311);
    EXPECT_EQ(blockValueTagId("locked"), -5);
    EXPECT_EQ(blockValueTagId("glyph"), 11);  // no value tag: the plain id
    EXPECT_EQ(blockValueTagId("variables"), 1406);
    EXPECT_EQ(blockValueTagId("undefined_tag_-142"), -142);
    EXPECT_EQ(blockValueTagId("nothing"), UnknownBlockTag);
}

TEST_F(BlockTagsTest, ObjectTypesOfTags)
{
    EXPECT_EQ(blockTagType(11), 62);
    EXPECT_EQ(blockTagType(1201), -1);
    EXPECT_EQ(blockTagType(10), 66);
    EXPECT_EQ(blockTagType(50), 10);
    EXPECT_EQ(blockTagType(2007), 78);
    EXPECT_EQ(blockTagType(41), 51);  // a tag without a name can still have a type

    // The last tag registered for a type wins.
    const struct { int type; int tag; } lastTag[] = {
        {62, 11}, {51, 46}, {59, 24}, {102, 74}, {27, 98}, {6, 64}, {63, 0}, {85, 2013},
    };
    for (const auto& c : lastTag)
        EXPECT_EQ(blockTypeTag(c.type), c.tag) << c.type;
}

TEST_F(BlockTagsTest, RegisteringAgainKeepsTheFirstEntries)
{
    registerBlockTag(-5, "somethingElse");
    EXPECT_EQ(blockTagName(-5), "locked");
    registerBlockTagType(11, 99);
    EXPECT_EQ(blockTagType(11), 62);
    EXPECT_EQ(blockTypeTag(99), 0);
}

} // namespace
