#pragma once
// The PostScript stem autohinter an export's options ask for.

#include <memory>

#include "engine/curves/AutohintGlyph.h"

namespace sx {

struct T1AutohintOptions;

// The AC core's adapter with useAdobeAutohinter, else the own stem
// autohinter; hints and commands go to the target. The options must
// outlive the autohinter.
std::unique_ptr<AutohintGlyph> makeAutohintGlyph(const T1AutohintOptions& options, Transfer* target);

} // namespace sx
