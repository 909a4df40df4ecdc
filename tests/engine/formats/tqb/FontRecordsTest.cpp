#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/formats/tqb/FontRecords.h"
#include "engine/formats/tqb/ParserImpl.h"
#include "engine/formats/tqb/RecordBuffer.h"
#include "engine/formats/tqb/WriterImpl.h"
#include "engine/model/base/LogStream.h"
#include "engine/model/font/Font.h"
#include "engine/model/font/Style.h"

using Bytes = std::vector<uint8_t>;

namespace {

Bytes bytesOf(const tqb::RecordBuffer& b)
{
    return Bytes(b.data(), b.data() + b.size());
}

Bytes numbers(std::initializer_list<int32_t> values)
{
    tqb::RecordBuffer b;
    for (int32_t v : values)
        b.putNumber(v);
    return bytesOf(b);
}

// A writer and a reader over their own font and style.
struct Records {
    sx::Font font;
    sx::Style style;
    sx::Font readFont;
    sx::Style readStyle;
    tqb::WriterImpl writer;
    tqb::ParserImpl parser;
    tqb::RecordBuffer out;
    Bytes body;

    Records()
    {
        writer.font = &font;
        writer.style = &style;
        parser.font = &readFont;
        parser.style = &readStyle;
    }
    // Moves what the writer wrote into the parser's buffer.
    void toReader()
    {
        body = bytesOf(out);
        parser.buffer.load(body);
        out.rewind();
    }
    void read(Bytes bytes)
    {
        body = std::move(bytes);
        parser.buffer.load(body);
    }
};

// The keys of a metrics block, in order, read with the value forms.
std::vector<int> metricsKeys(const Bytes& body)
{
    tqb::RecordBuffer b;
    b.attach(body.data(), body.size());
    std::vector<int> keys;
    while (!b.atEnd()) {
        int key = b.getByte();
        keys.push_back(key);
        if (key == 50)
            break;
        if (key == 76) {
            uint8_t skip[10];
            b.getBytes(skip, 10);
        } else if (key == 83 || key == 88) {
            int32_t n = b.getNumber();
            for (int32_t i = 0; i < n; ++i)
                b.getByte();
        } else if (key == 84) {
            b.getNumber();
            b.getNumber();
        } else {
            b.getNumber();
        }
    }
    return keys;
}

Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct LogCapture {
    std::ostringstream text;
    LogCapture() { sx::setLogStream(&text); }
    ~LogCapture() { sx::setLogStream(nullptr); }
};

}  // namespace

TEST(FontRecordsTest, MetricsBlockKeepsItsKeyOrder)
{
    Records r;
    r.style.coding.codepageRange.assign(32, false);  // not 64 bits: no key 84
    tqb::encodeMetricsBlock(r.writer, r.out);
    EXPECT_EQ(metricsKeys(bytesOf(r.out)), (std::vector<int>{51, 52, 53, 54, 55, 56, 57, 60, 61, 86, 87, 62, 63, 64,
                                                             77, 78, 79, 80, 81, 82, 50}));
    r.out.rewind();
    r.style.values["head_units_per_em"] = 2048;
    r.style.values["ibm_family_class"] = 8;
    r.style.data["panose"] = "2 11 6 4 2 2 2 2 2 4";
    for (const char* key : {"subscript_x_size", "subscript_y_size", "subscript_x_offset", "subscript_y_offset",
                            "superscript_x_size", "superscript_y_size", "superscript_x_offset",
                            "superscript_y_offset", "strikeout_size", "strikeout_position", "average_width"})
        r.style.metrics.custom[key] = 10.5;
    r.font.hinting.hdmx = {10, 11};
    r.style.coding.codepageRange.assign(64, false);
    tqb::encodeMetricsBlock(r.writer, r.out);
    EXPECT_EQ(metricsKeys(bytesOf(r.out)),
              (std::vector<int>{51, 52, 53, 54, 55, 56, 57, 60, 61, 58, 86, 87, 62, 63, 64, 65, 66, 67, 68, 69, 70,
                                71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 92, 83, 88, 84, 50}));
}

TEST(FontRecordsTest, MetricsBlockRoundTrips)
{
    Records r;
    r.font.hinting.maxp.maxStackElements = 300;
    r.style.flags.headFlags[sx::headIntegerPpem] = true;
    r.style.switches["hhea_use_custom"] = true;
    r.style.values["head_units_per_em"] = 2048;
    r.style.data["panose"] = "2 11 6 4 2 2 2 2 2 4";
    r.style.metrics.weight = 700;
    r.style.metrics.width = 3;
    r.style.metrics.ascender = 812.7;
    r.style.metrics.lineGap = 90;
    r.style.metrics.safeBottom = 250;
    r.style.metrics.custom["strikeout_size"] = 50.5;
    r.style.flags.embedding = 3;
    r.style.flags.noSubsetting = true;
    r.style.flags.bold = true;
    r.font.hinting.hdmx = {9, 10, 12};
    r.style.coding.codepageRange.assign(64, false);
    r.style.coding.codepageRange[0] = r.style.coding.codepageRange[63] = true;
    r.font.created.tm_year = 120;  // 2020-03-04 05:06:07 UTC
    r.font.created.tm_mon = 2;
    r.font.created.tm_mday = 4;
    r.font.created.tm_hour = 5;
    r.font.created.tm_min = 6;
    r.font.created.tm_sec = 7;
    ASSERT_TRUE(tqb::encodeMetricsBlock(r.writer, r.out));
    r.toReader();
    ASSERT_TRUE(tqb::decodeMetricsBlock(r.parser, r.parser.buffer));
    sx::Style& s = r.readStyle;
    EXPECT_EQ(r.readFont.hinting.maxp.maxStackElements, 300);
    EXPECT_TRUE(s.flags.headFlags[sx::headIntegerPpem]);
    EXPECT_TRUE(s.switches["hhea_use_custom"]);
    EXPECT_EQ(r.parser.unitsPerEm, 2048);
    EXPECT_EQ(s.values["head_units_per_em"], 2048);
    EXPECT_EQ(s.data["panose"], "2 11 6 4 2 2 2 2 2 4");
    EXPECT_EQ(s.metrics.weight, 700);
    EXPECT_EQ(s.metrics.width, 3);
    EXPECT_EQ(s.metrics.ascender, 812);
    EXPECT_EQ(r.parser.lineGap, 90);
    EXPECT_EQ(s.metrics.safeBottom, 250);
    EXPECT_EQ(s.metrics.custom["strikeout_size"], 51);
    EXPECT_EQ(s.flags.embedding, 3);
    EXPECT_TRUE(s.flags.noSubsetting);
    EXPECT_FALSE(s.flags.bitmapOnly);
    EXPECT_TRUE(s.flags.bold);
    EXPECT_FALSE(s.flags.italic);
    EXPECT_EQ(r.readFont.hinting.hdmx, (std::vector<int32_t>{9, 10, 12}));
    EXPECT_TRUE(s.coding.codepageRange[63]);
    EXPECT_FALSE(s.coding.codepageRange[62]);
    EXPECT_EQ(r.readFont.created.tm_year, 120);
    EXPECT_EQ(r.readFont.created.tm_mday, 4);
    EXPECT_EQ(r.readFont.created.tm_sec, 7);
}

TEST(FontRecordsTest, DateStampCountsFrom1904)
{
    Records r;
    r.font.created = std::tm{};
    r.font.created.tm_year = 70;  // 1970-01-01 00:00:00
    r.font.created.tm_mday = 1;
    tqb::encodeMetricsBlock(r.writer, r.out);
    Bytes body = bytesOf(r.out);
    Bytes low = numbers({int32_t(2082844800u)});
    Bytes expected{86};
    expected.insert(expected.end(), low.begin(), low.end());
    expected.push_back(87);
    expected.push_back(139);
    EXPECT_NE(std::search(body.begin(), body.end(), expected.begin(), expected.end()), body.end());

    // A "year" value later than the stamp's year replaces it.
    r.toReader();
    r.readStyle.values["year"] = 1999;
    ASSERT_TRUE(tqb::decodeMetricsBlock(r.parser, r.parser.buffer));
    EXPECT_EQ(r.readFont.created.tm_year, 99);
}

TEST(FontRecordsTest, MetricsBlockReaderRules)
{
    struct Case {
        const char* what;
        Bytes body;
        bool italic, bold;
        double weight, width;
    } cases[] = {
        {"0x40 clears", Bytes{80} + numbers({0x40}) + Bytes{50}, false, false, 400, 5},
        {"0x21 sets", Bytes{80} + numbers({0x21}) + Bytes{50}, true, true, 400, 5},
        {"0 nothing", Bytes{80} + numbers({0}) + Bytes{50}, true, false, 400, 5},
        {"weight 700", Bytes{62} + numbers({700, }) + Bytes{63} + numbers({7}) + Bytes{50}, true, false, 700, 7},
        {"unknown key stops", Bytes{62} + numbers({700}) + Bytes{99} + numbers({1}) + Bytes{63}, true, false, 700, 5},
    };
    for (const Case& c : cases) {
        Records r;
        r.readStyle.flags.italic = true;
        r.read(c.body);
        EXPECT_TRUE(tqb::decodeMetricsBlock(r.parser, r.parser.buffer)) << c.what;
        EXPECT_EQ(r.readStyle.flags.italic, c.italic) << c.what;
        EXPECT_EQ(r.readStyle.flags.bold, c.bold) << c.what;
        EXPECT_EQ(r.readStyle.metrics.weight, c.weight) << c.what;
        EXPECT_EQ(r.readStyle.metrics.width, c.width) << c.what;
    }
    // A weight already changed is kept; 400 never changes it.
    Records r;
    r.readStyle.metrics.weight = 300;
    r.read(Bytes{62} + numbers({700}) + Bytes{50});
    tqb::decodeMetricsBlock(r.parser, r.parser.buffer);
    EXPECT_EQ(r.readStyle.metrics.weight, 300);
    // A hdmx count past the body fails.
    r.read(Bytes{83} + numbers({200}) + Bytes{1, 2});
    EXPECT_FALSE(tqb::decodeMetricsBlock(r.parser, r.parser.buffer));
}

TEST(FontRecordsTest, ShortPanoseTextsAreCompletedWithZeros)
{
    Records r;
    r.style.data["panose"] = "2 11";
    tqb::encodeMetricsBlock(r.writer, r.out);
    Bytes body = bytesOf(r.out);
    Bytes expected{76, 2, 11, 0, 0, 0, 0, 0, 0, 0, 0, 77};
    EXPECT_NE(std::search(body.begin(), body.end(), expected.begin(), expected.end()), body.end());
    // An existing text is kept.
    r.toReader();
    r.readStyle.data["panose"] = "1 1 1 1 1 1 1 1 1 1";
    tqb::decodeMetricsBlock(r.parser, r.parser.buffer);
    EXPECT_EQ(r.readStyle.data["panose"], "1 1 1 1 1 1 1 1 1 1");
}

TEST(FontRecordsTest, ZonesAndSortedCorrections)
{
    Records r;
    sx::Zone top(700, 20, true);
    top.name = "cap";
    top.program = {{9, 1}};
    sx::Zone bottom(0, -20, false);
    bottom.program = {{20, -1}, {12, 1}};
    r.font.hinting.zones = {top, bottom};
    tqb::encodeZones(r.writer, r.out);
    r.toReader();
    ASSERT_TRUE(tqb::decodeZones(r.parser, r.parser.buffer));
    ASSERT_EQ(r.readFont.hinting.zones.size(), 2u);
    EXPECT_TRUE(r.readFont.hinting.zones[0].top);
    EXPECT_EQ(r.readFont.hinting.zones[0].name, "cap");
    EXPECT_EQ(r.readFont.hinting.zones[1].width, -20);

    // Bottom zones are numbered first.
    tqb::encodeZoneDeltas(r.writer, r.out);
    EXPECT_EQ(bytesOf(r.out), numbers({3, 0, 12, 1, 0, 20, -1, 1, 9, 1}));
    r.toReader();
    ASSERT_TRUE(tqb::decodeZoneDeltas(r.parser, r.parser.buffer));
    EXPECT_EQ(r.readFont.hinting.zones[1].program, (std::map<int, int>{{12, 1}, {20, -1}}));
    EXPECT_EQ(r.readFont.hinting.zones[0].program, (std::map<int, int>{{9, 1}}));
    // A correction for a zone that does not exist is skipped.
    r.read(numbers({1, 5, 10, 1}));
    EXPECT_TRUE(tqb::decodeZoneDeltas(r.parser, r.parser.buffer));
}

TEST(FontRecordsTest, StemRecordsAndTheirNames)
{
    Records r;
    sx::Stem h(80);
    h.name = std::string(60, 'a') + "\xc3\xa9\xc3\xa9";  // 64 bytes: cut before the second é
    h.program = {{1, 8}, {2, 20}, {3, 30}, {5, 50}, {6, 60}};
    r.font.hinting.stemsH = {h};
    r.font.hinting.stemsV = {sx::Stem(90)};

    // 1524 before any stem record sets nothing.
    tqb::encodeStemProgram1(r.writer, r.out);
    r.toReader();
    EXPECT_TRUE(tqb::decodeStemProgram1(r.parser, r.parser.buffer));
    EXPECT_TRUE(r.readFont.hinting.stemsH.empty());

    tqb::encodeStemValues(r.writer, r.out);
    r.toReader();
    ASSERT_TRUE(tqb::decodeStemValues(r.parser, r.parser.buffer));
    ASSERT_EQ(r.readFont.hinting.stemsH.size(), 1u);
    EXPECT_EQ(r.readFont.hinting.stemsH[0].name, std::string(60, 'a') + "\xc3\xa9");
    EXPECT_EQ(r.readFont.hinting.stemsH[0].value, 80);
    EXPECT_EQ(r.readFont.hinting.stemsV[0].value, 90);
    for (auto encode : {tqb::encodeStemProgram23, tqb::encodeStemProgram2to5, tqb::encodeStemProgram1})
        encode(r.writer, r.out);
    r.toReader();
    tqb::decodeStemProgram23(r.parser, r.parser.buffer);
    tqb::decodeStemProgram2to5(r.parser, r.parser.buffer);
    tqb::decodeStemProgram1(r.parser, r.parser.buffer);
    EXPECT_TRUE(r.parser.buffer.ok());
    EXPECT_EQ(r.readFont.hinting.stemsH[0].program, h.program);

    // A 64-byte name in the file fails the record.
    Bytes tooLong = numbers({1, 80}) + Bytes{64} + Bytes(64, 'x') + numbers({0, 0});
    r.read(tooLong);
    EXPECT_FALSE(tqb::decodeStemValues(r.parser, r.parser.buffer));
    // A negative count ends the record and keeps the stems.
    r.read(numbers({-1}));
    EXPECT_TRUE(tqb::decodeStemProgram23(r.parser, r.parser.buffer));
    EXPECT_EQ(r.readFont.hinting.stemsH.size(), 1u);
}

TEST(FontRecordsTest, FailedZoneAndStemRecordsAreLoggedAndReadingGoesOn)
{
    struct Case {
        uint16_t id;
        const char* line;
    } cases[] = {
        {1255, "Zones parsing error in TQB\n"},
        {1273, "Zones delta parsing error in TQB\n"},
        {1266, "Stems delta 1 parsing error in TQB\n"},
        {1268, "Stems delta 2 parsing error in TQB\n"},
        {1269, "Stems value and name parsing error in TQB\n"},
        {1524, "Stems delta 3 parsing error in TQB\n"},
    };
    for (const Case& c : cases) {
        Records r;
        r.readFont.hinting.stemsH.resize(2);
        r.read(numbers({100}));  // a count the body cannot hold
        LogCapture log;
        EXPECT_TRUE(tqb::decodeFontRecord(r.parser, c.id));
        EXPECT_EQ(log.text.str(), c.line);
    }
    Records r;
    r.read(numbers({100}));
    EXPECT_FALSE(tqb::decodeFontRecord(r.parser, tqb::kVdmx));
}

TEST(FontRecordsTest, VdmxCmapAndPclt)
{
    Records r;
    r.font.hinting.vdmx = {{12, 10, -3}};
    sx::Style::CmapRecord cmap;
    cmap.platformId = 3;
    cmap.encodingId = 1;
    cmap.format = 4;
    cmap.pageName = std::string(70, 'p');
    r.style.coding.cmaps = {cmap};
    r.style.pclt.absent = false;
    r.style.pclt.pitch = 500;
    r.style.pclt.typeface[0] = 'T';
    r.style.pclt.serifStyle = 7;

    tqb::encodeVdmx(r.writer, r.out);
    r.toReader();
    ASSERT_TRUE(tqb::decodeVdmx(r.parser, r.parser.buffer));
    ASSERT_EQ(r.readFont.hinting.vdmx.size(), 1u);
    EXPECT_EQ(r.readFont.hinting.vdmx[0].yMin, -3);

    tqb::encodeCmapRecords(r.writer, r.out);
    r.toReader();
    ASSERT_TRUE(tqb::decodeCmapRecords(r.parser, r.parser.buffer));
    ASSERT_EQ(r.readStyle.coding.cmaps.size(), 1u);
    EXPECT_EQ(r.readStyle.coding.cmaps.front().pageName, std::string(63, 'p'));
    EXPECT_EQ(r.readStyle.coding.cmaps.front().format, 4);

    ASSERT_TRUE(tqb::encodePclt(r.writer, r.out));
    r.toReader();
    ASSERT_TRUE(tqb::decodePclt(r.parser, r.parser.buffer));
    EXPECT_FALSE(r.readStyle.pclt.absent);
    EXPECT_EQ(r.readStyle.pclt.pitch, 500);
    EXPECT_EQ(r.readStyle.pclt.typeface[0], 'T');
    EXPECT_EQ(r.readStyle.pclt.serifStyle, 7);
    Bytes cut(r.body.begin(), r.body.end() - 1);
    r.read(cut);
    EXPECT_FALSE(tqb::decodePclt(r.parser, r.parser.buffer));
    EXPECT_TRUE(r.readStyle.pclt.absent);
    r.style.pclt.absent = true;
    EXPECT_FALSE(tqb::encodePclt(r.writer, r.out));
}

TEST(FontRecordsTest, OptionsBlockRoundTripsAndEndsWithKey100)
{
    Records r;
    sx::FontOptions& o = r.style.options;
    o.fitAscender = 900;
    o.t1Autohint.ratioH = 1.2345;
    o.placePaste = {-30, 40.9};
    o.ttAutohint.hintToCenter = true;
    o.ttAutohint.allow3Stems = false;
    o.otExport.autohinterMode = 2;
    o.otExport.subrize = false;
    o.t1Export.encoding = 3;
    o.expandKerning.applyToAssistance = false;
    o.expandKerning.limitAction = true;
    o.expandKerning.count = 5000;
    ASSERT_TRUE(tqb::encodeFontOptions(r.writer, r.out));
    Bytes body = bytesOf(r.out);
    EXPECT_EQ(body.back(), 100);
    EXPECT_EQ(body[0], 1);
    r.toReader();
    ASSERT_TRUE(tqb::decodeFontOptions(r.parser, r.parser.buffer));
    sx::FontOptions& b = r.readStyle.options;
    EXPECT_EQ(b.fitAscender, 900);
    EXPECT_EQ(b.t1Autohint.ratioH, 1.2345);
    EXPECT_EQ(b.placePaste.x, -30);
    EXPECT_EQ(b.placePaste.y, 40);
    EXPECT_TRUE(b.ttAutohint.hintToCenter);
    EXPECT_FALSE(b.ttAutohint.allow3Stems);
    EXPECT_EQ(b.otExport.autohinterMode, 0);  // only mode 1 is kept
    EXPECT_FALSE(b.otExport.subrize);
    EXPECT_EQ(b.t1Export.encoding, 3);
    EXPECT_FALSE(b.expandKerning.applyToAssistance);
    EXPECT_TRUE(b.expandKerning.limitAction);
    EXPECT_EQ(b.expandKerning.count, 5000);

    // Without key 100 the block is read to the end; ignored keys pass; an
    // unknown key stops reading with success.
    Records s;
    s.read(Bytes{18} + numbers({7}) + Bytes{2} + numbers({-300}));
    EXPECT_TRUE(tqb::decodeFontOptions(s.parser, s.parser.buffer));
    EXPECT_EQ(s.readStyle.options.fitDescender, -300);
    Records t;
    t.read(Bytes{99} + numbers({7}) + Bytes{2} + numbers({-5}));
    EXPECT_TRUE(tqb::decodeFontOptions(t.parser, t.parser.buffer));
    EXPECT_EQ(t.readStyle.options.fitDescender, -400);
}

TEST(FontRecordsTest, ReadOnlyRecords)
{
    Records r;
    tqb::RecordBuffer b;
    b.putString("Bold");
    b.putNumber(10000);
    b.putNumber(-5000);
    r.read(bytesOf(b));
    tqb::NamedQuadruple entry;
    ASSERT_TRUE(tqb::decodeNamedQuadruple(r.parser, r.parser.buffer, entry));
    EXPECT_EQ(entry.name, "Bold");
    EXPECT_EQ(entry.values, (std::array<double, 4>{1, -0.5, 0, 0}));

    r.read(numbers({1, 1, 2, 3, 4, 2, 9, 9}));
    EXPECT_TRUE(tqb::skipLegacyTable(r.parser, r.parser.buffer));
    EXPECT_TRUE(r.parser.buffer.atEnd());
    r.read(numbers({1, 1, 2, 3, 4, 100000}));
    EXPECT_FALSE(tqb::skipLegacyTable(r.parser, r.parser.buffer));
}
