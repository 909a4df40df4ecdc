#pragma once
// The pair list that automatic kerning and kerning verification work on,
// read from "kpairs.txt": words separated by white space, where "KPX" and
// the two words after it (an AFM kerning line; a number right after them
// is its value and is skipped) and any word of exactly two characters (the standard glyph
// names of the two) each make a pair. Everything else is skipped.

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "engine/model/kerning/KerningObject.h"

namespace sx {

// Clears pairs and reads the whole stream into it, in file order with
// duplicates kept; returns the number of pairs. Every pair's value is 0,
// which the pair key leaves implicit. A name starting with ":" names a
// kerning class.
size_t readKerningPairList(std::istream& in, std::vector<KerningObjectPair>& pairs);

// The code points of a word: a single byte is its own value; anything else
// is decoded as strict UTF-8, and a decoding failure gives none. Returns
// their number.
size_t utf8CodePoints(const std::string& text, std::u32string& out);

} // namespace sx
