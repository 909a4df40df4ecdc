#include "engine/opentype/WriterTables.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <map>
#include <ostream>
#include <set>
#include <unordered_map>

#include "engine/fontinfo/StyleVocabulary.h"
#include "engine/curves/AutohintGlyph.h"
#include "engine/hinting/MakeAutohinter.h"
#include "engine/hinting/ZoneMeasurer.h"
#include "engine/model/base/LogStream.h"
#include "engine/model/font/ExportOptions.h"
#include "engine/model/font/Font.h"
#include "engine/model/font/HeadFlags.h"
#include "engine/model/font/MacStyle.h"
#include "engine/model/font/Style.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/model/glyph/TrueTypeData.h"
#include "engine/model/outline/SarnixData.h"
#include "engine/opentype/ByteWriter.h"
#include "engine/opentype/CmapVariations.h"
#include "engine/opentype/ErrorCodes.h"
#include "engine/opentype/Exception.h"
#include "engine/model/kerning/Kerning.h"
#include "engine/opentype/FontFile.h"
#include "engine/opentype/GlyfWriter.h"
#include "engine/opentype/FeaBinData.h"
#include "engine/opentype/GlyphIndexMap.h"
#include "engine/opentype/LayoutFea.h"
#include "engine/opentype/MaxContext.h"
#include "engine/opentype/MetricKeys.h"
#include "engine/opentype/TableTags.h"
#include "engine/opentype/TagText.h"
#include "engine/opentype/WriterOptions.h"
#include "engine/opentype/tCff.h"
#include "engine/opentype/tCmap.h"
#include "engine/opentype/tDsig.h"
#include "engine/opentype/tHead.h"
#include "engine/opentype/tHhea.h"
#include "engine/opentype/tHmtx.h"
#include "engine/opentype/tKern.h"
#include "engine/opentype/tMaxp.h"
#include "engine/opentype/tName.h"
#include "engine/opentype/tOS2.h"
#include "engine/opentype/tPost.h"

namespace ot {

namespace {

constexpr int64_t kEpochOffset = 2082844800;  // 1904-01-01 to 1970-01-01 in seconds

// Tables this writer builds itself (or leaves out on purpose): a raw copy
// kept from the source font never takes their place.
const char* const kGenerated[] = {"head", "hhea", "maxp", "OS/2", "hmtx", "LTSH", "VDMX", "hdmx", "cmap",
                                  "fpgm", "prep", "cvt ", "loca", "glyf", "kern", "name", "post", "gasp",
                                  "DSIG", "CFF ", "CFF2", "vhea", "vmtx", "GDEF", "GPOS", "GSUB"};

// Raw tables known to number no glyphs: they stay whatever the glyph
// order. Every other raw table may (MATH, BASE, JSTF, COLR, SVG, CBLC,
// sbix, VORG, AAT and Graphite tables ...), so it is written only while the
// glyphs keep the order of the file it came from.
const char* const kFreeOfGlyphIds[] = {"FFTM", "meta", "CPAL", "PCLT", "trak", "ltag", "feat", "Feat", "Sill", "fdsc", "hsty"};

bool namesGlyphs(const std::string& tag)
{
    return std::find_if(std::begin(kFreeOfGlyphIds), std::end(kFreeOfGlyphIds),
                        [&](const char* free) { return tag == free; }) == std::end(kFreeOfGlyphIds);
}

// True when the glyphs being written are those of the source file, in its
// order; a font not read from a file has no order to break.
bool keepsSourceOrder(const std::vector<sx::Glyph*>& glyphs, const std::vector<std::string>& source)
{
    if (source.empty())
        return true;
    if (glyphs.size() != source.size())
        return false;
    for (size_t gid = 0; gid < glyphs.size(); ++gid)
        if (glyphs[gid]->name != source[gid])
            return false;
    return true;
}

int16_t clamp16(double v)
{
    if (!std::isfinite(v))
        return 0;
    const double r = std::round(v);
    return int16_t(std::max(-32768.0, std::min(32767.0, r)));
}

uint16_t clampU16(double v)
{
    if (!std::isfinite(v))
        return 0;
    const double r = std::round(v);
    return uint16_t(std::max(0.0, std::min(65535.0, r)));
}

int64_t stamp1904(const std::tm& t)
{
    if (t.tm_year <= 0)
        return int64_t(std::time(nullptr)) + kEpochOffset;
    std::tm copy = t;
    return int64_t(timegm(&copy)) + kEpochOffset;
}

template <class T>
T& add(FontFile& file, std::unique_ptr<T> table)
{
    return static_cast<T&>(file.addTable(std::move(table)));
}

// A PostScript name: printable ASCII without the characters PostScript
// reserves, at most 63 characters.
std::string postScriptNameOf(const std::string& text)
{
    std::string out;
    for (char c : text)
        if (c > 32 && c < 127 && std::string("[](){}<>/%").find(c) == std::string::npos && out.size() < 63)
            out += c;
    return out.empty() ? "Untitled" : out;
}

}  // namespace

TableBuilder::TableBuilder(sx::Font& font, sx::Style& style, const sx::OTExportOptions& options,
                           const WriterOptions& writerOptions, FontFile& file)
    : font_(font), style_(style), options_(options), writerOptions_(writerOptions), file_(file),
      glyphs_(font.glyphs())
{
    file_.glyphs = glyphs_;
    hinted_ = options_.writeBinaryHinting();
}

void TableBuilder::addHead(const sx::Rect& box, bool shortLoca)
{
    auto head = std::make_unique<tHead>(&file_);
    const sx::FontDimensions& m = style_.metrics;
    head->unitsPerEm = clampU16(m.upm >= 16 && m.upm <= 16384 ? m.upm : 1000);
    head->fontRevision = (uint32_t(style_.names.versionMajor & 0x7FFF) << 16) |
                         uint32_t(std::lround(std::min<uint32_t>(style_.names.versionMinor, 999) * 65536.0 / 1000.0));
    head->flags = sx::packHeadFlags(style_.flags.headFlags);
    if (!cff_)
        head->flags |= 0x0002;  // left side bearing at x = xMin, which hmtx keeps
    sx::MacStyle macStyle;
    macStyle.bold = style_.flags.bold;
    macStyle.italic = style_.flags.italic;
    head->macStyle = macStyle.bits();
    head->created = stamp1904(font_.created);
    head->modified = stamp1904(font_.modified);
    head->lowestRecPPEM = uint16_t(std::max(1, std::min(255, font_.hinting.lowestRecPPEM)));
    head->fontDirectionHint = int16_t(font_.hinting.fontDirectionHint);
    if (!box.empty) {
        head->xMin = clamp16(box.xMin);
        head->yMin = clamp16(box.yMin);
        head->xMax = clamp16(box.xMax);
        head->yMax = clamp16(box.yMax);
    }
    head->indexToLocFormat = shortLoca ? 0 : 1;
    head_ = &add(file_, std::move(head));
}

void TableBuilder::addHhea()
{
    auto hhea = std::make_unique<tHhea>(&file_);
    const sx::FontDimensions& m = style_.metrics;
    hhea->ascender = clamp16(m.ascender);
    hhea->descender = clamp16(m.descender);
    hhea->lineGap = clamp16(m.lineGap);
    hhea->caretOffset = clamp16(m.caretOffset);
    if (m.italicAngle != 0 && std::isfinite(m.italicAngle) && std::abs(m.italicAngle) < 89) {
        hhea->caretSlopeRise = int16_t(head_ ? head_->unitsPerEm : 1000);
        hhea->caretSlopeRun = clamp16(hhea->caretSlopeRise * std::tan(-m.italicAngle * M_PI / 180.0));
    }
    hhea_ = &add(file_, std::move(hhea));
}

void TableBuilder::addOs2(const sx::Rect& box)
{
    auto os2 = std::make_unique<tOS2>(&file_);
    const sx::FontDimensions& m = style_.metrics;
    os2->usWeightClass = clampU16(m.weight > 0 ? m.weight : 400);
    os2->usWidthClass = clampU16(m.width >= 1 && m.width <= 9 ? m.width : 5);
    os2->embedding = style_.flags.embedding;
    os2->noSubsetting = style_.flags.noSubsetting;
    os2->bitmapEmbeddingOnly = style_.flags.bitmapOnly;
    int16_t* const scriptValues[] = {
        &os2->ySubscriptXSize,   &os2->ySubscriptYSize,   &os2->ySubscriptXOffset,   &os2->ySubscriptYOffset,
        &os2->ySuperscriptXSize, &os2->ySuperscriptYSize, &os2->ySuperscriptXOffset, &os2->ySuperscriptYOffset,
        &os2->yStrikeoutSize,    &os2->yStrikeoutPosition,
    };
    const double upm = m.upm > 0 ? m.upm : 1000;
    // Without values of their own, the customary fractions of the em.
    const double defaults[] = {0.65, 0.6, 0, 0.075, 0.65, 0.6, 0, 0.35, 0.05, 0.25};
    for (size_t i = 0; i < std::size(kScriptMetricKeys); ++i) {
        double value = defaults[i] * upm;
        m.customValue(kScriptMetricKeys[i], value);
        *scriptValues[i] = clamp16(value);
    }
    int32_t familyClass = 0;
    if (style_.intValueOf("ibm_family_class", familyClass))
        os2->sFamilyClass = int16_t(familyClass);
    auto panose = style_.data.find("panose");
    if (panose != style_.data.end())
        os2->panose.fromString(panose->second);
    for (size_t bit = 0; bit < 128 && bit < style_.coding.unicodeRange.size(); ++bit)
        os2->unicodeRanges[bit] = style_.coding.unicodeRange[bit];
    for (size_t bit = 0; bit < 64 && bit < style_.coding.codepageRange.size(); ++bit)
        os2->codePageRanges[bit] = style_.coding.codepageRange[bit];
    const std::string vendor = style_.names.stringValue("vendor_code");
    if (!vendor.empty())
        os2->vendorId = vendor;
    os2->selection = style_.flags.selection;
    os2->selection.bold = style_.flags.bold;
    os2->selection.italic = style_.flags.italic;
    os2->selection.regular = !style_.flags.bold && !style_.flags.italic;
    os2->sTypoAscender = clamp16(m.ascender);
    os2->sTypoDescender = clamp16(m.descender);
    os2->sTypoLineGap = clamp16(m.lineGap);
    if (options_.autoWinAscDesc && !box.empty) {
        os2->usWinAscent = clampU16(std::max(box.yMax, m.ascender));
        os2->usWinDescent = clampU16(std::max(-box.yMin, -m.descender));
    } else {
        os2->usWinAscent = clampU16(m.safeTop);
        os2->usWinDescent = clampU16(m.safeBottom);
    }
    os2->sxHeight = clamp16(m.xHeight);
    os2->sCapHeight = clamp16(m.capsHeight);
    double average = 0;
    if (m.customValue("average_width", average))
        os2->xAvgCharWidth = clamp16(average);
    // The character range and, without a stored value, the average width
    // come from the glyphs being written.
    for (const char* tag : {"GSUB", "GPOS"}) {
        auto layout = font_.tables.find(tag);
        if (layout != font_.tables.end())
            os2->usMaxContext = std::max(os2->usMaxContext, layoutMaxContext(layout->second.data(), layout->second.size(),
                                                                             tag[1] == 'S'));
    }
    const int16_t stored = os2->xAvgCharWidth;
    tOS2& table = add(file_, std::move(os2));
    table.update();
    if (m.customValue("average_width", average))
        table.xAvgCharWidth = stored;
}

void TableBuilder::addHmtx(const std::vector<sx::Rect>& boxes, const std::vector<bool>& keptBounds)
{
    auto hmtx = std::make_unique<tHmtx>(&file_);
    const size_t count = glyphs_.size();
    hmtx->advances.resize(count);
    hmtx->leftSideBearings.resize(count);
    int advanceMax = 0, minLsb = 32767, minRsb = 32767, maxExtent = -32768;
    bool anyInk = false;
    for (size_t gid = 0; gid < count; ++gid) {
        const uint16_t advance = clampU16(glyphs_[gid]->getWidth());
        hmtx->advances[gid] = advance;
        advanceMax = std::max<int>(advanceMax, advance);
        const sx::Rect& box = boxes[gid];
        if (box.empty)
            continue;
        anyInk = true;
        const sx::TrueTypeData* tt = glyphs_[gid]->trueTypeData();
        const int16_t lsb = gid < keptBounds.size() && keptBounds[gid] && tt ? tt->leftSideBearing : clamp16(box.xMin);
        hmtx->leftSideBearings[gid] = lsb;
        minLsb = std::min<int>(minLsb, lsb);
        minRsb = std::min<int>(minRsb, int(advance) - int(clamp16(box.xMax)));
        maxExtent = std::max<int>(maxExtent, clamp16(box.xMax));
    }
    hhea_->advanceWidthMax = uint16_t(advanceMax);
    hhea_->minLeftSideBearing = int16_t(anyInk ? minLsb : 0);
    hhea_->minRightSideBearing = int16_t(anyInk ? std::max(-32768, minRsb) : 0);
    hhea_->xMaxExtent = int16_t(anyInk ? maxExtent : 0);
    hhea_->numberOfHMetrics = hmtx->metricsCount();
    hmtx->setCounts(hhea_->numberOfHMetrics, uint16_t(count));
    add(file_, std::move(hmtx));
}

void TableBuilder::addVertical(const std::vector<sx::Rect>& boxes)
{
    // Vertical metrics only for fonts whose glyphs have advance heights.
    if (std::none_of(glyphs_.begin(), glyphs_.end(), [](const sx::Glyph* g) { return g->height > 0; }))
        return;
    const size_t count = glyphs_.size();
    std::vector<uint16_t> advances(count);
    std::vector<int16_t> tops(count);
    int advanceMax = 0, minTop = 32767, minBottom = 32767, maxExtent = -32768;
    bool anyInk = false;
    for (size_t gid = 0; gid < count; ++gid) {
        advances[gid] = clampU16(glyphs_[gid]->height);
        tops[gid] = clamp16(glyphs_[gid]->vsb);
        advanceMax = std::max<int>(advanceMax, advances[gid]);
        if (boxes[gid].empty)
            continue;
        anyInk = true;
        const int height = clamp16(boxes[gid].yMax) - clamp16(boxes[gid].yMin);
        minTop = std::min(minTop, int(tops[gid]));
        minBottom = std::min(minBottom, int(advances[gid]) - tops[gid] - height);
        maxExtent = std::max(maxExtent, tops[gid] + height);
    }
    size_t longMetrics = count;
    while (longMetrics > 1 && advances[longMetrics - 1] == advances[longMetrics - 2])
        --longMetrics;
    // The source's header values when the font was read with them, else a
    // vertical em centred on the glyphs.
    const sx::FontDimensions& m = style_.metrics;
    const double upm = head_ ? head_->unitsPerEm : 1000;
    auto value = [&m](const char* key, double fallback) {
        double v = fallback;
        m.customValue(key, v);
        return clamp16(v);
    };
    auto vhea = std::make_unique<tHhea>(&file_);
    vhea->tag = tagOf("vhea");
    vhea->version = 0x00011000;
    vhea->ascender = value(kVerticalAscender, upm / 2);
    vhea->descender = value(kVerticalDescender, -upm / 2);
    vhea->lineGap = value(kVerticalLineGap, 0);
    vhea->advanceWidthMax = uint16_t(advanceMax);
    vhea->minLeftSideBearing = int16_t(anyInk ? minTop : 0);
    vhea->minRightSideBearing = int16_t(anyInk ? std::max(-32768, minBottom) : 0);
    vhea->xMaxExtent = int16_t(anyInk ? std::min(32767, maxExtent) : 0);
    vhea->caretSlopeRise = value(kVerticalCaretRise, 0);  // rise 0, run 1: a horizontal caret
    vhea->caretSlopeRun = value(kVerticalCaretRun, 1);
    vhea->caretOffset = value(kVerticalCaretOffset, 0);
    vhea->numberOfHMetrics = uint16_t(longMetrics);
    ByteWriter vmtx;
    for (size_t gid = 0; gid < count; ++gid) {
        if (gid < longMetrics)
            vmtx.u16(advances[gid]);
        vmtx.i16(tops[gid]);
    }
    add(file_, std::move(vhea));
    file_.addTableFromBytes(tagOf("vmtx"), vmtx.take());
}

void TableBuilder::addVdmx()
{
    std::vector<sx::FontHinting::VdmxRecord> records = font_.hinting.vdmx;
    if (records.empty())
        return;
    std::sort(records.begin(), records.end(),
              [](const sx::FontHinting::VdmxRecord& a, const sx::FontHinting::VdmxRecord& b) {
                  return a.yPelHeight < b.yPelHeight;
              });
    records.erase(std::unique(records.begin(), records.end(),
                              [](const sx::FontHinting::VdmxRecord& a, const sx::FontHinting::VdmxRecord& b) {
                                  return a.yPelHeight == b.yPelHeight;
                              }),
                  records.end());
    if (records.back().yPelHeight > 255 || records.size() > 65535)
        return;
    // One group for every aspect ratio (ratio 0:0), as it was read.
    ByteWriter out;
    out.u16(1);
    out.u16(1);  // numRecs
    out.u16(1);  // numRatios
    out.u8(1);   // bCharSet
    out.u8(0);
    out.u8(0);
    out.u8(0);
    out.u16(uint16_t(out.size() + 2));
    out.u16(uint16_t(records.size()));
    out.u8(uint8_t(records.front().yPelHeight));
    out.u8(uint8_t(records.back().yPelHeight));
    for (const sx::FontHinting::VdmxRecord& r : records) {
        out.u16(r.yPelHeight);
        out.i16(r.yMax);
        out.i16(r.yMin);
    }
    file_.addTableFromBytes(tagOf("VDMX"), out.take());
}

void TableBuilder::addHdmx()
{
    std::vector<int32_t> sizes = font_.hinting.hdmx;
    sizes.erase(std::remove_if(sizes.begin(), sizes.end(), [](int32_t s) { return s < 1 || s > 255; }), sizes.end());
    std::sort(sizes.begin(), sizes.end());
    sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
    if (sizes.empty() || sizes.size() > 32767)
        return;
    // Device widths exist only for glyphs read with them; a glyph made or
    // redrawn since has none, and the table would then be wrong.
    for (const sx::Glyph* g : glyphs_) {
        const sx::TrueTypeData* tt = g->trueTypeData();
        for (int32_t size : sizes)
            if (!tt || !tt->hdmx.count(size)) {
                sx::logStream() << "Warning: 'hdmx' is not written: glyph \"" << g->name
                                << "\" has no device width at " << size << " pixels" << std::endl;
                return;
            }
    }
    const uint32_t recordSize = uint32_t((2 + glyphs_.size() + 3) / 4 * 4);
    ByteWriter out;
    out.u16(0);
    out.i16(int16_t(sizes.size()));
    out.u32(recordSize);
    for (int32_t size : sizes) {
        const size_t start = out.size();
        out.u16(0);  // pixel size and largest width, set below
        int maxWidth = 0;
        for (const sx::Glyph* g : glyphs_) {
            const int width = std::max(0, std::min(255, g->trueTypeData()->hdmx.at(size)));
            maxWidth = std::max(maxWidth, width);
            out.u8(uint8_t(width));
        }
        out.zeros(recordSize - (out.size() - start));
        out.patch16(start, uint16_t((size << 8) | maxWidth));
    }
    file_.addTableFromBytes(tagOf("hdmx"), out.take());
}

void TableBuilder::addCmap()
{
    std::map<uint32_t, uint16_t> map;
    for (size_t gid = 0; gid < glyphs_.size(); ++gid)
        for (int32_t u : glyphs_[gid]->unicodes)
            if (u >= 0 && u <= 0x10FFFF && gid > 0)
                map.emplace(uint32_t(u), uint16_t(gid));  // a code given twice keeps its first glyph
    auto cmap = std::make_unique<tCmap>(&file_);
    cmap->setUnicodeMap(map);
    if (!font_.variationSequences.empty()) {
        std::unordered_map<std::string, uint32_t> ids;
        ids.reserve(glyphs_.size());
        for (size_t gid = 0; gid < glyphs_.size(); ++gid)
            ids.emplace(glyphs_[gid]->name, uint32_t(gid));
        std::vector<CmapVariation> sequences;
        size_t dropped = 0;
        for (const sx::VariationSequence& s : font_.variationSequences) {
            auto glyph = s.glyph.empty() ? ids.end() : ids.find(s.glyph);
            if (s.base < 0 || s.base > 0x10FFFF || s.selector < 0 || s.selector > 0x10FFFF ||
                (!s.glyph.empty() && glyph == ids.end())) {
                ++dropped;
                continue;
            }
            sequences.push_back({uint32_t(s.base), uint32_t(s.selector),
                                 glyph == ids.end() ? CmapVariation::kDefaultGlyph : glyph->second});
        }
        if (dropped)
            sx::logStream() << "Warning: " << dropped
                            << " variation sequences name glyphs the font does not have and were left out" << std::endl;
        if (!sequences.empty()) {
            CmapSubtable variations;
            variations.platformId = 0;
            variations.encodingId = 5;
            variations.format = 14;
            variations.raw = writeCmapVariations(std::move(sequences));
            cmap->subtables.push_back(std::move(variations));
        }
    }
    add(file_, std::move(cmap));
}

void TableBuilder::buildTrueType()
{
    if (glyphs_.size() > 65535)
        throw Exception(error::kMalformed);
    GlyfWriter glyf(glyphs_, writerOptions_.curveConvertPrecision, hinted_);
    glyf.build();
    std::vector<sx::Rect> boxes(glyphs_.size());
    for (size_t gid = 0; gid < glyphs_.size(); ++gid)
        if (!glyf.boxes[gid].empty)
            boxes[gid] = sx::Rect(glyf.boxes[gid].xMin, glyf.boxes[gid].yMin, glyf.boxes[gid].xMax, glyf.boxes[gid].yMax);
    sx::Rect fontBox;
    if (!glyf.fontBox.empty)
        fontBox = sx::Rect(glyf.fontBox.xMin, glyf.fontBox.yMin, glyf.fontBox.xMax, glyf.fontBox.yMax);

    addHead(fontBox, glyf.shortLoca);
    addHhea();
    auto maxp = std::make_unique<tMaxp>(&file_);
    maxp->version = tMaxp::kVersionTrueType;
    maxp->numGlyphs = uint16_t(glyphs_.size());
    maxp->maxPoints = glyf.maxPoints;
    maxp->maxContours = glyf.maxContours;
    maxp->maxCompositePoints = glyf.maxCompositePoints;
    maxp->maxCompositeContours = glyf.maxCompositeContours;
    maxp->maxComponentElements = glyf.maxComponentElements;
    maxp->maxComponentDepth = glyf.maxComponentDepth;
    maxp->maxSizeOfInstructions = glyf.maxSizeOfInstructions;
    if (hinted_) {
        const sx::FontHinting::MaxP& limits = font_.hinting.maxp;
        maxp->maxZones = std::max<uint16_t>(1, std::min<uint16_t>(2, limits.maxZones ? limits.maxZones : 2));
        maxp->maxTwilightPoints = limits.maxTwilightPoints;
        maxp->maxStorage = limits.maxStorage;
        maxp->maxFunctionDefs = limits.maxFunctionDefs;
        maxp->maxInstructionDefs = limits.maxInstructionDefs;
        maxp->maxStackElements = limits.maxStackElements;
    } else {
        maxp->maxZones = 1;
    }
    maxp_ = &add(file_, std::move(maxp));
    addOs2(fontBox);
    addHmtx(boxes, glyf.keptBounds);
    addVertical(boxes);
    if (hinted_ && options_.generateLTSH)
        sx::logStream() << "Warning: 'LTSH' is not written: it needs the glyphs rendered at every size" << std::endl;
    if (hinted_) {
        addVdmx();
        addHdmx();
    }
    addCmap();
    if (hinted_) {
        const std::pair<const char*, const std::vector<uint8_t>*> programs[] = {
            {"fpgm", &font_.hinting.fpgm}, {"prep", &font_.hinting.prep}, {"cvt ", &font_.hinting.cvt}};
        for (const auto& p : programs)
            if (!p.second->empty())
                file_.addTableFromBytes(tagOf(*reinterpret_cast<const char(*)[5]>(p.first)), *p.second);
    }
    file_.addTableFromBytes(tagOf("loca"), std::move(glyf.loca));
    file_.addTableFromBytes(tagOf("glyf"), std::move(glyf.glyf));
}

void TableBuilder::buildCff()
{
    cff_ = true;
    file_.setSfntVersion(tagOf("OTTO"));
    // 'CFF ' wants ".notdef" first: one found later moves to the front, a
    // missing one is made.
    if (glyphs_.front()->name != ".notdef") {
        auto found = std::find_if(glyphs_.begin(), glyphs_.end(), [](sx::Glyph* g) { return g->name == ".notdef"; });
        if (found != glyphs_.end()) {
            std::rotate(glyphs_.begin(), found, found + 1);
        } else {
            auto* notdef = new sx::Glyph(".notdef");
            notdef->setData(new sx::SarnixData());
            notdef->setWidth(std::max(1.0, style_.metrics.upm) / 2);
            glyphs_.insert(glyphs_.begin(), notdef);
            made_.push_back(notdef);
        }
        sx::logStream() << "Warning: \".notdef\" was placed at glyph 0" << std::endl;
        file_.glyphs = glyphs_;
    }
    if (glyphs_.size() > 65535)
        throw Exception(error::kMalformed);

    const sx::GlyphsR source(&glyphs_);
    std::vector<sx::Rect> boxes(glyphs_.size());
    sx::Rect fontBox;
    for (size_t gid = 0; gid < glyphs_.size(); ++gid) {
        boxes[gid] = glyphs_[gid]->boundingBox(source, sx::Matrix(), true);
        if (boxes[gid].empty)
            continue;
        if (fontBox.empty)
            fontBox = boxes[gid];
        else
            fontBox = sx::Rect(std::min(fontBox.xMin, boxes[gid].xMin), std::min(fontBox.yMin, boxes[gid].yMin),
                               std::max(fontBox.xMax, boxes[gid].xMax), std::max(fontBox.yMax, boxes[gid].yMax));
    }
    addHead(fontBox, true);
    addHhea();
    auto maxp = std::make_unique<tMaxp>(&file_);
    maxp->version = tMaxp::kVersionCff;
    maxp->numGlyphs = uint16_t(glyphs_.size());
    maxp_ = &add(file_, std::move(maxp));
    addOs2(fontBox);
    // hmtx is required of CFF fonts as of TrueType ones.
    addHmtx(boxes, {});
    addVertical(boxes);
    addName();
    addCmap();
    addPost();

    auto table = std::make_unique<tCff>(&file_);
    tCff& cff = add(file_, std::move(table));
    cff.names = style_.names;
    cff.familyName = style_.names.sgn;
    cff.postScriptName = postScriptNameOf(style_.names.psn);
    cff.unitsPerEm = head_->unitsPerEm;
    cff.fontMatrix = {1.0 / head_->unitsPerEm, 0, 0, 1.0 / head_->unitsPerEm, 0, 0};
    cff.hinting = font_.hinting;
    cff.xuid = style_.xuid;
    int32_t uniqueId = 0;
    if (style_.intValueOf("postscriptUniqueID", uniqueId) && uniqueId != 0)
        cff.intInfo["postscriptUniqueID"] = uniqueId;
    cff.fixedPitch = style_.flags.monospaced;
    cff.italicAngle = style_.metrics.italicAngle;
    cff.underlinePosition = style_.metrics.underlinePosition;
    cff.underlineThickness = style_.metrics.underlineThickness;
    cff.setBuilderRoute(options_.cff_adobe);
    if (options_.doAutohinting()) {
        // Glyphs without hints of their own are hinted as they are encoded,
        // by the autohinter the options choose, set up with the font-wide
        // values: the dimensions, the zones (measured when the font has
        // none, and then written too) and the stems.
        if (cff.hinting.t1zones.empty()) {
            sx::ZoneMeasurer zones(&font_, head_->unitsPerEm);
            zones.measure();
            cff.hinting.t1zones = zones.zones;
        }
        autohintOptions_ = options_.t1autohint;
        autohinter_ = sx::makeAutohintGlyph(autohintOptions_, nullptr);
        sx::setMetricsInHintProgram(style_.metrics, *autohinter_);
        cff.hinting.applyTransfer(*autohinter_);
        autohinter_->prepare();
        cff.setAutohinter(autohinter_.get());
    }
    for (sx::Glyph* g : glyphs_) {
        g->retain();
        cff.glyphs.push_back(g);
    }
    cff.update();
}

void TableBuilder::addKern()
{
    if (font_.kerning.pairs().empty())
        return;
    map_ = std::make_unique<otl::GlyphIdMap>(glyphs_);
    auto kern = std::make_unique<tKern>(&file_);
    kern->setSource(&font_, map_.get());
    kern_ = &add(file_, std::move(kern));
}

void TableBuilder::addName()
{
    auto name = std::make_unique<tName>(&file_);
    const sx::FontInfo& info = style_.names;
    // The texts the style's fields give; the other IDs up to 22 come from
    // its name-table keys.
    std::map<uint16_t, std::string> wanted;
    wanted[1] = info.sgn.empty() ? std::string("Untitled") : info.sgn;
    wanted[2] = info.sln.empty() ? std::string("Regular") : info.sln;
    wanted[4] = info.ffn.empty() ? style_.fullName() : info.ffn;
    if (wanted[4].empty())
        wanted[4] = wanted[1] + " " + wanted[2];
    wanted[5] = info.version.empty() ? info.versionText() : info.version;
    wanted[6] = postScriptNameOf(info.psn.empty() ? wanted[4] : info.psn);
    if (!info.tfn.empty() && info.tfn != wanted[1])
        wanted[16] = info.tfn;
    if (!info.tsn.empty() && info.tsn != wanted[2])
        wanted[17] = info.tsn;
    if (!info.mrn.empty())
        wanted[18] = info.mrn;
    for (uint16_t id = 0; id <= 22; ++id) {
        if (wanted.count(id) || id == 16 || id == 17)
            continue;
        const std::string key = sx::nameRecordKey(id);
        const std::string text = key.empty() ? std::string() : info.stringValue(key);
        if (!text.empty())
            wanted[id] = text;
    }
    // The style's records are kept (other platforms and languages, feature
    // and size names); the English Windows and Mac records of the IDs above
    // take the fields' texts, and a missing Windows record is added.
    std::set<uint16_t> windows;
    std::vector<NameRecord> records;
    for (const auto& entry : style_.nameRecords) {
        NameRecord r = entry.second;
        auto w = wanted.find(r.nameId);
        const bool english = (r.platformId == 3 && r.languageId == 0x409) || (r.platformId == 1 && r.languageId == 0);
        if (w != wanted.end() && english)
            r.text = w->second;
        if (r.platformId == 3 && r.encodingId == 1 && r.languageId == 0x409)
            windows.insert(r.nameId);
        records.push_back(std::move(r));
    }
    for (const auto& w : wanted)
        if (!windows.count(w.first))
            records.push_back({w.first, 3, 1, 0x409, w.second});
    std::stable_sort(records.begin(), records.end(), [](const NameRecord& a, const NameRecord& b) {
        if (a.platformId != b.platformId)
            return a.platformId < b.platformId;
        if (a.encodingId != b.encodingId)
            return a.encodingId < b.encodingId;
        if (a.languageId != b.languageId)
            return a.languageId < b.languageId;
        return a.nameId < b.nameId;
    });
    // Feature parameters (stylistic set and character variant names, size
    // menus) name their UI texts by name ID: every style record is written,
    // so a referenced ID without a record is the only fault left to report.
    std::set<uint16_t> featureIds;
    if (const otl::LayoutFea* layout = font_.existingLayoutFea())
        if (const otl::FeaBinData* compiled = layout->existingCompiledData()) {
            compiled->gsub.collectFeatureNameIds(featureIds);
            compiled->gpos.collectFeatureNameIds(featureIds);
        }
    for (uint16_t id : featureIds)
        if (std::none_of(records.begin(), records.end(), [id](const NameRecord& r) { return r.nameId == id; }))
            sx::logStream() << "Warning: a feature names name ID " << id << ", which has no name record" << std::endl;
    for (NameRecord& r : records)
        name->addRecord(std::move(r));
    add(file_, std::move(name));
}

void TableBuilder::addPost()
{
    auto post = std::make_unique<tPost>(&file_);
    const sx::FontDimensions& m = style_.metrics;
    post->italicAngle = int32_t(std::lround(std::max(-89.0, std::min(89.0, m.italicAngle)) * 65536.0));
    post->underlinePosition = clamp16(m.underlinePosition);
    post->underlineThickness = clamp16(m.underlineThickness);
    post->isFixedPitch = style_.flags.monospaced ? 1 : 0;
    if (cff_ || writerOptions_.postFormat == 3) {
        post->version = tPost::kVersion3;
    } else {
        post->version = tPost::kVersion2;
        post->setExpectedGlyphCount(uint16_t(glyphs_.size()));
        post->glyphNames.reserve(glyphs_.size());
        for (const sx::Glyph* g : glyphs_)
            post->glyphNames.push_back(g->name.size() <= 255 ? g->name : g->name.substr(0, 255));
    }
    add(file_, std::move(post));
}

void TableBuilder::addGasp()
{
    std::vector<sx::GaspRecord> ranges = font_.hinting.gasp;
    if (ranges.empty())
        ranges.emplace_back(0xFFFF, 0x000F);
    std::sort(ranges.begin(), ranges.end(),
              [](const sx::GaspRecord& a, const sx::GaspRecord& b) { return a.rangeMaxPPEM < b.rangeMaxPPEM; });
    // The last range must reach every size.
    ranges.back().rangeMaxPPEM = 0xFFFF;
    ByteWriter out;
    out.u16(1);
    out.u16(uint16_t(ranges.size()));
    for (const sx::GaspRecord& r : ranges) {
        out.u16(r.rangeMaxPPEM);
        out.u16(r.behavior());
    }
    file_.addTableFromBytes(tagOf("gasp"), out.take());
}

void TableBuilder::addRawTables()
{
    auto leaveOut = [](const std::string& tag) {
        sx::logStream() << "Warning: the '" << tag
                        << "' table was left out: it numbers glyphs, and the glyph order has changed" << std::endl;
    };
    // The layout tables follow the font's glyph list (the font drops them
    // when positions change); only the writer's own move of ".notdef" can
    // still put them out of step.
    const bool listOrder = glyphs_ == font_.glyphs();
    const char* const layout[] = {"GDEF", "GPOS", "GSUB"};
    for (const char* tag : layout) {
        auto it = font_.tables.find(tag);
        if (it == font_.tables.end() || it->second.empty())
            continue;
        if (listOrder)
            file_.addTableFromBytes(tagOf(*reinterpret_cast<const char(*)[5]>(tag)), it->second);
        else
            leaveOut(tag);
    }
    const bool sourceOrder = keepsSourceOrder(glyphs_, font_.sourceGlyphOrder);
    for (const auto& entry : font_.tables) {
        if (entry.first.size() != 4 || entry.second.empty())
            continue;
        if (std::find_if(std::begin(kGenerated), std::end(kGenerated),
                         [&](const char* g) { return entry.first == g; }) != std::end(kGenerated))
            continue;
        if (!sourceOrder && namesGlyphs(entry.first)) {
            leaveOut(entry.first);
            continue;
        }
        file_.addTableFromBytes(tagOf(*reinterpret_cast<const char(*)[5]>(entry.first.c_str())), entry.second);
    }
}

void TableBuilder::addNamePostAndRest(bool sign)
{
    if (!cff_) {
        addName();
        addPost();
        if (hinted_)
            addGasp();
    }
    if (sign)
        add(file_, std::make_unique<tDsig>(&file_));
    addRawTables();
}

void TableBuilder::finish()
{
    if (kern_) {
        if (kern_->droppedPairs)
            sx::logStream() << "Warning: " << kern_->droppedPairs
                            << " kerning pairs name glyphs the font does not have and were left out" << std::endl;
        if (kern_->clampedValues)
            sx::logStream() << "Warning: " << kern_->clampedValues
                            << " kerning values beyond 16 bits were clamped" << std::endl;
    }
}

TableBuilder::~TableBuilder()
{
    for (sx::Glyph* g : made_)
        g->release();
}

}  // namespace ot
