#pragma once

#include <cstdint>
#include <vector>

namespace mtx {

// The three data streams of a MicroType Express font before compression.
struct CompactFont {
    std::vector<uint8_t> font;  // the sfnt in compact table form
    std::vector<uint8_t> push;  // values the glyph programs push first
    std::vector<uint8_t> code;  // the rest of the glyph programs
};

// Rewrites a TrueType sfnt in the compact table form: 'glyf' as compact
// glyph records (contour sizes, point flags with coordinate triplets, the
// values each program pushes first in the push stream and the rest of it
// in the code stream), 'loca' left empty for the
// decoder to rebuild, 'cvt ' as coded differences; every other table as it
// stands. The input is untrusted: every offset and count is checked
// (ot::Exception from the readers, EncodeError for glyphs that disagree
// with themselves). Throws EncodeError for what the compact form cannot
// carry (a font without 'glyf', an 'hdmx' table, an odd-length 'cvt ').
CompactFont compactFont(const std::vector<uint8_t>& sfnt);

}  // namespace mtx
