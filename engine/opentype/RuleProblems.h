#pragma once
// Rules that are legal in a layout table but say nothing new or cannot be
// written faithfully as feature-file text, named by problem codes.

#include <cstdint>
#include <iosfwd>
#include <set>
#include <string>

#include "engine/opentype/LookupSubtable.h"

namespace otl {

enum RuleProblem : int32_t {
    kLigatureOneGlyph = 1,
    kMultipleOneGlyph = 2,
    kDuplicateSingleSource = 3,
    kDuplicateLigatureSequence = 4,
    kDuplicateMultipleSource = 5,
    kDuplicateAlternateSource = 6,
    kMarkClassesMissing = 7,
};

// The text of a code, empty for an unknown one.
std::string problemText(int32_t code);
// The texts in ascending code order, joined by ", ".
std::string problemsText(const std::set<int32_t>& codes);
// "### Problems in rule: " and the texts when the rule has problems (each
// line indented). Always false: the rule itself is written normally.
bool writeRuleProblems(const LookupSubtable& subtable, std::ostream& out, int32_t rule,
                       const ProblemMap& problems, int indent = 0);

// Marks with `code` every position whose key occurred at an earlier one.
template <class Keys>
void markDuplicates(const Keys& keys, int32_t code, ProblemMap& problems)
{
    std::set<typename Keys::value_type> seen;
    int32_t rule = 0;
    for (const auto& key : keys) {
        if (!seen.insert(key).second)
            problems[rule].insert(code);
        ++rule;
    }
}

} // namespace otl
