#include "engine/opentype/RuleProblems.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/opentype/LookupsTable.h"
#include "engine/opentype/PositioningSubtables.h"
#include "engine/opentype/SubstitutionSubtables.h"
#include "LayoutTestSupport.h"

using namespace layouttest;

namespace {

template <class Kind>
void addRule(Kind& s, const char* source, std::initializer_list<const char*> output)
{
    s.coverage.append(gid(source));
    s.sequences.add(ids(output));
}

template <class Kind>
std::string fea(const Kind& s)
{
    otl::LookupsTable table;
    std::ostringstream out;
    s.writeFea(out, table, {}, 2);
    return out.str();
}

} // namespace

TEST(RuleProblems, TextsOfTheCodes)
{
    EXPECT_EQ(otl::problemText(1), "The only glyph in ligature sequence");
    EXPECT_EQ(otl::problemText(6), "Duplicate alternate substitution source glyph");
    EXPECT_EQ(otl::problemText(7), "Not all mark classes are defined");
    EXPECT_EQ(otl::problemText(0), "");
    EXPECT_EQ(otl::problemText(8), "");
    EXPECT_EQ(otl::problemsText({5, 2}),
              "The only glyph in multiple sequence, Duplicate multiple substitution source glyph");
}

TEST(RuleProblems, MultipleSubstitutionWritesItsBestRuleFirst)
{
    otl::LsMultiple s(nullptr);
    addRule(s, "d", {"e"});
    addRule(s, "a", {"b", "c"});
    addRule(s, "a", {"f", "g"});
    otl::ProblemMap problems;
    s.checkRules(problems);
    EXPECT_EQ(problems, (otl::ProblemMap{{0, {2}}, {2, {5}}}));
    EXPECT_EQ(fea(s), "  sub a by b c;\n"
                      "### Problems in rule: The only glyph in multiple sequence\n"
                      "  sub d by e;\n"
                      "### Problems in rule: Duplicate multiple substitution source glyph\n"
                      "  sub a by f g;\n");

    otl::LsMultiple both(nullptr);
    addRule(both, "a", {"b", "c"});
    addRule(both, "a", {"d"});
    problems.clear();
    both.checkRules(problems);
    EXPECT_EQ(otl::problemsText(problems[1]),
              "The only glyph in multiple sequence, Duplicate multiple substitution source glyph");
}

TEST(RuleProblems, AlternatesLigaturesSinglesAndMarks)
{
    otl::LsAlternate alt(nullptr);
    addRule(alt, "a", {"a.alt1", "a.alt2"});
    addRule(alt, "a", {"a.alt3"});
    otl::ProblemMap problems;
    alt.checkRules(problems);
    EXPECT_EQ(problems, (otl::ProblemMap{{1, {6}}}));  // duplicate alternate source
    EXPECT_EQ(fea(alt).substr(0, 30), "  sub a from [a.alt1 a.alt2];\n");

    otl::LsLigature lig(nullptr);
    lig.components.add(ids({"f"}));
    lig.ligatures.append(gid("f.one"));
    lig.components.add(ids({"f", "f"}));
    lig.ligatures.append(gid("ff"));
    lig.components.add(ids({"f", "f"}));
    lig.ligatures.append(gid("ff_alt"));
    problems.clear();
    lig.checkRules(problems);
    EXPECT_EQ(problems, (otl::ProblemMap{{0, {1}}, {2, {4}}}));
    EXPECT_EQ(fea(lig).substr(0, 18), "  sub f f by ff;\n#");

    otl::LsSingle single(nullptr);
    single.coverage.setGlyphs(ids({"a", "b", "a"}));
    single.substitutes.setGlyphs(ids({"x", "y", "z"}));
    problems.clear();
    single.checkRules(problems);
    EXPECT_EQ(problems, (otl::ProblemMap{{2, {3}}}));

    otl::LpMarkToBase mark(nullptr);
    mark.classCount = 3;
    mark.markRecords.push_back({0, {}});
    mark.markRecords.push_back({2, {}});
    problems.clear();
    mark.checkRules(problems);
    EXPECT_EQ(problems, (otl::ProblemMap{{0, {7}}}));
    mark.markRecords.push_back({1, {}});
    problems.clear();
    mark.checkRules(problems);
    EXPECT_TRUE(problems.empty());
}
