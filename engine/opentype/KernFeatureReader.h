#pragma once
// Reads the pair rules of a kern feature written in feature-file syntax
// back into a kerning record. This is the reading half that does not need a
// feature compiler: it understands what the kern feature writer produces
// and the common hand-written forms (class definitions, "pos" and "enum pos"
// rules with glyph, class or bracketed-list sides and a whole-number value
// or a value record), and skips every other statement.

#include <string>

namespace sx {
class Kerning;
}

namespace otl {

class FeaTextData;

struct KernFeatureError {
    std::string message;
    int line = 0;  // 1-based, in the text that held the fault
};

// Reads the class definitions of the prefix and of the "kern" section and
// the pair rules of the "kern" section. With asGroups set, rules on named
// classes become pairs of kerning groups named after the classes (without
// the "@"; a group of that name already in the record is reused); otherwise
// every rule is expanded into glyph pairs. Bracketed lists always expand.
// The first rule for a key wins, as the compiler would keep it. On a fault
// nothing is changed in the record, error is filled and the answer is false.
bool readKernFeature(const FeaTextData& texts, sx::Kerning& kerning, bool asGroups, KernFeatureError& error);

} // namespace otl
