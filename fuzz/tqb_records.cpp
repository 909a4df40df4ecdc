// Decodes untrusted bytes as one `.tqb` record body, the decoder chosen by
// the first byte, in both the all-masters and the one-master forms where
// there are two; then walks the same bytes as a stream of framed records.
#include "engine/formats/tqb/FontRecords.h"
#include "engine/formats/tqb/GlyphRecords.h"
#include "engine/formats/tqb/OutlineRecords.h"
#include "engine/formats/tqb/ParserImpl.h"
#include "engine/formats/tqb/RecordBuffer.h"
#include "engine/model/base/LogStream.h"
#include "engine/model/font/Font.h"
#include "engine/model/font/Style.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/model/glyph/TrueTypeData.h"
#include "engine/model/outline/Layer.h"
#include "engine/model/outline/SarnixData.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A glyph with two master layers holding a closed curve contour, so that
// hint, link, anchor and guide decoders have nodes and anchors to use.
sx::Glyph* targetGlyph()
{
    auto* glyph = new sx::Glyph("g");
    sx::SarnixData* data = glyph->ensureSarnixData();
    for (int m = 0; m < 2; ++m) {
        sx::Layer& layer = data->layers.emplace_back("");
        sx::Contour c;
        c.nodes = {{sx::Node::Move, {0, 0}}, {sx::Node::On, {100, 0}}, {sx::Node::Curve, {150, 50}},
                   {sx::Node::Curve, {50, 100}}};
        layer.addContour(c);
        layer.anchors.emplace_back("top", 1, 2);
        layer.guides.resize(3);
    }
    return glyph;
}

void decode(uint8_t which, tqb::ParserImpl& parser, tqb::RecordBuffer& buffer, sx::Glyph& glyph)
{
    std::vector<sx::Layer*> layers = tqb::masterLayers(*glyph.sarnixData());
    sx::Layer& first = *layers[0];
    std::vector<tqb::KerningEntry> kerning;
    int32_t masters = parser.masterCount;
    if (which % 32 >= 16) {
        // Font-level records, with a font and style to fill.
        static const uint16_t ids[] = {tqb::kMetricsBlock, tqb::kVdmx,          tqb::kZones,
                                       tqb::kZoneDeltas,   tqb::kStemProgram23, tqb::kStemProgram2to5,
                                       tqb::kStemValues,   tqb::kStemProgram1,  tqb::kCmapRecords,
                                       tqb::kPclt,         tqb::kLegacyTable,   tqb::kFontOptions};
        sx::Font* font = new sx::Font();
        sx::Style* style = new sx::Style();
        font->hinting.zones.resize(2);
        font->hinting.stemsH.resize(1);
        parser.font = font;
        parser.style = style;
        if (which % 16 < 12) {
            // decodeFontRecord reads the parser's own buffer.
            if (&buffer != &parser.buffer)
                parser.buffer.attach(buffer.data() + buffer.position(), buffer.remaining());
            tqb::decodeFontRecord(parser, ids[which % 16]);
        } else {
            tqb::NamedQuadruple entry;
            tqb::decodeNamedQuadruple(parser, buffer, entry);
        }
        parser.font = nullptr;
        parser.style = nullptr;
        font->release();
        style->release();
        return;
    }
    switch (which % 16) {
    case 0: {
        std::vector<sx::Shape> shapes;
        tqb::decodeOutlines(parser, buffer, shapes, masters);
        break;
    }
    case 1: {
        sx::Shape shape;
        tqb::decodeOutline(parser, buffer, shape, masters, 1);
        break;
    }
    case 2: tqb::decodeGuides(parser, buffer, layers); break;
    case 3: tqb::decodeGuidesOfMaster(parser, buffer, first, 1); break;
    case 4: tqb::decodeGuideProperties(parser, buffer, layers); break;
    case 5: tqb::decodeHints(parser, buffer, layers); break;
    case 6: tqb::decodeHintsOfMaster(parser, buffer, first, 0); break;
    case 7: tqb::decodeHintLinks(parser, buffer, layers); break;
    case 8: tqb::decodeGlyphRecord(parser, buffer, glyph, kerning, masters); break;
    case 9: tqb::decodeGlyphRecordOfMaster(parser, buffer, glyph, kerning, 2, 1); break;
    case 10: tqb::decodeGlyphMask(parser, buffer, glyph); break;
    case 11: {
        sx::Shape image;
        tqb::decodeGlyphImage(parser, buffer, image, which & 0x10);
        break;
    }
    case 12: tqb::decodeAnchorsAndCaretsOfAllMasters(parser, buffer, glyph); break;
    case 13: tqb::decodeAnchorMarks(parser, buffer, glyph); break;
    case 14: tqb::decodeAnchorPositions(parser, buffer, glyph); break;
    case 15: tqb::decodeTrueTypeGlyph(parser, buffer, *glyph.ensureTrueTypeData()); break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The decoders report damaged zone, stem and glyph records to the log.
    static std::ostringstream quiet;
    quiet.setstate(std::ios::badbit);
    sx::setLogStream(&quiet);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    tqb::ParserImpl parser;
    parser.masterCount = 2;
    parser.masterNames = {"A", "B"};
    tqb::RecordBuffer buffer;
    buffer.attach(data + 1, size - 1);
    sx::Glyph* glyph = targetGlyph();
    decode(data[0], parser, buffer, *glyph);
    glyph->release();

    // The same bytes as framed records, each body loaded and decoded.
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    tqb::ParserImpl framed(&in);
    framed.masterCount = 1;
    uint16_t id;
    uint32_t length;
    sx::Font* font = new sx::Font();
    sx::Style* style = new sx::Style();
    for (int records = 0; records < 64 && framed.readHeader(id, length); ++records) {
        if (!framed.readBody(length))
            break;
        sx::Glyph* g = targetGlyph();
        if (id >= 2000) {
            // Real identifiers: the glyph-level and font-level dispatchers.
            tqb::decodeGlyphLevelRecord(framed, id, *g, (id & 1) ? -1 : 1);
        } else if (id >= 1000) {
            framed.font = font;
            framed.style = style;
            tqb::decodeFontRecord(framed, id);
            framed.font = nullptr;
            framed.style = nullptr;
        } else {
            decode(uint8_t(id), framed, framed.buffer, *g);
        }
        g->release();
    }
    font->release();
    style->release();
    return 0;
}
