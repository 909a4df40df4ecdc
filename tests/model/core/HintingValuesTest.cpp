#include "engine/model/font/FontHinting.h"
#include "engine/model/font/Stem.h"
#include "engine/model/font/Zone.h"
#include "engine/opentype/GlyphNameTable.h"
#include "model/core/FontMetrics.h"
#include "model/core/HintingValues.h"

#include <QTransform>

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(FontMetricsValues, DefaultsAndScaledToUnitsPerEm)
{
    const FontMetrics d;
    EXPECT_EQ(d.upm, 1000);
    EXPECT_EQ(d.ascender, 750);
    EXPECT_EQ(d.descender, -250);
    EXPECT_EQ(d.xHeight, 500);
    EXPECT_EQ(d.capsHeight, 700);

    const FontMetrics m(2048);
    EXPECT_EQ(m.upm, 2048);
    EXPECT_DOUBLE_EQ(m.ascender, 1536);
    EXPECT_DOUBLE_EQ(m.descender, -512);
    EXPECT_DOUBLE_EQ(m.xHeight, 1024);
    EXPECT_DOUBLE_EQ(m.capsHeight, 1433.6);
    EXPECT_EQ(m.lineGap, 0);
}

TEST(FontMetricsValues, GlyphComponentTakesTheNameId)
{
    const GlyphComponent c(QStringLiteral("acutecomb"));
    EXPECT_NE(c.name_id, 0u);
    EXPECT_EQ(c.name_id, otl::GlyphNameTable::idOf("acutecomb"));
    EXPECT_TRUE(c.transform.isIdentity());
    EXPECT_EQ(c.width_scale, 1.0);
    EXPECT_TRUE(c.use_anchors);
}

TEST(FontMetricsValues, StyleLinkNames)
{
    EXPECT_EQ(styleLinkNames(), (QStringList{"Regular", "Italic", "Bold", "Bold Italic"}));
    EXPECT_EQ(styleLinkName(3), QStringLiteral("Bold Italic"));
    EXPECT_TRUE(styleLinkName(-1).isEmpty());
    EXPECT_TRUE(styleLinkName(4).isEmpty());
}

TEST(TagTexts, SplitAtEverySeparator)
{
    struct Case {
        const char* text;
        QSet<QString> tags;
        bool any;
    };
    const Case cases[] = {
        {"a, b;c", {"a", "b", "c"}, true},
        {"x\ty\rz\nw", {"x", "y", "z", "w"}, true},
        {" ;,\t\r\n ", {}, false},
        {"", {}, false},
        {"same,same", {"same"}, true},
    };
    for (const Case& c : cases) {
        QSet<QString> set;
        EXPECT_EQ(parseTags(QString::fromLatin1(c.text), set), c.any) << c.text;
        EXPECT_EQ(set, c.tags) << c.text;
    }

    bxStem stem;
    stem.tags = QStringLiteral("round;flat");
    QSet<QString> set;
    EXPECT_TRUE(stem.hasTags(set));
    EXPECT_EQ(joinTags(set).split(',').toSet(), (QSet<QString>{"round", "flat"}));
    EXPECT_TRUE(joinTags({}).isEmpty());
}

TEST(PpmOverrideText, RoundTripsAndDropsALoneKey)
{
    bxStem stem;
    stem.setPpmText(QStringLiteral("1 12 2 25"));
    EXPECT_EQ(stem.ppms, (PpmOverrides{{1, 12}, {2, 25}}));
    EXPECT_EQ(stem.ppmText(), QStringLiteral(" 1 12 2 25"));

    // A later pair replaces an earlier one; an odd count drops the lone key.
    stem.setPpmText(QStringLiteral(" 3 30\n3 31  4"));
    EXPECT_EQ(stem.ppms, (PpmOverrides{{3, 31}}));

    // Reading stops at a token that is not an integer; old entries are gone.
    bxZone zone;
    zone.setPpmText(QStringLiteral("5 6 x 8 9 10"));
    EXPECT_EQ(zone.ppms, (PpmOverrides{{5, 6}}));
    zone.setPpmText(QString());
    EXPECT_TRUE(zone.ppms.isEmpty());
    EXPECT_TRUE(zone.ppmText().isEmpty());
}

TEST(ZoneValues, NamesAndEngineConversion)
{
    struct Case {
        double position;
        bool top;
        const char* name;
    };
    const Case cases[] = {{500, true, "T: 500"}, {499.5, true, "T: 499.5"}, {-10, false, "B: -10"}};
    for (const Case& c : cases) {
        bxZone z;
        z.position = c.position;
        z.guaranteeName(c.top);
        EXPECT_EQ(z.name, QString::fromLatin1(c.name));
    }

    sx::Zone engine(-10.5, 20.4, false);
    engine.program = {{12, 1}};
    bxZone z;
    z.toZone(engine, false);
    EXPECT_EQ(z.position, -11);  // halves away from zero
    EXPECT_EQ(z.width, 20);
    EXPECT_EQ(z.name, QStringLiteral("B: -11"));
    EXPECT_EQ(z.ppms, (PpmOverrides{{12, 1}}));

    z.position = 499.6;
    sx::Zone back;
    z.toSxZone(back, true);
    EXPECT_EQ(back.position, 500);
    EXPECT_TRUE(back.top);
    EXPECT_EQ(back.name, "B: -11");
    EXPECT_EQ(back.program, (std::map<int, int>{{12, 1}}));
}

TEST(ZoneValues, TransformFollowsTheMappedZone)
{
    bxZone z;
    z.position = 500;
    z.width = 20;
    z.transformZone(QTransform::fromScale(1, 2));
    EXPECT_EQ(z.position, 1000);
    EXPECT_EQ(z.width, 40);
    z.transformZone(QTransform::fromTranslate(0, -0.5));
    EXPECT_EQ(z.position, 1000);  // 999.5 rounds away from zero
    EXPECT_EQ(z.width, 40);
}

TEST(StemValues, LinearThresholdsAndOverrides)
{
    bxStem stem;
    stem.value = 100;
    const int expected[] = {0, 15, 25, 35, 45, 55};
    for (int k = 0; k <= 5; ++k)
        EXPECT_EQ(stem.linear(1000, k), expected[k]) << k;
    // Outside the six pixel counts: refused.
    EXPECT_EQ(stem.linear(1000, -1), 0);
    EXPECT_EQ(stem.linear(1000, 6), 0);
    EXPECT_EQ(stem.ppm(1000, 6), 0);

    stem.ppms.insert(2, 19);
    EXPECT_EQ(stem.ppm(1000, 1), 19);
    EXPECT_EQ(stem.ppm(1000, 2), 25);

    bxStem zero;
    EXPECT_EQ(zero.linear(1000, 3), 0);

    // Thin stems give sizes beyond the 16-bit range.
    bxStem thin;
    thin.value = 0.01;
    EXPECT_EQ(thin.linear(1000, 5), 32767);
    thin.value = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(thin.linear(1000, 5), 32767);
}

TEST(StemValues, NamesTransformsAndEngineConversion)
{
    sx::Stem engine(87.25);
    engine.program = {{2, 20}};
    bxStem stem;
    stem.toStem(engine);
    EXPECT_EQ(stem.value, 87.25);  // not rounded
    EXPECT_EQ(stem.name, QStringLiteral("87.3"));
    EXPECT_EQ(stem.ppms, (PpmOverrides{{2, 20}}));

    stem.name = QStringLiteral("Hstem");
    sx::Stem back;
    stem.toSxStem(back);
    EXPECT_EQ(back.name, "Hstem");
    EXPECT_EQ(back.value, 87.25);

    bxStem v;
    v.value = 80;
    v.transformStem(true, QTransform::fromScale(3, 0.5));
    EXPECT_EQ(v.value, 40);
    v.transformStem(false, QTransform::fromScale(3, 0.5));
    EXPECT_EQ(v.value, 120);
}

TEST(HintingParameterValues, DefaultsAndEngineRoundTrip)
{
    const bxHintingParameters d;
    EXPECT_FALSE(d.forceBold);
    EXPECT_EQ(d.blueFuzz, 1);
    EXPECT_EQ(d.blueShift, 7);
    EXPECT_DOUBLE_EQ(d.blueScale, 0.039625);
    EXPECT_EQ(d.zonePPM, 48);
    EXPECT_EQ(d.stemSnapLimit, 68);
    EXPECT_EQ(d.codePPM, 0);
    EXPECT_EQ(d.dropoutPPM, 255);
    EXPECT_EQ(d.lowestRecPPEM, 9);
    EXPECT_EQ(d.fontDirectionHint, 2);
    EXPECT_EQ(d.maxStackElements, 0);

    bxHintingParameters p;
    p.forceBold = true;
    p.blueScale = 0.05;
    p.fontDirectionHint = -1;
    p.maxZones = 2;
    p.maxStackElements = 70000;  // beyond the 16-bit field
    p.maxStorage = -3;
    sx::FontHinting engine;
    p.toSxHintingParameters(engine);
    EXPECT_EQ(engine.maxp.maxStackElements, 65535);
    EXPECT_EQ(engine.maxp.maxStorage, 0);

    bxHintingParameters q;
    q.toHintingParameters(engine);
    EXPECT_TRUE(q.forceBold);
    EXPECT_EQ(q.blueScale, 0.05);
    EXPECT_EQ(q.fontDirectionHint, -1);
    EXPECT_EQ(q.maxZones, 2);
    EXPECT_EQ(q.maxStackElements, 65535);
}

} // namespace
