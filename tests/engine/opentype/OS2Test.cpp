#include "engine/model/glyph/Glyph.h"
#include "engine/opentype/ByteWriter.h"
#include "engine/opentype/Exception.h"
#include "engine/opentype/FontFile.h"
#include "engine/opentype/tOS2.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

std::vector<uint8_t> encoded(ot::tOS2& t) { return t.bytes(); }

std::unique_ptr<ot::tOS2> decoded(const std::vector<uint8_t>& bytes)
{
    auto t = std::make_unique<ot::tOS2>();
    t->readBytes(bytes.data(), bytes.size());
    return t;
}

uint16_t u16At(const std::vector<uint8_t>& b, size_t at) { return uint16_t(b[at] << 8 | b[at + 1]); }

TEST(OS2, VersionGatesDecideTheLength)
{
    struct Case {
        uint16_t version;
        size_t size;
    };
    for (const Case c : {Case{0, 78}, Case{1, 86}, Case{2, 96}, Case{3, 96}, Case{4, 96}, Case{5, 100}}) {
        ot::tOS2 t;
        t.version = c.version;
        t.codePageRanges.set(33);
        t.sxHeight = 500;
        const std::vector<uint8_t> bytes = encoded(t);
        EXPECT_EQ(bytes.size(), c.size) << c.version;
        ot::tOS2 back;
        back.sxHeight = 7;
        back.readBytes(bytes.data(), bytes.size());
        EXPECT_EQ(back.state, ot::Table::kRead);
        EXPECT_EQ(back.codePageRanges.test(33), c.version >= 1) << c.version;
        EXPECT_EQ(back.sxHeight, c.version >= 2 ? 500 : 7) << c.version;
        EXPECT_EQ(back.bytes(), bytes) << c.version;
    }
}

TEST(OS2, VersionFiveKeepsItsOpticalSizes)
{
    ot::tOS2 t;
    t.version = 5;
    std::vector<uint8_t> bytes = encoded(t);
    ASSERT_EQ(bytes.size(), 100u);
    bytes[96] = 0; bytes[97] = 80;   // usLowerOpticalPointSize
    bytes[98] = 0; bytes[99] = 200;  // usUpperOpticalPointSize
    auto decodedTable = decoded(bytes);
    ot::tOS2& back = *decodedTable;
    back.usWeightClass = 700;
    const std::vector<uint8_t> again = back.bytes();
    ASSERT_EQ(again.size(), 100u);
    EXPECT_EQ(u16At(again, 96), 80);
    EXPECT_EQ(u16At(again, 98), 200);
}

TEST(OS2, WeightClassesUpToTenAreHundreds)
{
    for (auto [stored, read] : {std::pair<uint16_t, uint16_t>{0, 0}, {1, 100}, {4, 400}, {10, 1000}, {11, 11}, {700, 700}}) {
        ot::tOS2 t;
        t.usWeightClass = stored;
        const std::vector<uint8_t> bytes = encoded(t);
        EXPECT_EQ(u16At(bytes, 4), stored); // writing never divides
        EXPECT_EQ(decoded(bytes)->usWeightClass, read) << stored;
    }
}

TEST(OS2, FsTypeKindsAndFlags)
{
    struct Case {
        uint16_t fsType;
        int kind;
        uint16_t written;
    };
    const Case cases[] = {
        {0x0000, 0, 0x0000}, {0x0002, 1, 0x0002}, {0x0004, 2, 0x0004}, {0x0008, 3, 0x0008},
        {0x000E, 1, 0x0002}, {0x000C, 2, 0x0004}, {0x0001, 0, 0x0000}, // no kind bit: the kind stays
        {0x0108, 3, 0x0108}, {0x0304, 2, 0x0304},
    };
    for (const Case& c : cases) {
        ot::tOS2 t;
        std::vector<uint8_t> bytes = encoded(t);
        bytes[8] = uint8_t(c.fsType >> 8);
        bytes[9] = uint8_t(c.fsType);
        auto decodedTable = decoded(bytes);
        ot::tOS2& back = *decodedTable;
        EXPECT_EQ(back.embedding, c.kind) << c.fsType;
        EXPECT_EQ(back.noSubsetting, (c.fsType & 0x100) != 0);
        EXPECT_EQ(back.bitmapEmbeddingOnly, (c.fsType & 0x200) != 0);
        EXPECT_EQ(u16At(back.bytes(), 8), c.written) << c.fsType;
    }
}

TEST(OS2, VendorIdIsPaddedCutAndReadToItsFirstZero)
{
    ot::tOS2 t;
    t.vendorId = "AB";
    std::vector<uint8_t> bytes = encoded(t);
    EXPECT_EQ(std::string(bytes.begin() + 58, bytes.begin() + 62), "AB  ");
    t.vendorId = "LONGER";
    bytes = encoded(t);
    EXPECT_EQ(std::string(bytes.begin() + 58, bytes.begin() + 62), "LONG");
    for (int i = 58; i < 62; ++i)
        bytes[size_t(i)] = 0;
    auto decodedTable = decoded(bytes);
    ot::tOS2& back = *decodedTable;
    EXPECT_EQ(back.vendorId, "");
    bytes = back.bytes();
    EXPECT_EQ(std::string(bytes.begin() + 58, bytes.begin() + 62), "    ");
}

TEST(OS2, RangesAndSelectionRoundTrip)
{
    ot::tOS2 t;
    EXPECT_EQ(t.selection.bits(), 0);
    t.unicodeRanges.set(0).set(31).set(32).set(127);
    t.codePageRanges.set(0).set(63);
    t.selection.setBits(0xFFFF);
    const std::vector<uint8_t> bytes = encoded(t);
    EXPECT_EQ(u16At(bytes, 62), 0x03FF);
    EXPECT_EQ(bytes[42], 0x80); // bit 31 is the top bit of the first range word
    EXPECT_EQ(bytes[49], 0x01); // bit 32 the low bit of the second
    auto decodedTable = decoded(bytes);
    const ot::tOS2& back = *decodedTable;
    EXPECT_EQ(back.unicodeRanges, t.unicodeRanges);
    EXPECT_EQ(back.codePageRanges, t.codePageRanges);
}

TEST(OS2, ReadAndWriteFailuresCarryTheirCodes)
{
    ot::tOS2 t;
    try {
        t.read();
        FAIL() << "no input";
    } catch (const ot::Exception& e) {
        EXPECT_EQ(e.code(), ot::Exception::kInput);
    }
    try {
        t.write();
        FAIL() << "no output";
    } catch (const ot::Exception& e) {
        EXPECT_EQ(e.code(), ot::Exception::kOutput);
    }
    std::vector<uint8_t> bytes = encoded(t);
    bytes.resize(90); // version 4 cut inside the version-2 fields
    EXPECT_THROW(decoded(bytes), ot::Exception);
}

TEST(OS2, PanoseText)
{
    ot::Panose p;
    EXPECT_EQ(p.toString(), "0 0 0 0 0 0 0 0 0 0");
    for (uint16_t& v : p.values)
        v = 9;
    EXPECT_EQ(p.fromString(" 2 11 6"), 3);
    EXPECT_EQ(p.toString(), "2 11 6 9 9 9 9 9 9 9");
}

struct GlyphFixture {
    std::vector<std::unique_ptr<sx::Glyph>> owned;
    ot::FontFile file;

    void add(double width, std::vector<int32_t> codes)
    {
        owned.push_back(std::make_unique<sx::Glyph>("g" + std::to_string(owned.size())));
        owned.back()->setWidth(width);
        owned.back()->unicodes = std::move(codes);
        file.glyphs.push_back(owned.back().get());
    }
};

TEST(OS2, UpdateFromTheGlyphs)
{
    GlyphFixture f;
    f.add(500, {0x41, 0x20AC});
    f.file.glyphs.push_back(nullptr); // skipped
    f.add(0, {0x20});                 // no width: not averaged
    f.add(700, {0x1F600});            // past the BMP: the last index is 0xFFFF
    ot::tOS2 t(&f.file);
    t.update();
    EXPECT_EQ(t.state, ot::Table::kUpdated);
    EXPECT_EQ(t.usFirstCharIndex, 0x20);
    EXPECT_EQ(t.usLastCharIndex, 0xFFFF);
    EXPECT_EQ(t.xAvgCharWidth, 600);
}

TEST(OS2, UpdateCornerCases)
{
    GlyphFixture supplementary;
    supplementary.add(100, {0x10000, 0x1F600});
    ot::tOS2 t(&supplementary.file);
    t.update();
    EXPECT_EQ(t.usFirstCharIndex, 0xFFFF);
    EXPECT_EQ(t.usLastCharIndex, 0xFFFF);

    // Fractional widths are averaged exactly, not truncated at each step.
    GlyphFixture fractional;
    fractional.add(1.6, {});
    fractional.add(1.6, {});
    ot::tOS2 f(&fractional.file);
    f.update();
    EXPECT_EQ(f.xAvgCharWidth, 2);
    EXPECT_EQ(f.usFirstCharIndex, 0);
    EXPECT_EQ(f.usLastCharIndex, 0);

    // Nothing to derive from: the values read stay (loading updates too).
    ot::FontFile empty;
    ot::tOS2 lone(&empty);
    lone.xAvgCharWidth = 321;
    lone.usFirstCharIndex = 5;
    lone.update();
    EXPECT_EQ(lone.state, ot::Table::kUpdated);
    EXPECT_EQ(lone.usFirstCharIndex, 5);
    EXPECT_EQ(lone.xAvgCharWidth, 321);
}

} // namespace
