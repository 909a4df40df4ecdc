// The WOFF2 writer against real fonts: woff2_decompress (Google's tool from
// Debian) and fontTools unpack what it writes, and so does our own reader.

#include "engine/formats/webfonts/Woff2Reader.h"
#include "engine/formats/webfonts/Woff2Writer.h"
#include "engine/model/base/LogStream.h"
#include "engine/opentype/FontFile.h"
#include "engine/opentype/Table.h"
#include "engine/opentype/TableTags.h"
#include "../../opentype/FontFixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

using namespace sfnt_test;

namespace {

std::vector<uint8_t> bytesOf(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// fontTools compares the decompiled tables of two fonts: glyf, loca, hmtx
// and head are rebuilt by the WOFF2 transform, so they are compared
// decompiled (head without checkSumAdjustment and flag bit 11, which the
// transform sets); every other table byte for byte. Prints the tags that
// differ.
std::string differingTables(const std::string& a, const std::string& b)
{
    return runFontTools("from fontTools.ttLib import TTFont\n"
                        "a = TTFont('" + a + "')\nb = TTFont('" + b + "')\n"
                        "bad = []\n"
                        "for t in sorted(set(a.reader.keys()) | set(b.reader.keys())):\n"
                        "    if t not in a.reader or t not in b.reader: bad.append(t); continue\n"
                        "    if t == 'head':\n"
                        "        for f in ('checkSumAdjustment',): setattr(a[t], f, 0); setattr(b[t], f, 0)\n"
                        "        a[t].flags &= ~0x800; b[t].flags &= ~0x800\n"
                        "        same = a[t].__dict__ == b[t].__dict__\n"
                        "    elif t == 'glyf':\n"
                        "        same = all(a[t][g].compile(a[t]) == b[t][g].compile(b[t]) for g in a.getGlyphOrder())\n"
                        "    elif t in ('loca', 'hmtx'):\n"
                        "        same = a[t].compile(a) == b[t].compile(b) if t == 'hmtx' else len(a[t]) == len(b[t])\n"
                        "    else:\n"
                        "        same = a.reader[t] == b.reader[t]\n"
                        "    if not same: bad.append(t)\n"
                        "print(bad)\n");
}

class Woff2WriterFonts : public ::testing::TestWithParam<const char*> {};

TEST_P(Woff2WriterFonts, ToolsAndReaderGiveTheTablesBack)
{
    const std::vector<uint8_t> sfnt = readFile(GetParam());
    const std::string metaText = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<metadata version=\"1.0\"/>\n";
    const std::vector<uint8_t> meta = bytesOf(metaText);
    std::istringstream in(std::string(sfnt.begin(), sfnt.end()));
    std::ostringstream out;
    ASSERT_TRUE(woff2::Opentype2Woff2().write(in, out, &meta));
    const std::vector<uint8_t> woff = bytesOf(out.str());
    ASSERT_GT(woff.size(), 48u);
    EXPECT_EQ(be32(woff, 0), 0x774F4632u);  // "wOF2"
    EXPECT_LT(woff.size(), sfnt.size());

    // Our reader: the tables the transform leaves alone come back byte-equal.
    ot::FontFile source(sfnt), back(woff2::decode(woff.data(), woff.size()));
    const uint32_t transformed[] = {ot::tagOf("glyf"), ot::tagOf("loca"), ot::tagOf("hmtx"), ot::tags::head};
    for (uint32_t tag : source.tableOrder()) {
        ASSERT_NE(back.table(tag), nullptr);
        if (std::find(std::begin(transformed), std::end(transformed), tag) == std::end(transformed)) {
            EXPECT_TRUE(source.table(tag)->bytes() == back.table(tag)->bytes());
        }
    }

    // woff2_decompress writes <name>.ttf next to the file.
    ScratchFile file("written.woff2"), unpacked("written.ttf");
    writeFile(file.path, woff);
    ASSERT_EQ(std::system(("woff2_decompress " + file.path + " >/dev/null 2>&1").c_str()), 0);
    EXPECT_EQ(differingTables(GetParam(), unpacked.path), "[]\n");
    EXPECT_EQ(differingTables(GetParam(), file.path), "[]\n");
    EXPECT_EQ(runFontTools("from fontTools.ttLib import TTFont\nprint(TTFont('" + file.path +
                           "').flavorData.metaData.decode())\n"),
              metaText + "\n");
}

INSTANTIATE_TEST_SUITE_P(RealFonts, Woff2WriterFonts, ::testing::Values(kDejaVu, kCantarell));

TEST(Woff2Writer, RefusesPrivateDataAndWhatIsNotAFont)
{
    const std::vector<uint8_t> font = tinyFont();
    std::vector<uint8_t> truncated = font;
    truncated.resize(40);
    const std::vector<uint8_t> priv = bytesOf("private");
    struct Case {
        std::vector<uint8_t> input;
        const std::vector<uint8_t>* privateData;
        const char* reason;
    } cases[] = {{font, &priv, "cannot hold private data"}, {bytesOf("no font"), nullptr, "OT exception"},
                 {truncated, nullptr, "OT exception"}};
    for (const Case& c : cases) {
        std::istringstream in(std::string(c.input.begin(), c.input.end()));
        std::ostringstream log, out;
        sx::setLogStream(&log);
        EXPECT_FALSE(woff2::Opentype2Woff2().write(in, out, nullptr, c.privateData));
        sx::setLogStream(nullptr);
        EXPECT_TRUE(out.str().empty());
        EXPECT_NE(log.str().find(c.reason), std::string::npos) << log.str();
    }
}

}  // namespace
