// The WOFF writer against real fonts: woff2sfnt (the Debian WOFF tools) and
// fontTools unpack what it writes, and so does our own reader.

#include "engine/formats/webfonts/WoffReader.h"
#include "engine/formats/webfonts/WoffWriter.h"
#include "engine/model/base/LogStream.h"
#include "engine/opentype/FontFile.h"
#include "engine/opentype/Table.h"
#include "../../opentype/FontFixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

using namespace sfnt_test;

namespace {

std::vector<uint8_t> bytesOf(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// Every table of `a` is in `b` with the same bytes (our own container reader).
void expectSameTables(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    ot::FontFile fa(a), fb(b);
    ASSERT_EQ(fa.tableOrder().size(), fb.tableOrder().size());
    for (uint32_t tag : fa.tableOrder()) {
        ASSERT_NE(fb.table(tag), nullptr);
        EXPECT_TRUE(fa.table(tag)->bytes() == fb.table(tag)->bytes());
    }
}

class WoffWriterFonts : public ::testing::TestWithParam<const char*> {};

TEST_P(WoffWriterFonts, ToolsAndReaderGiveTheTablesBack)
{
    const std::vector<uint8_t> sfnt = readFile(GetParam());
    const std::vector<uint8_t> meta = bytesOf("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                             "<metadata version=\"1.0\"><uniqueid id=\"braxel.test\"/></metadata>\n");
    const std::vector<uint8_t> priv = bytesOf("private bytes");
    const std::vector<uint8_t> woff = woff::Opentype2Woff::encode(sfnt, &meta, &priv);

    // Header: signature, flavour, length, sizes, blocks on 4-byte boundaries,
    // the private data last.
    ot::FontFile source(sfnt);
    const size_t n = source.tableOrder().size();
    EXPECT_EQ(be32(woff, 0), 0x774F4646u);
    EXPECT_EQ(be32(woff, 4), source.sfntVersion());
    EXPECT_EQ(be32(woff, 8), woff.size());
    EXPECT_EQ(size_t((woff[12] << 8) | woff[13]), n);
    uint64_t total = 12 + 16 * n;
    for (uint32_t tag : source.tableOrder())
        total += (source.table(tag)->bytes().size() + 3) & ~size_t(3);
    EXPECT_EQ(be32(woff, 16), total);
    const uint32_t metaOffset = be32(woff, 24), privOffset = be32(woff, 36);
    EXPECT_EQ(metaOffset % 4, 0u);
    EXPECT_EQ(be32(woff, 32), meta.size());
    EXPECT_EQ(privOffset % 4, 0u);
    EXPECT_GE(privOffset, metaOffset + be32(woff, 28));
    EXPECT_EQ(privOffset + priv.size(), woff.size());
    EXPECT_TRUE(std::equal(priv.begin(), priv.end(), woff.begin() + privOffset));

    // Entries sorted by tag, 4-aligned; a table kept as is exactly when
    // compressing did not make it smaller.
    int stored = 0;
    for (size_t i = 0; i < n; ++i) {
        const size_t at = 44 + 20 * i;
        if (i > 0)
            EXPECT_LT(be32(woff, at - 20), be32(woff, at));
        const uint32_t offset = be32(woff, at + 4), comp = be32(woff, at + 8), orig = be32(woff, at + 12);
        EXPECT_EQ(offset % 4, 0u);
        EXPECT_LE(comp, orig);
        stored += comp == orig;
    }
    EXPECT_GT(stored, 0);  // small tables such as 'maxp' do not shrink

    // Our reader.
    expectSameTables(sfnt, woff::decode(woff.data(), woff.size()));

    // woff2sfnt gives every table byte-equal; fontTools reads the tables,
    // the metadata and the private data.
    ScratchFile file("written.woff"), unpacked("unpacked.sfnt");
    writeFile(file.path, woff);
    ASSERT_EQ(std::system(("woff2sfnt " + file.path + " > " + unpacked.path + " 2>/dev/null").c_str()), 0);
    expectSameTables(sfnt, readFile(unpacked.path));
    const std::string result = runFontTools(
        "from fontTools.ttLib import TTFont\n"
        "a = TTFont('" + std::string(GetParam()) + "')\nb = TTFont('" + file.path + "')\n"
        "bad = [t for t in a.reader.keys() if a.reader[t] != b.reader[t]]\n"
        "print(len(b.reader.keys()), bad, b.flavorData.metaData == " "'''" + std::string(meta.begin(), meta.end()) +
        "'''.encode(), b.flavorData.privData)\n");
    EXPECT_EQ(result, std::to_string(n) + " [] True b'private bytes'\n");
}

INSTANTIATE_TEST_SUITE_P(RealFonts, WoffWriterFonts, ::testing::Values(kDejaVu, kCantarell));

TEST(WoffWriter, WithoutMetadataTheFileEndsWithTheLastTable)
{
    const std::vector<uint8_t> sfnt = tinyFont();
    const std::vector<uint8_t> woff = woff::Opentype2Woff::encode(sfnt, nullptr, nullptr);
    for (size_t at : {24, 28, 32, 36, 40})
        EXPECT_EQ(be32(woff, at), 0u);
    EXPECT_EQ(be32(woff, 8), woff.size());
    expectSameTables(sfnt, woff::decode(woff.data(), woff.size()));
}

TEST(WoffWriter, StreamsInAndOut)
{
    const std::vector<uint8_t> sfnt = tinyFont();
    std::istringstream in(std::string(sfnt.begin(), sfnt.end()));
    std::ostringstream out;
    ASSERT_TRUE(woff::Opentype2Woff(in).write(out));
    const std::string written = out.str();
    EXPECT_TRUE(bytesOf(written) == woff::Opentype2Woff::encode(sfnt, nullptr, nullptr));
}

TEST(WoffWriter, RefusesWhatIsNotAFontAndWritesNothing)
{
    std::vector<uint8_t> truncated = tinyFont();
    truncated.resize(40);
    for (const std::vector<uint8_t>& input : {bytesOf("not a font at all"), truncated}) {
        std::ostringstream log, out;
        sx::setLogStream(&log);
        EXPECT_FALSE(woff::Opentype2Woff(input).write(out));
        sx::setLogStream(nullptr);
        EXPECT_TRUE(out.str().empty());
        EXPECT_NE(log.str().find("WOFF file not written"), std::string::npos);
    }
}

}  // namespace
