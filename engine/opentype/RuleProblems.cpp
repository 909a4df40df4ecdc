#include "engine/opentype/RuleProblems.h"

#include <algorithm>
#include <ostream>

namespace otl {

std::string problemText(int32_t code)
{
    switch (code) {
    case kLigatureOneGlyph:
        return "The only glyph in ligature sequence";
    case kMultipleOneGlyph:
        return "The only glyph in multiple sequence";
    case kDuplicateSingleSource:
        return "Duplicate single substitution source glyph";
    case kDuplicateLigatureSequence:
        return "Duplicate ligature substitution source sequence";
    case kDuplicateMultipleSource:
        return "Duplicate multiple substitution source glyph";
    case kDuplicateAlternateSource:
        return "Duplicate alternate substitution source glyph";
    case kMarkClassesMissing:
        return "Not all mark classes are defined";
    default:
        return "";
    }
}

std::string problemsText(const std::set<int32_t>& codes)
{
    std::string text;
    for (int32_t code : codes)
        text += (text.empty() ? "" : ", ") + problemText(code);
    return text;
}

bool writeRuleProblems(const LookupSubtable&, std::ostream& out, int32_t rule,
                       const ProblemMap& problems, int indent)
{
    auto found = problems.find(rule);
    if (found != problems.end())
        out << std::string(size_t(std::max(indent, 0)), ' ') << "### Problems in rule: "
            << problemsText(found->second) << '\n';
    return false;
}

} // namespace otl
