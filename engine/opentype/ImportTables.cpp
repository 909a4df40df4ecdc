#include "engine/opentype/FaceReader.h"

#include <algorithm>
#include <exception>

#include "engine/model/font/Font.h"
#include "engine/model/font/Style.h"
#include "engine/model/font/ImportOptions.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/model/glyph/TrueTypeData.h"
#include "engine/model/base/Point.h"
#include "engine/opentype/ByteReader.h"
#include "engine/opentype/CmapVariations.h"
#include "engine/opentype/ComponentPoints.h"
#include "engine/opentype/ErrorCodes.h"
#include "engine/opentype/Exception.h"
#include "engine/opentype/GlyphIndexMap.h"
#include "engine/opentype/LayoutFea.h"
#include "engine/opentype/TableServer.h"
#include "engine/opentype/TableTags.h"
#include "engine/opentype/TagText.h"
#include "engine/opentype/tKern.h"

namespace ot {

namespace {

// Tables never kept raw: a signature that any edit voids, and variation
// data that goes stale against edited outlines.
const char* const kDropped[] = {"DSIG", "fvar", "avar", "gvar", "cvar", "HVAR", "VVAR", "MVAR", "STAT"};
const char* const kLayoutTags[] = {"GSUB", "GPOS", "GDEF"};

}  // namespace

// The parent's points are those of the components before each, in order;
// a component whose points are unknown (missing glyph, cycle, too deep)
// adds none.
void FaceReader::resolvePointMatching(ComponentPoints& points, uint16_t gid, std::vector<GlyfComponent>& components)
{
    if (std::none_of(components.begin(), components.end(), [](const GlyfComponent& c) { return c.pointMatching; }))
        return;
    std::vector<uint32_t> starts;   // the parent's first point of each placed component
    std::vector<size_t> placed;     // which component that is
    uint32_t parentCount = 0;
    for (size_t i = 0; i < components.size(); ++i) {
        GlyfComponent& c = components[i];
        const bool found = points.usable(c.glyph, 1);
        if (c.pointMatching) {
            c.matrix.xOffset = c.matrix.yOffset = 0;
            if (found && c.arg1 >= 0 && uint32_t(c.arg1) < parentCount && c.arg2 >= 0 &&
                uint32_t(c.arg2) < points.count(c.glyph)) {
                const uint32_t at = uint32_t(c.arg1);
                const size_t k = size_t(std::upper_bound(starts.begin(), starts.end(), at) - starts.begin()) - 1;
                const GlyfComponent& holder = components[placed[k]];
                const sx::Point to = points.point(holder.glyph, at - starts[k]).transformed(holder.matrix);
                const sx::Point from = points.point(c.glyph, uint32_t(c.arg2)).transformed(c.matrix);
                c.matrix.xOffset = to.x - from.x;
                c.matrix.yOffset = to.y - from.y;
            } else {
                log("Warning: glyph " + std::to_string(gid) + " matches a point it does not have");
            }
            c.pointMatching = false;
        }
        if (found && parentCount < ComponentPoints::kMaxPoints && points.count(c.glyph) > 0) {
            starts.push_back(parentCount);
            placed.push_back(i);
            parentCount = std::min(ComponentPoints::kMaxPoints, parentCount + points.count(c.glyph));
        }
    }
}

void FaceReader::readLayout()
{
    bool any = false;
    for (const char* tag : kLayoutTags) {
        const uint32_t t = tagOf(*reinterpret_cast<const char(*)[5]>(tag));
        consumed(t);
        std::vector<uint8_t> bytes = fetch(t);
        if (bytes.empty())
            continue;
        font_.tables[tag] = std::move(bytes);
        any = true;
    }
    if (!any || !options_.featuresDecompile)
        return;
    otl::GlyphIdRemap renames;
    try {
        if (!font_.layoutFea()->loadCompiledTables(renames))
            log("Warning: the layout tables are damaged; what could be read was kept");
    } catch (const std::exception& e) {
        log(std::string("Layout exception: ") + e.what());
    }
}

void FaceReader::resolveComponents()
{
    ComponentPoints points(glyphs_, parts_);
    for (size_t gid = 0; gid < parts_.size(); ++gid) {
        std::vector<GlyfComponent>& components = parts_[gid];
        if (components.empty())
            continue;
        resolvePointMatching(points, uint16_t(gid), components);
        sx::Glyph& glyph = *glyphs_[gid];
        for (const GlyfComponent& c : components)
            glyph.components.emplace_back(glyphs_[c.glyph]->name, c.matrix).useMyMetrics = c.useMyMetrics;
    }
    if (!options_.storeOriginalHinting)
        for (sx::Glyph* g : glyphs_)
            g->removeData(sx::dtTrueType);
}

void FaceReader::readKerning()
{
    consumed(tags::kern);
    int32_t size = 0;
    const uint8_t* data = server_.table(tags::kern, size);
    if (!data || size <= 0) {
        if (options_.readKerningFromFeature)
            font_.extractKernFeature(true);
        return;
    }
    const otl::GlyphIdMap map(font_.glyphs());
    tKern kern;
    kern.setSource(&font_, &map);
    try {
        kern.readBytes(data, size_t(size));
        kern.applyToKerning(map, font_.kerning);
    } catch (const std::exception&) {
        log("[kern] table cannot be imported because of parsing error.");
    }
}

void FaceReader::readHinting()
{
    const uint32_t gasp = tagOf("gasp"), cvt = tagOf("cvt "), fpgm = tagOf("fpgm"), prep = tagOf("prep"),
                   hdmx = tagOf("hdmx"), vdmx = tagOf("VDMX");
    for (uint32_t t : {gasp, cvt, fpgm, prep, hdmx, vdmx})
        consumed(t);
    if (!options_.storeOriginalHinting)
        return;
    sx::FontHinting& hinting = font_.hinting;
    hinting.cvt = fetch(cvt);
    hinting.fpgm = fetch(fpgm);
    hinting.prep = fetch(prep);
    try {
        std::vector<uint8_t> bytes = fetch(gasp);
        if (!bytes.empty()) {
            ByteReader in(bytes.data(), bytes.size());
            in.u16();
            const uint16_t ranges = in.u16();
            in.require(4, uint64_t(ranges) * 4);
            hinting.gasp.clear();
            for (uint16_t i = 0; i < ranges; ++i) {
                const uint16_t maxPPEM = in.u16();
                hinting.gasp.emplace_back(maxPPEM, in.u16());
            }
            std::stable_sort(hinting.gasp.begin(), hinting.gasp.end(),
                             [](const sx::GaspRecord& a, const sx::GaspRecord& b) {
                                 return a.rangeMaxPPEM < b.rangeMaxPPEM;
                             });
        }
    } catch (const Exception&) {
        log("Error: the 'gasp' table cannot be read");
    }
    try {
        std::vector<uint8_t> bytes = fetch(hdmx);
        if (!bytes.empty()) {
            ByteReader in(bytes.data(), bytes.size());
            in.u16();
            const int16_t records = in.i16();
            const uint32_t recordSize = in.u32();
            if (records < 0 || recordSize < 2u + numGlyphs_)
                throw Exception(error::kMalformed);
            in.require(8, uint64_t(records) * recordSize);
            hinting.hdmx.clear();
            for (int16_t r = 0; r < records; ++r) {
                ByteReader record = in.sub(8 + uint64_t(r) * recordSize, recordSize);
                const uint8_t ppem = record.u8();
                record.u8();
                hinting.hdmx.push_back(ppem);
                for (size_t gid = 0; gid < numGlyphs_ && gid < glyphs_.size(); ++gid) {
                    const uint8_t width = record.u8();
                    if (sx::TrueTypeData* tt = glyphs_[gid]->trueTypeData())
                        tt->hdmx[ppem] = width;
                }
            }
        }
    } catch (const Exception&) {
        log("Error: the 'hdmx' table cannot be read");
    }
    try {
        std::vector<uint8_t> bytes = fetch(vdmx);
        if (!bytes.empty()) {
            ByteReader in(bytes.data(), bytes.size());
            in.u16();
            in.u16();
            const uint16_t ratios = in.u16();
            if (ratios > 0) {
                // The group of the first ratio.
                in.skip(uint64_t(ratios) * 4);
                const uint16_t offset = in.u16();
                ByteReader group = in.from(offset);
                const uint16_t count = group.u16();
                group.u8();
                group.u8();
                group.require(4, uint64_t(count) * 6);
                hinting.vdmx.clear();
                for (uint16_t i = 0; i < count; ++i) {
                    sx::FontHinting::VdmxRecord record;
                    record.yPelHeight = group.u16();
                    record.yMax = group.i16();
                    record.yMin = group.i16();
                    hinting.vdmx.push_back(record);
                }
            }
        }
    } catch (const Exception&) {
        log("Error: the 'VDMX' table cannot be read");
    }
}

namespace {

double fixed(ByteReader& in)
{
    return double(in.i32()) / 65536.0;
}

// The text of a name ID as the name table gave it (Windows records first).
std::string nameText(const sx::Style& style, uint16_t id)
{
    std::string found;
    auto range = style.nameRecords.equal_range(id);
    for (auto it = range.first; it != range.second; ++it) {
        if (it->second.platformId == 3)
            return it->second.text;
        if (found.empty())
            found = it->second.text;
    }
    return found;
}

// avar's segment maps, in normalised coordinates (-1 .. 1 around the
// default), become each axis's map over blend coordinates (0 .. 1 over the
// range, in thousandths): both are linear in the axis value between the
// map's points, and the default is always one of them.
void readAxisMaps(const std::vector<uint8_t>& bytes, std::vector<sx::Axis>& axes)
{
    ByteReader in(bytes.data(), bytes.size());
    if (in.u16() != 1)
        throw Exception(error::kUnsupported);
    in.u16();
    in.u16();
    const uint16_t count = in.u16();
    if (count != axes.size())
        throw Exception(error::kMalformed);
    for (sx::Axis& axis : axes) {
        const uint16_t points = in.u16();
        in.require(in.position(), uint64_t(points) * 4);
        std::vector<sx::Point> map;
        for (uint16_t i = 0; i < points; ++i) {
            const double from = in.i16() / 16384.0;
            const double to = in.i16() / 16384.0;
            map.emplace_back(from, to);
        }
        if (axis.maximum <= axis.minimum || points < 2)
            continue;
        auto blend = [&axis](double n) {
            return (axis.fromNormalized(std::max(-1.0, std::min(1.0, n))) - axis.minimum) /
                   (axis.maximum - axis.minimum) * 1000;
        };
        axis.map.clear();
        for (const sx::Point& p : map)
            axis.map.emplace_back(blend(p.x), blend(p.y));
    }
}

// STAT's labelled values go to the fvar axes of the same tag; the elided
// fallback name to the design space.
void readStyleAttributes(const std::vector<uint8_t>& bytes, const sx::Style& style, sx::Axes& axes)
{
    ByteReader in(bytes.data(), bytes.size());
    if (in.u16() != 1)
        throw Exception(error::kUnsupported);
    const uint16_t minor = in.u16();
    const uint16_t axisSize = in.u16();
    const uint16_t axisCount = in.u16();
    const uint32_t axesOffset = in.u32();
    const uint16_t valueCount = in.u16();
    const uint32_t valuesOffset = in.u32();
    if (minor >= 1)
        axes.elidedName = nameText(style, in.u16());
    if (axisCount && axisSize < 8)
        throw Exception(error::kMalformed);
    in.require(axesOffset, uint64_t(axisCount) * axisSize);
    std::vector<int32_t> ours(axisCount, -1);  // STAT axis -> fvar axis
    for (uint16_t i = 0; i < axisCount; ++i) {
        ByteReader record = in.sub(axesOffset + uint64_t(i) * axisSize, axisSize);
        const std::string tag = tagToString(record.tag());
        for (size_t a = 0; a < axes.axes.size(); ++a)
            if (axes.axes[a].type == tag)
                ours[i] = int32_t(a);
    }
    in.require(valuesOffset, uint64_t(valueCount) * 2);
    for (uint16_t i = 0; i < valueCount; ++i) {
        in.seek(valuesOffset + uint64_t(i) * 2);
        ByteReader value = in.from(valuesOffset + uint64_t(in.u16()));
        const uint16_t format = value.u16();
        sx::AxisValueRecord record;
        uint16_t statAxis = 0, flags = 0, nameId = 0;
        if (format >= 1 && format <= 3) {
            statAxis = value.u16();
            flags = value.u16();
            nameId = value.u16();
            record.reset(fixed(value));
            if (format == 2) {
                record.rangeMinimum = fixed(value);
                record.rangeMaximum = fixed(value);
            } else if (format == 3) {
                record.linkedValue = fixed(value);
            }
        } else if (format == 4) {
            const uint16_t count = value.u16();
            flags = value.u16();
            nameId = value.u16();
            value.require(value.position(), uint64_t(count) * 6);
            for (uint16_t k = 0; k < count; ++k) {
                const uint16_t index = value.u16();
                const double v = fixed(value);
                if (k == 0)
                    statAxis = index;
                if (index < axisCount && ours[index] >= 0)
                    record.axisValues.push_back({ours[index], v});
            }
            if (count == 0)
                continue;
            record.reset(record.axisValues.empty() ? 0.0 : record.axisValues.front().value);
        } else {
            continue;  // a later format: skipped
        }
        if (statAxis >= axisCount || ours[statAxis] < 0)
            continue;
        record.axisIndex = ours[statAxis];
        record.flags = flags;
        record.nameId = nameId;
        record.name = nameText(style, nameId);
        axes.axes[size_t(record.axisIndex)].values.push_back(record);
    }
}

}  // namespace

void FaceReader::readAxes()
{
    const std::vector<uint8_t> bytes = fetch(tagOf("fvar"));
    if (bytes.empty())
        return;
    try {
        ByteReader in(bytes.data(), bytes.size());
        in.u32();  // version
        const uint16_t axesOffset = in.u16();
        in.u16();
        const uint16_t axisCount = in.u16();
        const uint16_t axisSize = in.u16();
        const uint16_t instanceCount = in.u16();
        const uint16_t instanceSize = in.u16();
        if (axisSize < 20 || uint32_t(instanceSize) < 4u + 4u * axisCount)
            throw Exception(error::kMalformed);
        in.require(axesOffset, uint64_t(axisCount) * axisSize + uint64_t(instanceCount) * instanceSize);
        sx::Axes axes;
        for (uint16_t i = 0; i < axisCount; ++i) {
            ByteReader record = in.sub(axesOffset + uint64_t(i) * axisSize, axisSize);
            sx::Axis axis;
            axis.type = tagToString(record.tag());
            const double minimum = fixed(record);
            axis.defaultValue = fixed(record);
            const double maximum = fixed(record);
            axis.setRange(minimum, maximum);
            axis.hidden = (record.u16() & 1) != 0;
            axis.name = nameText(style_, record.u16());
            if (axis.name.empty())
                axis.name = axis.type;
            axis.order = i;
            axes.axes.push_back(axis);
        }
        const uint64_t instances = axesOffset + uint64_t(axisCount) * axisSize;
        for (uint16_t i = 0; i < instanceCount; ++i) {
            ByteReader record = in.sub(instances + uint64_t(i) * instanceSize, instanceSize);
            sx::Axes::NamedInstance instance;
            instance.name = nameText(style_, record.u16());
            record.u16();
            for (uint16_t a = 0; a < axisCount; ++a)
                instance.coordinates.push_back(fixed(record));
            axes.namedInstances.push_back(instance);
        }
        // avar and STAT only describe fvar's axes; each is read whole or not at all.
        const std::vector<uint8_t> avar = fetch(tagOf("avar"));
        if (!avar.empty()) {
            std::vector<sx::Axis> mapped = axes.axes;
            try {
                readAxisMaps(avar, mapped);
                axes.axes = std::move(mapped);
            } catch (const Exception&) {
                log("Error: the 'avar' table cannot be read");
            }
        }
        const std::vector<uint8_t> stat = fetch(tagOf("STAT"));
        if (!stat.empty()) {
            sx::Axes labelled = axes;
            try {
                readStyleAttributes(stat, style_, labelled);
                axes = std::move(labelled);
            } catch (const Exception&) {
                log("Error: the 'STAT' table cannot be read");
            }
        }
        style_.axes.axes = std::move(axes.axes);
        style_.axes.namedInstances = std::move(axes.namedInstances);
        style_.axes.elidedName = std::move(axes.elidedName);
    } catch (const Exception&) {
        log("Error: the 'fvar' table cannot be read");
    }
}

void FaceReader::readVariationSequences()
{
    if (variationMap_.empty())
        return;
    // A format-14 map holds at most this many sequences worth keeping; a
    // hostile one claiming more is cut here.
    constexpr size_t kMaxSequences = size_t(1) << 20;
    try {
        const std::vector<CmapVariation> sequences =
            readCmapVariations(variationMap_.data(), variationMap_.size(), uint32_t(glyphs_.size()), kMaxSequences);
        font_.variationSequences.reserve(sequences.size());
        for (const CmapVariation& s : sequences)
            font_.variationSequences.push_back({int32_t(s.base), int32_t(s.selector),
                                                s.glyph == CmapVariation::kDefaultGlyph ? std::string()
                                                                                        : glyphs_[s.glyph]->name});
        if (sequences.size() == kMaxSequences)
            log("Warning: only the first " + std::to_string(kMaxSequences) + " variation sequences were read");
    } catch (const Exception&) {
        log("Error: the variation sequences of 'cmap' cannot be read");
    }
    variationMap_.clear();
}

void FaceReader::keepRawTables()
{
    // The names are final here (layout naming included); the writer keeps
    // the raw tables that number glyphs only while its order is this one.
    font_.sourceGlyphOrder.reserve(glyphs_.size());
    for (const sx::Glyph* g : glyphs_)
        font_.sourceGlyphOrder.push_back(g->name);
    if (server_.hasTable(tagOf("gvar")))
        log("Warning: variations not imported");
    for (uint32_t tag : server_.tableTags()) {
        if (std::find(consumed_.begin(), consumed_.end(), tag) != consumed_.end())
            continue;
        const std::string name = tagToString(tag);
        if (std::find_if(std::begin(kDropped), std::end(kDropped), [&](const char* d) { return name == d; }) !=
            std::end(kDropped))
            continue;
        std::vector<uint8_t> bytes = fetch(tag);
        if (!bytes.empty())
            font_.tables[name] = std::move(bytes);
    }
}

}  // namespace ot
