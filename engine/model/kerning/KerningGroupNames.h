#pragma once
// Kerning group names of the conventions that carry the side of a group:
// "public.kern1."/"public.kern2." (UFO), "@MMK_L_"/"@MMK_R_", and a
// "_KERN_" prefix with a "_1ST" or "_2ND" marker.

#include <cstdint>
#include <map>
#include <string>

namespace sx {

class Kerning;

// Reads the side (0 none, 1 left, 2 right, 3 both) and the base name out of
// a group name; mode is set to 0 and base emptied first.
void parseKerningGroupName(const std::string& name, int32_t& mode, std::string& base);

// UFO-convention names for every group, made unique over all groups: a
// group used as a left side gets a "public.kern1." name, one used as a
// right side a "public.kern2." name; a group used in no pair follows its
// mode. The base is the key glyph, else the representative member name.
void makeSideGroupNames(const Kerning& kerning, std::map<std::string, std::string>& leftNames,
                        std::map<std::string, std::string>& rightNames);

} // namespace sx
