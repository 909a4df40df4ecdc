#include "engine/opentype/layout/GDefTableData.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "engine/model/font/Font.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/opentype/CoverageTable.h"
#include "engine/opentype/FeaExportOptions.h"
#include "engine/opentype/FeaNames.h"
#include "engine/opentype/GlyphIndexMap.h"
#include "engine/opentype/LayoutExceptions.h"
#include "engine/opentype/LookupSubtable.h"
#include "engine/opentype/Stream.h"
#include "engine/opentype/layout/SubtableIO.h"

namespace otl {

using namespace ot_bin_layout;

namespace {

const char* const kClassNames[] = {"@BASE", "@LIGATURES", "@MARKS", "@COMPONENT"};

std::vector<uint16_t> readWords(ot::Stream& stream, uint32_t count, ReaderContext& budget)
{
    budget.charge(count);
    std::vector<uint16_t> out;
    out.reserve(count);
    for (uint32_t i = 0; i < count; ++i)
        out.push_back(stream.readUInt16());
    return out;
}

// The glyph's device deltas are kept as (size, delta) pairs.
std::vector<int32_t> deltaPairs(const DeviceTable& device)
{
    std::vector<int32_t> out;
    for (const DeviceDelta& d : device.deltas) {
        out.push_back(d.size);
        out.push_back(d.delta);
    }
    return out;
}

DeviceTable deviceOf(const std::vector<int32_t>& pairs)
{
    DeviceTable device;
    for (size_t i = 0; i + 1 < pairs.size(); i += 2)
        device.deltas.push_back(DeviceDelta{uint16_t(pairs[i]), int8_t(pairs[i + 1])});
    return device;
}

int16_t roundedCoordinate(double value)
{
    const double r = std::round(value);  // halves away from zero
    return int16_t(std::clamp(r, -32768.0, 32767.0));
}

// The entries of a glyph list and its parallel records that can be
// written: glyphs the map knows, each once (its first entry), by index.
struct WrittenEntry {
    uint16_t index;
    size_t entry;
};

std::vector<WrittenEntry> writtenEntries(const GlyphIdList& glyphs, size_t records,
                                         const GlyphIndexMap& map)
{
    std::vector<WrittenEntry> out;
    size_t i = 0;
    for (uint32_t id : glyphs) {
        if (i >= records)
            break;
        if (const std::optional<uint16_t> index = map.findIndex(id))
            out.push_back(WrittenEntry{*index, i});
        ++i;
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const WrittenEntry& a, const WrittenEntry& b) { return a.index < b.index; });
    out.erase(std::unique(out.begin(), out.end(),
                          [](const WrittenEntry& a, const WrittenEntry& b) { return a.index == b.index; }),
              out.end());
    return out;
}

void writeCoverageOfEntries(ot::Stream& stream, const std::vector<WrittenEntry>& entries)
{
    std::vector<uint16_t> indices;
    for (const WrittenEntry& e : entries)
        indices.push_back(e.index);
    writeCoverageTable(stream, indices);
}

// A glyph list (attachment points, ligature carets) at the output position,
// its offset patched into the header field at `field`: the coverage offset,
// the count and one offset per entry, then each entry's table, written by
// `writeEntry(entry)`, and the coverage last.
template <class WriteEntry>
void writeGlyphList(ot::Stream& stream, uint64_t start, uint64_t field, const std::vector<WrittenEntry>& entries,
                    WriteEntry writeEntry)
{
    stream.patchOffset16(uint32_t(start), uint32_t(field));
    const uint64_t list = stream.outputPosition();
    stream.writeUInt16(0);
    stream.writeUInt16(count16(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i)
        stream.writeUInt16(0);
    for (size_t i = 0; i < entries.size(); ++i) {
        stream.patchOffset16(uint32_t(list), uint32_t(list + 4 + 2 * i));
        writeEntry(entries[i].entry);
    }
    stream.patchOffset16(uint32_t(list), uint32_t(list));
    writeCoverageOfEntries(stream, entries);
}

void writeCaret(ot::Stream& stream, const CaretValue& caret)
{
    const uint64_t start = stream.outputPosition();
    const bool hasDevice = !caret.device.deltas.empty() || caret.device.isVariationIndex();
    if (caret.pointIndex != -1) {
        stream.writeUInt16(2);  // a contour point: coordinate and deltas do not apply
        stream.writeUInt16(uint16_t(caret.pointIndex));
    } else if (hasDevice) {
        stream.writeUInt16(3);
        stream.writeInt16(caret.coordinate);
        stream.writeUInt16(0);
        stream.patchOffset16(uint32_t(start), uint32_t(start + 4));
        caret.device.write(stream);
    } else {
        stream.writeUInt16(1);
        stream.writeInt16(caret.coordinate);
    }
}

template <class Records>
void removePairedGlyphs(GlyphIdList& glyphs, Records& records, const GlyphIdSet& remove)
{
    auto glyph = glyphs.begin();
    Records out;
    GlyphIdList keptGlyphs;
    for (size_t i = 0; glyph != glyphs.end(); ++glyph, ++i) {
        if (remove.count(*glyph))
            continue;
        keptGlyphs.push_back(*glyph);
        if (i < records.size())
            out.push_back(std::move(records[i]));
    }
    glyphs.swap(keptGlyphs);
    records.swap(out);
}

bool remapList(GlyphIdList& glyphs, const GlyphIdRemap& map)
{
    bool changed = false;
    for (uint32_t& id : glyphs) {
        auto found = map.find(id);
        if (found != map.end() && found->second != id) {
            id = found->second;
            changed = true;
        }
    }
    return changed;
}

} // namespace

GDefTableData& GDefTableData::assign(const GDefTableData& other)
{
    if (&other == this)
        return *this;
    majorVersion = other.majorVersion;
    minorVersion = other.minorVersion;
    glyphClasses = other.glyphClasses;
    attachGlyphs = other.attachGlyphs;
    attachPoints = other.attachPoints;
    caretGlyphs = other.caretGlyphs;
    carets = other.carets;
    markClasses = other.markClasses;
    variationStore.reset(other.variationStore ? new ot::ItemVariationStore(*other.variationStore)
                                              : nullptr);
    return *this;
}

bool GDefTableData::isEmpty() const
{
    return glyphClasses.isEmpty() && markClasses.isEmpty() && attachGlyphs.empty()
        && caretGlyphs.empty();
}

void GDefTableData::clear()
{
    glyphClasses = ClassDefinitionTable(glyphClasses.holder());
    markClasses = ClassDefinitionTable(markClasses.holder());
    attachGlyphs.clear();
    attachPoints.clear();
    caretGlyphs.clear();
    carets.clear();
}

bool GDefTableData::readBinary(ot::Stream& stream, const GlyphIndexMap& map)
{
    clear();
    variationStore.reset();
    ReaderContext budget;
    stream.seekInput(0);
    majorVersion = stream.readUInt16();
    minorVersion = stream.readUInt16();
    const uint16_t classOffset = stream.readUInt16();
    const uint16_t attachOffset = stream.readUInt16();
    const uint16_t caretOffset = stream.readUInt16();
    const uint16_t markOffset = stream.readUInt16();
    if (minorVersion >= 2)
        stream.readUInt16();  // MarkGlyphSetsDef: not kept
    const uint32_t storeOffset = minorVersion >= 3 ? stream.readUInt32() : 0;
    if (classOffset)
        glyphClasses.read(stream, classOffset, map);
    if (attachOffset) {
        stream.seekInput(attachOffset + 2u);
        const uint16_t count = stream.readUInt16();
        const std::vector<uint16_t> offsets = readWords(stream, count, budget);
        stream.seekInput(attachOffset);
        readCoverage(attachGlyphs, stream, attachOffset + uint32_t(stream.readUInt16()), map, budget);
        if (count == 0)
            attachGlyphs.clear();
        for (uint16_t at : offsets) {
            stream.seekInput(uint32_t(attachOffset) + at);
            attachPoints.push_back(readWords(stream, stream.readUInt16(), budget));
        }
    }
    if (caretOffset) {
        stream.seekInput(caretOffset + 2u);
        const std::vector<uint16_t> glyphs = readWords(stream, stream.readUInt16(), budget);
        stream.seekInput(caretOffset);
        readCoverage(caretGlyphs, stream, caretOffset + uint32_t(stream.readUInt16()), map, budget);
        for (uint16_t glyphOffset : glyphs) {
            const uint32_t glyph = uint32_t(caretOffset) + glyphOffset;
            stream.seekInput(glyph);
            std::vector<CaretValue> values;
            for (uint16_t caretAt : readWords(stream, stream.readUInt16(), budget)) {
                const uint32_t at = glyph + caretAt;
                stream.seekInput(at);
                CaretValue caret;
                const uint16_t format = stream.readUInt16();
                if (format == 1) {
                    caret.coordinate = stream.readInt16();
                } else if (format == 2) {
                    caret.pointIndex = int16_t(stream.readUInt16());
                } else if (format == 3) {
                    caret.coordinate = stream.readInt16();
                    const uint16_t device = stream.readUInt16();
                    if (device && !caret.device.read(stream, at + device))
                        caret.device = DeviceTable();
                }
                values.push_back(std::move(caret));
            }
            carets.push_back(std::move(values));
        }
    }
    if (markOffset)
        markClasses.read(stream, markOffset, map);
    if (storeOffset) {
        variationStore = std::make_unique<ot::ItemVariationStore>();
        variationStore->read(stream, storeOffset);
    }
    return true;
}

bool GDefTableData::writeBinary(ot::Stream& stream, const GlyphIndexMap& map) const
{
    const uint64_t start = stream.outputPosition();
    stream.writeUInt32(0x00010000);
    for (int i = 0; i < 4; ++i)
        stream.writeUInt16(0);
    if (!glyphClasses.isEmpty()) {
        stream.patchOffset16(uint32_t(start), uint32_t(start + 4));
        glyphClasses.write(stream, map);
    }
    if (!attachGlyphs.empty())
        writeGlyphList(stream, start, start + 6, writtenEntries(attachGlyphs, attachPoints.size(), map),
                       [&](size_t entry) {
                           const std::vector<uint16_t>& points = attachPoints[entry];
                           stream.writeUInt16(count16(points.size()));
                           for (uint16_t p : points)
                               stream.writeUInt16(p);
                       });
    if (!caretGlyphs.empty())
        writeGlyphList(stream, start, start + 8, writtenEntries(caretGlyphs, carets.size(), map),
                       [&](size_t entry) {
                           const uint64_t glyph = stream.outputPosition();
                           const std::vector<CaretValue>& values = carets[entry];
                           stream.writeUInt16(count16(values.size()));
                           for (size_t j = 0; j < values.size(); ++j)
                               stream.writeUInt16(0);
                           for (size_t j = 0; j < values.size(); ++j) {
                               stream.patchOffset16(uint32_t(glyph), uint32_t(glyph + 2 + 2 * j));
                               writeCaret(stream, values[j]);
                           }
                       });
    if (!markClasses.isEmpty()) {
        stream.patchOffset16(uint32_t(start), uint32_t(start + 10));
        markClasses.write(stream, map);
    }
    return true;
}

void GDefTableData::writeFea(const sxOpt_OTExportFeaFile* options, std::ostream& out) const
{
    if (isEmpty())
        return;
    out << "\n";
    if (options && options->verbose)
        out << "#\n# GDEF table classes definitions\n#\n";
    const bool hasClasses = !glyphClasses.isEmpty();
    if (hasClasses)
        for (uint16_t cls = 1; cls <= 4; ++cls)
            if (glyphClasses.hasClass(cls)) {
                out << "\n" << kClassNames[cls - 1] << " = ";
                writeWrappedGlyphList(glyphClasses.glyphsOf(cls), out, 10);
                out << ";\n";
            }
    out << "\ntable GDEF {\n";
    if (hasClasses) {
        out << "    GlyphClassDef ";
        for (uint16_t cls = 1; cls <= 4; ++cls)
            out << (cls > 1 ? ", " : "") << (glyphClasses.hasClass(cls) ? kClassNames[cls - 1] : "");
        out << ";\n";
    }
    if (!attachGlyphs.empty()) {
        out << "\n";
        size_t i = 0;
        for (uint32_t id : attachGlyphs) {
            if (i >= attachPoints.size())
                break;
            out << "    Attach ";
            writeFeaGlyphName(out, id);
            for (uint16_t p : attachPoints[i++])
                out << ' ' << p;
            out << ";\n";
        }
    }
    if (!caretGlyphs.empty()) {
        out << "\n";
        size_t i = 0;
        for (uint32_t id : caretGlyphs) {
            if (i >= carets.size())
                break;
            const std::vector<CaretValue>& values = carets[i++];
            for (bool byIndex : {true, false}) {
                bool any = false;
                for (const CaretValue& c : values) {
                    if ((c.pointIndex != -1) != byIndex)
                        continue;
                    if (!any) {
                        out << (byIndex ? "    LigatureCaretByIndex " : "    LigatureCaretByPos ");
                        writeFeaGlyphName(out, id);
                        any = true;
                    }
                    out << ' ' << (byIndex ? c.pointIndex : c.coordinate);
                }
                if (any)
                    out << ";\n";
            }
        }
        out << "\n";
    }
    out << "} GDEF;\n";
}

void GDefTableData::fillFromFont(const sx::Font& font)
{
    glyphClasses = ClassDefinitionTable(glyphClasses.holder());
    markClasses = ClassDefinitionTable(markClasses.holder());
    caretGlyphs.clear();
    carets.clear();
    for (const sx::Glyph* glyph : font.glyphs()) {
        if (!glyph || glyph->name.empty())
            continue;
        const int32_t cls = glyph->otInfo.glyphClass;
        if (cls > 0 && cls <= 0xFFFF)
            glyphClasses.addGlyph(glyph->nameAtom, uint16_t(cls));
        if (!glyph->carets.empty()) {
            caretGlyphs.push_back(glyph->nameAtom);
            std::vector<CaretValue> values;
            for (const sx::Caret& c : glyph->carets) {
                CaretValue v;
                v.coordinate = roundedCoordinate(c.value.coordinate);
                v.pointIndex = int16_t(c.value.point_index);
                v.device = deviceOf(c.value.deviceTable);
                values.push_back(std::move(v));
            }
            carets.push_back(std::move(values));
        }
        const int32_t mark = glyph->otInfo.markClass;
        if (mark > 0 && mark <= 0xFFFF)
            markClasses.addGlyph(glyph->nameAtom, uint16_t(mark));
    }
}

void GDefTableData::applyToFont(sx::Font& font) const
{
    for (sx::Glyph* glyph : font.glyphs())
        if (glyph) {
            glyph->otInfo.glyphClass = 0;
            glyph->otInfo.markClass = 0;
            glyph->carets.clear();
        }
    if (!glyphClasses.isEmpty())
        for (uint16_t cls = 1; cls <= 4; ++cls)
            for (uint32_t id : glyphClasses.glyphsOf(cls))
                if (sx::Glyph* glyph = font.glyphByNameId(id))
                    glyph->otInfo.glyphClass = cls;
    size_t i = 0;
    for (uint32_t id : caretGlyphs) {
        if (i >= carets.size())
            break;
        const std::vector<CaretValue>& values = carets[i++];
        sx::Glyph* glyph = font.glyphByNameId(id);
        if (!glyph)
            continue;
        glyph->carets.clear();
        for (const CaretValue& v : values) {
            sx::Caret caret;
            caret.value.coordinate = v.coordinate;
            caret.value.point_index = v.pointIndex;
            caret.value.deviceTable = deltaPairs(v.device);
            glyph->carets.push_back(std::move(caret));
        }
    }
    if (!markClasses.isEmpty())
        for (uint16_t cls = 1; cls <= markClasses.maxClass() && cls != 0; ++cls)
            for (uint32_t id : markClasses.glyphsOf(cls))
                if (sx::Glyph* glyph = font.glyphByNameId(id))
                    glyph->otInfo.markClass = cls;
}

void GDefTableData::removeGlyphs(const GlyphIdSet& glyphs)
{
    glyphClasses.removeGlyphs(glyphs);
    markClasses.removeGlyphs(glyphs);
    removePairedGlyphs(attachGlyphs, attachPoints, glyphs);
    removePairedGlyphs(caretGlyphs, carets, glyphs);
}

bool GDefTableData::replaceGlyph(uint32_t from, uint32_t to)
{
    return remapGlyphs(GlyphIdRemap{{from, to}});
}

bool GDefTableData::remapGlyphs(const GlyphIdRemap& map)
{
    bool changed = glyphClasses.remapGlyphs(map);
    changed = markClasses.remapGlyphs(map) || changed;
    changed = remapList(attachGlyphs, map) || changed;
    return remapList(caretGlyphs, map) || changed;
}

void GDefTableData::collectGlyphs(GlyphIdSet& out) const
{
    glyphClasses.collectGlyphs(out);
    markClasses.collectGlyphs(out);
    out.insert(attachGlyphs.begin(), attachGlyphs.end());
    out.insert(caretGlyphs.begin(), caretGlyphs.end());
}

void GDefTableData::dropUnknownGlyphs(const GlyphIndexMap& map)
{
    GlyphIdSet all, unknown;
    collectGlyphs(all);
    for (uint32_t id : all)
        if (!map.hasId(id))
            unknown.insert(id);
    if (!unknown.empty())
        removeGlyphs(unknown);
}

} // namespace otl
