#include <gtest/gtest.h>

#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/formats/tqb/GlyphRecords.h"
#include "engine/formats/tqb/ParserImpl.h"
#include "engine/formats/tqb/RecordBuffer.h"
#include "engine/formats/tqb/WriterImpl.h"
#include "engine/model/base/LogStream.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/model/glyph/TrueTypeData.h"
#include "engine/model/outline/Layer.h"
#include "engine/model/outline/SarnixData.h"

using Bytes = std::vector<uint8_t>;
using sx::Node;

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

Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct Coder {
    tqb::WriterImpl writer;
    tqb::ParserImpl parser;
    tqb::RecordBuffer out;
    tqb::RecordBuffer in;
    Bytes body;

    void toReader()
    {
        body = bytesOf(out);
        in.attach(body.data(), body.size());
        out.rewind();
    }
    void read(Bytes bytes)
    {
        body = std::move(bytes);
        in.attach(body.data(), body.size());
    }
};

// A glyph with a body layer holding a triangle.
sx::Glyph* makeGlyph(const std::string& name)
{
    auto* glyph = new sx::Glyph(name);
    sx::Layer& body = glyph->ensureSarnixData()->ensureBodyLayer();
    sx::Contour c;
    c.nodes = {{Node::Move, {0, 0}}, {Node::On, {100, 0}}, {Node::On, {50, 80}}};
    body.addContour(c);
    body.hasWidth = true;
    body.width = 120;
    return glyph;
}

struct GlyphRef {
    sx::Glyph* glyph;
    explicit GlyphRef(sx::Glyph* g) : glyph(g) {}
    ~GlyphRef() { glyph->release(); }
    sx::Glyph* operator->() { return glyph; }
    sx::Glyph& operator*() { return *glyph; }
};

}  // namespace

TEST(GlyphRecordsTest, EmptyGlyphIsNameOutlineMetricsAndEnd)
{
    Coder c;
    sx::Glyph glyph("a");
    glyph.width = 500;
    glyph.height = 1000;
    ASSERT_TRUE(tqb::encodeGlyphRecord(c.writer, c.out, &glyph, nullptr));
    Bytes expected = Bytes{1, 9, 7, 1, 1} + numbers({1}) + Bytes{'a', 8} + numbers({1, 0, 0}) + Bytes{2}
                     + numbers({500, 1000}) + Bytes{15};
    EXPECT_EQ(bytesOf(c.out), expected);
    EXPECT_FALSE(tqb::encodeGlyphRecord(c.writer, c.out, nullptr, nullptr));
}

TEST(GlyphRecordsTest, GlyphRecordRoundTripsEveryPart)
{
    GlyphRef glyph(makeGlyph("Aacute"));
    sx::Layer& body = *glyph->sarnixData()->bodyLayer();
    body.hints.emplace_back(0, 20, true);
    body.hintsProgram = {{sx::HintCommand::HintH, 0}};
    sx::Guide guide;
    guide.p1 = {100, 0};
    body.guides.push_back(guide);
    body.layerBytes = {7, 8, 9};
    glyph->components.emplace_back("A", sx::Matrix(1, 0, 0, 1, 0, 0));
    glyph->components.emplace_back("acute", sx::Matrix(0.5, 0, 0, 2, 30.7, -250.2));
    glyph->components.emplace_back("missing");
    sx::TrueTypeData* tt = glyph->ensureTrueTypeData();
    tt->advanceWidth = 120;
    tt->xMax = 100;
    tt->endpoint = {1};
    tt->points = {{0, 0, 1}, {100, -50, 0}};
    tt->instructions = {0xb0, 1};
    tt->hdmx = {{9, 5}, {12, 7}};

    Coder c;
    c.writer.glyphIndex = {{"A", 3}, {"acute", 4}, {"V", 9}};
    c.writer.kerning["Aacute"] = {{"V", -40.9}, {"gone", 10}};
    ASSERT_TRUE(tqb::encodeGlyphRecord(c.writer, c.out, glyph.glyph, &body));
    c.toReader();

    sx::Glyph back;
    back.index = 2;
    std::vector<tqb::KerningEntry> kerning;
    int32_t masters = 1;
    ASSERT_TRUE(tqb::decodeGlyphRecord(c.parser, c.in, back, kerning, masters));
    EXPECT_EQ(back.name, "Aacute");
    std::vector<sx::Layer*> layers = tqb::masterLayers(*back.sarnixData());
    ASSERT_EQ(layers.size(), 1u);
    sx::Layer& layer = *layers[0];
    EXPECT_EQ(layer.nodeCount(), 3u);
    EXPECT_EQ(layer.width, 120);
    ASSERT_EQ(layer.hints.size(), 1u);
    EXPECT_EQ(layer.hints[0].dv, 20);
    EXPECT_EQ(layer.hintsProgram.size(), 1u);
    EXPECT_EQ(layer.guides.size(), 1u);
    EXPECT_EQ(layer.layerBytes, (std::vector<uint8_t>{7, 8, 9}));
    // Components carry base indexes for the file reader to resolve; the
    // one whose base is not in the file is left out.
    ASSERT_EQ(layer.components.size(), 2u);
    EXPECT_EQ(layer.components.back().baseGlyph, "4");
    EXPECT_EQ(layer.components.back().matrix.xOffset, 30);
    EXPECT_EQ(layer.components.back().matrix.yOffset, -250);
    EXPECT_EQ(layer.components.back().matrix.yScale, 2);
    ASSERT_EQ(kerning.size(), 1u);
    EXPECT_EQ(kerning[0].glyph, 2);
    EXPECT_EQ(kerning[0].right, 9);
    EXPECT_EQ(kerning[0].values, std::vector<int32_t>{-40});
    ASSERT_NE(back.trueTypeData(), nullptr);
    EXPECT_EQ(back.trueTypeData()->points.size(), 2u);
    EXPECT_EQ(back.trueTypeData()->points[1].y, -50);
    EXPECT_EQ(back.trueTypeData()->instructions, tt->instructions);
    EXPECT_EQ(back.trueTypeData()->hdmx, (std::map<int32_t, int32_t>{{0, 5}, {1, 7}}));
    EXPECT_EQ(back.trueTypeData()->xMax, 100);

    // One master: the body layer and the glyph's own components and width.
    c.in.attach(c.body.data(), c.body.size());
    sx::Glyph one;
    kerning.clear();
    ASSERT_TRUE(tqb::decodeGlyphRecordOfMaster(c.parser, c.in, one, kerning, 1, 0));
    ASSERT_NE(one.sarnixData()->bodyLayer(), nullptr);
    EXPECT_EQ(one.sarnixData()->bodyLayer()->name, "Body");
    EXPECT_EQ(one.width, 120);
    EXPECT_EQ(one.components.size(), 2u);
    EXPECT_EQ(one.sarnixData()->bodyLayer()->hints.size(), 1u);
}

TEST(GlyphRecordsTest, ReadersKeepOrDropKerningByMode)
{
    // Two masters: pair with right index 5 and values 0, 0.
    Bytes body = Bytes{1, 9, 7, 1, 6} + numbers({1, 5, 0, 0}) + Bytes{15};
    Coder c;
    c.read(body);
    sx::Glyph all;
    std::vector<tqb::KerningEntry> kerning;
    int32_t masters = 2;
    ASSERT_TRUE(tqb::decodeGlyphRecord(c.parser, c.in, all, kerning, masters));
    ASSERT_EQ(kerning.size(), 1u);
    EXPECT_EQ(kerning[0].values, (std::vector<int32_t>{0, 0}));
    c.read(body);
    kerning.clear();
    sx::Glyph one;
    ASSERT_TRUE(tqb::decodeGlyphRecordOfMaster(c.parser, c.in, one, kerning, 2, 1));
    EXPECT_TRUE(kerning.empty());
}

TEST(GlyphRecordsTest, NamesStopAtTheirFirstZeroByte)
{
    Coder c;
    c.read(Bytes{1, 9, 7, 1, 1} + numbers({10}) + Bytes{'a', 'b', 'c', 'd', 0, 'x', 'y', 'z', 'w', 'v', 15});
    sx::Glyph glyph;
    std::vector<tqb::KerningEntry> kerning;
    int32_t masters = 1;
    ASSERT_TRUE(tqb::decodeGlyphRecord(c.parser, c.in, glyph, kerning, masters));
    EXPECT_EQ(glyph.name, "abcd");

    // Longer than the old 256-byte area: read whole, nothing overruns.
    std::string longName(300, 'n');
    tqb::RecordBuffer b;
    b.putBytes("\x01\x09\x07\x01\x01", 5);
    b.putString(longName);
    b.putByte(15);
    c.read(bytesOf(b));
    sx::Glyph named;
    ASSERT_TRUE(tqb::decodeGlyphRecord(c.parser, c.in, named, kerning, masters));
    EXPECT_EQ(named.name, longName);
}

TEST(GlyphRecordsTest, DamagedGlyphRecordsFail)
{
    struct Case {
        const char* what;
        Bytes body;
    } cases[] = {
        {"signature", Bytes{1, 9, 7, 2, 15}},
        {"cut name", Bytes{1, 9, 7, 1, 1} + numbers({10}) + Bytes{'a'}},
        {"no end", Bytes{1, 9, 7, 1, 1} + numbers({1}) + Bytes{'a'}},
        {"bad outline", Bytes{1, 9, 7, 1, 8} + numbers({17, 0, 0}) + Bytes{15}},
        {"huge points", Bytes{1, 9, 7, 1, 9, 42} + numbers({0, 1000000}) + Bytes{40, 15}},
        {"huge components", Bytes{1, 9, 7, 1, 5} + numbers({100000, 1}) + Bytes{15}},
    };
    for (const Case& k : cases) {
        Coder c;
        c.read(k.body);
        sx::Glyph glyph;
        std::vector<tqb::KerningEntry> kerning;
        int32_t masters = 1;
        EXPECT_FALSE(tqb::decodeGlyphRecord(c.parser, c.in, glyph, kerning, masters)) << k.what;
    }
    // Hints without a layer in the one-master reader.
    Coder c;
    c.read(Bytes{1, 9, 7, 1, 3} + numbers({0, 0, 0}) + Bytes{15});
    sx::Glyph glyph;
    std::vector<tqb::KerningEntry> kerning;
    EXPECT_FALSE(tqb::decodeGlyphRecordOfMaster(c.parser, c.in, glyph, kerning, 1, 0));
}

TEST(GlyphRecordsTest, TrueTypePointsAreDifferences)
{
    Coder c;
    sx::TrueTypeData tt;
    tt.points = {{0, 0, 1}, {100, -50, 0}};
    tt.endpoint = {1};
    tqb::encodeTrueTypeGlyph(c.writer, c.out, tt);
    Bytes body = bytesOf(c.out);
    Bytes points = Bytes{42} + numbers({1, 1, 2}) + Bytes{139, 139, 1} + numbers({100, -50}) + Bytes{0, 43};
    EXPECT_NE(std::search(body.begin(), body.end(), points.begin(), points.end()), body.end());
    EXPECT_EQ(body.back(), 40);
    EXPECT_EQ(body[0], 41);

    // Sums wrap at 16 bits.
    c.read(Bytes{42} + numbers({0, 2, 30000, 0}) + Bytes{1} + numbers({30000, 0}) + Bytes{1, 40});
    sx::TrueTypeData wrapped;
    ASSERT_TRUE(tqb::decodeTrueTypeGlyph(c.parser, c.in, wrapped));
    EXPECT_EQ(wrapped.points[1].x, int16_t(60000 - 65536));
}

TEST(GlyphRecordsTest, RunLengthGroups)
{
    Bytes same(300, 0x55);
    EXPECT_EQ(tqb::packImageRows(same.data(), same.size()), (Bytes{0x80, 0x55, 0x80, 0x55, 0xd7, 0x55}));
    Bytes mixed{1, 2, 2, 3};
    EXPECT_EQ(tqb::packImageRows(mixed.data(), mixed.size()), (Bytes{3, 1, 2, 2, 3}));
    Bytes tail{9, 4, 4, 4, 4, 8, 8};
    EXPECT_EQ(tqb::packImageRows(tail.data(), tail.size()), (Bytes{0, 9, 0xfd, 4, 1, 8, 8}));
    Bytes run130(130, 7);
    run130.push_back(1);
    EXPECT_EQ(tqb::packImageRows(run130.data(), run130.size()), (Bytes{0x80, 7, 1, 7, 1}));

    // Random data packs and unpacks to itself.
    Bytes data(5000);
    std::srand(7);
    for (uint8_t& b : data)
        b = uint8_t(std::rand() % 3 == 0 ? 0 : std::rand() % 4);
    Bytes packed = tqb::packImageRows(data.data(), data.size());
    Bytes back(data.size());
    EXPECT_EQ(tqb::unpackImageRows(packed.data(), packed.size(), back.data(), back.size()), data.size());
    EXPECT_EQ(back, data);

    // Groups that do not fit stop the expansion.
    Bytes small(4, 0xee);
    Bytes overlong{0x80, 1};
    EXPECT_EQ(tqb::unpackImageRows(overlong.data(), overlong.size(), small.data(), small.size()), 0u);
    Bytes shortLiteral{5, 1, 2};
    EXPECT_EQ(tqb::unpackImageRows(shortLiteral.data(), shortLiteral.size(), small.data(), small.size()), 0u);
    EXPECT_EQ(small, Bytes(4, 0xee));
}

TEST(GlyphRecordsTest, ImagesReadBackTheRightWayUp)
{
    sx::Shape image;
    image.picture.create(17, 3, 1);
    image.picture.setPixel(0, 0, sx::Color(0, 0, 0, 1));
    image.picture.setPixel(16, 2, sx::Color(0, 0, 0, 1));
    image.matrix = sx::Matrix(2, 0, 0, 2, 10, -20);
    Coder c;
    ASSERT_TRUE(tqb::encodeGlyphImage(c.writer, c.out, image));
    Bytes body = bytesOf(c.out);
    EXPECT_EQ(Bytes(body.begin(), body.begin() + 6), numbers({10, -20, 44, -14, 17, 3}));
    c.toReader();
    sx::Shape back;
    ASSERT_TRUE(tqb::decodeGlyphImage(c.parser, c.in, back, false));
    EXPECT_EQ(back.picture.width, 17);
    EXPECT_EQ(back.picture.bytesPerLine, 4);  // rows padded to 16 bits
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 17; ++x)
            EXPECT_EQ(back.picture.pixel(x, y), image.picture.pixel(x, y)) << x << "," << y;
    EXPECT_EQ(back.matrix.xScale, 2);
    EXPECT_EQ(back.matrix.yOffset, -20);

    c.in.attach(c.body.data(), c.body.size());
    sx::Shape inverted;
    ASSERT_TRUE(tqb::decodeGlyphImage(c.parser, c.in, inverted, true));
    EXPECT_EQ(inverted.picture.row(1)[0], 0xff);
    EXPECT_EQ(inverted.picture.row(0)[0], 0x7f);

    sx::Shape colour;
    colour.picture.create(4, 4, 32);
    EXPECT_FALSE(tqb::encodeGlyphImage(c.writer, c.out, colour));
    // A data length past the body, and a picture beyond the size cap.
    c.read(numbers({0, 0, 10, 10, 8, 8, 50, 1}));
    EXPECT_FALSE(tqb::decodeGlyphImage(c.parser, c.in, back, false));
    c.read(numbers({0, 0, 10, 10, 100000, 100000, 0}));
    EXPECT_FALSE(tqb::decodeGlyphImage(c.parser, c.in, back, false));
}

TEST(GlyphRecordsTest, MaskWeightsAndOutline)
{
    Coder c;
    tqb::encodeMaskWeights(c.writer, c.out, {0.25});
    EXPECT_EQ(bytesOf(c.out), numbers({1, 25000000}));
    c.toReader();
    std::vector<double> weights;
    ASSERT_TRUE(tqb::decodeMaskWeights(c.parser, c.in, weights));
    EXPECT_EQ(weights, std::vector<double>{0.25});

    GlyphRef glyph(makeGlyph("o"));
    sx::SarnixData* data = glyph->sarnixData();
    data->ensureLayer("mask.Body").shapes = data->bodyLayer()->shapes;
    ASSERT_TRUE(tqb::encodeGlyphMask(c.writer, c.out, *glyph));
    c.toReader();
    sx::Glyph back;
    c.parser.masterNames = {"Regular"};
    ASSERT_TRUE(tqb::decodeGlyphMask(c.parser, c.in, back));
    sx::Layer* mask = back.sarnixData()->layerByName("mask.Regular", true);
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->nodeCount(), 3u);
}

TEST(GlyphRecordsTest, AnchorsCaretsAndMarks)
{
    sx::Glyph glyph("f_i");
    sx::Layer& layer = glyph.ensureSarnixData()->ensureBodyLayer();
    layer.anchors.emplace_back("top", 250.9, 700);
    layer.anchors.back().mark = 40;
    layer.anchors.back().data = 3;
    glyph.carets.push_back(sx::Caret{sx::OtValue(300.5), "c"});
    glyph.otInfo.glyphClass = 2;
    glyph.otInfo.otClasses = {1, 4};
    Coder c;
    tqb::encodeAnchorsAndCarets(c.writer, c.out, glyph, &layer);
    c.toReader();
    sx::Glyph back;
    back.ensureSarnixData()->layers.emplace_back("");
    back.sarnixData()->layers.emplace_back("");
    ASSERT_TRUE(tqb::decodeAnchorsAndCaretsOfAllMasters(c.parser, c.in, back));
    for (sx::Layer* l : tqb::masterLayers(*back.sarnixData())) {
        ASSERT_EQ(l->anchors.size(), 1u);
        EXPECT_EQ(l->anchors[0].name, "top");
        EXPECT_EQ(l->anchors[0].x.coordinate, 250);
    }
    EXPECT_EQ(back.otInfo.glyphClass, 2);
    EXPECT_EQ(back.otInfo.otClasses, (std::vector<uint16_t>{1, 4}));
    ASSERT_EQ(back.carets.size(), 1u);
    EXPECT_EQ(back.carets[0].value.coordinate, 300);
    EXPECT_EQ(back.carets[0].name, "");

    tqb::encodeAnchorMarks(c.writer, c.out, layer);
    c.toReader();
    ASSERT_TRUE(tqb::decodeAnchorMarks(c.parser, c.in, back));
    EXPECT_EQ(back.sarnixData()->layers.back().anchors[0].mark, 40);
    EXPECT_EQ(back.sarnixData()->layers.back().anchors[0].data, 3);

    // Positions per master: one anchor, two masters.
    c.read(numbers({1, 2, 10, 20, 30, 40}));
    ASSERT_TRUE(tqb::decodeAnchorPositions(c.parser, c.in, back));
    EXPECT_EQ(back.sarnixData()->layers.back().anchors[0].x.coordinate, 30);
    EXPECT_EQ(back.sarnixData()->layers.back().anchors[0].x.point_index, -1);
    c.read(numbers({1, 1, 10, 20}));
    EXPECT_FALSE(tqb::decodeAnchorPositions(c.parser, c.in, back));  // two layers, one master named
    c.read(numbers({1, 2, 10, 20, 30, 40}));
    sx::Layer& first = back.sarnixData()->layers.front();
    ASSERT_TRUE(tqb::decodeAnchorPositionsOfMaster(c.parser, c.in, first, 0));
    EXPECT_EQ(first.anchors[0].y.coordinate, 20);
    // A cut anchor fails the record.
    c.read(numbers({0, 1}) + Bytes{142, 't', 'o'});
    sx::Layer scratch;
    EXPECT_FALSE(tqb::decodeAnchorsAndCarets(c.parser, c.in, back, scratch));
}

TEST(GlyphRecordsTest, GlyphLevelRecordsDispatchAndLogFailures)
{
    struct LogCapture {
        std::ostringstream text;
        LogCapture() { sx::setLogStream(&text); }
        ~LogCapture() { sx::setLogStream(nullptr); }
    } log;
    Coder c;
    sx::Glyph glyph("eacute");
    c.parser.buffer.load(Bytes{1, 9, 7, 2, 15});
    EXPECT_FALSE(tqb::decodeGlyphLevelRecord(c.parser, 2001, glyph, -1));
    EXPECT_EQ(log.text.str(), "TQB Error: Cannot import glyph eacute\n");

    // A glyph record, then its image, height and anchors, for one master.
    GlyphRef source(makeGlyph("o"));
    sx::Layer* body = source->sarnixData()->bodyLayer();
    body->anchors.emplace_back("top", 50, 90);
    tqb::encodeGlyphRecord(c.writer, c.out, source.glyph, body);
    c.parser.buffer.load(bytesOf(c.out));
    c.out.rewind();
    sx::Glyph one;
    ASSERT_TRUE(tqb::decodeGlyphLevelRecord(c.parser, 2001, one, 0));
    sx::Shape image;
    image.picture.create(8, 2, 1);
    tqb::encodeGlyphImage(c.writer, c.out, image);
    c.parser.buffer.load(bytesOf(c.out));
    c.out.rewind();
    ASSERT_TRUE(tqb::decodeGlyphLevelRecord(c.parser, 2007, one, 0));
    c.parser.buffer.load(numbers({880}));
    ASSERT_TRUE(tqb::decodeGlyphLevelRecord(c.parser, 2023, one, 0));
    tqb::encodeAnchorsAndCarets(c.writer, c.out, *source, body);
    c.parser.buffer.load(bytesOf(c.out));
    ASSERT_TRUE(tqb::decodeGlyphLevelRecord(c.parser, 2018, one, 0));
    EXPECT_EQ(one.height, 880);
    ASSERT_NE(one.sarnixData()->layerByName("img", true), nullptr);
    EXPECT_EQ(one.sarnixData()->layerByName("img", true)->shapes.size(), 1u);
    EXPECT_EQ(one.sarnixData()->bodyLayer()->anchors.size(), 1u);
    EXPECT_EQ(one.sarnixData()->bodyLayer()->nodeCount(), 3u);
    EXPECT_TRUE(tqb::decodeGlyphLevelRecord(c.parser, 2013, one, 0));
    EXPECT_EQ(log.text.str(), "TQB Error: Cannot import glyph eacute\n");
}
