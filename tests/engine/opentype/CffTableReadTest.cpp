#include "engine/model/glyph/Glyph.h"
#include "engine/opentype/ErrorCodes.h"
#include "engine/opentype/Exception.h"
#include "engine/opentype/FontFile.h"
#include "engine/opentype/TableTags.h"
#include "engine/opentype/tCff.h"

#include "FontFixtures.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace sfnt_test;

namespace {

using Bytes = std::vector<uint8_t>;

// DICT operands as five-byte integers, so that offsets can be filled in
// after the layout is known without changing any size.
void dictInt(Bytes& b, int32_t v)
{
    b.push_back(29);
    for (int shift = 24; shift >= 0; shift -= 8)
        b.push_back(uint8_t(uint32_t(v) >> shift));
}

void dictOp(Bytes& b, std::initializer_list<int32_t> operands, int op)
{
    for (int32_t v : operands)
        dictInt(b, v);
    if (op >= 1000) {
        b.push_back(12);
        b.push_back(uint8_t(op - 1000));
    } else {
        b.push_back(uint8_t(op));
    }
}

// An INDEX with one-byte... four-byte offsets as needed (always 4 here).
Bytes index(const std::vector<Bytes>& elements)
{
    Bytes b{uint8_t(elements.size() >> 8), uint8_t(elements.size())};
    if (elements.empty())
        return b;
    b.push_back(4);
    uint32_t offset = 1;
    auto put = [&](uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            b.push_back(uint8_t(v >> shift));
    };
    put(offset);
    for (const Bytes& e : elements)
        put(offset += uint32_t(e.size()));
    for (const Bytes& e : elements)
        b.insert(b.end(), e.begin(), e.end());
    return b;
}

// A one-font CFF table: the Top DICT holds `top` and the offsets of the
// parts given (charset, encoding, CharStrings, Private).
struct CffBuilder {
    std::vector<Bytes> names{{'F'}};
    Bytes top;                      // further Top DICT entries
    std::vector<std::string> strings;
    Bytes charset, encoding;        // empty: none (predefined offset below)
    int32_t predefinedCharset = 0;  // used when charset is empty
    std::vector<Bytes> charStrings{{14}, {14}, {14}};
    bool withCharStrings = true;
    Bytes privateDict;

    Bytes build() const
    {
        auto topDict = [&](uint32_t base, size_t& charsetAt, size_t& encodingAt, size_t& charStringsAt,
                           size_t& privateAt) {
            Bytes d = top;
            dictOp(d, {charset.empty() ? predefinedCharset : int32_t(base)}, 15);
            charsetAt = base;
            base += uint32_t(charset.size());
            if (!encoding.empty()) {
                dictOp(d, {int32_t(base)}, 16);
                encodingAt = base;
                base += uint32_t(encoding.size());
            }
            const Bytes cs = index(charStrings);
            if (withCharStrings)
                dictOp(d, {int32_t(base)}, 17);
            charStringsAt = base;
            base += uint32_t(cs.size());
            dictOp(d, {int32_t(privateDict.size()), int32_t(base)}, 18);
            privateAt = base;
            return d;
        };
        std::vector<Bytes> stringElements;
        for (const std::string& s : strings)
            stringElements.emplace_back(s.begin(), s.end());
        Bytes head{1, 0, 4, 4};
        Bytes nameIndex = index(names);
        size_t a, b, c, d;
        const size_t topSize = topDict(0, a, b, c, d).size();
        const uint32_t base = uint32_t(head.size() + nameIndex.size() + index({Bytes(topSize)}).size() +
                                       index(stringElements).size() + index({}).size());
        Bytes out = head;
        out.insert(out.end(), nameIndex.begin(), nameIndex.end());
        const Bytes topIndex = index({topDict(base, a, b, c, d)});
        out.insert(out.end(), topIndex.begin(), topIndex.end());
        const Bytes s = index(stringElements), g = index({}), cs = index(charStrings);
        out.insert(out.end(), s.begin(), s.end());
        out.insert(out.end(), g.begin(), g.end());
        out.insert(out.end(), charset.begin(), charset.end());
        out.insert(out.end(), encoding.begin(), encoding.end());
        out.insert(out.end(), cs.begin(), cs.end());
        out.insert(out.end(), privateDict.begin(), privateDict.end());
        return out;
    }
};

std::vector<std::string> glyphNames(const ot::tCff& cff)
{
    std::vector<std::string> names;
    for (const sx::Glyph* g : cff.glyphs)
        names.push_back(g->name);
    return names;
}

}  // namespace

TEST(CffTableRead, RealFontAgreesWithFontTools)
{
    ot::FontFile file(readFile(kCantarell));
    auto* cff = file.loaded<ot::tCff>(ot::tags::CFF);
    ASSERT_NE(cff, nullptr);
    EXPECT_EQ(cff->failedGlyphs, 0);
    std::ostringstream ours;
    ours << cff->names.ffn << '|' << cff->familyName << '\n';
    for (const sx::Glyph* g : cff->glyphs)
        ours << g->name << ' ' << g->width << '\n';
    const std::string expected = runFontTools(
        "from fontTools.ttLib import TTFont\n"
        "f = TTFont('" + std::string(kCantarell) + "')\n"
        "top = f['CFF '].cff.topDictIndex[0]\n"
        "print(top.FullName + '|' + top.FamilyName)\n"
        "gs = f.getGlyphSet()\n"
        "for n in f.getGlyphOrder():\n"
        "    print(n, '%g' % gs[n].width)\n");
    EXPECT_EQ(ours.str(), expected);

    // BlueValues -10 0 482 492 694 704 739 749, OtherBlues -227 -217.
    const auto& zones = cff->hinting.t1zones;
    ASSERT_EQ(zones.size(), 5u);
    EXPECT_FALSE(zones[0].top);
    EXPECT_EQ(zones[0].position, 0);
    EXPECT_EQ(zones[0].width, 10);
    EXPECT_TRUE(zones[1].top);
    EXPECT_EQ(zones[1].position, 482);
    EXPECT_FALSE(zones[4].top);
    EXPECT_EQ(zones[4].position, -217);
    EXPECT_EQ(cff->hinting.stemH, 80);
    EXPECT_EQ(cff->hinting.stemV, 70);
    EXPECT_DOUBLE_EQ(cff->hinting.blueScale, 0.0625);
}

TEST(CffTableRead, NamesEncodingZonesAndEmptyGlyphs)
{
    CffBuilder f;
    f.strings = {"alpha.sc"};
    dictOp(f.top, {-100}, 1003);
    dictOp(f.top, {50}, 1004);
    f.charset = {0, 0, 34, 1, 135, 0, 35};  // format 0: A, alpha.sc, B
    f.encoding = {0, 2, 65, 66};             // codes 65, 66 -> glyphs 1, 2
    f.charStrings = {{14}, {14}, {}, {14}};
    dictOp(f.privateDict, {-15, 15, 485, 15}, 6);
    dictOp(f.privateDict, {-250, 10}, 7);
    dictOp(f.privateDict, {40, 5}, 1012);
    dictOp(f.privateDict, {500}, 20);
    const Bytes bytes = f.build();
    ot::tCff cff;
    cff.readBytes(bytes.data(), bytes.size());
    EXPECT_EQ(glyphNames(cff), (std::vector<std::string>{".notdef", "A", "alpha.sc", "B"}));
    EXPECT_EQ(cff.glyphs[3]->width, 500);
    EXPECT_EQ(cff.encodingKind, 1);
    EXPECT_EQ(cff.encoding.at(65), "A");
    EXPECT_EQ(cff.encoding.at(66), "alpha.sc");
    EXPECT_EQ(cff.underlinePosition, -75);
    struct Z {
        double position, width;
        bool top;
    } expected[] = {{0, 15, false}, {485, 15, true}, {-240, 10, false}};
    ASSERT_EQ(cff.hinting.t1zones.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(cff.hinting.t1zones[i].position, expected[i].position);
        EXPECT_EQ(cff.hinting.t1zones[i].width, expected[i].width);
        EXPECT_EQ(cff.hinting.t1zones[i].top, expected[i].top);
    }
    ASSERT_EQ(cff.hinting.t1stemsH.size(), 2u);
    EXPECT_EQ(cff.hinting.t1stemsH[1].value, 45);

    CffBuilder zero;
    zero.charStrings = {{14}, {14}};
    dictOp(zero.privateDict, {0, 30}, 6);
    const Bytes z = zero.build();
    cff.readBytes(z.data(), z.size());
    ASSERT_EQ(cff.hinting.t1zones.size(), 1u);
    EXPECT_TRUE(cff.hinting.t1zones[0].top);
    EXPECT_EQ(cff.hinting.t1zones[0].width, 30);
}

TEST(CffTableRead, CidKeyedNames)
{
    CffBuilder f;
    dictOp(f.top, {391, 392, 0}, 1030);
    f.strings = {"Adobe", "Identity"};
    f.charset = {0, 0, 1, 0, 5, 0, 6};
    f.charStrings = {{14}, {14}, {14}, {14}};
    Bytes bytes = f.build();
    ot::tCff cff;
    cff.readBytes(bytes.data(), bytes.size());
    EXPECT_TRUE(cff.cidKeyed);
    EXPECT_EQ(glyphNames(cff), (std::vector<std::string>{"", "cid1", "cid5", "cid6"}));

    CffBuilder beyond;
    dictOp(beyond.top, {391, 392, 0}, 1030);
    beyond.strings = {"Adobe", "Identity"};
    beyond.predefinedCharset = 2;  // ExpertSubset: 87 glyphs
    beyond.charStrings.assign(89, Bytes{14});
    bytes = beyond.build();
    cff.readBytes(bytes.data(), bytes.size());
    ASSERT_EQ(cff.glyphs.size(), 89u);
    EXPECT_EQ(cff.glyphs[86]->name, "cid346");
    EXPECT_EQ(cff.glyphs[87]->name, "__87");
}

TEST(CffTableRead, DamageGivesItsCode)
{
    struct Case {
        const char* what;
        CffBuilder font;
        int code;
    };
    std::vector<Case> cases(7);
    cases[0] = {"no names", CffBuilder(), ot::error::kCffNoNames};
    cases[0].font.names.clear();
    cases[1] = {"too few FontBBox", CffBuilder(), ot::error::kCffStackUnderflow};
    dictOp(cases[1].font.top, {0, 0, 100}, 5);
    cases[2] = {"too many FontMatrix", CffBuilder(), ot::error::kCffStackOverflow};
    dictOp(cases[2].font.top, {1, 0, 0, 1, 0, 0, 0}, 1007);
    cases[3] = {"multiple master", CffBuilder(), ot::error::kCffBlend};
    dictOp(cases[3].font.top, {1, 1}, 1024);
    cases[4] = {"no CharStrings", CffBuilder(), ot::error::kCffNoCharStrings};
    cases[4].font.withCharStrings = false;
    cases[5] = {"malformed Private", CffBuilder(), ot::error::kCffMalformedDict};
    cases[5].font.privateDict = {29, 0, 0};  // an operand cut short
    cases[6] = {"odd BlueValues", CffBuilder(), ot::error::kCffStackUnderflow};
    dictOp(cases[6].font.privateDict, {0, 10, 500}, 6);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes bytes = c.font.build();
        ot::tCff cff;
        try {
            cff.readBytes(bytes.data(), bytes.size());
            ADD_FAILURE() << "no error";
        } catch (const ot::Exception& e) {
            EXPECT_EQ(e.code(), c.code);
        }
    }
}

TEST(CffTableRead, AFailingCharStringIsReportedAndTheReadGoesOn)
{
    CffBuilder f;
    f.charStrings = {{14}, {139, 139, 21}, {14}};  // glyph 1 ends without endchar
    const Bytes bytes = f.build();
    ot::tCff cff;
    cff.readBytes(bytes.data(), bytes.size());
    EXPECT_EQ(cff.failedGlyphs, 1);
    EXPECT_EQ(cff.glyphs.size(), 3u);
}
