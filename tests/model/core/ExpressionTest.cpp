#include "model/core/Expression.h"
#include "model/core/Model.h"
#include "model/formats/BlockReaderTQC.h"
#include "model/formats/BlockTags.h"
#include "model/formats/BlockWriterTQC.h"
#include "model/support/BlockRoundTrip.h"
#include "model/workspace/ChangesController.h"
#include "model/workspace/StorageInfo.h"

#include <gtest/gtest.h>

namespace {

QStringList list(std::initializer_list<const char*> names)
{
    QStringList out;
    for (const char* n : names)
        out << QString::fromLatin1(n);
    return out;
}

TEST(Expression, TextLosesBlanksAndReportsOnlyRealChanges)
{
    bxChangesController::instance()->flushChanges();
    const bxExpression e = bxExpression::create();
    e.setExpression(QStringLiteral("A + 10"));
    EXPECT_EQ(e.expression(), QStringLiteral("A+10"));
    EXPECT_EQ(e.variables(), list({"A"}));
    EXPECT_TRUE(e.isChanged());
    bxChangesController::instance()->flushChanges();
    ASSERT_FALSE(e.isChanged());
    e.setExpression(QStringLiteral("A+10"));
    EXPECT_FALSE(e.isChanged());
    // Only U+0020 goes; a tab stays part of the text.
    e.setExpression(QStringLiteral("A\t+ 1"));
    EXPECT_EQ(e.expression(), QStringLiteral("A\t+1"));
}

TEST(Expression, VariablesAreNamesNotNumbers)
{
    const struct {
        const char* text;
        QStringList variables;
    } cases[] = {
        {"(A+B)/2", list({"A", "B"})},
        {"A-0", list({"A"})},  // zero is a number, not a name
        {"x+0.0", list({"x"})},
        {"x*2.5e-3", list({"x"})},  // an exponent's sign does not split the number
        {"1E+2-y", list({"y"})},
        {"A+A", list({"A", "A"})},
        {"S.top-12.5", list({"S.top"})},
        {"sin(a)+_pi", list({"a"})},  // functions and constants of the parser
        {"", QStringList()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bxExpression::parseVariables(QString::fromLatin1(c.text)), c.variables) << c.text;
}

TEST(Expression, NeedToComplete)
{
    const struct {
        const char* text;
        bool complete;
    } cases[] = {{"A+", true}, {"top-", true}, {"A+B-", false}, {"", false}, {"A", false}, {"12+", false}};
    for (const auto& c : cases)
        EXPECT_EQ(bxExpression::create(QString::fromLatin1(c.text)).isNeedToComplete(), c.complete) << c.text;
}

TEST(Expression, AliasesSkipDottedSuffixesAndEndOnSelfReference)
{
    const bxExpression e = bxExpression::create(QStringLiteral("A.alt+alt"));
    EXPECT_EQ(e.expression({{QStringLiteral("alt"), QStringLiteral("x")}}), QStringLiteral("A.alt+x"));
    EXPECT_EQ(e.expression(), QStringLiteral("A.alt+alt"));
    EXPECT_EQ(bxExpression::substituteAliases(QStringLiteral("A+AB"), {{QStringLiteral("A"), QStringLiteral("B")}}),
              QStringLiteral("B+BB"));
    // An alias containing its own name is replaced once per occurrence.
    EXPECT_EQ(bxExpression::substituteAliases(QStringLiteral("A+1"), {{QStringLiteral("A"), QStringLiteral("BA")}}),
              QStringLiteral("BA+1"));
    EXPECT_EQ(bxExpression::substituteAliases(QStringLiteral("A"), {{QStringLiteral("A"), QStringLiteral("A.alt")}}),
              QStringLiteral("A.alt"));
    EXPECT_EQ(e.variables({{QStringLiteral("alt"), QStringLiteral("x")}}), list({"A.alt", "x"}));
}

TEST(Expression, ReadyAndErrorMarks)
{
    const bxExpression made = bxExpression::create(QStringLiteral("A"));
    EXPECT_TRUE(made.ready());
    made.resetReady();
    EXPECT_FALSE(made.ready());
    EXPECT_FALSE(bxExpression::create().ready());

    made.setError(-2);
    EXPECT_TRUE(made.hasError());
    EXPECT_FALSE(made.ready());  // setError leaves the mark
    made.setReady(true);
    EXPECT_FALSE(made.hasError());
    EXPECT_EQ(made.error(), 16777215);

    const bxExpression null;
    EXPECT_FALSE(null.ready());
    EXPECT_FALSE(null.hasExpression());
    EXPECT_TRUE(null.variables().isEmpty());
}

TEST(Expression, BlockFormRoundTrip)
{
    initBlockTags();
    for (const char* text : {"", "(A+B)/2"}) {
        const bxExpression e = bxExpression::create(QString::fromLatin1(text));
        QByteArray bytes;
        const bxExpression back(blocktest::binaryRoundTrip(e, &bytes));
        if (!*text)
            EXPECT_TRUE(bytes.isEmpty());
        EXPECT_EQ(back.expression(), e.expression());
        EXPECT_EQ(back.variables(), e.variables());
    }
}

} // namespace
