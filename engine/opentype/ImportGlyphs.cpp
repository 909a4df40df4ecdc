#include "engine/opentype/FaceReader.h"

#include <unordered_map>

#include "engine/curves/Builder.h"
#include "engine/curves/ToCurve.h"
#include "engine/model/base/Utf.h"
#include "engine/model/font/Font.h"
#include "engine/model/font/ImportOptions.h"
#include "engine/model/font/Style.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/model/glyph/TrueTypeData.h"
#include "engine/model/names/GlyphNames.h"
#include "engine/model/outline/SarnixData.h"
#include "engine/opentype/ByteReader.h"
#include "engine/opentype/ErrorCodes.h"
#include "engine/opentype/Exception.h"
#include "engine/opentype/FontFile.h"
#include "engine/opentype/MacGlyphOrder.h"
#include "engine/opentype/MetricKeys.h"
#include "engine/opentype/NameText.h"
#include "engine/opentype/OpenTypeImport.h"
#include "engine/opentype/TableServer.h"
#include "engine/opentype/TableTags.h"
#include "engine/opentype/tCff.h"
#include "engine/opentype/tCmap.h"
#include "engine/opentype/tHhea.h"
#include "engine/opentype/tHmtx.h"

namespace ot {

namespace {

constexpr uint32_t kGlyf = tagOf("glyf");
constexpr uint32_t kLoca = tagOf("loca");
constexpr uint32_t kCff2 = tagOf("CFF2");
constexpr uint32_t kVhea = tagOf("vhea");
constexpr uint32_t kVmtx = tagOf("vmtx");

void setAdvance(sx::Glyph& glyph, double advance)
{
    glyph.width = advance;
    if (sx::SarnixData* data = glyph.sarnixData()) {
        sx::Layer& body = data->ensureBodyLayer();
        body.width = advance;
        body.hasWidth = true;
    }
}

// Replaces the quadratic runs of the body layer by cubic curves within the
// tolerance (font units), as the reader's curve conversion asks. One
// builder serves every glyph: making one is not cheap.
void convertToCubic(sx::SarnixData& data, double tolerance, sx::Builder& builder)
{
    sx::Layer& body = data.ensureBodyLayer();
    for (sx::Shape& shape : body.shapes) {
        builder.beginShape("", int(shape.contours.size()), false);
        {
            sx::MakeCurvesEngine engine(&builder, tolerance, 0);
            for (const sx::Contour& contour : shape.contours)
                contour.applyTransfer(engine);
        }
        if (sx::Shape* converted = builder.currentShape())
            shape.contours = std::move(converted->contours);
    }
    data.resetBbox();
}

}  // namespace

void FaceReader::readGlyphs()
{
    if (server_.hasTable(tags::CFF)) {
        cff_ = true;
        readCffGlyphs();
    } else if (server_.hasTable(kGlyf)) {
        readGlyfGlyphs();
    } else if (server_.hasTable(kCff2)) {
        log("Error: CFF2 outlines cannot be read");
        throw Exception(error::kUnsupported);
    } else {
        log("Warning: the font has no outlines");
        glyphs_.reserve(numGlyphs_);
        for (uint16_t gid = 0; gid < numGlyphs_; ++gid) {
            auto* glyph = new sx::Glyph();
            glyph->setData(new sx::SarnixData());
            glyphs_.push_back(glyph);
        }
    }
    const int source = cff_ ? kSourceCff : kSourceTrueType;
    font_.sourceFormat = uint32_t(source);
    style_.sourceFormat = source;
    readHorizontalMetrics();
    readVerticalMetrics();
}

void FaceReader::readCffGlyphs()
{
    consumed(tags::CFF);
    size_t size = 0;
    const uint8_t* bytes = view(tags::CFF, size);
    // The table reports its progress through a font file's callback.
    FontFile carrier;
    bool stopped = false;
    if (progress)
        carrier.progress = [this, &stopped](int kind, int value) {
            stopped = progress(kind, value) || stopped;
            return stopped;
        };
    tCff cff(&carrier);
    cff.readBytes(bytes, size);
    if (stopped)
        throw Exception(error::kCancelled);
    glyphs_ = cff.takeGlyphs();
    if (glyphs_.size() != numGlyphs_) {
        log("Warning: 'CFF ' holds " + std::to_string(glyphs_.size()) + " glyphs, 'maxp' " +
            std::to_string(numGlyphs_));
        for (size_t i = numGlyphs_; i < glyphs_.size(); ++i)
            glyphs_[i]->release();
        const size_t had = glyphs_.size();
        glyphs_.resize(numGlyphs_, nullptr);
        for (size_t i = had; i < glyphs_.size(); ++i)
            glyphs_[i] = new sx::Glyph();
    }
    for (sx::Glyph* g : glyphs_) {
        // Placeholder names of glyphs beyond the charset are renamed later.
        if (g->name.size() > 2 && g->name.compare(0, 2, "__") == 0)
            g->setName(std::string());
        if (!g->sarnixData())
            g->setData(new sx::SarnixData());
    }
    // The PostScript hinting of the Private DICT; the TrueType tables come
    // with the hinting step.
    const sx::FontHinting::MaxP limits = font_.hinting.maxp;
    font_.hinting = cff.hinting;
    font_.hinting.maxp = limits;
    font_.hinting.lowestRecPPEM = head_.lowestRecPPEM;
    font_.hinting.fontDirectionHint = head_.fontDirectionHint;
    if (cff.failedGlyphs > 0)
        log("Warning: " + std::to_string(cff.failedGlyphs) + " CFF glyphs could not be read completely");
}

void FaceReader::readGlyfGlyphs()
{
    consumed(kGlyf);
    consumed(kLoca);
    // loca is copied (small); glyf is read in place, and nothing below asks
    // the server for another table while it is.
    const std::vector<uint8_t> loca = fetch(kLoca);
    if (loca.empty())
        throw Exception(error::kMissingTable);
    size_t glyfSize = 0;
    const uint8_t* glyf = view(kGlyf, glyfSize);
    GlyfReader reader(loca.data(), loca.size(), glyf, glyfSize, numGlyphs_, head_.indexToLocFormat == 1);
    glyphs_.reserve(numGlyphs_);
    parts_.resize(numGlyphs_);
    int damaged = 0;
    int percent = -1;
    sx::Builder builder;
    for (uint16_t gid = 0; gid < numGlyphs_; ++gid) {
        if (progress && int(gid * 100 / numGlyphs_) != percent) {
            percent = int(gid * 100 / numGlyphs_);
            if (progress(0, percent))
                throw Exception(error::kCancelled);
        }
        auto* glyph = new sx::Glyph();
        glyphs_.push_back(glyph);
        auto* tt = new sx::TrueTypeData();
        glyph->setData(tt);
        auto* outline = new sx::SarnixData();
        glyph->setData(outline);
        try {
            reader.read(gid, *tt, parts_[gid]);
        } catch (const Exception&) {
            ++damaged;
            tt->reset(true);
            parts_[gid].clear();
        }
        if (tt->outlineState != 0) {
            outline->convertTrueType(*tt, false);
            if (options_.convertCurves)
                convertToCubic(*outline, options_.curveConvertPrecision > 0 ? options_.curveConvertPrecision : 3.0,
                               builder);
        } else {
            outline->ensureBodyLayer();
        }
    }
    if (damaged)
        log("Warning: " + std::to_string(damaged) + " glyphs of 'glyf' are damaged and were read empty");
}

void FaceReader::readHorizontalMetrics()
{
    consumed(tags::hmtx);
    if (!hasHhea_ || numGlyphs_ == 0)
        return;
    uint16_t metrics = hhea_.numberOfHMetrics;
    if (metrics == 0 || metrics > numGlyphs_) {
        log("Warning: 'hhea' numberOfHMetrics " + std::to_string(metrics) + " is outside 1.." +
            std::to_string(numGlyphs_));
        if (metrics == 0)
            return;
        metrics = numGlyphs_;
    }
    tHmtx hmtx;
    hmtx.setCounts(metrics, numGlyphs_);
    if (!readOptional(tags::hmtx, hmtx))
        return;
    for (size_t gid = 0; gid < glyphs_.size() && gid < hmtx.advances.size(); ++gid) {
        setAdvance(*glyphs_[gid], hmtx.advances[gid]);
        if (sx::TrueTypeData* tt = glyphs_[gid]->trueTypeData()) {
            tt->advanceWidth = hmtx.advances[gid];
            tt->leftSideBearing = hmtx.leftSideBearings[gid];
        }
    }
}

void FaceReader::readVerticalMetrics()
{
    consumed(kVmtx);
    tHhea vhea;  // 'vhea' has the layout of 'hhea'
    if (!readOptional(kVhea, vhea))
        return;
    // The header's own values, which the writer's 'vhea' takes up again.
    sx::FontDimensions& m = style_.metrics;
    m.custom[kVerticalAscender] = vhea.ascender;
    m.custom[kVerticalDescender] = vhea.descender;
    m.custom[kVerticalLineGap] = vhea.lineGap;
    m.custom[kVerticalCaretRise] = vhea.caretSlopeRise;
    m.custom[kVerticalCaretRun] = vhea.caretSlopeRun;
    m.custom[kVerticalCaretOffset] = vhea.caretOffset;
    const uint16_t longMetrics = vhea.numberOfHMetrics;
    if (longMetrics == 0 || longMetrics > numGlyphs_) {
        log("Warning: 'vhea' numOfLongVerMetrics is outside 1..numGlyphs; 'vmtx' skipped");
        return;
    }
    size_t size = 0;
    const uint8_t* vmtx = view(kVmtx, size);
    if (!vmtx)
        return;
    ByteReader in(vmtx, size);
    if (!in.contains(0, uint64_t(longMetrics) * 4 + (uint64_t(numGlyphs_) - longMetrics) * 2)) {
        log("Warning: 'vmtx' is shorter than its glyph count; skipped");
        return;
    }
    uint16_t advance = 0;
    for (size_t gid = 0; gid < numGlyphs_ && gid < glyphs_.size(); ++gid) {
        if (gid < longMetrics)
            advance = in.u16();
        const int16_t top = in.i16();
        glyphs_[gid]->height = advance;
        glyphs_[gid]->vsb = top;
        if (sx::TrueTypeData* tt = glyphs_[gid]->trueTypeData()) {
            tt->advanceHeight = int16_t(advance);
            tt->topSideBearing = top;
        }
    }
}

// The Unicode value of a Mac OS Roman character code.
static int32_t macRomanToUnicode(uint32_t code)
{
    const uint8_t byte = uint8_t(code);
    std::u32string text;
    sx::utf8ToUtf32(macRomanToUtf8(&byte, 1), text, sx::UtfMode::lenient);
    return text.size() == 1 ? int32_t(text[0]) : -1;
}

void FaceReader::readCharacterMap()
{
    tCmap cmap;
    if (!readOptional(tags::cmap, cmap))
        return;
    for (CmapSubtable& sub : cmap.subtables)
        if (sub.platformId == 0 && sub.encodingId == 5 && sub.format == 14 && !sub.raw.empty())
            variationMap_ = std::move(sub.raw);
    const CmapSubtable* map = cmap.unicodeSubtable();
    if (!map) {
        // A Mac Roman map is the last resort of old fonts.
        for (const CmapSubtable& sub : cmap.subtables)
            if (sub.platformId == 1 && sub.encodingId == 0 && sub.raw.empty())
                for (const CmapRange& range : sub.ranges)
                    for (uint32_t code = range.start; code <= range.end && code < 256; ++code) {
                        const uint32_t gid = range.glyph + (code - range.start);
                        const int32_t u = macRomanToUnicode(code);
                        if (gid < glyphs_.size() && u >= 0)
                            glyphs_[gid]->addUnicode(u);
                    }
        return;
    }
    // Ranges are ascending and disjoint, so no glyph gets a value twice.
    for (const CmapRange& range : map->ranges)
        for (uint64_t code = range.start; code <= range.end; ++code) {
            const uint64_t gid = range.glyph + (code - range.start);
            if (gid < glyphs_.size() && code <= 0x10FFFF)
                glyphs_[gid]->unicodes.push_back(int32_t(code));
        }
}

void FaceReader::nameGlyphs()
{
    const bool standardOrder = postNames_.size() == 1;
    const sx::GlyphNames& dictionary = sx::GlyphNames::global();
    std::unordered_map<std::string, uint32_t> used;
    used.reserve(glyphs_.size() * 2);
    for (size_t gid = 0; gid < glyphs_.size(); ++gid) {
        sx::Glyph& g = *glyphs_[gid];
        std::string name = cff_ ? g.name : std::string();
        if (name.empty() && gid < postNames_.size() && !standardOrder)
            name = postNames_[gid];
        if (name.empty() && standardOrder && gid < kMacGlyphCount)
            name = macGlyphName(gid);
        if (name.empty() && gid == 0)
            name = ".notdef";
        if (name.empty() && !g.unicodes.empty())
            name = dictionary.nameOf(g.unicodes.front());
        if (name.empty())
            name = "_" + std::to_string(gid);
        // Glyph names stay one to one: a repeated name gets ".1", ".2", ...
        auto slot = used.emplace(name, 0);
        if (!slot.second) {
            std::string unique;
            do
                unique = name + "." + std::to_string(++slot.first->second);
            while (!used.emplace(unique, 0).second);
            name = unique;
        }
        g.setName(name);
    }
}

void FaceReader::appendGlyphs()
{
    for (sx::Glyph* g : glyphs_)
        font_.appendGlyph(g);
    appended_ = true;
}

}  // namespace ot
