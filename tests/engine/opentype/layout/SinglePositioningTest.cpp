// Single positioning subtables: the format and value format written, the
// values read back with their device tables, the feature text and
// feaLib-made tables that fontTools finds unchanged after a round trip.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>

#include "engine/opentype/Exception.h"
#include "engine/opentype/GlyphIndexMap.h"
#include "engine/opentype/LookupsTable.h"
#include "engine/opentype/NamedCoverages.h"
#include "engine/opentype/PositioningSubtables.h"
#include "engine/opentype/LayoutTestSupport.h"
#include "engine/opentype/layout/LayoutOracle.h"

using namespace otl;
using namespace layouttest;

namespace {

GPosValue advance(int16_t xAdv) { return value(0, 0, xAdv, 0); }

std::unique_ptr<LpSingle> single(std::initializer_list<const char*> glyphs,
                                 std::initializer_list<GPosValue> values)
{
    auto s = std::make_unique<LpSingle>(nullptr);
    s->coverage.setGlyphs(ids(glyphs));
    s->values.assign(values.begin(), values.end());
    return s;
}

const GlyphIndexMap& abcd()
{
    static const GlyphIndexMap map = layout_oracle::mapOf({".notdef", "a", "b", "c", "d"});
    return map;
}

std::vector<uint16_t> written(const LpSingle& s, uint16_t format = 0)
{
    Output out;
    s.write(out.stream, ot_bin_layout::WriterContext(), abcd(), format);
    return out.words();
}

std::unique_ptr<LpSingle> readBack(const std::string& bytes)
{
    Input in(bytes);
    auto s = std::make_unique<LpSingle>(nullptr);
    ot_bin_layout::ReaderContext context;
    s->read(in.stream, 0, context, abcd());
    return s;
}

std::string fea(const LpSingle& s)
{
    std::ostringstream out;
    LookupsTable table;
    s.writeFea(out, table, LookupNames(), 4);
    return out.str();
}

} // namespace

TEST(LpSingle, WritesOneValueWhenAllAreEqualAndTheListInGlyphOrderOtherwise)
{
    using W = std::vector<uint16_t>;
    // format, coverage offset, value format, value(s), coverage
    EXPECT_EQ(written(*single({"c", "a", "b"}, {advance(-10), advance(-10), advance(-10)})),
              (W{1, 8, 0x0004, 0xFFF6, 1, 3, 1, 2, 3}));
    EXPECT_EQ(written(*single({"c", "a", "b"}, {advance(-10), advance(-20), advance(-10)})),
              (W{2, 14, 0x0004, 3, 0xFFEC, 0xFFF6, 0xFFF6, 1, 3, 1, 2, 3}));
    EXPECT_EQ(written(*single({"c", "a", "b"}, {advance(-10), advance(-10), advance(-10)}), 2),
              (W{2, 14, 0x0004, 3, 0xFFF6, 0xFFF6, 0xFFF6, 1, 3, 1, 2, 3}));
    // The subtable's value format joins every record's; missing fields are 0.
    EXPECT_EQ(written(*single({"a", "b"}, {advance(-50), value(0, 7, 0, 0)})),
              (W{2, 16, 0x0006, 2, 0, 0xFFCE, 7, 0, 1, 2, 1, 2}));
    // More glyphs than values: the values count; a glyph listed twice is
    // covered once, with its first value.
    EXPECT_EQ(written(*single({"a", "b", "c"}, {advance(1), advance(2)})),
              (W{2, 12, 0x0004, 2, 1, 2, 1, 2, 1, 2}));
    EXPECT_EQ(written(*single({"b", "a", "b"}, {advance(1), advance(2), advance(3)})),
              (W{2, 12, 0x0004, 2, 2, 1, 1, 2, 1, 2}));
    EXPECT_EQ(written(*single({}, {})), (W{2, 8, 0, 0, 2, 0}));
}

TEST(LpSingle, ReadsBothFormatsWithDeviceTablesAndRefusesOthers)
{
    GPosValue withDevice = value(10, 0, -50, 0);
    auto* device = new DeviceTable();
    device->setDeltas({{11, 1}, {12, -1}});
    withDevice.setDevice(2, device);
    for (uint16_t format : {1, 2}) {
        const auto s = single({"c", "a"}, {withDevice, withDevice});
        Output out;
        s->write(out.stream, ot_bin_layout::WriterContext(), abcd(), format);
        const auto back = readBack(out.buffer.str());
        EXPECT_EQ(namesOf(back->coverage.glyphs()), "a c");
        ASSERT_EQ(back->values.size(), 2u);
        for (const GPosValue& v : back->values)
            EXPECT_EQ(v, withDevice) << format;
    }
    // Format 2 with two values and three glyphs keeps two values and writes
    // two rules.
    const auto shortList = readBack(bytesOf({2, 12, 0x0004, 2, 5, 6, 1, 3, 1, 2, 3}));
    EXPECT_EQ(shortList->values.size(), 2u);
    EXPECT_EQ(written(*shortList), (std::vector<uint16_t>{2, 12, 0x0004, 2, 5, 6, 1, 2, 1, 2}));
    try {
        readBack(bytesOf({3, 8, 4, 0, 1, 0}));
        FAIL();
    } catch (const ot::Exception& e) {
        EXPECT_EQ(e.code(), 26);
    }
}

TEST(LpSingle, WritesOneLinePerRunOfEqualValues)
{
    EXPECT_EQ(fea(*single({"a", "b", "c", "d"},
                          {advance(-10), advance(-10), advance(5), advance(-10)})),
              "    pos [a b] -10;\n    pos [c] 5;\n    pos [d] -10;\n");
    EXPECT_EQ(fea(*single({"a"}, {value(10, 0, -50, 0)})), "    pos a <10 0 -50 0>;\n");
    EXPECT_EQ(fea(*single({}, {})), "");

    std::ostringstream rule;
    single({"a", "b"}, {advance(-10), value(1, 2, 3, 4)})->writeFeaRule(rule, 1, false, 2);
    EXPECT_EQ(rule.str(), "  pos b <1 2 3 4>;\n");

    // A coverage standing for a named class: one line with the first value.
    NamedCoverages dictionary;
    dictionary.options.namedClassMinGlyphs = 1;
    NamedCoverages* holder = &dictionary;
    LpSingle named(&holder);
    named.coverage.setGlyphs(ids({"a", "b"}));
    named.values = {advance(-10), advance(20)};
    dictionary.registerCoverage(named.coverage, false);
    dictionary.recordById(named.coverage.classId())->name = "lower";
    EXPECT_EQ(fea(named), "    pos @lower -10;\n");
}

TEST(LpSingle, TextOfAFullFontIsWrittenInOneWalk)
{
    // Every glyph its own value: one line each, without walking the
    // coverage again for every line.
    LpSingle all(nullptr);
    GlyphIdList glyphs;
    for (int i = 0; i < 65535; ++i) {
        glyphs.push_back(gid("g" + std::to_string(i)));
        all.values.push_back(advance(int16_t(i % 1000)));
    }
    all.coverage.setGlyphs(glyphs);
    const std::string text = fea(all);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 65535);
    EXPECT_EQ(text.substr(text.rfind("pos")), "pos [g65534] 534;\n");
}

TEST(LpSingle, FeaLibTablesSurviveTheRoundTrip)
{
    const char* glyphs = ".notdef a b c d e f";
    const std::string fea =
        "feature kern { pos [a b c] -10; pos d <10 20 -30 0>; } kern;\n"
        "feature cpsp { pos a <0 0 5 0>; pos e <0 0 7 0>; pos f <1 1 1 1>; } cpsp;\n"
        "feature dist { pos b <0 0 -20 0 <device 11 1, 12 -1> <device NULL> <device 9 2> <device NULL>>; } dist;\n";
    const layout_oracle::Table original = layout_oracle::fromFea(glyphs, fea, "GPOS");
    ASSERT_FALSE(original.bytes.empty());
    EXPECT_EQ(layout_oracle::compare(original, layout_oracle::roundTrip(original, "GPOS", "single-pos"),
                                     "GPOS"),
              "SAME");
}
