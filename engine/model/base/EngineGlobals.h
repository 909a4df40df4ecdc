#pragma once

#include <cstdint>

#include "engine/model/kerning/KerningClassOptions.h"

namespace otl {
class GlyphIDsSet;
}

namespace sx {

// Process-wide engine values. They are created before the program's main
// routine runs and live until exit; first use from another static initialiser
// is safe as well. None of them is locked: the engine is used from one thread
// at a time.

// The counter from which every new engine glyph takes its id: the current
// value is handed out and the counter moves on (the first id is 0).
int32_t& glyphIdCounter();
inline int32_t takeGlyphId() { return glyphIdCounter()++; }

// The options the kern-feature writer uses when it is given none.
const KerningClassOptions& defaultKerningClassOptions();
inline const KernSplitOptions& defaultKernSplitOptions() { return defaultKerningClassOptions(); }

// Default of the preference "tth.hinting_flag": the autohinter's default
// switches packed (TTAutohintOptions::packFlags) with bits 0x10 and 0x20 set.
uint32_t defaultTTHintingFlag();

// A shared empty glyph-id set that the kerning-group lookups hand out when a
// group is missing. It is const so that no caller can fill it for everybody.
const otl::GlyphIDsSet& sharedEmptyGlyphIDsSet();

} // namespace sx
