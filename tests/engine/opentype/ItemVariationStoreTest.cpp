#include "engine/opentype/ItemVariationStore.h"

#include "engine/opentype/ByteReader.h"
#include "engine/opentype/ByteWriter.h"
#include "engine/opentype/ErrorCodes.h"
#include "engine/opentype/Exception.h"
#include "engine/opentype/Stream.h"

#include "FontFixtures.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <sstream>

namespace {

struct StoreSpec {
    uint16_t axisCount = 1;
    // Per region, per axis: start, peak, end as F2DOT14.
    std::vector<std::vector<std::array<int16_t, 3>>> regions = {{{0, 0x4000, 0x4000}}};
    uint16_t itemCount = 1;
    uint16_t wordField = 0;
    std::vector<uint16_t> regionIndexes = {0};
    std::vector<int8_t> deltas = {5};
};

std::vector<uint8_t> build(const StoreSpec& s)
{
    ot::ByteWriter w;
    w.u16(1);
    w.u32(12);  // region list right after the header
    w.u16(1);
    w.u32(0);  // data offset, patched below
    w.u16(s.axisCount);
    w.u16(uint16_t(s.regions.size()));
    for (const auto& region : s.regions)
        for (const auto& axis : region)
            for (int16_t v : axis)
                w.i16(v);
    w.patch32(8, uint32_t(w.size()));
    w.u16(s.itemCount);
    w.u16(s.wordField);
    w.u16(uint16_t(s.regionIndexes.size()));
    for (uint16_t r : s.regionIndexes)
        w.u16(r);
    for (int8_t d : s.deltas)
        w.u8(uint8_t(d));
    return w.take();
}

ot::ItemVariationStore read(const StoreSpec& s)
{
    std::vector<uint8_t> bytes = build(s);
    ot::ItemVariationStore store;
    store.read(ot::ByteReader(bytes.data(), bytes.size()));
    return store;
}

TEST(ItemVariationStore, OneRegionHalfWay)
{
    ot::ItemVariationStore store = read(StoreSpec());
    EXPECT_DOUBLE_EQ(store.deltaExact({0.5}, 0, 0), 2.5);
    EXPECT_DOUBLE_EQ(store.delta({0.5}, 0, 0), 3.0);
    EXPECT_DOUBLE_EQ(store.delta({-0.5}, 0, 0), 0.0);
    EXPECT_DOUBLE_EQ(store.delta({1.0}, 0, 0), 5.0);
}

TEST(ItemVariationStore, NegativeHalvesRoundAwayFromZero)
{
    StoreSpec s;
    s.deltas = {-5};
    EXPECT_DOUBLE_EQ(read(s).delta({0.5}, 0, 0), -3.0);
}

TEST(ItemVariationStore, OutOfRangeAsksGiveZero)
{
    ot::ItemVariationStore store = read(StoreSpec());
    EXPECT_EQ(store.delta({0.5}, 1, 0), 0.0);       // outer
    EXPECT_EQ(store.delta({0.5}, 0, 1), 0.0);       // inner
    EXPECT_EQ(store.delta({0.5, 0.5}, 0, 0), 0.0);  // axis count
    EXPECT_EQ(store.delta({}, 0, 0), 0.0);

    StoreSpec badRegion;
    badRegion.regionIndexes = {3};
    EXPECT_EQ(read(badRegion).delta({0.5}, 0, 0), 0.0);

    StoreSpec badSizes;
    badSizes.wordField = 2;  // more word deltas than regions
    EXPECT_EQ(read(badSizes).delta({0.5}, 0, 0), 0.0);
}

TEST(ItemVariationStore, WordAndByteDeltasAcrossTwoRegions)
{
    StoreSpec s;
    s.axisCount = 2;
    s.regions = {{{0, 0x4000, 0x4000}, {0, 0, 0}}, {{0, 0x4000, 0x4000}, {0, 0x4000, 0x4000}}};
    s.itemCount = 2;
    s.wordField = 1;
    s.regionIndexes = {0, 1};
    // item 0: word 300, byte -2; item 1: word -1, byte 4
    s.deltas = {0x01, 0x2C, -2, -1, -1, 4};
    ot::ItemVariationStore store = read(s);
    EXPECT_DOUBLE_EQ(store.deltaExact({1.0, 0.5}, 0, 0), 300 - 1.0);
    EXPECT_DOUBLE_EQ(store.deltaExact({0.5, 0.5}, 0, 1), -0.5 + 1.0);
}

TEST(ItemVariationStore, TruncatedDataThrows)
{
    std::vector<uint8_t> bytes = build(StoreSpec());
    bytes.pop_back();
    ot::ItemVariationStore store;
    EXPECT_THROW(store.read(ot::ByteReader(bytes.data(), bytes.size())), ot::Exception);
}

TEST(ItemVariationStore, ReadsAtAStreamPosition)
{
    std::vector<uint8_t> bytes = build(StoreSpec());
    std::string data = "prefix" + std::string(bytes.begin(), bytes.end());
    std::istringstream in(data);
    ot::Stream stream(&in);
    ot::ItemVariationStore store;
    store.read(stream, 6);
    EXPECT_DOUBLE_EQ(store.delta({0.5}, 0, 0), 3.0);
}

}  // namespace

namespace {

// A store whose `references` data offsets all point at one subtable of
// itemCount rows of regionCount byte deltas.
std::vector<uint8_t> sharedDataStore(uint16_t references, uint16_t itemCount, uint16_t regionCount)
{
    ot::ByteWriter w;
    w.u16(1);
    w.u32(0);  // region list, patched below
    w.u16(references);
    const size_t offsets = w.size();
    for (uint16_t i = 0; i < references; ++i)
        w.u32(0);
    w.patch32(2, uint32_t(w.size()));
    w.u16(1);  // axes
    w.u16(regionCount);
    for (uint16_t r = 0; r < regionCount; ++r) {
        w.i16(0);
        w.i16(0x4000);
        w.i16(0x4000);
    }
    const uint32_t data = uint32_t(w.size());
    for (uint16_t i = 0; i < references; ++i)
        w.patch32(offsets + 4 * i, data);
    w.u16(itemCount);
    w.u16(0);
    w.u16(regionCount);
    for (uint16_t r = 0; r < regionCount; ++r)
        w.u16(r);
    w.zeros(size_t(itemCount) * regionCount);
    return w.take();
}

TEST(ItemVariationStore, SharedDataCannotMultiplyTheMemory)
{
    // A shared subtable, as a compiler that merges equal subtables writes it.
    std::vector<uint8_t> twice = sharedDataStore(2, 3, 2);
    ot::ItemVariationStore store;
    store.read(ot::ByteReader(twice.data(), twice.size()));
    EXPECT_EQ(store.data.size(), 2u);

    // 60 kB of deltas referenced 2000 times would unpack to 120 million.
    std::vector<uint8_t> bomb = sharedDataStore(2000, 1000, 60);
    try {
        store.read(ot::ByteReader(bomb.data(), bomb.size()));
        FAIL() << "read " << store.data.size() << " data subtables";
    } catch (const ot::Exception& e) {
        EXPECT_EQ(e.code(), ot::error::kMalformed);
    }
}

}  // namespace

namespace {

// A store fontTools builds from masters (two axes, intermediate and
// negative regions, byte, word and 32-bit deltas), read back and
// interpolated at several locations by both sides.
TEST(ItemVariationStore, InterpolatesAsFontTools)
{
    const sfnt_test::ScratchFile scratch("sfnt_varstore.bin");
    const std::string expected = sfnt_test::runFontTools(
        "from fontTools.varLib.varStore import OnlineVarStoreBuilder, VarStoreInstancer\n"
        "from fontTools.varLib.models import VariationModel\n"
        "from fontTools.ttLib import TTFont\n"
        "from fontTools.ttLib.tables.otBase import OTTableWriter\n"
        "from types import SimpleNamespace\n"
        "b = OnlineVarStoreBuilder(['wght', 'wdth'])\n"
        "b.setModel(VariationModel([{}, {'wght': 1}, {'wdth': 1}, {'wght': 1, 'wdth': 1}, {'wght': 0.5},"
        " {'wght': -1}]))\n"
        "masters = ([100, 150, 120, 200, 130, 90], [0, 40000, -3, 7, 1, 2], [5, 5, 5, 5, 5, 5],"
        " [0, -7, 300, -128, 127, 0])\n"
        "ids = [b.storeMasters(m)[1] for m in masters]\n"
        "store = b.finish()\n"
        "w = OTTableWriter(); store.compile(w, TTFont())\n"
        "open('" + scratch.path + "', 'wb').write(w.getAllData())\n"
        "axes = [SimpleNamespace(axisTag='wght'), SimpleNamespace(axisTag='wdth')]\n"
        "print(' '.join('%d/%d' % (i >> 16, i & 0xFFFF) for i in ids))\n"
        "for loc in ([0.3, 0.0], [0.75, 0.5], [-0.4, 1.0], [1.0, 1.0], [-1.0, 0.2]):\n"
        "    inst = VarStoreInstancer(store, axes, {'wght': loc[0], 'wdth': loc[1]})\n"
        "    print('%.2f %.2f:' % tuple(loc), ' '.join('%.6f' % inst[i] for i in ids))\n");
    std::istringstream lines(expected);
    std::string indexLine;
    ASSERT_TRUE(std::getline(lines, indexLine)) << "fontTools built no store";
    std::vector<std::pair<uint32_t, uint32_t>> indexes;
    std::istringstream indexWords(indexLine);
    for (std::string word; indexWords >> word;)
        indexes.emplace_back(std::stoul(word.substr(0, word.find('/'))), std::stoul(word.substr(word.find('/') + 1)));
    ASSERT_EQ(indexes.size(), 4u);

    std::vector<uint8_t> bytes = sfnt_test::readFile(scratch.path);
    ot::ItemVariationStore store;
    store.read(ot::ByteReader(bytes.data(), bytes.size()));
    std::string ours = indexLine + "\n";
    for (const std::vector<double>& location :
         {std::vector<double>{0.3, 0.0}, {0.75, 0.5}, {-0.4, 1.0}, {1.0, 1.0}, {-1.0, 0.2}}) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.2f %.2f:", location[0], location[1]);
        ours += buffer;
        for (const auto& [outer, inner] : indexes) {
            std::snprintf(buffer, sizeof buffer, " %.6f", store.deltaExact(location, outer, inner));
            ours += buffer;
        }
        ours += "\n";
    }
    EXPECT_EQ(ours, expected);
}

}  // namespace
