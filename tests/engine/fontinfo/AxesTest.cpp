#include "engine/fontinfo/Axes.h"
#include "engine/fontinfo/SplitText.h"

#include <gtest/gtest.h>

namespace {

sx::AxisValueRecord label(const char* name, double value)
{
    sx::AxisValueRecord record;
    record.reset(value);
    record.name = name;
    return record;
}

TEST(Axis, RangeDefaultAndNormalisation)
{
    sx::Axis axis("Weight", "wt", "wght", 100, 900);
    EXPECT_EQ(axis.defaultValue, 100);
    axis.defaultValue = 400;
    EXPECT_DOUBLE_EQ(axis.fromNormalized(-0.5), 250);
    EXPECT_DOUBLE_EQ(axis.fromNormalized(1), 900);
    EXPECT_DOUBLE_EQ(axis.fromNormalized(2), 1400);  // not clamped
    EXPECT_DOUBLE_EQ(axis.toNormalized(650), 0.5);
    EXPECT_DOUBLE_EQ(axis.toNormalized(50), -1);
    EXPECT_DOUBLE_EQ(axis.toNormalized(2000), 1);
    EXPECT_DOUBLE_EQ(axis.span(), 800);

    axis.defaultValue = 100;  // the default at an end still gives 0
    EXPECT_EQ(axis.toNormalized(100), 0);

    sx::Axis inverted("x");
    inverted.setRange(200, 100);
    EXPECT_EQ(inverted.defaultValue, 100);
    inverted.setRange(300, 500);
    EXPECT_EQ(inverted.defaultValue, 300);
}

TEST(Axis, ScaleMovesRangeAndLabelsButNotMaps)
{
    sx::Axis axis("wdth");
    axis.values.push_back(label("Wide", 125));
    axis.values[0].rangeMaximum = 150;
    axis.scale(2);
    EXPECT_EQ(axis.maximum, 2000);
    EXPECT_EQ(axis.values[0].value, 250);
    EXPECT_EQ(axis.values[0].rangeMinimum, 250);
    EXPECT_EQ(axis.values[0].rangeMaximum, 300);
    EXPECT_EQ(axis.values[0].linkedValue, 250);
    EXPECT_EQ(axis.map[1].x, 1000);
}

TEST(Axis, LabelledValueCoveringAValue)
{
    sx::Axis axis("Weight");
    EXPECT_EQ(axis.valueIndexAt(400), -1);
    axis.values = {label("Regular", 100)};
    EXPECT_EQ(axis.valueIndexAt(9999), 0);
    axis.values = {label("Regular", 100), label("Bold", 400)};
    const std::pair<double, int> cases[] = {{50, 0}, {250, 0}, {251, 1}, {900, 1}};
    for (const auto& [x, index] : cases)
        EXPECT_EQ(axis.valueIndexAt(x), index) << x;

    // A neighbour without a range reaches up to an explicit range.
    axis.values = {label("Light", 100), label("Regular", 400), label("Bold", 700)};
    axis.values[1].rangeMinimum = 350;
    axis.values[1].rangeMaximum = 450;
    const std::pair<double, int> ranged[] = {{340, 0}, {350, 0}, {360, 1}, {450, 1}, {460, 2}};
    for (const auto& [x, index] : ranged)
        EXPECT_EQ(axis.valueIndexAt(x), index) << x;
    // A gap between two explicit ranges matches nothing.
    axis.values[0].rangeMaximum = 200;
    EXPECT_EQ(axis.valueIndexAt(300), -1);

    EXPECT_EQ(axis.valueNameAt(400), "Regular");
    EXPECT_EQ(axis.valueNameAt(300), "");
    axis.values[1].flags = 2;  // elidable
    EXPECT_EQ(axis.valueNameAt(400), "");
}

TEST(AxesShortNames, UsualAbbreviationsAndCollisionPairs)
{
    sx::Axes axes;
    EXPECT_EQ(axes.makeShortName("Weight", ""), "wt");
    EXPECT_EQ(axes.makeShortName("Width", ""), "wd");
    EXPECT_EQ(axes.makeShortName("Weighting", ""), "we");
    EXPECT_EQ(axes.makeShortName("Contrast", ""), "co");
    EXPECT_EQ(axes.makeShortName("Contour", ""), "cn");
    EXPECT_EQ(axes.makeShortName("opsz", ""), "op");
    EXPECT_EQ(axes.makeShortName("Optical", ""), "ot");
    EXPECT_EQ(axes.makeShortName("WEIGHT", "zz"), "wt");  // registered names keep theirs
    EXPECT_EQ(axes.makeShortName("Grade", "GR"), "GR");
    EXPECT_EQ(axes.shortToName.at("cn"), "contour");
    EXPECT_EQ(axes.nameToShort.at("optical"), "ot");

    // Two bytes or fewer: the name itself, not registered.
    EXPECT_EQ(axes.makeShortName("WT", ""), "wt");
    EXPECT_EQ(axes.nameToShort.count("wt"), 0u);
}

TEST(AxesShortNames, ExhaustedOrNonAsciiNamesStillGetAFreeName)
{
    sx::Axes axes;
    EXPECT_EQ(axes.makeShortName("aaa", ""), "aa");
    // Every pair of "aaa" is "aa": a letter and a number instead of a clash.
    EXPECT_EQ(axes.makeShortName("aaaa", ""), "a1");
    EXPECT_EQ(axes.makeShortName("aaaaa", ""), "a2");

    // Non-ASCII names: the first candidate keeps whole characters.
    const std::string name = "\xC3\xA9paisseur";  // "épaisseur"
    const std::string first = axes.makeShortName(name, "");
    EXPECT_EQ(first, "\xC3\xA9p");
    EXPECT_EQ(axes.makeShortName("\xC3\xA9pais", ""), "pa");
    const std::string greek = "\xCE\xB2\xCE\xB1\xCE\xB8";  // no ASCII to pair
    EXPECT_EQ(axes.makeShortName(greek, ""), "\xCE\xB2\xCE\xB1");
    EXPECT_EQ(axes.makeShortName(greek + "\xCE\xB1", ""), "x1");
    EXPECT_EQ(axes.shortToName.size(), axes.nameToShort.size());
}

sx::Axes weightAndWidth()
{
    sx::Axes axes;
    axes.axes.emplace_back("Weight", "wt", "wght", 100, 900);
    axes.axes.back().defaultValue = 400;
    axes.axes.emplace_back("Width", "wd", "wdth", 50, 200);
    axes.axes.back().defaultValue = 100;
    return axes;
}

TEST(AxesLocations, NamesOfLocationsAndRegions)
{
    sx::Axes axes = weightAndWidth();
    EXPECT_EQ(axes.locationName({1, 0}), ":wt=900,wd=100");
    EXPECT_EQ(axes.locationName({-0.5}), ":wt=250,wd=100");  // missing coordinates are 0
    EXPECT_EQ(sx::Axes().locationName({}), ":");

    EXPECT_EQ(axes.regionName({1, 0}, {0, 0}, {1, 0}), ":wt=900,wd=100");
    EXPECT_EQ(axes.regionName({0.5, 0.5}, {0, 0.5}, {0.5, 1}), ":wt<650,wd>150");
    EXPECT_EQ(axes.regionName({0.025}, {}, {}), ":wt=412.5,wd=100");

    // Generated short names are lower-cased and registered on the way.
    sx::Axes generated;
    generated.axes.emplace_back("Optical");
    EXPECT_EQ(generated.locationName({0}), ":op=0");
    EXPECT_EQ(generated.nameToShort.at("optical"), "op");
}

TEST(AxesLocations, ParseNamesBackToAxisValues)
{
    sx::Axes axes = weightAndWidth();
    sx::Master bold("Bold");
    bold.position = {700, 80};
    axes.masters.push_back(bold);
    struct Case {
        const char* name;
        std::vector<double> values;
    };
    for (const Case& c : {Case{":wt=700,wd=75", {700, 75}}, Case{":wt=700", {700, 100}},
                          Case{"wt=700", {400, 100}}, Case{":WT=700", {700, 100}},
                          Case{":=700;wt700", {400, 100}}, Case{":wt<700", {700, 100}},
                          Case{":wt>650 wd=60", {650, 60}}, Case{":wt=600,wt=650", {650, 100}},
                          Case{":xx=5,wt=abc", {0, 100}}, Case{"Bold:wt=300", {700, 80}},
                          Case{"bold", {700, 80}}, Case{"Light:wt=300", {300, 100}}}) {
        std::vector<double> out;
        axes.parseLocationName(c.name, out);
        EXPECT_EQ(out, c.values) << c.name;
    }
    // A master with a short position still gives one value per axis.
    axes.masters.emplace_back("Short");
    axes.masters.back().position = {300};
    std::vector<double> out;
    axes.parseLocationName("Short:wd=70", out);
    EXPECT_EQ(out, (std::vector<double>{300, 100}));

    out = {1, 2, 3};
    sx::Axes().parseLocationName(":wt=1", out);
    EXPECT_TRUE(out.empty());

    // A location name reads back as the values it was made from.
    axes.parseLocationName(axes.locationName({0.5, -1}), out);
    EXPECT_EQ(out, (std::vector<double>{650, 50}));
}

TEST(AxesLocations, NormaliseAndFindByName)
{
    sx::Axes axes = weightAndWidth();
    std::vector<double> out = {9};
    EXPECT_FALSE(axes.normalizeLocation(out, {400}));
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(axes.normalizeLocation(out, {650, 50}));
    EXPECT_EQ(out, (std::vector<double>{0.5, -1}));

    EXPECT_EQ(axes.axisIndex("WIDTH"), 1);
    EXPECT_EQ(axes.axisIndex("slant"), -1);
    EXPECT_EQ(axes.axisIndexByShortName("WD"), 1);
    axes.masters.emplace_back("Regular");
    EXPECT_EQ(axes.masterIndex("regular"), 0);
    EXPECT_EQ(axes.masterIndex("Bold"), -1);

    EXPECT_DOUBLE_EQ(axes.weightClassAt({0.5, 0}, 1), 500);
    EXPECT_DOUBLE_EQ(axes.widthClassAt({0.5, 0.5}, 1), 5);
    EXPECT_DOUBLE_EQ(axes.weightClassAt({}, 123), 123);
    EXPECT_DOUBLE_EQ(sx::Axes().weightClassAt({0.5}, 321), 321);
}

TEST(AxesLocations, BlendCoordinatesThroughMaps)
{
    sx::Axes axes;
    axes.axes.emplace_back("Weight", "wt", "wght", 100, 900);
    EXPECT_DOUBLE_EQ(axes.blendCoordinate(0, 500), 0.5);
    EXPECT_DOUBLE_EQ(axes.valueFromBlend(0, 0.25), 300);
    EXPECT_DOUBLE_EQ(axes.mapCoordinate(0, 0.3), 0.3);  // empty map
    axes.axes.emplace_back("Flat", "fl", "flat", 5, 5);
    EXPECT_EQ(axes.blendCoordinate(1, 5), 0);
    EXPECT_EQ(axes.blendCoordinate(7, 5), 0);  // no such axis

    sx::Axis& weight = axes.axes[0];
    weight.blendMap = {sx::Point(100, 0), sx::Point(400, 0.6), sx::Point(900, 1)};
    EXPECT_DOUBLE_EQ(axes.blendCoordinate(0, 250), 0.3);
    EXPECT_DOUBLE_EQ(axes.blendCoordinate(0, 650), 0.8);
    EXPECT_DOUBLE_EQ(axes.blendCoordinate(0, 1400), 1.4);  // extrapolated
    EXPECT_DOUBLE_EQ(axes.valueFromBlend(0, 0.8), 650);
    weight.blendMap = {sx::Point(300, 0.2)};
    EXPECT_DOUBLE_EQ(axes.blendCoordinate(0, 700), 0.2);
    EXPECT_DOUBLE_EQ(axes.valueFromBlend(0, 0.9), 300);

    weight.map = {sx::Point(0, 0), sx::Point(1000, 1000)};
    EXPECT_DOUBLE_EQ(axes.mapCoordinate(0, 0.42), 0.42);
    weight.map = {sx::Point(0, 0), sx::Point(500, 200), sx::Point(1000, 1000)};
    EXPECT_DOUBLE_EQ(axes.mapCoordinate(0, 0.25), 0.1);
    EXPECT_DOUBLE_EQ(axes.mapCoordinate(0, 0.75), 0.6);
}

TEST(AxesLocations, LocationFromMasterWeights)
{
    sx::Axes axes;
    axes.axes.emplace_back("Weight", "wt", "wght", 100, 900);
    for (double p : {0.0, 0.5, 1.0}) {
        sx::Master master;
        master.position = {p};
        axes.masters.push_back(master);
    }
    sx::MasterWeights weights;
    weights.count = 3;
    weights.weights[0] = 0.5;
    weights.weights[1] = 0.5;
    std::vector<double> out;
    axes.locationFromWeights(weights, out);
    EXPECT_EQ(out, (std::vector<double>{100 + 800 * 0.25}));
    // Masters past the count take the first weight.
    weights.count = 1;
    weights.weights[0] = 0.4;
    axes.locationFromWeights(weights, out);
    EXPECT_DOUBLE_EQ(out[0], 100 + 800 * 0.6);
    weights.count = 99;  // never read past the weights
    axes.locationFromWeights(weights, out);
    EXPECT_EQ(out.size(), 1u);
}

TEST(AxesLocations, AddMasterNamesItByItsLocation)
{
    sx::Axes axes = weightAndWidth();
    axes.addMaster({1, 0});
    axes.addMaster({-1, 1});
    ASSERT_EQ(axes.masters.size(), 2u);
    EXPECT_EQ(axes.masters[1].name, ":wt=100,wd=200");
    EXPECT_EQ(axes.masters[1].penColor, 2);
    EXPECT_EQ(axes.masters[1].position, (std::vector<double>{-1, 1}));
    EXPECT_EQ(axes.masters[1].weightValue, -1.0);
    EXPECT_EQ(axes.masters[0].penColor, 1);
}

TEST(SplitAtChars, DropsEmptyRuns)
{
    std::vector<std::string> out = {"stale"};
    sx::splitAtChars(",,a, b;;c ,", ",; ", out);
    EXPECT_EQ(out, (std::vector<std::string>{"a", "b", "c"}));
    sx::splitAtChars(";;", ";", out);
    EXPECT_TRUE(out.empty());
}

}  // namespace
