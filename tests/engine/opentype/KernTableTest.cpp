#include "engine/model/font/ExportOptions.h"
#include "engine/model/font/Font.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/opentype/ErrorCodes.h"
#include "engine/opentype/Exception.h"
#include "engine/opentype/FontFile.h"
#include "engine/opentype/GlyphNameTable.h"
#include "engine/opentype/TableTags.h"
#include "engine/opentype/tKern.h"

#include "FontFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

using namespace sfnt_test;

namespace {

uint32_t id(const std::string& name) { return otl::GlyphNameTable::idOf(name); }

// Glyphs g0 .. g(n-1) at indices 0 .. n-1.
otl::GlyphIdMap glyphMap(int n, const std::string& prefix = "kg")
{
    otl::GlyphIdMap map;
    for (int i = 0; i < n; ++i)
        map.set(uint16_t(i), id(prefix + std::to_string(i)));
    return map;
}

uint16_t be16(const std::vector<uint8_t>& b, size_t at) { return uint16_t(b[at] << 8 | b[at + 1]); }

struct Writer {
    sx::Font font;
    otl::GlyphIdMap map = glyphMap(120);
    sx::OTExportOptions options;
    ot::FontFile file;

    std::vector<uint8_t> write(bool withOptions = true)
    {
        file.exportOptions = withOptions ? &options : nullptr;
        ot::tKern kern(&file);
        kern.setSource(&font, &map);
        return kern.bytes();
    }
    // n pairs kg(i / 100) - kg(i % 100), value i + 1.
    void addPairs(int n)
    {
        for (int i = 0; i < n; ++i)
            font.kerning.setPair(sx::KerningObject::glyph(id("kg" + std::to_string(i / 100))),
                                 sx::KerningObject::glyph(id("kg" + std::to_string(i % 100))), i + 1, false);
    }
};

}  // namespace

TEST(KernTable, NoKerningIsTheFourByteTable)
{
    Writer w;
    EXPECT_EQ(w.write(false), (std::vector<uint8_t>{0, 0, 0, 0}));
}

TEST(KernTable, PairsAreSplitIntoSubtablesThatFitSixteenBits)
{
    struct Case {
        int pairs;
        bool cut;
        size_t tableSize;
        std::vector<int> subtablePairs;
        uint16_t searchRange, entrySelector, rangeShift;  // of the first subtable
    } cases[] = {
        {1, false, 4 + 20, {1}, 6, 0, 0},
        {10920, false, 4 + 65534, {10920}, 49152, 13, 16368},
        {10921, false, 65558, {10920, 1}, 49152, 13, 16368},
        {10921, true, 4 + 65534, {10920}, 49152, 13, 16368},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pairs);
        Writer w;
        w.options.kerningOptions.saveTheOnlySubtableInKernTable = c.cut;
        w.addPairs(c.pairs);
        const std::vector<uint8_t> b = w.write();
        ASSERT_EQ(b.size(), c.tableSize);
        EXPECT_EQ(be16(b, 2), c.subtablePairs.size());
        size_t at = 4;
        for (int n : c.subtablePairs) {
            EXPECT_EQ(be16(b, at + 2), 14 + 6 * n);
            EXPECT_EQ(be16(b, at + 4), 0x0001);
            EXPECT_EQ(be16(b, at + 6), n);
            at += 14 + 6 * n;
        }
        EXPECT_EQ(be16(b, 12), c.searchRange);
        EXPECT_EQ(be16(b, 14), c.entrySelector);
        EXPECT_EQ(be16(b, 16), c.rangeShift);
    }
}

TEST(KernTable, ValuesAreRoundedClampedAndSortedByGlyphIndex)
{
    Writer w;
    auto set = [&](const char* l, const char* r, double v) {
        w.font.kerning.setPair(sx::KerningObject::glyph(id(l)), sx::KerningObject::glyph(id(r)), v, false);
    };
    set("kg5", "kg1", -12.5);
    set("kg2", "kg9", 12.5);
    set("kg2", "kg3", 0.4);
    set("kg1", "kg1", 40000);
    set("kg1", "unmapped", -50);
    ot::tKern kern(&w.file);
    kern.setSource(&w.font, &w.map);
    const std::vector<uint8_t> b = kern.bytes();
    EXPECT_EQ(kern.clampedValues, 1);
    EXPECT_EQ(kern.droppedPairs, 1);
    ASSERT_EQ(be16(b, 10), 4);
    const int expected[4][3] = {{1, 1, 32767}, {2, 3, 0}, {2, 9, 13}, {5, 1, -13}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(be16(b, 18 + 6 * i), expected[i][0]);
        EXPECT_EQ(be16(b, 20 + 6 * i), expected[i][1]);
        EXPECT_EQ(int16_t(be16(b, 22 + 6 * i)), expected[i][2]);
    }
}

TEST(KernTable, CuttingPrefersPairsOfCharacterGlyphs)
{
    Writer w;
    w.options.kerningOptions.maxLegacyKernPairs = 100;
    w.options.kerningOptions.saveTheOnlySubtableInKernTable = true;
    // kg0 .. kg2 have Unicode values; "kg1.sc" counts through kg1.
    for (int i = 0; i < 3; ++i) {
        auto* g = new sx::Glyph("kg" + std::to_string(i));
        g->addUnicode(0x41 + i);
        w.font.addGlyph(g);
    }
    w.map.set(200, id("kg1.sc"));
    w.addPairs(250);  // values 1 .. 250; kg0/kg1/kg2 with kg0..kg99
    // Of the pairs, only kg0-kg0 .. kg2-kg2 map on both sides: 9 pairs.
    w.font.kerning.setPair(sx::KerningObject::glyph(id("kg1.sc")), sx::KerningObject::glyph(id("kg2")), 1, false);
    for (bool script : {false, true}) {
        SCOPED_TRACE(script);
        w.options.kerningOptions.useScriptInfoForOneSubtableCutting = script;
        const std::vector<uint8_t> b = w.write();
        ASSERT_EQ(be16(b, 10), 100);
        bool smallFound = false, largestFound = false, weakCharacterPair = false;
        for (int i = 0; i < 100; ++i) {
            const size_t at = 18 + 6 * i;
            smallFound |= be16(b, at) == 200;
            largestFound |= int16_t(be16(b, at + 4)) == 250;
            // kg0-kg2 (value 3) ranks first only as a pair of two characters.
            weakCharacterPair |= be16(b, at) == 0 && be16(b, at + 2) == 2;
        }
        EXPECT_EQ(smallFound, script);
        EXPECT_EQ(weakCharacterPair, script);
        EXPECT_TRUE(largestFound);
    }
}

TEST(KernTable, FontToolsReadsTheWrittenPairs)
{
    Writer w;
    w.addPairs(300);
    ScratchFile table("kern.bin");
    writeFile(table.path, w.write());
    const std::string out = runFontTools(
        "from fontTools.ttLib import TTFont, newTable\n"
        "f = TTFont(); f.setGlyphOrder(['kg%d' % i for i in range(120)])\n"
        "t = newTable('kern'); t.decompile(open('" + table.path + "', 'rb').read(), f)\n"
        "k = t.kernTables[0].kernTable\n"
        "print(len(t.kernTables), len(k), k[('kg0','kg0')], k[('kg2','kg99')], sum(k.values()))\n");
    EXPECT_EQ(out, "1 300 1 300 " + std::to_string(300 * 301 / 2) + "\n");
}

TEST(KernTable, ReadsARealFontLikeFontTools)
{
    ot::FontFile file(readFile(kDejaVu));
    auto* kern = file.loaded<ot::tKern>(ot::tags::kern);
    ASSERT_NE(kern, nullptr);
    long sum = 0;
    for (const otl::KernPair& p : kern->pairs)
        sum += p.value + p.left;
    const std::string out = runFontTools(
        "from fontTools.ttLib import TTFont\n"
        "f = TTFont('" + std::string(kDejaVu) + "')\n"
        "n = 0; s = 0\n"
        "for t in f['kern'].kernTables:\n"
        "    for (l, r), v in t.kernTable.items():\n"
        "        n += 1; s += v + f.getGlyphID(l)\n"
        "print(n, s)\n");
    EXPECT_EQ(out, std::to_string(kern->pairs.size()) + " " + std::to_string(sum) + "\n");
}

namespace {

struct Bytes {
    std::vector<uint8_t> b;
    Bytes& u8(int v) { b.push_back(uint8_t(v)); return *this; }
    Bytes& u16(int v) { return u8(v >> 8).u8(v); }
    Bytes& u32(uint32_t v) { return u16(int(v >> 16)).u16(int(v & 0xFFFF)); }
};

// An Apple format 0 subtable of one pair.
void appleFormat0(Bytes& t, int coverage, int left, int right, int value)
{
    t.u32(8 + 8 + 6).u16(coverage).u16(0);
    t.u16(1).u16(6).u16(0).u16(0).u16(left).u16(right).u16(value);
}

struct Reader {
    sx::Font font;
    otl::GlyphIdMap map;
    ot::tKern kern;
    Reader() { kern.setSource(&font, &map); }
    void read(const Bytes& t)
    {
        kern.readBytes(t.b.data(), t.b.size());
        kern.applyToKerning(map, font.kerning);
    }
    double glyphPair(const std::string& l, const std::string& r)
    {
        double v = 0;
        font.kerning.exactValue(sx::KerningObject::glyph(id(l)), sx::KerningObject::glyph(id(r)), v);
        return v;
    }
    double groupPair(const std::string& l, const std::string& r)
    {
        double v = 0;
        font.kerning.exactValue(sx::KerningObject::group(id(l)), sx::KerningObject::group(id(r)), v);
        return v;
    }
    std::vector<std::string> members(const std::string& group)
    {
        std::vector<std::string> names;
        if (const auto* g = font.kerning.groups().groupByName(group))
            for (uint32_t m : g->glyphs.ids())
                names.push_back(otl::GlyphNameTable::nameOf(m));
        std::sort(names.begin(), names.end());
        return names;
    }
};

}  // namespace

TEST(KernTable, AppleSubtablesAreFilteredByCoverage)
{
    Reader r;
    r.map = glyphMap(10, "ak");
    Bytes t;
    t.u32(0x00010000).u32(5);
    appleFormat0(t, 0x8000, 1, 2, -10);  // vertical
    appleFormat0(t, 0x2000, 1, 3, -20);  // variation
    t.u32(8 + 4).u16(0x0001).u16(0).u32(0);  // format 1: skipped
    appleFormat0(t, 0x4000, 1, 4, -30);  // cross-stream: read
    appleFormat0(t, 0x0000, 1, 77, -40);  // glyph 77 unmapped
    r.read(t);
    EXPECT_EQ(r.kern.pairs.size(), 2u);
    EXPECT_EQ(r.glyphPair("ak1", "ak4"), -30);
    EXPECT_EQ(r.glyphPair("ak1", "ak2"), 0);
    EXPECT_EQ(r.font.kerning.pairs().size(), 1u);
}

TEST(KernTable, VersionOneWithSixteenBitFieldUsesAppleHeaders)
{
    Reader r;
    r.map = glyphMap(10, "ak");
    Bytes t;
    t.u16(1).u16(7).u32(1);
    appleFormat0(t, 0x8000, 2, 3, 25);  // no coverage filter on this path
    r.read(t);
    EXPECT_EQ(r.glyphPair("ak2", "ak3"), 25);
}

TEST(KernTable, Format2ClassesBecomeGroups)
{
    Reader r;
    r.map = glyphMap(10, "c2");
    Bytes t;
    t.u16(0).u16(1);  // OpenType version 0, one subtable
    // Header (6) + rowWidth, left, right, array offsets (8) = 14; left
    // table at 14, right table at 24, array at 40.
    const int length = 40 + 2 * 6;
    t.u16(0).u16(length).u16(0x0201);
    t.u16(6).u16(14).u16(24).u16(40);
    t.u16(1).u16(3).u16(40).u16(46).u16(40);          // glyphs 1, 3 -> row 0; 2 -> row 1
    t.u16(4).u16(3).u16(0).u16(2).u16(4).u16(0);      // glyphs 4, 5, 6 -> columns 0, 1, 2; pad
    while (t.b.size() < 4 + 40)
        t.u16(0);
    t.u16(0).u16(-15).u16(0).u16(30).u16(0).u16(0);
    r.read(t);
    EXPECT_EQ(r.members("c21"), (std::vector<std::string>{"c21", "c23"}));
    EXPECT_EQ(r.members("c22"), (std::vector<std::string>{"c22"}));
    EXPECT_EQ(r.members("c24"), (std::vector<std::string>{"c24"}));
    EXPECT_EQ(r.groupPair("c21", "c25"), -15);
    EXPECT_EQ(r.groupPair("c22", "c24"), 30);
    EXPECT_EQ(r.groupPair("c22", "c26"), 0);
    EXPECT_EQ(r.font.kerning.groups().list().size(), 5u);
}

TEST(KernTable, Format3CompactClassesAndUniqueNames)
{
    Reader r;
    r.map.set(0, id("A"));
    r.map.set(1, id("A.alt"));
    r.map.set(2, id("V"));
    r.font.kerning.groups().addGroup("V", sx::GlyphIdList{id("V")});  // taken by the font
    Bytes t;
    t.u32(0x00010000).u32(1);
    const int length = 8 + 6 + 4 + 3 + 3 + 4;
    t.u32(length).u16(0x0003).u16(0);
    t.u16(3).u8(2).u8(2).u8(2).u8(0);
    t.u16(0).u16(-50);
    t.u8(0).u8(1).u8(0);  // left classes {A, V} and {A.alt}
    t.u8(0).u8(1).u8(1);  // right classes {A} and {A.alt, V}
    t.u8(0).u8(1).u8(1).u8(0);
    r.read(t);
    EXPECT_EQ(r.members("A"), (std::vector<std::string>{"A", "V"}));
    EXPECT_EQ(r.members("A.alt"), (std::vector<std::string>{"A.alt"}));
    // A is taken by the left class, V by the font's own group.
    EXPECT_EQ(r.members("A2"), (std::vector<std::string>{"A"}));
    EXPECT_EQ(r.members("V2"), (std::vector<std::string>{"A.alt", "V"}));
    EXPECT_EQ(r.groupPair("A", "V2"), -50);
    EXPECT_EQ(r.groupPair("A.alt", "A2"), -50);
    EXPECT_EQ(r.groupPair("A", "A2"), 0);
    EXPECT_EQ(r.groupPair("A.alt", "V2"), 0);
}

TEST(KernTable, DamagedTablesAreReportedNotFollowed)
{
    struct Case {
        const char* what;
        Bytes table;
        int code;
    };
    std::vector<Case> cases;
    {
        Bytes t;
        t.u32(0x00010000).u32(0xFFFFFFFF).u32(0).u16(0).u16(0);  // length below the header
        cases.push_back({"zero length", t, ot::error::kMalformed});
    }
    {
        Bytes t;
        t.u32(0x00010000).u32(1).u32(8 + 8).u16(2).u16(0).u16(0).u16(8).u16(8).u16(8);  // rowWidth 0
        cases.push_back({"row width 0", t, ot::error::kMalformed});
    }
    {
        Bytes t;
        t.u16(0).u16(1).u16(0).u16(14 + 6 * 50).u16(1).u16(50).u16(0).u16(0).u16(0);  // 50 pairs announced
        cases.push_back({"pairs past the end", t, ot::error::kTruncated});
    }
    {
        Bytes t;
        t.u32(0x00010000).u32(1).u32(400).u16(0).u16(0);  // subtable past the end
        cases.push_back({"subtable past the end", t, ot::error::kTruncated});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reader r;
        r.map = glyphMap(10, "dm");
        try {
            r.kern.readBytes(c.table.b.data(), c.table.b.size());
            ADD_FAILURE() << "no error";
        } catch (const ot::Exception& e) {
            EXPECT_EQ(e.code(), c.code);
        }
    }
}
