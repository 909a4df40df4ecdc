#pragma once
// Option records of the PostScript autohinter and of the ttfautohint
// library. The TrueType visual autohinter's record is TTAutohintOptions.h.
// Hinting modes are 0, 1 or 2; the autohinters give them their meaning.

#include <cstdint>
#include <string>

#include "engine/model/font/TTAutohintOptions.h"

namespace sx {

// Options of the PostScript autohinter.
struct T1AutohintOptions {
    bool useAdobeAutohinter = true;
    int32_t minHLen = 60;     // shortest stem edge, horizontal stems
    int32_t minVLen = 60;
    int32_t minHWidth = 20;   // narrowest stem
    int32_t minVWidth = 20;
    int32_t maxHWidth = 250;  // widest stem
    int32_t maxVWidth = 250;
    double ratioH = 2.0;
    double ratioV = 2.0;
    int32_t hHinting = 2;     // hinting modes
    int32_t vHinting = 2;
    int32_t hStems = 2;
    int32_t vStems = 2;
    int32_t zones = 2;

    void setDefaults() { *this = T1AutohintOptions(); }
};

// Settings handed to the ttfautohint library, under its own names.
struct TTFAutohintOptions {
    bool no_info = false;
    bool detailed_info = false;
    std::string family_suffix;
    int32_t hinting_range_min = 8;
    int32_t hinting_range_max = 50;
    int32_t hinting_limit = 200;
    bool gray_strong_stem_width = false;
    bool gdi_cleartype_strong_stem_width = true;
    bool dw_cleartype_strong_stem_width = false;
    bool ignore_restrictions = false;
    int32_t increase_x_height = 14;
    std::string x_height_snapping_exceptions_string;
    int32_t fallback_stem_width = 0;
    bool windows_compatibility = false;
    bool adjust_subglyphs = false;
    bool hint_composites = false;
    std::string default_script = "latn";
    std::string fallback_script = "none";
    bool symbol = false;
    bool dehint = false;
    bool TTFA_info = false;
    std::string control_name;

    void setDefaults() { *this = TTFAutohintOptions(); }
};

} // namespace sx
