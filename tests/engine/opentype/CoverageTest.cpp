#include "engine/opentype/Coverage.h"

#include <gtest/gtest.h>

#include "engine/opentype/CoverageTable.h"
#include "engine/opentype/ErrorCodes.h"
#include "engine/opentype/Exception.h"
#include "engine/opentype/FeaNames.h"
#include "engine/opentype/GlyphIndexMap.h"
#include "engine/opentype/NamedCoverages.h"
#include "LayoutTestSupport.h"

using namespace layouttest;
using otl::Coverage;
using otl::CoverageList;

TEST(Coverage, MembersClassIdAndIndexing)
{
    Coverage set(ids({"cv.b", "cv.a", "cv.b"}), nullptr);
    EXPECT_EQ(set.count(), 3);
    EXPECT_EQ(set.glyphAt(1), gid("cv.a"));
    EXPECT_EQ(set.glyphAt(3), 0u);
    EXPECT_EQ(set.glyphAt(-1), 0u);

    set.setClassId(7);
    EXPECT_TRUE(set.replaceGlyph(gid("cv.b"), gid("cv.c")));
    EXPECT_EQ(namesOf(set.glyphs()), "cv.c cv.a cv.c");
    EXPECT_EQ(set.classId(), 7u);  // single replacements keep the class
    EXPECT_FALSE(set.remapGlyphs({{gid("cv.none"), gid("cv.a")}}));
    EXPECT_TRUE(set.remapGlyphs({{gid("cv.a"), gid("cv.d")}}));
    EXPECT_EQ(set.classId(), 7u);
    set.append(gid("cv.e"));  // wholesale edits drop it
    EXPECT_EQ(set.classId(), 0u);
    set.setClassId(7);
    set.setGlyphs(set.glyphs());  // its own list: kept
    EXPECT_EQ(set.count(), 4);
    EXPECT_EQ(set.classId(), 0u);
}

TEST(Coverage, ListCopiesAreDeepAndTakeTheirOwnHolder)
{
    otl::NamedCoverages* dictA = nullptr;
    otl::NamedCoverages* dictB = nullptr;
    CoverageList source(&dictA);
    source.add(ids({"cv.a", "cv.b"})).setClassId(4);
    source.add(ids({"cv.c"}));
    CoverageList copy(&dictB);
    copy.add(ids({"cv.old"}));
    copy.assign(source);
    ASSERT_EQ(copy.size(), 2u);
    EXPECT_EQ(copy.sets().front()->classId(), 4u);
    EXPECT_EQ(copy.sets().front()->holder(), &dictB);
    EXPECT_NE(copy.sets().front(), source.sets().front());
    EXPECT_TRUE(copy.sameGlyphsAs(source));
    source.sets().front()->append(gid("cv.x"));
    EXPECT_FALSE(copy.sameGlyphsAs(source));
}

TEST(Coverage, WritesAClassNameOnlyWhenTheRecordPassesTheOutputTest)
{
    otl::NamedCoverages dictionary;
    otl::NamedCoverages* link = &dictionary;
    Coverage set(ids({"cv.w1", "cv.w2", "cv.w3", "cv.w4", "cv.w5", "cv.w6", "cv.w7", "cv.w8",
                      "cv.w9"}),
                 &link);
    const uint32_t id = dictionary.registerCoverage(set, true);
    auto text = [&] {
        std::ostringstream out;
        set.writeFea(out, 0);
        return out.str();
    };
    // Unnamed: the list.
    EXPECT_EQ(text(), "[cv.w1 cv.w2 cv.w3 cv.w4 cv.w5 cv.w6 cv.w7 cv.w8 cv.w9]");
    EXPECT_TRUE(set.isClassReference());
    dictionary.recordById(id)->name = "letters";
    EXPECT_EQ(text(), "@letters");
    dictionary.recordById(id)->name = "@named";
    EXPECT_EQ(text(), "@named");
    dictionary.options.write_classes = false;
    EXPECT_EQ(text().substr(0, 7), "[cv.w1 ");
    EXPECT_TRUE(set.isClassReference());  // the use test alone
    link = nullptr;  // a holder that points nowhere
    EXPECT_FALSE(set.isClassReference());
}

TEST(CoverageTable, WriterChoosesTheFormatByRuns)
{
    struct Case {
        std::vector<uint16_t> indices;
        std::vector<uint16_t> words;
    };
    const Case cases[] = {
        {{3, 4, 5, 6, 10}, {1, 5, 3, 4, 5, 6, 10}},          // 2 runs, 2 < 5/3 false
        {{1, 2, 3, 4, 5, 6, 7, 8, 9}, {2, 1, 1, 9, 0}},       // one run
        {{}, {2, 0}},                                          // empty
        {{1, 2, 3, 7, 8, 9, 10, 11, 12}, {2, 2, 1, 3, 0, 7, 12, 3}},  // start indices run on
        {{4, 4, 5}, {1, 2, 4, 5}},                             // a repeat is covered once
    };
    for (const Case& c : cases) {
        Output out;
        otl::writeCoverageTable(out.stream, c.indices);
        EXPECT_EQ(out.words(), c.words) << c.indices.size();
    }
}

TEST(CoverageTable, ReaderMapsIndicesAndSkipsBadRanges)
{
    otl::GlyphIndexMap map;
    map.set(1, gid("cv.one"));
    map.set(3, gid("cv.three"));
    otl::GlyphIdList out{gid("cv.stale")};

    Input f1(bytesOf({0, 1, 2, 3, 1}));  // one leading word, table at 2
    otl::readCoverageTable(out, f1.stream, 2, map);
    EXPECT_EQ(namesOf(out), "cv.three cv.one");

    // Format 2: ranges 1..3 and a reversed 9..8; index 2 has no id.
    Input f2(bytesOf({2, 2, 1, 3, 0, 9, 8, 3}));
    otl::readCoverageTable(out, f2.stream, 0, map);
    EXPECT_EQ(out, (otl::GlyphIdList{gid("cv.one"), 0, gid("cv.three")}));

    Input f3(bytesOf({3, 1, 1}));
    otl::readCoverageTable(out, f3.stream, 0, map);
    EXPECT_TRUE(out.empty());

    Input truncated(bytesOf({1, 4, 1}));
    EXPECT_THROW(otl::readCoverageTable(out, truncated.stream, 0, map), ot::Exception);

    // Overlapping ranges claiming the whole index space twice are refused
    // before anything is expanded.
    Input hostile(bytesOf({2, 2, 0, 0xFFFF, 0, 0, 0xFFFF, 0}));
    try {
        otl::readCoverageTable(out, hostile.stream, 0, map);
        FAIL();
    } catch (const ot::Exception& e) {
        EXPECT_EQ(e.code(), ot::error::kMalformed);
    }
}

TEST(CoverageTable, SortOrderKeepsFirstOccurrences)
{
    const std::vector<uint16_t> indices{9, 2, 9, 5, 2};
    EXPECT_EQ(otl::sortOrderByGlyphIndex(indices), (std::vector<size_t>{1, 4, 3, 0, 2}));
    size_t dropped = 0;
    EXPECT_EQ(otl::uniqueOrderByGlyphIndex(indices, &dropped), (std::vector<size_t>{1, 3, 0}));
    EXPECT_EQ(dropped, 2u);
}

TEST(CoverageTable, WrappedGlyphListsBreakAfterTheBlank)
{
    auto wrapped = [](const otl::GlyphIdList& list, int perLine) {
        std::ostringstream out;
        otl::writeWrappedGlyphList(list, out, perLine);
        return out.str();
    };
    EXPECT_EQ(wrapped(ids({"a", "b", "c"}), 2), "[a b \n    c]");
    EXPECT_EQ(wrapped(ids({"a", "b"}), 0), "[\n    a b]");
    EXPECT_EQ(wrapped({}, 3), "[]");
}
