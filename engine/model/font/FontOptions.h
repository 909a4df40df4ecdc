#pragma once
// Font-wide option records: the settings of the font tools (fitting the
// vertical metrics, automatic metrics, kerning expansion, optimisation, the
// two autohinters) and the export defaults a font carries.

#include <cstdint>

#include "engine/model/base/Point.h"
#include "engine/model/font/AutohintOptions.h"
#include "engine/model/font/ExportOptions.h"

namespace sx {

// Which kerning pairs survive expanding class kerning into glyph pairs.
struct ExpandKerningOptions {
    bool limitAction = false;
    bool limitCodepage = true;
    bool limitCmap10 = true;
    bool limitFontWindow = false;
    bool limitCount = true;
    bool keep = true;
    bool applyToAssistance = true;
    int32_t codepage = 0;
    int32_t count = 2048;

    void setDefaults() { *this = ExpandKerningOptions(); }
};

// Side bearings and closeness of automatic metrics.
struct AutoMetricsOptions {
    int32_t left = 30;
    int32_t right = 30;
    int32_t close = 10;

    void setDefaults() { *this = AutoMetricsOptions(); }
};

struct OptimizeOptions {
    int32_t align = 2;
    int32_t reduce = 2;

    void setDefaults() { *this = OptimizeOptions(); }
};

struct FontOptions {
    int32_t fitAscender = 1000;
    int32_t fitDescender = -400;
    AutoMetricsOptions autoMetrics;
    T1AutohintOptions t1Autohint;
    TTAutohintOptions ttAutohint;
    OTExportOptions otExport;
    T1ExportOptions t1Export;
    ExpandKerningOptions expandKerning;
    OptimizeOptions optimize;
    Point placeDuplicate;
    Point placePaste;
    bool buildPclt = false;
    bool detectInterpolation = true;
    bool detectG2 = false;

    // Only the plain fields; the sub-records and the two points stay.
    void setDefaults();
};

} // namespace sx
