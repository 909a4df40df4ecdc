#include "engine/opentype/FontFile.h"

#include "engine/opentype/Checksum.h"
#include "engine/opentype/ErrorCodes.h"
#include "engine/opentype/Exception.h"
#include "engine/opentype/Stream.h"
#include "engine/opentype/TagText.h"
#include "FontFixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <sstream>

using namespace sfnt_test;

namespace {

class RealFonts : public ::testing::TestWithParam<const char*> {};

// tag -> (length, offset), as fontTools' directory reader lists them
// (the `ttx -l` listing).
std::map<std::string, std::pair<uint32_t, uint32_t>> fontToolsDirectory(const char* path)
{
    std::string out = runFontTools(
        "from fontTools.ttLib import TTFont\n"
        "f = TTFont('" + std::string(path) + "', lazy=True)\n"
        "for tag, e in sorted(f.reader.tables.items()):\n"
        "    print('%-4s %d %d' % (tag, e.length, e.offset))\n");
    std::map<std::string, std::pair<uint32_t, uint32_t>> dir;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        // Tags may hold spaces ("cvt ", "CFF "): the first four characters.
        std::istringstream rest(line.substr(5));
        uint32_t length, offset;
        rest >> length >> offset;
        dir[line.substr(0, 4)] = {length, offset};
    }
    return dir;
}

TEST_P(RealFonts, LoadsTheDirectoryFontToolsLists)
{
    std::vector<uint8_t> bytes = readFile(GetParam());
    ASSERT_FALSE(bytes.empty());
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    ot::Stream stream(&in);
    ot::FontFile font(stream);

    auto expected = fontToolsDirectory(GetParam());
    ASSERT_FALSE(expected.empty()) << "fontTools produced no listing";
    std::map<std::string, std::pair<uint32_t, uint32_t>> ours;
    uint32_t lastOffset = 0;
    for (uint32_t tag : font.tableOrder()) {
        ot::Table* t = font.table(tag);
        ASSERT_NE(t, nullptr);
        ours[ot::tagToStdString(&tag)] = {t->length, t->offset};
        EXPECT_GE(t->offset, lastOffset) << "table order follows the file";
        lastOffset = t->offset;
    }
    EXPECT_EQ(ours, expected);
    EXPECT_EQ(font.isCff(), std::string(GetParam()).find(".otf") != std::string::npos);
}

TEST_P(RealFonts, UnchangedRewriteKeepsEveryTableAndSumsRight)
{
    std::vector<uint8_t> original = readFile(GetParam());
    ot::FontFile font(original);
    std::vector<uint8_t> written;
    ASSERT_TRUE(font.writeToBytes(written));

    ot::FontFile reread(written);
    ASSERT_EQ(reread.tableOrder(), font.tableOrder());
    const uint16_t count = uint16_t((written[4] << 8) | written[5]);
    uint32_t previousTag = 0;
    for (uint16_t i = 0; i < count; ++i) {
        size_t rec = recordAt(i);
        uint32_t tag;
        std::memcpy(&tag, &written[rec], 4);
        if (i)
            EXPECT_TRUE(ot::tagLess(previousTag, tag)) << "directory sorted by tag";
        previousTag = tag;
        uint32_t offset = be32(written, rec + 8), length = be32(written, rec + 12);
        ASSERT_LE(uint64_t(offset) + length, written.size());
        EXPECT_EQ(offset % 4, 0u);

        std::vector<uint8_t> now(written.begin() + offset, written.begin() + offset + length);
        std::vector<uint8_t> before = font.table(tag)->bytes();
        if (tag == ot::tags::head) {
            // Only checkSumAdjustment may change; the record sums with it zero.
            std::fill_n(before.begin() + 8, 4, 0);
            std::fill_n(now.begin() + 8, 4, 0);
        }
        EXPECT_EQ(now, before) << ot::tagToStdString(&tag);
        EXPECT_EQ(be32(written, rec + 4), ot::tableChecksum(now.data(), now.size())) << ot::tagToStdString(&tag);
    }
    EXPECT_EQ(ot::tableChecksum(written.data(), written.size()), ot::kChecksumMagic);

    // fontTools agrees with every record checksum of the new file.
    const ScratchFile scratch("sfnt_rewrite.bin");
    const std::string& path = scratch.path;
    writeFile(path, written);
    std::string verdict = runFontTools("from fontTools.ttLib import TTFont\n"
                                       "f = TTFont('" + path + "', checkChecksums=2)\n"
                                       "for t in f.keys(): f[t]\n"
                                       "print('ok', len(f.keys()))\n");
    EXPECT_EQ(verdict.substr(0, 2), "ok") << verdict;
}

TEST_P(RealFonts, WritesThroughItsOutputStream)
{
    ot::FontFile font(readFile(GetParam()));
    std::ostringstream out;
    ot::Stream stream(nullptr, &out);
    font.setOutput(&stream);
    ASSERT_TRUE(font.write());
    std::vector<uint8_t> viaBytes;
    ASSERT_TRUE(font.writeToBytes(viaBytes));
    EXPECT_EQ(out.str(), std::string(viaBytes.begin(), viaBytes.end()));
}

INSTANTIATE_TEST_SUITE_P(Debian, RealFonts, ::testing::Values(kDejaVu, kNoto, kCantarell));

TEST(FontFile, ProgressCanStopTheWrite)
{
    ot::FontFile font(readFile(kNoto));
    int calls = 0;
    font.progress = [&calls](int kind, int) {
        EXPECT_EQ(kind, 0);
        return ++calls == 3;
    };
    std::vector<uint8_t> out;
    EXPECT_FALSE(font.writeToBytes(out));
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(calls, 3);
}

TEST(FontFile, WithoutOutputOrHeadWritingThrows)
{
    ot::FontFile empty;
    EXPECT_THROW(empty.write(), ot::Exception);
    std::vector<uint8_t> out;
    try {
        empty.writeToBytes(out);
        FAIL() << "a font without 'head' was written";
    } catch (const ot::Exception& e) {
        EXPECT_EQ(e.code(), ot::error::kMissingTable);
    }
}

TEST(FontFile, AddedTableReplacesInPlaceOrJoinsTheEnd)
{
    ot::FontFile font(readFile(kNoto));
    std::vector<uint32_t> order = font.tableOrder();
    font.addTableFromBytes(ot::tags::post, {0, 3, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(font.tableOrder(), order);
    EXPECT_EQ(font.table(ot::tags::post)->state, ot::Table::kHeld);
    uint32_t zzzz = ot::tagOf("zzzz");
    font.addTableFromBytes(zzzz, {1, 2, 3});
    order.push_back(zzzz);
    EXPECT_EQ(font.tableOrder(), order);

    std::vector<uint8_t> written;
    ASSERT_TRUE(font.writeToBytes(written));
    ot::FontFile reread(written);
    EXPECT_EQ(reread.table(zzzz)->bytes(), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_TRUE(font.removeTable(zzzz));
    EXPECT_EQ(font.table(zzzz), nullptr);
}

}  // namespace
