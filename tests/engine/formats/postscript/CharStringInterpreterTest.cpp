#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/formats/postscript/CffIndex.h"
#include "engine/formats/postscript/CharStringEncoder.h"
#include "engine/formats/postscript/CharStringInterpreter.h"
#include "engine/formats/postscript/CharStringReader.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/model/outline/Layer.h"
#include "engine/model/outline/SarnixData.h"
#include "engine/opentype/ErrorCodes.h"
#include "engine/opentype/Exception.h"

using Bytes = std::vector<uint8_t>;

namespace {

// A Type 2 program from text: numbers and operator names.
Bytes program(const std::string& text)
{
    static const std::map<std::string, int> ops = {
        {"hstem", 1}, {"vstem", 3}, {"vmoveto", 4}, {"rlineto", 5}, {"hlineto", 6}, {"vlineto", 7},
        {"rrcurveto", 8}, {"closepath", 9}, {"callsubr", 10}, {"return", 11}, {"endchar", 14},
        {"blend", 16}, {"hstemhm", 18}, {"hintmask", 19}, {"cntrmask", 20}, {"rmoveto", 21},
        {"hmoveto", 22}, {"vstemhm", 23}, {"rcurveline", 24}, {"rlinecurve", 25}, {"vvcurveto", 26},
        {"hhcurveto", 27}, {"callgsubr", 29}, {"vhcurveto", 30}, {"hvcurveto", 31}, {"and", 1003},
        {"or", 1004}, {"not", 1005}, {"abs", 1009}, {"add", 1010}, {"sub", 1011}, {"div", 1012},
        {"neg", 1014}, {"eq", 1015}, {"drop", 1018}, {"put", 1020}, {"get", 1021}, {"ifelse", 1022},
        {"random", 1023}, {"mul", 1024}, {"sqrt", 1026}, {"dup", 1027}, {"exch", 1028}, {"index", 1029},
        {"roll", 1030}, {"hflex", 1034}, {"flex", 1035}, {"hflex1", 1036}, {"flex1", 1037},
    };
    ps::CharStringEncoder e;
    e.reset(1);
    e.type2 = true;
    std::istringstream in(text);
    std::string word;
    while (in >> word) {
        auto op = ops.find(word);
        if (op != ops.end())
            e.writeOperator(op->second);
        else if (word.rfind("0x", 0) == 0)
            e.writeByte(std::stoi(word, nullptr, 16));  // raw mask byte
        else
            e.writeReal(std::stod(word));
    }
    return e.bytes;
}

ot::CffIndex subrs(const std::vector<std::string>& programs)
{
    ot::CffIndex index;
    for (const std::string& p : programs)
        index.appendBytes(program(p));
    return index;
}

struct GlyphRun {
    sx::Glyph glyph{"g"};
    Bytes bytes;
    ot::CharStringReader reader;
    bool result = false;
    int code = 0;

    GlyphRun(const std::string& text, const ot::CffIndex* local = nullptr, const ot::CffIndex* global = nullptr,
        double nominal = 0)
        : bytes(program(text))
    {
        glyph.width = 500;  // defaultWidthX
        reader.setProgram(bytes.data(), bytes.size());
        ot::CharStringInterpreter interpreter(&reader, &glyph, global, local);
        interpreter.nominalWidth = nominal;
        try {
            result = interpreter.run();
        } catch (const ot::Exception& e) {
            code = e.code();
        }
    }
    sx::Layer& body() { return *glyph.sarnixData()->layerByName("Body", true); }
    std::vector<sx::Node> nodes()
    {
        std::vector<sx::Node> out;
        for (const sx::Shape& shape : body().shapes)
            for (const sx::Contour& c : shape.contours)
                out.insert(out.end(), c.nodes.begin(), c.nodes.end());
        return out;
    }
    // The operands left on the stack, bottom first.
    std::vector<double> stack() const
    {
        return std::vector<double>(reader.stack.realValues, reader.stack.realValues + reader.stack.count);
    }
};

// Runs arithmetic without drawing and answers the stack.
std::vector<double> compute(const std::string& text)
{
    Bytes bytes = program(text);
    ot::CharStringReader reader;
    reader.setProgram(bytes.data(), bytes.size());
    ot::CharStringInterpreter interpreter(&reader, nullptr, nullptr, nullptr);
    interpreter.run();
    return std::vector<double>(reader.stack.realValues, reader.stack.realValues + reader.stack.count);
}

int computeCode(const std::string& text)
{
    try {
        compute(text);
    } catch (const ot::Exception& e) {
        return e.code();
    }
    return 0;
}

}  // namespace

TEST(CharStringInterpreterTest, WidthComesFromAnExtraOperandOnly)
{
    GlyphRun with("30 10 20 rmoveto endchar", nullptr, nullptr, 600);
    EXPECT_TRUE(with.result);
    EXPECT_EQ(with.glyph.width, 630);
    ASSERT_EQ(with.nodes().size(), 1u);
    EXPECT_EQ(with.nodes()[0].point, sx::Point(10, 20));

    GlyphRun without("10 20 rmoveto endchar", nullptr, nullptr, 600);
    EXPECT_EQ(without.glyph.width, 500);
    GlyphRun stem("7 10 20 hstem 5 hmoveto endchar", nullptr, nullptr, 100);
    EXPECT_EQ(stem.glyph.width, 107);
    GlyphRun end("40 endchar", nullptr, nullptr, 100);
    EXPECT_EQ(end.glyph.width, 140);
}

TEST(CharStringInterpreterTest, StemsAccumulateTheirPositions)
{
    GlyphRun r("10 20 30 40 hstem 5 6 vstem endchar");
    ASSERT_EQ(r.body().hints.size(), 3u);
    EXPECT_EQ(r.body().hints[0].v, 10);
    EXPECT_EQ(r.body().hints[0].dv, 20);
    EXPECT_TRUE(r.body().hints[0].horizontal);
    EXPECT_EQ(r.body().hints[1].v, 60);
    EXPECT_EQ(r.body().hints[1].dv, 40);
    EXPECT_FALSE(r.body().hints[2].horizontal);
    EXPECT_EQ(r.body().hints[2].v, 5);
}

TEST(CharStringInterpreterTest, HintmaskRecordsReplacementsAfterTheFirstNode)
{
    // Two horizontal stems, then two vertical ones given to hintmask.
    GlyphRun r("0 10 50 10 hstemhm 0 10 50 10 hintmask 0xa0 0 0 rmoveto 100 0 rlineto "
          "hintmask 0x50 0 100 rlineto endchar");
    EXPECT_TRUE(r.result);
    std::vector<sx::HintCommand> commands(r.body().hintsProgram.begin(), r.body().hintsProgram.end());
    ASSERT_EQ(commands.size(), 5u);
    EXPECT_EQ(commands[0].code, sx::HintCommand::HintH);
    EXPECT_EQ(commands[0].index, 0);
    EXPECT_EQ(commands[1].code, sx::HintCommand::HintV);
    EXPECT_EQ(commands[1].index, 2);
    // The Move node counts.
    EXPECT_EQ(commands[2].code, sx::HintCommand::Replace);
    EXPECT_EQ(commands[2].index, 2);
    EXPECT_EQ(commands[3].code, sx::HintCommand::HintH);
    EXPECT_EQ(commands[3].index, 1);
    EXPECT_EQ(commands[4].code, sx::HintCommand::HintV);
    EXPECT_EQ(commands[4].index, 3);
    for (const auto& c : commands)
        EXPECT_EQ(c.subrIndex, -1);
    EXPECT_EQ(r.body().hints.size(), 4u);

    GlyphRun counter("0 10 hstem 0 10 cntrmask 0xc0 0 0 rmoveto endchar");
    EXPECT_TRUE(counter.body().hintsProgram.empty());
    EXPECT_EQ(counter.body().hints.size(), 2u);
}

TEST(CharStringInterpreterTest, DrawsEveryPathOperator)
{
    struct Case {
        std::string text;
        std::vector<sx::Point> points;
    } cases[] = {
        {"10 20 rmoveto 5 0 0 5 rlineto", {{10, 20}, {15, 20}, {15, 25}}},
        {"0 vmoveto 10 20 30 hlineto", {{0, 0}, {10, 0}, {10, 20}, {40, 20}}},
        {"0 hmoveto 10 20 vlineto", {{0, 0}, {0, 10}, {20, 10}}},
        {"0 0 rmoveto 1 2 3 4 5 6 9 rrcurveto", {{0, 0}, {1, 2}, {4, 6}, {9, 12}}},
        {"0 0 rmoveto 1 1 1 1 1 1 5 5 rcurveline", {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {8, 8}}},
        {"0 0 rmoveto 5 5 1 1 1 1 1 1 rlinecurve", {{0, 0}, {5, 5}, {6, 6}, {7, 7}, {8, 8}}},
        {"0 0 rmoveto 7 1 2 3 4 vvcurveto", {{0, 0}, {7, 1}, {9, 4}, {9, 8}}},
        {"0 0 rmoveto 7 1 2 3 4 hhcurveto", {{0, 0}, {1, 7}, {3, 10}, {7, 10}}},
        {"0 0 rmoveto 1 2 3 4 5 hvcurveto", {{0, 0}, {1, 0}, {3, 3}, {8, 7}}},
        {"0 0 rmoveto 1 2 3 4 1 2 3 4 vhcurveto", {{0, 0}, {0, 1}, {2, 4}, {6, 4}, {7, 4}, {9, 7}, {9, 11}}},
        {"0 0 rmoveto 1 2 3 4 5 6 1 -2 -3 -4 -5 -6 50 flex",
         {{0, 0}, {1, 2}, {4, 6}, {9, 12}, {10, 10}, {7, 6}, {2, 0}}},
        {"0 0 rmoveto 1 2 3 4 5 6 7 hflex", {{0, 0}, {1, 0}, {3, 3}, {7, 3}, {12, 3}, {18, 0}, {25, 0}}},
        {"0 0 rmoveto 1 1 1 1 1 1 1 1 1 hflex1", {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {4, 2}, {5, 3}, {6, 0}}},
        {"0 0 rmoveto 10 1 10 1 10 1 10 1 10 1 4 flex1", {{0, 0}, {10, 1}, {20, 2}, {30, 3}, {40, 4}, {50, 5}, {54, 0}}},
    };
    for (const Case& c : cases) {
        GlyphRun r(c.text + " endchar");
        EXPECT_TRUE(r.result) << c.text;
        std::vector<sx::Point> got;
        for (const sx::Node& n : r.nodes())
            got.push_back(n.point);
        EXPECT_EQ(got, c.points) << c.text;
    }
}

TEST(CharStringInterpreterTest, ContoursCloseWithKindsAndSmoothFlags)
{
    GlyphRun r("0 0 rmoveto 100 0 rlineto 100 0 0 200 -100 0 rrcurveto -100 0 rlineto "
          "200 0 rmoveto 10 10 rlineto endchar");
    ASSERT_EQ(r.body().shapes.size(), 1u);
    const auto& contours = r.body().shapes.front().contours;
    ASSERT_EQ(contours.size(), 2u);
    std::vector<sx::Node> first(contours.front().nodes.begin(), contours.front().nodes.end());
    ASSERT_EQ(first.size(), 6u);
    EXPECT_EQ(first[0].type, sx::Node::Move);
    EXPECT_EQ(first[1].type, sx::Node::On);
    EXPECT_EQ(first[2].type, sx::Node::Curve);
    EXPECT_EQ(first[3].type, sx::Node::Curve);
    EXPECT_EQ(first[4].type, sx::Node::On);
    // Tangent joins between the lines and the curve are smooth.
    EXPECT_TRUE(first[1].smooth);
    EXPECT_TRUE(first[4].smooth);
    EXPECT_FALSE(first[0].smooth);
    EXPECT_FALSE(contours.front().open);
}

TEST(CharStringInterpreterTest, SubroutinesUseTheBias)
{
    ot::CffIndex five = subrs({"10 10 rlineto return", "", "", "", "20 20 rlineto return"});
    GlyphRun r("0 0 rmoveto -107 callsubr -103 callgsubr endchar", &five, &five);
    EXPECT_TRUE(r.result);
    EXPECT_EQ(r.nodes().size(), 3u);
    EXPECT_EQ(r.nodes()[2].point, sx::Point(30, 30));

    // Bias 1131 from 1240 subroutines, 32768 from 33900.
    std::vector<std::string> many(1240, "return");
    many[0] = "7 7 rlineto return";
    ot::CffIndex big = subrs(many);
    GlyphRun b("0 0 rmoveto -1131 callsubr endchar", &big);
    EXPECT_EQ(b.nodes().size(), 2u);
    std::vector<std::string> huge(33900, "");
    huge[5] = "3 3 rlineto return";
    ot::CffIndex biggest = subrs(huge);
    GlyphRun h("0 0 rmoveto -32763 callsubr endchar", &biggest);
    EXPECT_EQ(h.nodes().size(), 2u);

    // endchar inside a subroutine ends the charstring.
    ot::CffIndex ender = subrs({"5 5 rlineto endchar"});
    GlyphRun e("0 0 rmoveto -107 callsubr 9 9 rlineto endchar", &ender);
    EXPECT_TRUE(e.result);
    EXPECT_EQ(e.nodes().size(), 2u);
    // A subroutine whose bytes end without return comes back to its caller.
    ot::CffIndex open = subrs({"5 5 rlineto"});
    GlyphRun o("0 0 rmoveto -107 callsubr 1 1 rlineto endchar", &open);
    EXPECT_TRUE(o.result);
    EXPECT_EQ(o.nodes().size(), 3u);
}

TEST(CharStringInterpreterTest, FailuresRaiseTheirCodes)
{
    ot::CffIndex five = subrs({"", "", "", "", ""});
    ot::CffIndex self = subrs({"-107 callsubr return"});
    ot::CffIndex ten = subrs({"-106 callsubr return", "-105 callsubr return", "-104 callsubr return",
                              "-103 callsubr return", "-102 callsubr return", "-101 callsubr return",
                              "-100 callsubr return", "-99 callsubr return", "-98 callsubr return",
                              "1 1 rlineto return"});
    struct Case {
        std::string text;
        const ot::CffIndex* local;
        int code;
    } cases[] = {
        {"1 2 blend endchar", nullptr, ot::error::kCffBlend},
        {"0 callsubr endchar", nullptr, ot::error::kCffMissingSubr},
        {"-108 callsubr endchar", &five, ot::error::kCffMissingSubr},
        {"-102 callsubr endchar", &five, ot::error::kCffMissingSubr},
        {"-107 callgsubr endchar", nullptr, ot::error::kCffMissingSubr},
        {"0 0 rmoveto -107 callsubr endchar", &self, ot::error::kCffTooDeep},
        {"1 0 div endchar", nullptr, ot::error::kCffDivideByZero},
        {"-4 sqrt endchar", nullptr, ot::error::kCffNegativeSqrt},
        {"1 2 -1 1 roll endchar", nullptr, ot::error::kCffNegativeRoll},
        {"1 2 3 1 roll endchar", nullptr, ot::error::kCffStackUnderflow},
        {"1 2 2 index endchar", nullptr, ot::error::kCffStackUnderflow},
        {"rlineto add endchar", nullptr, ot::error::kCffStackUnderflow},
        {"1 48 put endchar", nullptr, ot::error::kCffTransientIndex},
    };
    for (const Case& c : cases) {
        GlyphRun r(c.text, c.local);
        EXPECT_EQ(r.code, c.code) << c.text;
    }
    // Ten levels are allowed.
    GlyphRun deep("0 0 rmoveto -107 callsubr endchar", &ten);
    EXPECT_EQ(deep.code, 0);
    EXPECT_EQ(deep.nodes().size(), 2u);
    // A charstring whose bytes end before endchar is abandoned.
    GlyphRun cut("0 0 rmoveto 5 5 rlineto");
    EXPECT_FALSE(cut.result);
    EXPECT_EQ(cut.code, 0);

    Bytes bytes = program("0 0 rmoveto endchar");
    ot::CharStringReader reader;
    reader.setProgram(bytes.data(), bytes.size());
    ot::CharStringInterpreter noGlyph(&reader, nullptr, nullptr, nullptr);
    try {
        noGlyph.run();
        FAIL();
    } catch (const ot::Exception& e) {
        EXPECT_EQ(e.code(), ot::error::kCffNoLayer);
    }
    ot::CharStringInterpreter noReader(nullptr, nullptr, nullptr, nullptr);
    try {
        noReader.run();
        FAIL();
    } catch (const ot::Exception& e) {
        EXPECT_EQ(e.code(), ot::error::kCffNoReader);
    }
}

TEST(CharStringInterpreterTest, ArithmeticAndStackOperators)
{
    struct Case {
        std::string text;
        std::vector<double> stack;
    } cases[] = {
        {"10 3 sub", {7}},
        {"10 4 div", {2.5}},
        {"-3 abs 4 neg 2 3 add 2.5 2 mul", {3, -4, 5, 5}},
        {"1 2 exch", {2, 1}},
        {"1 2 3 1 index", {1, 2, 3, 2}},
        {"1 2 3 0 index", {1, 2, 3, 3}},
        {"1 2 3 -5 index", {1, 2, 3, 3}},
        {"1 2 3 3 1 roll", {3, 1, 2}},
        {"1 2 3 3 -1 roll", {2, 3, 1}},
        {"7 dup", {7, 7}},
        {"1 0 and 1 2 or 0 not 3 not", {0, 1, 1, 0}},
        {"2 2 eq 2 3 eq", {1, 0}},
        {"4 5 1 2 ifelse 4 5 2 1 ifelse", {4, 5}},
        {"1 2 3 drop", {1, 2}},
        {"2.5 3 put 9 3 get", {9, 2.5}},
        {"16 sqrt", {4}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(compute(c.text + " endchar"), c.stack) << c.text;

    // Integer views: 10 4 div keeps 2.
    Bytes bytes = program("10 4 div endchar");
    ot::CharStringReader reader;
    reader.setProgram(bytes.data(), bytes.size());
    ot::CharStringInterpreter interpreter(&reader, nullptr, nullptr, nullptr);
    interpreter.run();
    EXPECT_EQ(reader.stack.intAt(0), 2);

    for (int i = 0; i < 50; ++i) {
        std::vector<double> r = compute("random endchar");
        ASSERT_EQ(r.size(), 1u);
        EXPECT_GT(r[0], 0);
        EXPECT_LE(r[0], 1);
    }
    EXPECT_EQ(computeCode("1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 "
                          "31 32 33 34 35 36 37 38 39 40 41 42 43 44 45 46 47 48 dup endchar"),
              ot::error::kCffStackOverflow);
}

TEST(CharStringInterpreterTest, AccentedEndcharNamesComponentsThroughStandardEncoding)
{
    GlyphRun r("0 0 65 194 endchar");
    EXPECT_TRUE(r.result);
    ASSERT_EQ(r.glyph.components.size(), 2u);
    EXPECT_EQ(r.glyph.components.front().baseGlyph, "A");
    EXPECT_EQ(r.glyph.components.back().baseGlyph, "acute");
    EXPECT_TRUE(r.glyph.components.back().matrix.isIdentity());
    EXPECT_EQ(r.glyph.width, 500);

    GlyphRun moved("620 30 250 65 194 endchar", nullptr, nullptr, 0);
    EXPECT_EQ(moved.glyph.width, 620);
    EXPECT_EQ(moved.glyph.components.back().matrix.xOffset, 30);
    EXPECT_EQ(moved.glyph.components.back().matrix.yOffset, 250);
}
