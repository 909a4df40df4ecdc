#pragma once
// The options the OpenType writer reads. The record fixes the settings'
// types, order and defaults; the writer gives the numbered settings their
// roles (settingN is row N of the writer's option table).

#include <cstdint>

#include "engine/model/font/AutohintOptions.h"
#include "engine/model/kerning/KerningClassOptions.h"

namespace ot {

struct WriterOptions {
    int32_t setting1 = 3;
    double curveConvertPrecision = 3.0;
    int32_t setting3 = 0;
    bool setting4 = false, setting5 = true, setting6 = false;
    int32_t setting7 = 1;
    int32_t setting8 = 1;
    bool setting9 = true, setting10 = false;
    bool writeHintedFont = true;
    int32_t autohintGlyphs = 1;
    bool setting13 = true, setting14 = false, setting15 = false;
    int32_t autohinterMode = 0;
    // The two further hinting switches: binary hinting is written and
    // hints compiled when either is on.
    bool hintingSwitch1 = true, hintingSwitch2 = true;
    bool setting19 = false, setting20 = true, setting21 = true;
    int32_t postFormat = 2;  // 3 writes a post table without glyph names
    int32_t setting23 = 1, setting24 = 1, setting25 = 1;
    bool setting26 = false;
    int32_t setting27 = 10240;
    bool setting28 = false, setting29 = false, setting30 = false, setting31 = true;
    bool setting32 = false, setting33 = false, setting34 = false;
    bool cffOutlines = false;  // a "CFF " table and a post table without glyph names
    bool cffOption = true;     // passed to the CFF table
    bool setting37 = false, setting38 = false;
    bool setting39 = true;
    bool sbix = false;
    bool COLR = false;  // with CPAL
    bool CBDT = false;  // with CBLC
    bool SVG = false;
    // Set by every record that embeds this one; setDefaults leaves them.
    bool embeddedFlag1 = true, embeddedFlag2 = true;
    sx::KerningClassOptions kerningClassOptions;
    sx::TTAutohintOptions autohint;
    sx::TTFAutohintOptions ttfautohint;
    sx::T1AutohintOptions t1autohint;
    bool setting50 = false, setting51 = false;

    // Every setting but the two embedded flags, and the four sub-records.
    void setDefaults();

    // A "gasp" table is written when this holds.
    bool writeBinaryHinting() const;
    // The glyphs are autohinted.
    bool doAutohinting() const;
    bool doHintsCompile() const;
};

} // namespace ot
