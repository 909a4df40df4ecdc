#include "engine/model/font/Options.h"

#include <gtest/gtest.h>

namespace {

TEST(TTAutohintOptions, FlagsPackIntoBitsZeroToFive)
{
    sx::TTAutohintOptions o;
    EXPECT_EQ(o.packFlags(), 27u);
    o.unpackFlags(~0x3Fu); // only bits 6 to 31
    EXPECT_EQ(o.packFlags(), 0u);
    o.treshold = 3;
    o.unpackFlags(27);
    EXPECT_EQ(o.packFlags(), 27u);
    EXPECT_TRUE(o.allow3Stems && o.allowDeltas && o.interpolateCusps && o.interpolateDoubleLinks);
    EXPECT_FALSE(o.hintToCenter || o.hintSidebearing);
    EXPECT_EQ(o.treshold, 3); // numbers are left alone
}

TEST(OTExportOptions, HintingPredicates)
{
    struct Case {
        bool hinted, original;
        int glyphs, mode;
        bool binary, autohint, compile;
    };
    const Case cases[] = {
        {true, false, 1, 0, true, true, true},   // the defaults
        {true, false, 0, 1, true, false, true},
        {true, false, 0, 0, false, false, false},
        {true, true, 0, 0, true, false, false},
        {false, true, 1, 1, false, false, false},
    };
    for (const Case& c : cases) {
        sx::OTExportOptions o;
        o.writeHintedFont = c.hinted;
        o.writeOriginalHinting = c.original;
        o.autohintGlyphs = c.glyphs;
        o.autohinterMode = c.mode;
        EXPECT_EQ(o.writeBinaryHinting(), c.binary) << c.hinted << c.original << c.glyphs << c.mode;
        EXPECT_EQ(o.doAutohinting(), c.autohint) << c.hinted << c.original << c.glyphs << c.mode;
        EXPECT_EQ(o.doHintsCompile(), c.compile) << c.hinted << c.original << c.glyphs << c.mode;
    }
}

TEST(WriterOptions, HintingPredicates)
{
    ot::WriterOptions o;
    EXPECT_TRUE(o.writeBinaryHinting());
    EXPECT_FALSE(o.doAutohinting()); // mode 0 by default
    EXPECT_TRUE(o.doHintsCompile());
    o.hintingSwitch1 = o.hintingSwitch2 = false;
    EXPECT_FALSE(o.writeBinaryHinting());
    EXPECT_FALSE(o.doHintsCompile());
    o.autohinterMode = 1;
    EXPECT_TRUE(o.writeBinaryHinting());
    EXPECT_TRUE(o.doAutohinting());
    EXPECT_TRUE(o.doHintsCompile());
    o.autohintGlyphs = 0;
    EXPECT_FALSE(o.doAutohinting());
    o.hintingSwitch2 = true;
    EXPECT_TRUE(o.writeBinaryHinting());
    EXPECT_FALSE(o.doHintsCompile());
    o.writeHintedFont = false;
    EXPECT_FALSE(o.writeBinaryHinting() || o.doAutohinting() || o.doHintsCompile());
}

TEST(WriterOptions, SetDefaultsKeepsTheEmbeddedFlags)
{
    ot::WriterOptions o;
    o.embeddedFlag1 = false;
    o.postFormat = 3;
    o.curveConvertPrecision = 1;
    o.t1autohint.minHLen = 1;
    o.kerningClassOptions.firstSideSuffix = "x";
    o.setDefaults();
    EXPECT_FALSE(o.embeddedFlag1);
    EXPECT_TRUE(o.embeddedFlag2);
    EXPECT_EQ(o.postFormat, 2);
    EXPECT_EQ(o.setting27, 10240);
    EXPECT_EQ(o.curveConvertPrecision, 3.0);
    EXPECT_EQ(o.t1autohint.minHLen, 60);
    EXPECT_EQ(o.kerningClassOptions.firstSideSuffix, "_1ST");
}

TEST(Options, FreshRecordHoldsTheDefaults)
{
    const sx::Options o;
    EXPECT_EQ(o.font.fitAscender, 1000);
    EXPECT_EQ(o.font.fitDescender, -400);
    for (const sx::TTFAutohintOptions* t : {&o.writer.ttfautohint, &o.otexport.ttfautohint,
                                            &o.eotexport.writer.ttfautohint, &o.woffexport.writer.ttfautohint,
                                            &o.font.otExport.ttfautohint}) {
        EXPECT_EQ(t->default_script, "latn");
        EXPECT_EQ(t->fallback_script, "none");
        EXPECT_EQ(t->hinting_range_min, 8);
        EXPECT_EQ(t->hinting_range_max, 50);
        EXPECT_EQ(t->hinting_limit, 200);
        EXPECT_EQ(t->increase_x_height, 14);
        EXPECT_TRUE(t->gdi_cleartype_strong_stem_width);
    }
    for (const sx::KerningClassOptions* k : {&o.writer.kerningClassOptions, &o.woffexport.kerningClassOptions,
                                             &o.eotexport.writer.kerningClassOptions}) {
        EXPECT_EQ(k->firstSideSuffix, "_1ST");
        EXPECT_EQ(k->secondSideSuffix, "_2ND");
        EXPECT_EQ(k->exceptionSuffix, "_EXCEPT");
    }
    EXPECT_EQ(o.otexport.headBBoxSavings, 64);
    EXPECT_EQ(o.otimport.curveConvertPrecision, 3.0);
    EXPECT_EQ(o.writer.postFormat, 2);
    EXPECT_EQ(o.writer.setting27, 10240);
    const sx::T1AutohintOptions& t1 = o.font.t1Autohint;
    EXPECT_EQ(t1.minHLen, 60);
    EXPECT_EQ(t1.minVWidth, 20);
    EXPECT_EQ(t1.maxHWidth, 250);
    EXPECT_EQ(t1.ratioV, 2.0);
    EXPECT_TRUE(t1.useAdobeAutohinter);
    EXPECT_TRUE(o.t1export.INF && o.t1export.PFM && o.t1export.AFM);
    EXPECT_EQ(o.font.expandKerning.count, 2048);
    EXPECT_EQ(o.tqbimport.readerRatio1, 0.6);
    EXPECT_TRUE(o.font.placeDuplicate.isNull() && o.font.placePaste.isNull());
}

TEST(Options, SetDefaultsRestoresOwnFieldsOnly)
{
    sx::FontOptions f;
    f.fitAscender = 1;
    f.detectG2 = true;
    f.autoMetrics.left = 5;
    f.placePaste = sx::Point(3, 4);
    f.setDefaults();
    EXPECT_EQ(f.fitAscender, 1000);
    EXPECT_FALSE(f.detectG2);
    EXPECT_EQ(f.autoMetrics.left, 5); // sub-records are not reset
    EXPECT_EQ(f.placePaste.x, 3);

    sx::T1ExportOptions t;
    t.INF = false;
    t.encoding = 0;
    t.setDefaults();
    EXPECT_EQ(t.encoding, 2);
    EXPECT_FALSE(t.INF); // the defaults routine leaves INF as it was

    sx::EOTExportOptions e;
    e.doCompression = false;
    e.writer.autohinterMode = 1;
    e.setDefaults();
    EXPECT_TRUE(e.doCompression);
    EXPECT_EQ(e.writer.autohinterMode, 0);
}

} // namespace
