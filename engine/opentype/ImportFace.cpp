#include "engine/opentype/FaceReader.h"
#include "engine/opentype/OpenTypeImport.h"

#include <ctime>
#include <ostream>

#include "engine/fontinfo/StyleVocabulary.h"
#include "engine/model/base/LogStream.h"
#include "engine/model/font/Font.h"
#include "engine/model/font/HeadFlags.h"
#include "engine/model/font/ImportOptions.h"
#include "engine/model/font/MacStyle.h"
#include "engine/model/font/Style.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/opentype/ErrorCodes.h"
#include "engine/opentype/Exception.h"
#include "engine/opentype/MetricKeys.h"
#include "engine/opentype/TableServer.h"
#include "engine/opentype/TableTags.h"
#include "engine/opentype/TagText.h"
#include "engine/opentype/tName.h"
#include "engine/opentype/tOS2.h"
#include "engine/opentype/tPost.h"

namespace ot {

namespace {

// Seconds from 1904-01-01 (the sfnt epoch) to 1970-01-01.
constexpr int64_t kEpochOffset = 2082844800;

void setStamp(std::tm& out, int64_t seconds1904)
{
    const std::time_t seconds = std::time_t(seconds1904 - kEpochOffset);
    std::tm converted{};
    if (gmtime_r(&seconds, &converted))
        out = converted;
}

}  // namespace

FaceReader::FaceReader(TableServer& server, const sx::OTImportOptions& options, sx::Font& font, sx::Style& style)
    : server_(server), options_(options), font_(font), style_(style)
{
}

FaceReader::~FaceReader()
{
    if (!appended_)
        for (sx::Glyph* g : glyphs_)
            if (g)
                g->release();
}

std::vector<uint8_t> FaceReader::fetch(uint32_t tag)
{
    size_t size = 0;
    const uint8_t* data = view(tag, size);
    return data ? std::vector<uint8_t>(data, data + size) : std::vector<uint8_t>();
}

const uint8_t* FaceReader::view(uint32_t tag, size_t& size)
{
    int32_t length = 0;
    const uint8_t* data = server_.table(tag, length);
    size = data && length > 0 ? size_t(length) : 0;
    return size ? data : nullptr;
}

bool FaceReader::readOptional(uint32_t tag, Table& table)
{
    consumed(tag);
    size_t size = 0;
    const uint8_t* data = view(tag, size);
    if (!data)
        return false;
    try {
        table.readBytes(data, size);
        return true;
    } catch (const Exception& e) {
        log("Error: the '" + tagToString(tag) + "' table cannot be read (" + std::to_string(e.code()) + ")");
    }
    return false;
}

void FaceReader::log(const std::string& line) const
{
    sx::logStream() << line << std::endl;
}

void FaceReader::readHeader()
{
    consumed(tags::head);
    consumed(tags::maxp);
    size_t size = 0;
    const uint8_t* bytes = view(tags::head, size);
    if (!bytes)
        throw Exception(error::kMissingTable);
    head_.readBytes(bytes, size);
    if (head_.indexToLocFormat != 0 && head_.indexToLocFormat != 1 && server_.hasTable(tagOf("glyf")))
        throw Exception(error::kMalformed);
    bytes = view(tags::maxp, size);
    if (!bytes)
        throw Exception(error::kMissingTable);
    maxp_.readBytes(bytes, size);
    numGlyphs_ = maxp_.numGlyphs;

    sx::FontDimensions& m = style_.metrics;
    m.upm = head_.unitsPerEm;
    if (head_.unitsPerEm != 0 && (head_.unitsPerEm < 16 || head_.unitsPerEm > 16384)) {
        log("Error: UPM " + std::to_string(head_.unitsPerEm) + " is out of range, assigning 1000");
        m.upm = 1000;
    }
    style_.values["head_units_per_em"] = head_.unitsPerEm;
    sx::unpackHeadFlags(style_.flags.headFlags, head_.flags);
    sx::MacStyle macStyle;
    macStyle.setBits(head_.macStyle);
    style_.flags.bold = macStyle.bold;
    style_.flags.italic = macStyle.italic;
    setStamp(font_.created, head_.created);
    setStamp(font_.modified, head_.modified);
    style_.names.versionMajor = head_.fontRevision >> 16;
    style_.names.versionMinor = uint32_t(((head_.fontRevision & 0xFFFF) * 1000 + 0x8000) >> 16);

    font_.hinting.lowestRecPPEM = head_.lowestRecPPEM;
    font_.hinting.fontDirectionHint = head_.fontDirectionHint;
    if (maxp_.version == tMaxp::kVersionTrueType) {
        sx::FontHinting::MaxP& limits = font_.hinting.maxp;
        limits.maxZones = maxp_.maxZones;
        limits.maxTwilightPoints = maxp_.maxTwilightPoints;
        limits.maxStorage = maxp_.maxStorage;
        limits.maxFunctionDefs = maxp_.maxFunctionDefs;
        limits.maxInstructionDefs = maxp_.maxInstructionDefs;
        limits.maxStackElements = maxp_.maxStackElements;
    }
}

void FaceReader::readNamesAndStyle()
{
    sx::FontInfo& names = style_.names;
    tName name;
    if (readOptional(tags::name, name)) {
        for (const NameRecord& record : name.records())
            style_.nameRecords.emplace(record.nameId, record);
        names.sgn = name.find(1);
        names.sln = name.find(2);
        names.ffn = name.find(4);
        names.version = name.find(5);
        names.psn = name.find(6);
        names.tfn = name.find(16);
        names.tsn = name.find(17);
        names.mrn = name.find(18);
        if (names.tfn.empty())
            names.tfn = names.sgn;
        if (names.tsn.empty())
            names.tsn = names.sln;
        for (uint16_t id = 0; id < 23; ++id) {
            const std::string key = sx::nameRecordKey(id);
            const std::string text = name.find(id);
            if (!key.empty() && !text.empty())
                names.info[key] = text;
        }
    }

    sx::FontDimensions& m = style_.metrics;
    hasHhea_ = readOptional(tags::hhea, hhea_);
    if (hasHhea_) {
        m.ascender = hhea_.ascender;
        m.descender = hhea_.descender;
        m.lineGap = hhea_.lineGap;
        m.caretOffset = hhea_.caretOffset;
    }

    tOS2 os2;
    if (readOptional(tags::OS_2, os2)) {
        m.weight = os2.usWeightClass;
        m.width = os2.usWidthClass;
        m.ascender = os2.sTypoAscender;
        m.descender = os2.sTypoDescender;
        m.lineGap = os2.sTypoLineGap;
        m.safeTop = os2.usWinAscent;
        m.safeBottom = os2.usWinDescent;
        if (os2.version >= 2) {
            m.xHeight = os2.sxHeight;
            m.capsHeight = os2.sCapHeight;
        }
        const int16_t scriptValues[] = {
            os2.ySubscriptXSize,   os2.ySubscriptYSize,   os2.ySubscriptXOffset,   os2.ySubscriptYOffset,
            os2.ySuperscriptXSize, os2.ySuperscriptYSize, os2.ySuperscriptXOffset, os2.ySuperscriptYOffset,
            os2.yStrikeoutSize,    os2.yStrikeoutPosition,
        };
        for (size_t i = 0; i < std::size(kScriptMetricKeys); ++i)
            m.custom[kScriptMetricKeys[i]] = scriptValues[i];
        m.custom["average_width"] = os2.xAvgCharWidth;
        style_.values["ibm_family_class"] = os2.sFamilyClass;
        style_.data["panose"] = os2.panose.toString();
        names.info["vendor_code"] = os2.vendorId;
        style_.os2.selection = os2.selection;
        style_.flags.selection = os2.selection;
        style_.flags.bold = os2.selection.bold;
        style_.flags.italic = os2.selection.italic;
        style_.flags.embedding = os2.embedding;
        style_.flags.noSubsetting = os2.noSubsetting;
        style_.flags.bitmapOnly = os2.bitmapEmbeddingOnly;
        style_.coding.unicodeRange.assign(128, false);
        for (size_t bit = 0; bit < 128; ++bit)
            style_.coding.unicodeRange[bit] = os2.unicodeRanges[bit];
        if (os2.version >= 1) {
            style_.coding.codepageRange.assign(64, false);
            for (size_t bit = 0; bit < 64; ++bit)
                style_.coding.codepageRange[bit] = os2.codePageRanges[bit];
        }
    }

    tPost post;
    post.setExpectedGlyphCount(numGlyphs_);
    if (readOptional(tags::post, post)) {
        m.italicAngle = double(post.italicAngle) / 65536.0;
        m.underlinePosition = post.underlinePosition;
        m.underlineThickness = post.underlineThickness;
        style_.flags.monospaced = post.isFixedPitch != 0;
        if (post.version == tPost::kVersion2 && post.glyphNames.size() == numGlyphs_)
            postNames_ = std::move(post.glyphNames);
        else if (post.version == tPost::kVersion1)
            postNames_.assign(1, std::string());  // marks the standard order; filled when naming
    }
}

}  // namespace ot

namespace sx {

namespace {

// The face's steps, in order.
void readFace(ot::FaceReader& reader, Font& font)
{
    reader.readHeader();
    reader.readNamesAndStyle();
    reader.readGlyphs();
    reader.readCharacterMap();
    reader.nameGlyphs();
    reader.appendGlyphs();
    reader.readLayout();
    reader.resolveComponents();
    reader.readKerning();
    reader.readHinting();
    reader.readAxes();
    reader.readVariationSequences();
    reader.keepRawTables();
    font.invalidateGlyphIndex();
}

}  // namespace

}  // namespace sx

namespace ot {

sx::FontFace readOpenTypeFace(TableServer& server, const sx::OTImportOptions& options,
                              const std::function<bool(int kind, int value)>& progress)
{
    auto* font = new sx::Font();
    auto* style = new sx::Style();
    // The face holds the references from here on, so an exception frees both.
    sx::FontFace face(style, font);
    style->release();
    font->release();
    FaceReader reader(server, options, *font, *style);
    reader.progress = progress;
    sx::readFace(reader, *font);
    return face;
}

}  // namespace ot
