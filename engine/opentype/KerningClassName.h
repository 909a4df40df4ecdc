#pragma once
// Names of kerning classes and groups under the naming conventions that
// carry a side.

#include <cstdint>
#include <list>
#include <set>
#include <string>

namespace otl {

// Naming conventions of kerning classes.
enum KerningClassNaming : int {
    PlainClassNaming = 0,  // no prefix
    UfoClassNaming = 2,    // "public.kern1." / "public.kern2." / "public.kern."
    MmkClassNaming = 3,    // "@MMK_L_" / "@MMK_R_" / "@MMK_"
};

// The prefix of the convention for the side (1 left, 2 right, any other
// value neither) followed by the base name. With a set of used names the
// result is made unique against it by appending 2, 3, ... and is then
// added to the set.
std::string composeGroupName(int convention, int side, const std::string& base,
                             std::set<std::string>* used = nullptr);

// The name of the glyph that stands for a list of glyph-name ids: the first
// member's name, unless that is longer than one character and a later
// member has a one-character name, which is then taken. Ids in the
// exclusion set are passed over. Empty for an empty list.
std::string representativeGlyphName(const std::list<uint32_t>& ids,
                                    const std::set<uint32_t>* exclude = nullptr);

} // namespace otl
