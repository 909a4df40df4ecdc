#pragma once

#include <cstdint>
#include <string>

namespace sx {

// Settings with which the kern and mark features are generated: the class-name
// suffixes that tell first-side, second-side and exception classes apart, six
// switches and the size limits of the pair-positioning subtables. One
// process-wide default record exists from start-up
// (defaultKerningClassOptions() in engine/model/base/EngineGlobals.h); callers may
// pass their own.
struct KerningClassOptions {
    std::string firstSideSuffix = "_1ST";
    std::string secondSideSuffix = "_2ND";
    std::string exceptionSuffix = "_EXCEPT";
    // Sides of a class come from its first/second flags (else from its name).
    bool sidesFromClassFlags = true;
    // Every class-to-class pair is turned into glyph pairs.
    bool expandClassPairs = false;
    bool reservedFlag1 = true;
    // The right-to-left reorganisation of class names and sides is skipped.
    bool skipRtlReorganization = true;
    bool reservedFlag2 = true;
    // A class left with exactly one glyph after cleaning is dropped.
    bool dropOneGlyphClasses = false;
    int32_t ppf1SubtableLimit = 50000;  // estimated bytes of one format-1 subtable
    int32_t ppf2SubtableLimit = 50000;  // estimated bytes of one format-2 subtable
    int32_t extensionThreshold = 55000; // estimated size above which lookups become extensions

    void setDefaults() { *this = KerningClassOptions(); }
};

// The kerning-split option record is the same record under the name the
// glyph-group code uses.
using KernSplitOptions = KerningClassOptions;

} // namespace sx
