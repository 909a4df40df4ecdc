// The three small pieces under the layout reader and writer: 16-bit
// offsets patched after their data, lookup type numbering, feature records.

#include <gtest/gtest.h>

#include <sstream>

#include "engine/opentype/FeatureRecord.h"
#include "engine/opentype/LayoutExceptions.h"
#include "engine/opentype/LayoutScripts.h"
#include "engine/opentype/LookupSubtable.h"
#include "engine/opentype/Stream.h"

using namespace otl;

TEST(LayoutOffsets, TheLargestOffsetIs65534)
{
    for (auto [distance, fits] : {std::pair<uint32_t, bool>{65534, true}, {65535, false}}) {
        std::stringstream out;
        ot::Stream stream(nullptr, &out);
        stream.writeUInt16(0);
        const std::string filler(distance - 2, '\0');
        stream.writeBytes(reinterpret_cast<const uint8_t*>(filler.data()), filler.size());
        if (fits) {
            stream.patchOffset16(0, 0);
            const std::string bytes = out.str();
            EXPECT_EQ((uint8_t(bytes[0]) << 8) | uint8_t(bytes[1]), 65534);
            EXPECT_EQ(stream.outputPosition(), distance);
        } else {
            EXPECT_THROW(stream.patchOffset16(0, 0), ot_bin_layout::SubtableOffsetException);
        }
    }
    // A base after the end is an overflow too.
    std::stringstream out;
    ot::Stream stream(nullptr, &out);
    stream.writeUInt32(0);
    try {
        stream.patchOffset16(10, 0);
        FAIL();
    } catch (const ot_bin_layout::SubtableOffsetException& e) {
        EXPECT_EQ(e.code(), 1);
    }
}

TEST(LayoutTypes, NumbersMapBothWays)
{
    for (uint16_t t = 1; t <= 8; ++t) {
        EXPECT_EQ(lookupTypeFromFile(t, kGSUB), 10 + t);
        EXPECT_EQ(lookupTypeToFile(10 + t, kGSUB), t);
    }
    for (uint16_t t = 1; t <= 9; ++t) {
        EXPECT_EQ(lookupTypeFromFile(t, kGPOS), t);
        EXPECT_EQ(lookupTypeToFile(t, kGPOS), t);
    }
    EXPECT_EQ(lookupTypeFromFile(9, kGSUB), 0);
    EXPECT_EQ(lookupTypeFromFile(10, kGPOS), 0);
    EXPECT_EQ(lookupTypeToFile(19, kGSUB), 0);
    EXPECT_EQ(lookupTypeToFile(11, kGPOS), 0);
    EXPECT_EQ(lookupTypeToFile(1, kGDEF), 0);
}

TEST(FeatureRecord, CopiesOwnTheirParameters)
{
    FeatureRecord a;
    a.tag = tagOf("size");
    a.lookups = {1, 2};
    auto* size = new FeatureParams_size;
    size->designSize = 100;
    a.params.reset(size);
    FeatureRecord b(a);
    ASSERT_TRUE(b.params);
    EXPECT_NE(b.params.get(), a.params.get());
    EXPECT_EQ(static_cast<FeatureParams_size*>(b.params.get())->designSize, 100);
    FeatureRecord none;
    b = none;
    EXPECT_FALSE(b.params);
    EXPECT_EQ(FeatureRecord(none).params, nullptr);
    a.reset();
    EXPECT_EQ(a.tag, 0u);
    EXPECT_TRUE(a.lookups.empty());
    EXPECT_FALSE(a.params);
}
