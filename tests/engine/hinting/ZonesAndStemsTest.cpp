#include "engine/hinting/Autostems.h"
#include "engine/hinting/ZoneMeasurer.h"

#include <gtest/gtest.h>

#include <tuple>

#include "engine/model/FontTestGlyphs.h"

namespace {

using ZoneTuple = std::tuple<double, double, bool>;

std::vector<ZoneTuple> measure(const sx::Font& font)
{
    sx::ZoneMeasurer m(&font, 1000);
    m.measure();
    std::vector<ZoneTuple> out;
    for (const sx::Zone& z : m.zones) {
        EXPECT_TRUE(z.name.empty() && z.program.empty());
        out.emplace_back(z.position, z.width, z.top);
    }
    return out;
}

void addBar(sx::Font& font, const char* name, double bottom, double top)
{
    sxtest::addGlyph(font, name, 500, {sxtest::rect(0, bottom, 100, top)});
}

TEST(ZoneMeasurer, ZonesFromNamedGlyphs)
{
    sx::Font font;
    addBar(font, "H", 0, 700);
    addBar(font, "O", -12, 712);
    addBar(font, "x", 0, 500);
    addBar(font, "o", -10, 510);
    addBar(font, "p", -200, 500);
    addBar(font, "Q", -100, 900); // plays no part
    EXPECT_EQ(measure(font), (std::vector<ZoneTuple>{{0, 12, false}, {500, 10, true}, {700, 12, true}}));

    addBar(font, "g", -210, 500);
    EXPECT_EQ(measure(font).back(), (ZoneTuple{-200, 10, false}));

    addBar(font, "U", -40, 700); // below the 30-unit reach: not a baseline overshoot
    EXPECT_EQ(measure(font).front(), (ZoneTuple{0, 12, false}));
}

TEST(ZoneMeasurer, OvershootIgnoresGlyphsOutOfReach)
{
    sx::Font font;
    addBar(font, "x", 0, 500);
    addBar(font, "a", 0, 510);
    addBar(font, "c", 0, 700); // more than 30% above: left out
    addBar(font, "e", 0, 505);
    EXPECT_EQ(measure(font)[1], (ZoneTuple{500, 10, true}));
}

TEST(ZoneMeasurer, MissingGlyphsGiveFewerZones)
{
    sx::Font empty;
    EXPECT_EQ(measure(empty), (std::vector<ZoneTuple>{{0, 0, false}}));

    sx::Font flatOnly; // flat x-height glyphs without round ones
    addBar(flatOnly, "x", 0, 500);
    EXPECT_EQ(measure(flatOnly).size(), 1u);

    sx::Font shallow; // a descender not below the baseline zone
    addBar(shallow, "O", -12, 700);
    addBar(shallow, "p", -10, 500);
    addBar(shallow, "g", -12, 500);
    EXPECT_EQ(measure(shallow).size(), 1u);

    sx::ZoneMeasurer other(&shallow, 1000, "Missing");
    EXPECT_TRUE(other.glyphBox(shallow.glyphByName("O")).empty);
}

void feed(sx::Autostems& stems, std::initializer_list<std::pair<double, int>> widths, bool horizontal = true)
{
    for (const auto& [w, n] : widths)
        for (int i = 0; i < n; ++i)
            stems.addHint(0, w, horizontal);
}

TEST(Autostems, ChoosesFrequentDistinctWidths)
{
    sx::Autostems a;
    feed(a, {{80, 10}, {82, 5}, {120, 4}, {30, 1}, {200, 1}});
    a.compute(4, 4);
    EXPECT_EQ(a.horizontalStems, std::vector<uint32_t>{80});
    EXPECT_TRUE(a.verticalStems.empty());

    sx::Autostems ten;
    feed(ten, {{80, 10}, {82, 5}, {120, 4}, {30, 1}, {200, 1}, {300, 1}, {310, 1}, {320, 1}, {330, 1}, {340, 1}});
    ten.compute(4, 4);
    EXPECT_EQ(ten.horizontalStems, std::vector<uint32_t>{80}); // 82 lies within 80/15

    sx::Autostems sorted;
    feed(sorted, {{80, 30}, {120, 20}, {95, 10}}, false);
    for (int i = 0; i < 12; ++i)
        sorted.addHint(0, 400 + i, false);
    sorted.compute(4, 6);
    EXPECT_EQ(sorted.verticalStems, (std::vector<uint32_t>{80, 95, 120}));
}

TEST(Autostems, CountsAndIgnores)
{
    sx::Autostems a;
    a.addHint(0, -20, true); // horizontal ghost
    a.addHint(0, 0, false);
    a.addHint(0, -20, false); // a vertical width of 20
    EXPECT_EQ(a.horizontalCount(), 0u);
    EXPECT_EQ(a.verticalCount(), 1u);

    sx::Autostems sixteen;
    feed(sixteen, {{80, 16}});
    sixteen.compute(4, 4);
    EXPECT_TRUE(sixteen.horizontalStems.empty());

    sx::Autostems near; // 80.0 and 80.4 are two entries that both truncate to 80
    feed(near, {{80, 10}, {80.4, 9}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}});
    near.compute(4, 4);
    EXPECT_EQ(near.horizontalStems, std::vector<uint32_t>{80});

    sx::Autostems full;
    for (int i = 0; i < 1100; ++i)
        full.addHint(0, i + 1, true);
    EXPECT_EQ(full.horizontalWidths().size(), sx::Autostems::kHistogramRoom);
    EXPECT_EQ(full.horizontalCount(), 1100u);
}

} // namespace
