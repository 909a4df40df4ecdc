#include "engine/formats/tqb/GlyphRecords.h"

#include "engine/formats/tqb/OutlineRecords.h"
#include "engine/formats/tqb/ParserImpl.h"
#include "engine/formats/tqb/RecordBuffer.h"
#include "engine/model/base/LogStream.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/model/outline/Layer.h"
#include "engine/model/outline/SarnixData.h"

#include <ostream>

namespace tqb {

namespace {

enum : uint16_t {
    kGlyphRecord = 2001, kImage = 2007, kHintLinks = 2008, kMask = 2009, kIgnored = 2013, kAnchors = 2018,
    kAnchorMarks = 2020, kAdvanceHeight = 2023, kAnchorPositions = 2029, kGuideProperties = 2031,
};

}  // namespace

bool decodeGlyphLevelRecord(ParserImpl& parser, uint16_t id, sx::Glyph& glyph, int32_t wanted)
{
    RecordBuffer& b = parser.buffer;
    bool all = wanted < 0;
    sx::SarnixData& data = *glyph.ensureSarnixData();
    switch (id) {
    case kGlyphRecord: {
        int32_t masters = parser.masterCount;
        bool ok = all ? decodeGlyphRecord(parser, b, glyph, parser.kerning, masters)
                      : decodeGlyphRecordOfMaster(parser, b, glyph, parser.kerning, masters, wanted);
        if (!ok)
            sx::logStream() << "TQB Error: Cannot import glyph " << glyph.name << '\n';
        return ok;
    }
    case kImage: {
        sx::Shape image;
        if (!decodeGlyphImage(parser, b, image, parser.invertImages))
            return false;
        if (!image.picture.isEmpty())
            data.ensureLayer("img").shapes.push_back(std::move(image));
        return true;
    }
    case kHintLinks:
        return all ? decodeHintLinks(parser, b, masterLayers(data))
                   : decodeHintLinksOfMaster(parser, b, data.ensureBodyLayer());
    case kMask:
        return all ? decodeGlyphMask(parser, b, glyph) : decodeGlyphMaskOfMaster(parser, b, glyph, wanted);
    case kAnchors:
        return all ? decodeAnchorsAndCaretsOfAllMasters(parser, b, glyph)
                   : decodeAnchorsAndCarets(parser, b, glyph, data.ensureBodyLayer());
    case kAnchorMarks:
        return all ? decodeAnchorMarks(parser, b, glyph) : decodeAnchorMarksOfMaster(parser, b, data.ensureBodyLayer());
    case kAdvanceHeight:
        glyph.height = b.getNumber();
        return b.ok();
    case kAnchorPositions:
        return all ? decodeAnchorPositions(parser, b, glyph)
                   : decodeAnchorPositionsOfMaster(parser, b, data.ensureBodyLayer(), wanted);
    case kGuideProperties:
        return all ? decodeGuideProperties(parser, b, masterLayers(data))
                   : decodeGuidePropertiesOfMaster(parser, b, data.ensureBodyLayer());
    case kIgnored:
    default:
        return true;
    }
}

}  // namespace tqb
