#pragma once
// Conversions between glyph-pair and class-pair adjustments: class pairs
// expanded into the glyph pairs they stand for, and classes derived from
// glyph pairs so that they express exactly the same adjustments.

#include "engine/opentype/PositioningSubtables.h"

namespace otl {

// Appends the glyph pairs of every class pair with a value (first class
// glyphs outer, second class glyphs inner, in class list order).
void expandClassPairs(const LpPairFormat2Impl& from, LpPairFormat1Impl& to);
// The same for one class pair of `from` (whatever its values).
void expandClassPair(const LpPairFormat2Impl& from, const GPosClassPair& pair, LpPairFormat1Impl& to);

// Two glyphs share a class when they have the same adjustments against the
// same partners: second glyphs are classed first, then first glyphs by
// their rows of second classes. The first record of a glyph pair wins.
class PairClassBuilder {
public:
    // Fills both class definitions and the class pairs of `to` (empty on
    // entry), sorted by first and then second class. LayoutAssertException
    // when the classes outnumber 16-bit class numbers.
    static void buildClasses(const LpPairFormat1Impl& from, LpPairFormat2Impl& to);
};

} // namespace otl
