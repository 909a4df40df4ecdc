#include "engine/model/font/StyleMetrics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "engine/curves/Transfer.h"

namespace {

std::string xmlOf(const sx::FontDimensions& m)
{
    std::ostringstream out;
    m.writeXml(out);
    return out.str();
}

TEST(StyleMetrics, DefaultsAtThousandUnits)
{
    const sx::FontDimensions m;
    EXPECT_EQ(m.upm, 1000);
    EXPECT_EQ(m.ascender, 750);
    EXPECT_EQ(m.descender, -250);
    EXPECT_EQ(m.lineGap, 100);
    EXPECT_EQ(m.safeTop, 750);
    EXPECT_EQ(m.safeBottom, 250);
    EXPECT_EQ(m.capsHeight, 700);
    EXPECT_EQ(m.xHeight, 500);
    EXPECT_EQ(m.underlinePosition, -100);
    EXPECT_EQ(m.underlineThickness, 50);
    EXPECT_EQ(m.measurementLine, 250);
    EXPECT_EQ(m.curveTension, 0.6);
    EXPECT_EQ(m.weight, 400);
    EXPECT_EQ(m.width, 5);
    EXPECT_EQ(m.italicAngle, 0);
    EXPECT_TRUE(m.matrix.isIdentity());
    EXPECT_TRUE(m.custom.empty());
    EXPECT_EQ(xmlOf(m), "<metrics upm=\"1000\">\n</metrics>\n");
}

TEST(StyleMetrics, DefaultDimensionsForAnotherEmWriteOnlyUpm)
{
    sx::FontDimensions m;
    m.weight = 700;
    m.matrix = sx::Matrix(1, 0, 0.2, 1, 0, 0);
    m.custom["x"] = 1;
    sx::setDefaultDimensions(m, 2048);
    EXPECT_EQ(m.ascender, 1536);
    EXPECT_EQ(m.weight, 700) << "weight, width, matrix and custom are left alone";
    EXPECT_FALSE(m.matrix.isIdentity());
    EXPECT_EQ(m.custom.size(), 1u);

    sx::FontDimensions plain;
    sx::setDefaultDimensions(plain, 2048);
    EXPECT_EQ(xmlOf(plain), "<metrics upm=\"2048\">\n</metrics>\n");
}

TEST(StyleMetrics, SetUnitsPerEmScalesLengthsOnly)
{
    sx::FontDimensions m;
    m.italicAngle = -12;
    m.caretOffset = 10;
    m.custom["stem"] = 80;
    EXPECT_TRUE(m.setUnitsPerEm(2000));
    EXPECT_EQ(m.upm, 2000);
    EXPECT_EQ(m.ascender, 1500);
    EXPECT_EQ(m.xHeight, 1000);
    EXPECT_EQ(m.descender, -500);
    EXPECT_EQ(m.caretOffset, 20);
    EXPECT_EQ(m.measurementLine, 500);
    EXPECT_EQ(m.custom.at("stem"), 160);
    EXPECT_EQ(m.weight, 400);
    EXPECT_EQ(m.width, 5);
    EXPECT_EQ(m.italicAngle, -12);
    EXPECT_EQ(m.curveTension, 0.6);
    EXPECT_EQ(m.matrix.xScale, 2);
    EXPECT_EQ(m.matrix.yScale, 2);
}

TEST(StyleMetrics, SetUnitsPerEmRefusesNonPositiveAndNonFiniteValues)
{
    for (double bad : {0.0, -1000.0, std::nan(""), std::numeric_limits<double>::infinity(),
                       -std::numeric_limits<double>::infinity()}) {
        sx::FontDimensions m;
        EXPECT_FALSE(m.setUnitsPerEm(bad)) << bad;
        EXPECT_EQ(m.upm, 1000);
        EXPECT_EQ(m.ascender, 750);
        EXPECT_TRUE(m.matrix.isIdentity());
    }
    sx::FontDimensions m;
    EXPECT_TRUE(m.setUnitsPerEm(1000));
    EXPECT_EQ(m.ascender, 750);
}

TEST(StyleMetrics, CustomValueLookup)
{
    sx::FontDimensions m;
    double out = 7;
    EXPECT_FALSE(m.customValue("a", out));
    EXPECT_EQ(out, 7);
    m.custom["a"] = 3.5;
    EXPECT_TRUE(m.customValue("a", out));
    EXPECT_EQ(out, 3.5);
}

TEST(StyleMetrics, XmlAttributesDifferingFromTheDefaults)
{
    sx::FontDimensions m;
    m.italicAngle = -12.5;
    m.ascender = 800;
    m.caretOffset = 0.0000001;
    m.curveTension = 0.55;
    m.width = 3;
    // The plain "%f" form would write 0.0000001 as "0." and lose it.
    EXPECT_EQ(xmlOf(m), "<metrics upm=\"1000\" ascender=\"800\" width=\"3\" italicAngle=\"-12.5\""
                        " caretOffset=\"1e-07\" curveTension=\"0.55\">\n</metrics>\n");

    sx::FontDimensions fine;
    fine.xHeight = 1000.0 / 3.0;
    fine.upm = 3000000000.0; // beyond 32 bits: still every digit
    const std::string xml = xmlOf(fine);
    EXPECT_EQ(xml.substr(0, 25), "<metrics upm=\"3000000000\"") << xml;
    const size_t start = xml.find("xHeight=\"") + 9;
    EXPECT_EQ(std::stod(xml.substr(start, xml.find('"', start) - start)), 1000.0 / 3.0) << xml;
}

TEST(StyleMetrics, XmlMatrixAndCustomRealsReadBackExactly)
{
    sx::FontDimensions m;
    m.matrix = sx::Matrix(1, 0, 0.25, 1, 0, 0);
    const double third = 1.0 / 3.0;
    m.custom["third"] = third;
    m.custom["a&b"] = 2;
    const std::string xml = xmlOf(m);
    EXPECT_NE(xml.find("<matrix"), std::string::npos);
    EXPECT_LT(xml.find("<matrix"), xml.find("<dict>"));
    EXPECT_NE(xml.find("  <key>a&amp;b</key>\n  <real>2</real>\n"), std::string::npos) << xml;
    const size_t start = xml.find("<key>third</key>\n  <real>") + std::string("<key>third</key>\n  <real>").size();
    const std::string text = xml.substr(start, xml.find("</real>", start) - start);
    EXPECT_EQ(std::stod(text), third) << text;
}

struct MetricRecorder : sx::Transfer {
    std::vector<std::string> calls;
    void setDimension(int id, double value) override
    {
        calls.push_back(std::to_string(id) + "=" + std::to_string(static_cast<int>(value)));
    }
    void setDimensionByKey(const std::string& key, double value) override
    {
        calls.push_back(key + "=" + std::to_string(static_cast<int>(value)));
    }
    void setMatrix(const sx::Matrix& m) override { calls.push_back("matrix " + std::to_string(int(m.xScale))); }
};

TEST(StyleMetrics, TransferWalkKindsAndOrder)
{
    sx::FontDimensions m;
    m.italicAngle = -12;
    m.custom["b"] = 2;
    m.custom["a"] = 1;
    MetricRecorder r;
    m.applyTransfer(r);
    const std::vector<std::string> expected = {
        "0=1000", "1=750", "2=-250", "3=100", "4=750", "5=250", "7=700", "6=500", "10=5", "9=400",
        "8=-12", "11=-100", "12=50", "a=1", "b=2", "matrix 1",
    };
    EXPECT_EQ(r.calls, expected);
}

} // namespace
