#pragma once
// The PostScript stem autohinter an export's options ask for.

#include <memory>

#include "engine/curves/AutohintGlyph.h"

namespace sx {

class Glyph;
struct T1AutohintOptions;

// The AC core's adapter with useAdobeAutohinter, else the own stem
// autohinter; hints and commands go to the target. The options must
// outlive the autohinter.
std::unique_ptr<AutohintGlyph> makeAutohintGlyph(const T1AutohintOptions& options, Transfer* target);

// The glyph asks to be left alone by autohinters (its flag "no_autohinting").
bool autohintingDisabled(const Glyph& glyph);

} // namespace sx
