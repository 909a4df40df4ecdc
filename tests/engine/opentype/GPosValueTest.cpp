#include "engine/opentype/GPosValue.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/opentype/Exception.h"
#include "engine/opentype/LayoutExceptions.h"
#include "LayoutTestSupport.h"

using namespace layouttest;
using otl::AnchorTable;
using otl::DeviceTable;
using otl::GPosValue;

namespace {

DeviceTable* deltas(std::initializer_list<std::pair<uint16_t, int8_t>> list)
{
    auto* t = new DeviceTable;
    for (const auto& e : list)
        t->deltas.push_back({e.first, e.second});
    return t;
}

std::vector<uint16_t> written(const DeviceTable& t)
{
    Output out;
    t.write(out.stream);
    return out.words();
}

template <class T>
std::string fea(const T& value)
{
    std::ostringstream out;
    value.writeFea(out);
    return out.str();
}

} // namespace

TEST(DeviceTable, ReadsAndWritesEachDeltaFormat)
{
    DeviceTable f1;
    Input in1(bytesOf({9, 12, 1, 0x1B00}));
    ASSERT_TRUE(f1.read(in1.stream, 0));
    std::vector<int> values;
    for (const auto& d : f1.deltas)
        values.push_back(d.delta);
    EXPECT_EQ(values, (std::vector<int>{0, 1, -2, -1}));
    EXPECT_EQ(f1.deltas.front().size, 9);
    EXPECT_EQ(written(f1), (std::vector<uint16_t>{9, 12, 1, 0x1B00}));

    std::unique_ptr<DeviceTable> f2(deltas({{12, 3}, {15, -5}}));
    EXPECT_EQ(written(*f2), (std::vector<uint16_t>{12, 15, 2, 0x300B}));
    std::unique_ptr<DeviceTable> f3(deltas({{10, 8}}));
    EXPECT_EQ(written(*f3)[2], 3);

    std::unique_ptr<DeviceTable> extremes(deltas({{20, -128}, {21, 127}}));
    EXPECT_EQ(written(*extremes), (std::vector<uint16_t>{20, 21, 3, 0x807F}));
    DeviceTable back;
    Input in3(bytesOf({20, 21, 3, 0x807F}));
    ASSERT_TRUE(back.read(in3.stream, 0));
    EXPECT_FALSE(back != *extremes);

    std::unique_ptr<DeviceTable> twice(deltas({{10, 1}, {10, -1}}));
    EXPECT_EQ(written(*twice), (std::vector<uint16_t>{10, 10, 1, 0xC000}));
}

TEST(DeviceTable, VariationIndexesAndMalformedRecords)
{
    DeviceTable vi;
    vi.deltaSetOuterIndex = 2;
    vi.deltaSetInnerIndex = 7;
    EXPECT_EQ(written(vi), (std::vector<uint16_t>{2, 7, 0x8000}));
    DeviceTable back;
    Input in(bytesOf({2, 7, 0x8000}));
    ASSERT_TRUE(back.read(in.stream, 0));
    EXPECT_EQ(back.deltaSetOuterIndex, 2);
    EXPECT_EQ(back.deltaSetInnerIndex, 7);
    EXPECT_TRUE(back.deltas.empty());

    // Different variation indexes are different tables.
    DeviceTable other = vi;
    other.deltaSetInnerIndex = 8;
    EXPECT_TRUE(other != vi);
    EXPECT_FALSE(DeviceTable(vi) != vi);

    struct Case {
        std::vector<uint16_t> words;
        bool ok;
        size_t count;
    };
    for (const Case& c : {Case{{5, 4, 1}, true, 0},         // end = start - 1: empty
                          Case{{5, 3, 1}, false, 0},        // ends before it starts
                          Case{{1, 0xFFFF, 0}, false, 0},   // unknown format
                          Case{{1, 3, 4}, false, 0}}) {
        std::string bytes;
        for (uint16_t w : c.words)
            bytes += bytesOf({w});
        Input input(bytes);
        DeviceTable t;
        EXPECT_EQ(t.read(input.stream, 0), c.ok);
        EXPECT_EQ(t.deltas.size(), c.count);
    }
    // A record whose words run out.
    Input truncated(bytesOf({1, 20, 1, 0}));
    DeviceTable t;
    EXPECT_THROW(t.read(truncated.stream, 0), ot::Exception);
}

TEST(GPosValue, FeatureTextKeepsDeltaDevices)
{
    EXPECT_EQ(fea(value(0, 0, 0, 0)), "0");
    EXPECT_EQ(fea(value(0, 0, -40, 0)), "-40");
    EXPECT_EQ(fea(value(10, 0, 0, 0)), "<10 0 0 0>");
    EXPECT_EQ(fea(value(0, 0, 0, 5)), "<0 0 0 5>");

    GPosValue withDevice = value(0, 0, -40, 0);
    withDevice.setDevice(2, deltas({{11, 1}, {12, -1}}));
    EXPECT_EQ(withDevice.valueFormat(), 0x0044);
    EXPECT_EQ(fea(withDevice),
              "<0 0 -40 0 <device NULL> <device NULL> <device 11 1, 12 -1> <device NULL>>");
    // A variation index cannot be written in the syntax: the short form.
    GPosValue variable = value(0, 0, -40, 0);
    auto* vi = new DeviceTable;
    vi->deltaSetOuterIndex = vi->deltaSetInnerIndex = 0;
    variable.setDevice(2, vi);
    EXPECT_EQ(fea(variable), "-40");

    GPosValue idOnly;
    idOnly.xIdAdvance = 3;
    EXPECT_TRUE(idOnly.isEmpty());
    EXPECT_EQ(fea(idOnly), "0");
    EXPECT_EQ(idOnly.valueFormat(), 0x0400);
}

TEST(GPosValue, BinaryRecordsWithDeviceOffsets)
{
    GPosValue v = value(10, 0, -40, 0);
    v.setDevice(2, deltas({{9, 0}, {10, 1}, {11, -2}, {12, -1}}));
    Output out;
    otl::DeviceOffsetSlots slots;
    out.stream.writeUInt16(0xAAAA);  // the subtable starts one word earlier
    v.write(out.stream, 0x0044, slots);
    v.writeDevices(out.stream, 0, slots);
    EXPECT_EQ(out.words(), (std::vector<uint16_t>{0xAAAA, uint16_t(-40), 6, 9, 12, 1, 0x1B00}));

    GPosValue back;
    Input in(out.buffer.str());
    back.read(in.stream, 2, 0, 0x0044);
    EXPECT_EQ(in.stream.inputPosition(), 6u);  // just behind the record
    EXPECT_EQ(back.xAdvance, -40);
    EXPECT_EQ(back.xPlacement, 0);  // not in the format
    ASSERT_NE(back.device(2), nullptr);
    EXPECT_EQ(back.device(2)->deltas.size(), 4u);

    // A device bit without a table writes a null offset.
    Output nullOut;
    value(0, 0, 5, 0).write(nullOut.stream, 0x0044, slots);
    EXPECT_EQ(nullOut.words(), (std::vector<uint16_t>{5, 0}));
    EXPECT_EQ(slots[2], 0u);

    // A device record of format 0 is dropped, and so is its bit.
    Input bad(bytesOf({5, 4, 1, 1, 0}));
    back.read(bad.stream, 0, 0, 0x0044);
    EXPECT_EQ(back.device(2), nullptr);
    EXPECT_EQ(back.valueFormat(), 0x0004);
}

TEST(GPosValue, EqualityOrderAndCopies)
{
    GPosValue a = value(1, 2, 3, 4);
    a.setDevice(0, deltas({{10, 1}}));
    GPosValue b = a;
    EXPECT_TRUE(a == b);
    EXPECT_NE(a.device(0), b.device(0));
    b.device(0)->deltas.front().delta = 2;
    EXPECT_FALSE(a == b);
    b.setDevice(0, nullptr);
    EXPECT_FALSE(a == b);
    b = a;
    b.xIdAdvance = 1;
    EXPECT_FALSE(a == b);
    EXPECT_FALSE(a < b);  // ids take no part in the order
    EXPECT_TRUE(value(0, 5, 0, 0) < value(1, 0, 0, 0));
    EXPECT_TRUE(value(-1, 9, 9, 9) < value(0, 0, 0, 0));
    a.clear();
    EXPECT_TRUE(a.isEmpty());
    EXPECT_EQ(a.valueFormat(), 0);
}

TEST(AnchorTable, FeatureTextAndFileForms)
{
    AnchorTable a;
    a.x = 120;
    a.y = -30;
    EXPECT_EQ(fea(a), "<anchor 120 -30>");
    a.contourPoint = 5;
    EXPECT_EQ(fea(a), "<anchor 120 -30 contourpoint 5>");
    a.yDevice.reset(deltas({{11, 1}}));
    Output f2;
    a.write(f2.stream);
    EXPECT_EQ(f2.words(), (std::vector<uint16_t>{2, 120, uint16_t(-30), 5}));

    a.contourPoint = -1;
    EXPECT_EQ(fea(a), "<anchor 120 -30 <device NULL> <device 11 1>>");
    Output f3;
    a.write(f3.stream);
    EXPECT_EQ(f3.words(), (std::vector<uint16_t>{3, 120, uint16_t(-30), 0, 10, 11, 11, 1, 0x4000}));
    AnchorTable back;
    Input in(f3.buffer.str());
    back.read(in.stream, 0);
    EXPECT_TRUE(back == a);
    EXPECT_FALSE(back.hasVariationDevice());

    Input odd(bytesOf({4, 7, 7}));
    back.read(odd.stream, 0);
    EXPECT_EQ(back.x, 0);
    EXPECT_EQ(back.y, 0);

    Input truncated(bytesOf({2, 1}));
    EXPECT_THROW(back.read(truncated.stream, 0), ot::Exception);
}

TEST(AnchorTable, ArraysCopyDeeplyAndNameMarks)
{
    otl::AnchorTableArray source;
    auto* first = new AnchorTable;
    first->x = 1;
    source.append(first);
    source.append(nullptr);
    source.append(new AnchorTable);
    otl::AnchorTableArray target;
    for (int i = 0; i < 5; ++i)
        target.append(new AnchorTable);
    target.assign(source);
    ASSERT_EQ(target.size(), 3u);
    EXPECT_EQ(target.at(1), nullptr);
    EXPECT_NE(target.at(0), source.at(0));
    EXPECT_EQ(target.at(0)->x, 1);

    std::ostringstream out;
    target.writeMarkFea(out, 1, "MC_top");
    EXPECT_EQ(out.str(), "<anchor NULL> mark @MC_top");
    std::ostringstream named;
    target.writeMarkFea(named, 0, "MC_top");
    EXPECT_EQ(named.str(), "<anchor 1 0> mark @MC_top");
}

TEST(GPosValue, DeviceOffsetsBeyond16BitsFail)
{
    GPosValue v = value(0, 0, 1, 0);
    v.setDevice(2, deltas({{10, 1}}));
    Output out;
    otl::DeviceOffsetSlots slots;
    v.write(out.stream, 0x0044, slots);
    out.buffer << std::string(0x10000, '\0');  // the device would start too far away
    out.buffer.seekp(0, std::ios::end);
    EXPECT_THROW(v.writeDevices(out.stream, 0, slots), otl::ot_bin_layout::SubtableOffsetException);
}
