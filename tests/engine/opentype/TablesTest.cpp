// The core tables decoded from real fonts, compared with fontTools, and
// written back.

#include "engine/opentype/ByteWriter.h"
#include "engine/opentype/FontFile.h"
#include "engine/opentype/MacGlyphOrder.h"
#include "engine/opentype/NameText.h"
#include "engine/opentype/Stream.h"
#include "engine/opentype/TagText.h"
#include "engine/opentype/tCmap.h"
#include "engine/opentype/tHead.h"
#include "engine/opentype/tHhea.h"
#include "engine/opentype/tHmtx.h"
#include "engine/opentype/tMaxp.h"
#include "engine/opentype/tName.h"
#include "engine/opentype/tOS2.h"
#include "engine/opentype/tPost.h"
#include "FontFixtures.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace sfnt_test;

namespace {

// One line of facts per font, computed the same way on both sides.
std::string fontToolsFacts(const char* path)
{
    return runFontTools(
        "from fontTools.ttLib import TTFont\n"
        "f = TTFont('" + std::string(path) + "')\n"
        "order = f.getGlyphOrder()\n"
        "m = f['hmtx'].metrics\n"
        "adv = sum(m[g][0] for g in order); lsb = sum(m[g][1] for g in order)\n"
        "cm = f.getBestCmap()\n"
        "h = 0\n"
        "for c, g in sorted(cm.items()): h = (h * 31 + c * 7 + f.getGlyphID(g)) % 1000000007\n"
        "p = f['post']\n"
        "names = ''\n"
        "if p.formatType == 2.0: names = '|'.join(order)\n"
        "import zlib\n"
        "os2 = f['OS/2']\n"
        "print(f['head'].unitsPerEm, f['maxp'].numGlyphs, f['hhea'].numberOfHMetrics, adv, lsb, len(cm), h,\n"
        "      int(p.formatType * 0x10000), zlib.crc32(names.encode()), os2.usWeightClass, os2.fsSelection,\n"
        "      len(f['name'].names))\n");
}

std::string ourFacts(ot::FontFile& font)
{
    auto* head = font.loaded<ot::tHead>(ot::tags::head);
    auto* maxp = font.loaded<ot::tMaxp>(ot::tags::maxp);
    auto* hhea = font.loaded<ot::tHhea>(ot::tags::hhea);
    auto* hmtx = font.loaded<ot::tHmtx>(ot::tags::hmtx);
    auto* cmap = font.loaded<ot::tCmap>(ot::tags::cmap);
    auto* post = font.loaded<ot::tPost>(ot::tags::post);
    auto* os2 = font.loaded<ot::tOS2>(ot::tags::OS_2);
    auto* name = font.loaded<ot::tName>(ot::tags::name);
    if (!head || !maxp || !hhea || !hmtx || !cmap || !post || !os2 || !name)
        return "missing table";
    long adv = 0, lsb = 0;
    for (size_t i = 0; i < hmtx->advances.size(); ++i) {
        adv += hmtx->advances[i];
        lsb += hmtx->leftSideBearings[i];
    }
    uint64_t h = 0;
    auto map = cmap->unicodeMap();
    for (const auto& [c, g] : map)
        h = (h * 31 + uint64_t(c) * 7 + g) % 1000000007;
    std::string names;
    for (size_t i = 0; i < post->glyphNames.size(); ++i)
        names += (i ? "|" : "") + post->glyphNames[i];
    uint32_t crc = 0xFFFFFFFF;  // zlib's crc32
    for (unsigned char ch : names) {
        crc ^= ch;
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    std::ostringstream out;
    out << head->unitsPerEm << ' ' << maxp->numGlyphs << ' ' << hhea->numberOfHMetrics << ' ' << adv << ' ' << lsb
        << ' ' << map.size() << ' ' << h << ' ' << post->version << ' ' << (crc ^ 0xFFFFFFFF) << ' '
        << os2->usWeightClass << ' ' << os2->selection.bits() << ' ' << name->records().size() << '\n';
    return out.str();
}

class CoreTables : public ::testing::TestWithParam<const char*> {};

TEST_P(CoreTables, DecodeAsFontToolsDoes)
{
    ot::FontFile font(readFile(GetParam()));
    EXPECT_EQ(ourFacts(font), fontToolsFacts(GetParam()));
}

// Fixed-layout tables encode back to their own bytes; the others to bytes
// that decode to the same content.
TEST_P(CoreTables, EncodeBackToWhatWasRead)
{
    ot::FontFile font(readFile(GetParam()));
    for (uint32_t tag : {ot::tags::head, ot::tags::maxp, ot::tags::hhea, ot::tags::OS_2, ot::tags::hmtx}) {
        ot::Table* t = font.table(tag);
        std::vector<uint8_t> original = t->bytes();
        ASSERT_TRUE(t->load());
        EXPECT_EQ(t->bytes(), original) << ot::tagToStdString(&tag);
    }
    auto* name = font.loaded<ot::tName>(ot::tags::name);
    ot::tName name2;
    std::vector<uint8_t> nameBytes = name->bytes();
    name2.readBytes(nameBytes.data(), nameBytes.size());
    ASSERT_EQ(name2.records().size(), name->records().size());
    for (size_t i = 0; i < name->records().size(); ++i) {
        const ot::NameRecord& r = name->records()[i];
        EXPECT_EQ(name2.find(r.nameId), name->find(r.nameId));
    }
    auto* cmap = font.loaded<ot::tCmap>(ot::tags::cmap);
    ot::tCmap cmap2;
    std::vector<uint8_t> cmapBytes = cmap->bytes();
    cmap2.readBytes(cmapBytes.data(), cmapBytes.size());
    ASSERT_EQ(cmap2.subtables.size(), cmap->subtables.size());
    for (size_t i = 0; i < cmap->subtables.size(); ++i)
        EXPECT_EQ(cmap2.subtables[i].ranges, cmap->subtables[i].ranges) << i;
    auto* post = font.loaded<ot::tPost>(ot::tags::post);
    ot::tPost post2;
    post2.setExpectedGlyphCount(uint16_t(post->glyphNames.size()));
    std::vector<uint8_t> postBytes = post->bytes();
    post2.readBytes(postBytes.data(), postBytes.size());
    EXPECT_EQ(post2.glyphNames, post->glyphNames);
}

INSTANTIATE_TEST_SUITE_P(Debian, CoreTables, ::testing::Values(kDejaVu, kNoto, kCantarell));

TEST(CoreTables, DejaVuCmapKeepsEveryFormatItReads)
{
    ot::FontFile font(readFile(kDejaVu));
    auto* cmap = font.loaded<ot::tCmap>(ot::tags::cmap);
    std::string formats;
    for (const ot::CmapSubtable& t : cmap->subtables)
        formats += std::to_string(t.platformId) + "/" + std::to_string(t.encodingId) + ":" +
                   std::to_string(t.format) + " ";
    EXPECT_EQ(formats, "0/3:4 0/4:12 1/0:6 3/1:4 3/10:12 ");
    // The Mac Roman subtable maps byte 0x80 (Adieresis) like U+00C4.
    auto unicode = cmap->unicodeMap();
    EXPECT_EQ(cmap->subtables[2].glyphFor(0x80), unicode.at(0xC4));
}

TEST(CoreTables, CmapWritesFormat4And12FromAUnicodeMap)
{
    std::map<uint32_t, uint16_t> map;
    for (uint32_t c = 0x20; c < 0x7F; ++c)
        map[c] = uint16_t(c - 0x1F);  // one long delta run
    for (uint32_t c = 0x400; c < 0x420; ++c)
        map[c] = uint16_t((c * 37) % 500 + 1);  // scattered glyphs: glyph id array
    map[0xFFFD] = 7;
    map[0x1F600] = 9;
    map[0x10FFFF] = 10;
    ot::tCmap cmap;
    cmap.setUnicodeMap(map);
    std::vector<uint8_t> bytes = cmap.bytes();

    ot::tCmap back;
    back.readBytes(bytes.data(), bytes.size());
    ASSERT_EQ(back.subtables.size(), 4u);
    EXPECT_EQ(back.unicodeMap(), map);
    std::map<uint32_t, uint16_t> bmp(map.begin(), map.lower_bound(0x10000));
    for (const ot::CmapSubtable& t : back.subtables)
        EXPECT_EQ(t.map(), t.format == 4 ? bmp : map);

    // fontTools reads the same mapping.
    const ScratchFile scratch("sfnt_cmap.bin");
    const std::string& path = scratch.path;
    writeFile(path, bytes);
    std::string out = runFontTools(
        "from fontTools.ttLib import TTFont\n"
        "from fontTools.ttLib.tables._c_m_a_p import table__c_m_a_p\n"
        "f = TTFont(); f.setGlyphOrder(['g%d' % i for i in range(600)])\n"
        "t = table__c_m_a_p(); t.decompile(open('" + path + "','rb').read(), f)\n"
        "for s in t.tables: print(s.platformID, s.platEncID, s.format, len(s.cmap), sum(s.cmap.keys()))\n");
    std::ostringstream expected;
    for (const ot::CmapSubtable& t : back.subtables) {
        uint64_t sum = 0;
        for (const auto& entry : t.map())
            sum += entry.first;
        expected << t.platformId << ' ' << t.encodingId << ' ' << t.format << ' ' << t.codeCount() << ' ' << sum << '\n';
    }
    EXPECT_EQ(out, expected.str());
}

TEST(CoreTables, NameTextsSurviveBothEncodings)
{
    ot::tName name;
    name.addRecord({1, 3, 1, 0x409, "Grüße \xF0\x9F\x98\x80"});  // a character beyond the BMP
    name.addRecord({1, 1, 0, 0, "Café – ƒ"});
    name.addRecord({1, 1, 0, 0, "Ω\xE2\x82\xAC"});
    name.addRecord({300, 3, 1, 0x409, "Swash"});
    std::vector<uint8_t> bytes = name.bytes();
    ot::tName back;
    back.readBytes(bytes.data(), bytes.size());
    ASSERT_EQ(back.records().size(), 4u);
    EXPECT_EQ(back.records()[0].text, "Café – ƒ");  // sorted: Mac first
    EXPECT_EQ(back.records()[1].text, "Ω\xE2\x82\xAC");
    EXPECT_EQ(back.records()[2].text, "Grüße \xF0\x9F\x98\x80");
    EXPECT_EQ(back.find(300), "Swash");
    EXPECT_EQ(back.byNameId().count(1), 3u);

    // Lone surrogates and a character Mac Roman lacks decode to stand-ins.
    const uint8_t lone[] = {0xD8, 0x00, 0x00, 0x41};
    EXPECT_EQ(ot::utf16BEToUtf8(lone, 4), "\xEF\xBF\xBD" "A");
    EXPECT_EQ(ot::utf8ToMacRoman("\xE4\xB8\xAD"), std::vector<uint8_t>{'?'});
}

TEST(CoreTables, MacGlyphOrderIsTheStandardOne)
{
    std::string expected = runFontTools(
        "from fontTools.ttLib.standardGlyphOrder import standardGlyphOrder as s\nprint(' '.join(s))\n");
    std::string ours;
    for (size_t i = 0; i < ot::kMacGlyphCount; ++i)
        ours += (i ? " " : "") + std::string(ot::macGlyphName(i));
    EXPECT_EQ(ours + "\n", expected);
    EXPECT_EQ(ot::macGlyphIndex("dcroat"), 257);
    EXPECT_EQ(ot::macGlyphIndex("uni0400"), -1);
}

TEST(CoreTables, OS2DefaultsOfANewTable)
{
    ot::tOS2 os2;
    EXPECT_EQ(os2.state, ot::Table::kNew);
    EXPECT_EQ(os2.version, 4);
    EXPECT_EQ(os2.usWeightClass, 400);
    EXPECT_EQ(os2.ySubscriptYOffset, 287);
    EXPECT_EQ(os2.ySuperscriptYOffset, 963);
    EXPECT_EQ(os2.vendorId, "SWAP");
    EXPECT_EQ(os2.selection.bits(), 0);
    EXPECT_EQ(os2.pairFirst, 2);
    EXPECT_EQ(os2.pairSecond, 0);
    EXPECT_EQ(os2.sTypoDescender, -410);
    EXPECT_EQ(os2.usBreakChar, 32);
    std::vector<uint8_t> bytes = os2.bytes();
    EXPECT_EQ(bytes.size(), 96u);
    EXPECT_EQ(std::string(bytes.begin() + 58, bytes.begin() + 62), "SWAP");
}

}  // namespace

namespace {

// hmtx bytes of (advance, lsb) pairs for the first `metrics` glyphs and bare
// lsbs for the rest.
std::vector<uint8_t> hmtxBytes(const std::vector<std::pair<uint16_t, int16_t>>& glyphs, size_t metrics)
{
    ot::ByteWriter w;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        if (i < metrics)
            w.u16(glyphs[i].first);
        w.i16(glyphs[i].second);
    }
    return w.take();
}

TEST(CoreTables, HmtxKeepsTheMetricsCountHheaDeclares)
{
    // Three full metrics although the last two advances are equal: the
    // encoding must keep three, or it no longer agrees with 'hhea'.
    const std::vector<uint8_t> full = hmtxBytes({{500, 10}, {600, 20}, {600, 30}}, 3);
    ot::tHmtx hmtx;
    hmtx.setCounts(3, 3);
    hmtx.readBytes(full.data(), full.size());
    EXPECT_EQ(hmtx.bytes(), full);

    // In a font: loading and rewriting leaves hmtx and hhea consistent.
    std::vector<uint8_t> bytes = tinyFont();
    {
        ot::FontFile font(bytes);
        font.loaded<ot::tHhea>(ot::tags::hhea)->numberOfHMetrics = 3;
        font.addTableFromBytes(ot::tags::hmtx, full);
        ASSERT_TRUE(font.writeToBytes(bytes));
    }
    ot::FontFile font(bytes);
    auto* read = font.loaded<ot::tHmtx>(ot::tags::hmtx);
    ASSERT_NE(read, nullptr);
    std::vector<uint8_t> rewritten;
    ASSERT_TRUE(font.writeToBytes(rewritten));
    ot::FontFile again(rewritten);
    auto* back = again.loaded<ot::tHmtx>(ot::tags::hmtx);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->advances, (std::vector<uint16_t>{500, 600, 600}));
    EXPECT_EQ(back->leftSideBearings, (std::vector<int16_t>{10, 20, 30}));

    // A changed table brings 'hhea' along on update: a new wider advance
    // at the end needs all three metrics, an equal tail only one.
    read->advances = {500, 600, 700};
    read->update();
    EXPECT_EQ(font.loaded<ot::tHhea>(ot::tags::hhea)->numberOfHMetrics, 3);
    read->advances = {600, 600, 600};
    read->update();
    EXPECT_EQ(font.loaded<ot::tHhea>(ot::tags::hhea)->numberOfHMetrics, 3) << "still a valid count: kept";
    ASSERT_TRUE(font.writeToBytes(rewritten));
    const ScratchFile scratch("sfnt_hmtx.bin");
    writeFile(scratch.path, rewritten);
    std::string out = runFontTools("from fontTools.ttLib import TTFont\n"
                                   "f = TTFont('" + scratch.path + "')\n"
                                   "m = f['hmtx'].metrics\n"
                                   "print(f['hhea'].numberOfHMetrics, [m[g] for g in f.getGlyphOrder()])\n");
    EXPECT_EQ(out, "3 [(600, 10), (600, 20), (600, 30)]\n");
}

}  // namespace

namespace {

// Subtables of formats the reader does not decode (14: variation sequences,
// 13: many-to-one) are written back as they were, next to decoded ones.
TEST(CoreTables, CmapKeepsSubtablesItDoesNotDecode)
{
    const std::string summary =
        "for s in t.tables: print(s.platformID, s.platEncID, s.format, sorted(s.cmap.items()),"
        " sorted(getattr(s, 'uvsDict', {}).items()))\n";
    const std::string setup = "from fontTools.ttLib import TTFont, newTable\n"
                              "from fontTools.ttLib.tables._c_m_a_p import CmapSubtable\n"
                              "f = TTFont(); f.setGlyphOrder(['g%d' % i for i in range(40)])\n"
                              "t = newTable('cmap')\n";
    const ScratchFile original("sfnt_cmap_in.bin");
    std::string before = runFontTools(
        setup +
        "t.tableVersion = 0; t.tables = []\n"
        "def add(fmt, p, e, **kw):\n"
        "    s = CmapSubtable.newSubtable(fmt); s.platformID = p; s.platEncID = e; s.language = 0\n"
        "    for k, v in kw.items(): setattr(s, k, v)\n"
        "    t.tables.append(s)\n"
        "add(4, 3, 1, cmap={0x41: 'g1', 0x42: 'g2', 0x263A: 'g3'})\n"
        "add(14, 0, 5, cmap={}, uvsDict={0xFE00: [(0x41, None), (0x42, 'g7')], 0xE0100: [(0x263A, 'g9')]})\n"
        "add(13, 3, 10, cmap={c: 'g5' for c in range(0x20, 0x30)})\n"
        "open('" + original.path + "', 'wb').write(t.compile(f))\n" + summary);
    ASSERT_NE(before.find(" 14 "), std::string::npos) << before;

    std::vector<uint8_t> bytes = readFile(original.path);
    ot::tCmap cmap;
    cmap.readBytes(bytes.data(), bytes.size());
    ASSERT_EQ(cmap.subtables.size(), 3u);
    // The undecoded (3,10) subtable does not hide the (3,1) mapping.
    EXPECT_EQ(cmap.unicodeMap(), (std::map<uint32_t, uint16_t>{{0x41, 1}, {0x42, 2}, {0x263A, 3}}));

    const ScratchFile rewritten("sfnt_cmap_out.bin");
    writeFile(rewritten.path, cmap.bytes());
    std::string after = runFontTools(setup + "t.decompile(open('" + rewritten.path + "', 'rb').read(), f)\n" + summary);
    EXPECT_EQ(after, before);
}

}  // namespace

namespace {

// Localised names come before English in table order (language IDs sort
// numerically), yet the name the reader reports is the English one, as
// fontTools' own choice of a record is.
TEST(CoreTables, NameFindPrefersEnglishAsFontToolsDoes)
{
    ot::tName name;
    name.addRecord({1, 3, 1, 0x0407, "Schrift"});
    name.addRecord({1, 3, 1, 0x0409, "Type"});
    name.addRecord({1, 1, 0, 0x0002, "Schrift Mac"});
    name.addRecord({2, 1, 0, 0x0002, "Fett"});
    name.addRecord({2, 1, 0, 0x0000, "Bold"});
    name.addRecord({4, 3, 1, 0x0407, "Schrift Fett"});
    std::vector<uint8_t> bytes = name.bytes();
    ot::tName read;
    read.readBytes(bytes.data(), bytes.size());

    const ScratchFile scratch("sfnt_name.bin");
    writeFile(scratch.path, bytes);
    std::string expected = runFontTools("from fontTools.ttLib import newTable\n"
                                        "t = newTable('name'); t.decompile(open('" + scratch.path + "', 'rb').read(), None)\n"
                                        "print(t.getDebugName(1), t.getDebugName(2), t.getDebugName(4), sep='|')\n");
    EXPECT_EQ(read.find(1) + "|" + read.find(2) + "|" + read.find(4) + "\n", expected);
    EXPECT_EQ(expected, "Type|Bold|Schrift Fett\n");
}

}  // namespace

namespace {

// A 'name' table object bound to no font reads compiled bytes from a stream
// positioned at the table start, to the stream's end.
TEST(CoreTables, NameReadsFromAStreamAtTheTableStart)
{
    ot::tName source;
    source.addRecord({256, 3, 1, 0x409, "Swash alternates"});
    source.addRecord({257, 3, 1, 0x409, "Stylistic set"});
    std::vector<uint8_t> bytes = source.bytes();
    std::istringstream in("junk" + std::string(bytes.begin(), bytes.end()));
    ot::Stream stream(&in);
    stream.seekInput(4);
    ot::tName name;
    name.read(&stream);
    ASSERT_EQ(name.records().size(), 2u);
    EXPECT_EQ(name.records()[1].nameId, 257);
    EXPECT_EQ(name.records()[1].text, "Stylistic set");
    EXPECT_EQ(name.state, ot::Table::kRead);
}

}  // namespace

namespace {

// Every table the container knows decoded and encoded again: fontTools reads
// the written font exactly as it reads the original.
TEST_P(CoreTables, DecodedRewriteReadsAsTheOriginalInFontTools)
{
    ot::FontFile font(readFile(GetParam()));
    for (uint32_t tag : font.tableOrder())
        ASSERT_TRUE(font.table(tag)->load()) << ot::tagToStdString(&tag);
    std::vector<uint8_t> written;
    ASSERT_TRUE(font.writeToBytes(written));
    const ScratchFile scratch("sfnt_decoded.bin");
    writeFile(scratch.path, written);
    const std::string facts = fontToolsFacts(scratch.path.c_str());
    ASSERT_FALSE(facts.empty());
    EXPECT_EQ(facts, fontToolsFacts(GetParam()));
}

}  // namespace
