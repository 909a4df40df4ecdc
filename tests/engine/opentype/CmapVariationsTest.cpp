// Format-14 character maps: what the writer lays out, the reader gives back;
// damaged bytes fail cleanly and a cap bounds what a table can claim.

#include "engine/opentype/CmapVariations.h"
#include "engine/opentype/Exception.h"

#include <gtest/gtest.h>

namespace {

constexpr uint32_t kDefault = ot::CmapVariation::kDefaultGlyph;

}  // namespace

TEST(CmapVariations, WrittenSequencesAreReadBackInSelectorOrder)
{
    std::vector<ot::CmapVariation> sequences = {
        {0x82A6, 0xE0100, 7}, {0x4E08, 0xFE00, kDefault}, {0x4E08, 0xE0100, 3}, {0x1F600, 0xFE0F, kDefault},
    };
    // 300 following default codes: more than one range holds (256 at most each).
    for (uint32_t u = 0x5000; u < 0x5000 + 300; ++u)
        sequences.push_back({u, 0xFE00, kDefault});
    sequences.push_back({0x4E08, 0xFE00, 9});  // a repeat: the first one stays

    const std::vector<uint8_t> bytes = ot::writeCmapVariations(sequences);
    const std::vector<ot::CmapVariation> read = ot::readCmapVariations(bytes.data(), bytes.size(), 10, 1000);
    ASSERT_EQ(read.size(), 304u);
    EXPECT_EQ(read.front(), (ot::CmapVariation{0x4E08, 0xFE00, kDefault}));
    EXPECT_EQ(read[1], (ot::CmapVariation{0x5000, 0xFE00, kDefault}));
    EXPECT_EQ(read[300], (ot::CmapVariation{0x512B, 0xFE00, kDefault}));
    EXPECT_EQ(read[301], (ot::CmapVariation{0x1F600, 0xFE0F, kDefault}));
    EXPECT_EQ(read[302], (ot::CmapVariation{0x4E08, 0xE0100, 3}));
    EXPECT_EQ(read[303], (ot::CmapVariation{0x82A6, 0xE0100, 7}));

    // Glyph ids past the font are left out; the cap stops a long table.
    EXPECT_EQ(ot::readCmapVariations(bytes.data(), bytes.size(), 5, 1000).size(), 303u);
    EXPECT_EQ(ot::readCmapVariations(bytes.data(), bytes.size(), 10, 50).size(), 50u);

    // Every cut of the table either fails with an ot::Exception or reads less.
    for (size_t n = 0; n < bytes.size(); ++n) {
        try {
            EXPECT_LE(ot::readCmapVariations(bytes.data(), n, 10, 1000).size(), 304u);
        } catch (const ot::Exception&) {
        }
    }
}
