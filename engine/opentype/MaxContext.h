#pragma once

// The OS/2 usMaxContext of a font's layout: the longest glyph sequence any
// GSUB or GPOS lookup reads from its current glyph on (ligature components,
// the input and lookahead of context and chaining rules; the backtrack lies
// behind and is not counted, as shapers and fontTools count it).

#include <cstddef>
#include <cstdint>

namespace ot {

// The largest context of the lookups of one binary GSUB (gsub true) or GPOS
// table. A damaged part of the table counts as no context; the walk reads
// only inside the table's bytes.
uint16_t layoutMaxContext(const uint8_t* data, size_t size, bool gsub);

}  // namespace ot
