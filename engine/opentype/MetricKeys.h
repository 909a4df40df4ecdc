#pragma once

// Keys of the style's custom metrics that the sfnt reader fills and the
// writer takes up again: values of OS/2 and vhea that the dimension record
// has no field for.

namespace ot {

// OS/2 subscript, superscript and strikeout values, in the table's order.
inline const char* const kScriptMetricKeys[] = {
    "subscript_x_size",   "subscript_y_size",   "subscript_x_offset",   "subscript_y_offset",
    "superscript_x_size", "superscript_y_size", "superscript_x_offset", "superscript_y_offset",
    "strikeout_size",     "strikeout_position",
};

// vhea's header values.
inline const char* const kVerticalAscender = "vertical_ascender";
inline const char* const kVerticalDescender = "vertical_descender";
inline const char* const kVerticalLineGap = "vertical_line_gap";
inline const char* const kVerticalCaretRise = "vertical_caret_slope_rise";
inline const char* const kVerticalCaretRun = "vertical_caret_slope_run";
inline const char* const kVerticalCaretOffset = "vertical_caret_offset";

}  // namespace ot
