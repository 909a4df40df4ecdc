// The layout XML elements of the positioning subtables, decoded from what
// their file form holds: coverages in glyph-index order, the formats the
// writer chose, shared data once per place it is used.

#include <memory>
#include <ostream>
#include <sstream>

#include "engine/opentype/ClassDefinitionTable.h"
#include "engine/opentype/GlyphIndexMap.h"
#include "engine/opentype/GlyphNameTable.h"
#include "engine/opentype/PositioningSubtables.h"
#include "engine/opentype/Stream.h"
#include "engine/opentype/layout/LayoutXml.h"
#include "engine/opentype/layout/SubtableIO.h"

namespace otl {

using namespace layout_xml;

namespace {

constexpr int kAt = 6;  // subtable elements
constexpr int kIn = 8;  // their contents

template <class Kind>
std::unique_ptr<Kind> backOf(const LookupSubtable& s, const std::string& bytes, const GlyphIndexMap& map)
{
    return std::unique_ptr<Kind>(static_cast<Kind*>(readBack(s, bytes, map)));
}

std::string formatAttributes(int index, int format) { return indexAttribute(index) + attribute("Format", format); }

void writePairFormat1(std::ostream& out, const std::string& bytes, const LpPair& back)
{
    const uint16_t format1 = wordAt(bytes, 4), format2 = wordAt(bytes, 6);
    GlyphIdList firsts;
    std::vector<std::vector<const GPosSpecificPair*>> sets;
    for (const GPosSpecificPair& p : back.format1->pairs) {
        if (firsts.empty() || firsts.back() != p.glyph1) {
            firsts.push_back(p.glyph1);
            sets.emplace_back();
        }
        sets.back().push_back(&p);
    }
    layout_xml::coverage(out, kIn, "Coverage", firsts);
    valueLeaf(out, kIn, "ValueFormat1", format1);
    valueLeaf(out, kIn, "ValueFormat2", format2);
    comment(out, kIn, "PairSetCount", int64_t(sets.size()));
    for (size_t i = 0; i < sets.size(); ++i) {
        open(out, kIn, "PairSet", indexAttribute(int(i)));
        comment(out, kIn + 2, "PairValueCount", int64_t(sets[i].size()));
        for (size_t j = 0; j < sets[i].size(); ++j) {
            open(out, kIn + 2, "PairValueRecord", indexAttribute(int(j)));
            valueLeaf(out, kIn + 4, "SecondGlyph", GlyphNameTable::nameOf(sets[i][j]->glyph2));
            if (format1)
                valueRecord(out, kIn + 4, "Value1", format1, sets[i][j]->first);
            if (format2)
                valueRecord(out, kIn + 4, "Value2", format2, sets[i][j]->second);
            close(out, kIn + 2, "PairValueRecord");
        }
        close(out, kIn, "PairSet");
    }
}

// Format 2 is read field by field: the model's reading moves class 0 into
// classes of its own, which the dump must not show.
void writePairFormat2(std::ostream& out, const std::string& bytes, const GlyphIndexMap& map, CoverageHolder holder)
{
    std::istringstream in(bytes);
    ot::Stream stream(&in, nullptr);
    ot_bin_layout::ReaderContext context;
    const uint16_t format1 = wordAt(bytes, 4), format2 = wordAt(bytes, 6);
    const uint16_t count1 = wordAt(bytes, 12), count2 = wordAt(bytes, 14);
    GlyphIdList covered;
    ot_bin_layout::readCoverage(covered, stream, wordAt(bytes, 2), map, context);
    ClassDefinitionTable classes1(holder), classes2(holder);
    classes1.read(stream, wordAt(bytes, 8), map);
    classes2.read(stream, wordAt(bytes, 10), map);
    layout_xml::coverage(out, kIn, "Coverage", covered);
    valueLeaf(out, kIn, "ValueFormat1", format1);
    valueLeaf(out, kIn, "ValueFormat2", format2);
    classDefinition(out, kIn, "ClassDef1", classes1);
    classDefinition(out, kIn, "ClassDef2", classes2);
    comment(out, kIn, "Class1Count", count1);
    comment(out, kIn, "Class2Count", count2);
    uint32_t position = 16;
    GPosValue first, second;
    for (uint16_t i = 0; i < count1; ++i) {
        open(out, kIn, "Class1Record", indexAttribute(i));
        for (uint16_t j = 0; j < count2; ++j) {
            first.read(stream, position, 0, format1);
            second.read(stream, uint32_t(stream.inputPosition()), 0, format2);
            position = uint32_t(stream.inputPosition());
            open(out, kIn + 2, "Class2Record", indexAttribute(j));
            if (format1)
                valueRecord(out, kIn + 4, "Value1", format1, first);
            if (format2)
                valueRecord(out, kIn + 4, "Value2", format2, second);
            close(out, kIn + 2, "Class2Record");
        }
        close(out, kIn, "Class1Record");
    }
}

void writeMarkArrayXml(std::ostream& out, const LpMarkTo& marks, const char* arrayName)
{
    open(out, kIn, arrayName);
    comment(out, kIn + 2, "MarkCount", int64_t(marks.markRecords.size()));
    int i = 0;
    for (const MarkRecord& r : marks.markRecords) {
        open(out, kIn + 2, "MarkRecord", indexAttribute(i++));
        valueLeaf(out, kIn + 4, "Class", r.markClass);
        anchor(out, kIn + 4, "MarkAnchor", &r.anchor);
        close(out, kIn + 2, "MarkRecord");
    }
    close(out, kIn, arrayName);
}

// Every class of the row, an absent anchor as an empty element.
void writeAnchorRowXml(std::ostream& out, int indent, const char* name, const AnchorTableArray& row, uint16_t classCount)
{
    for (uint16_t c = 0; c < classCount; ++c)
        anchor(out, indent, name, row.at(c), c);
}

} // namespace

void LpSingle::writeXml(std::ostream& out, int index, const ot_bin_layout::WriterContext& context,
                        const GlyphIndexMap& map) const
{
    const std::string bytes = fileFormOf(*this, context, map, 0);
    const auto back = backOf<LpSingle>(*this, bytes, map);
    const uint16_t fileFormat = wordAt(bytes, 0), valueFormat = wordAt(bytes, 4);
    open(out, kAt, "SinglePos", formatAttributes(index, fileFormat));
    layout_xml::coverage(out, kIn, "Coverage", back->coverage.glyphs());
    valueLeaf(out, kIn, "ValueFormat", valueFormat);
    if (fileFormat == 1 && !back->values.empty()) {
        valueRecord(out, kIn, "Value", valueFormat, back->values.front());
    } else if (fileFormat == 2) {
        comment(out, kIn, "ValueCount", int64_t(back->values.size()));
        int i = 0;
        for (const GPosValue& v : back->values)
            valueRecord(out, kIn, "Value", valueFormat, v, i++);
    }
    close(out, kAt, "SinglePos");
}

void LpPair::writeXml(std::ostream& out, int index, const ot_bin_layout::WriterContext& context,
                      const GlyphIndexMap& map) const
{
    if ((format == 1 && !format1) || (format == 2 && !format2) || (!format1 && !format2))
        return;
    const std::string bytes = fileFormOf(*this, context, map, 0);
    const uint16_t fileFormat = wordAt(bytes, 0);
    open(out, kAt, "PairPos", formatAttributes(index, fileFormat));
    if (fileFormat == 1)
        writePairFormat1(out, bytes, *backOf<LpPair>(*this, bytes, map));
    else
        writePairFormat2(out, bytes, map, holder);
    close(out, kAt, "PairPos");
}

void LpCursive::writeXml(std::ostream& out, int index, const ot_bin_layout::WriterContext& context,
                         const GlyphIndexMap& map) const
{
    const auto back = backOf<LpCursive>(*this, fileFormOf(*this, context, map, 0), map);
    open(out, kAt, "CursivePos", formatAttributes(index, 1));
    layout_xml::coverage(out, kIn, "Coverage", back->coverage.glyphs());
    comment(out, kIn, "EntryExitCount", int64_t(back->records.size()));
    int i = 0;
    for (const EntryExitRecord& r : back->records) {
        open(out, kIn, "EntryExitRecord", indexAttribute(i++));
        if (r.entry)
            anchor(out, kIn + 2, "EntryAnchor", r.entry.get());
        if (r.exit)
            anchor(out, kIn + 2, "ExitAnchor", r.exit.get());
        close(out, kIn, "EntryExitRecord");
    }
    close(out, kAt, "CursivePos");
}

void LpMarkToBase::writeXml(std::ostream& out, int index, const ot_bin_layout::WriterContext& context,
                            const GlyphIndexMap& map) const
{
    const auto back = backOf<LpMarkToBase>(*this, fileFormOf(*this, context, map, 0), map);
    const bool toMark = type == 6;
    const char* element = toMark ? "MarkMarkPos" : "MarkBasePos";
    const char* baseArray = toMark ? "Mark2Array" : "BaseArray";
    const char* baseRecord = toMark ? "Mark2Record" : "BaseRecord";
    open(out, kAt, element, formatAttributes(index, 1));
    layout_xml::coverage(out, kIn, toMark ? "Mark1Coverage" : "MarkCoverage", back->markCoverage.glyphs());
    layout_xml::coverage(out, kIn, toMark ? "Mark2Coverage" : "BaseCoverage", back->baseCoverage.glyphs());
    comment(out, kIn, "ClassCount", back->classCount);
    writeMarkArrayXml(out, *back, toMark ? "Mark1Array" : "MarkArray");
    open(out, kIn, baseArray);
    comment(out, kIn + 2, toMark ? "Mark2Count" : "BaseCount", int64_t(back->baseRecords.size()));
    int i = 0;
    for (const AnchorTableArray& row : back->baseRecords) {
        open(out, kIn + 2, baseRecord, indexAttribute(i++));
        writeAnchorRowXml(out, kIn + 4, toMark ? "Mark2Anchor" : "BaseAnchor", row, back->classCount);
        close(out, kIn + 2, baseRecord);
    }
    close(out, kIn, baseArray);
    close(out, kAt, element);
}

void LpMarkToLigature::writeXml(std::ostream& out, int index, const ot_bin_layout::WriterContext& context,
                                const GlyphIndexMap& map) const
{
    const auto back = backOf<LpMarkToLigature>(*this, fileFormOf(*this, context, map, 0), map);
    open(out, kAt, "MarkLigPos", formatAttributes(index, 1));
    layout_xml::coverage(out, kIn, "MarkCoverage", back->markCoverage.glyphs());
    layout_xml::coverage(out, kIn, "LigatureCoverage", back->ligatureCoverage.glyphs());
    comment(out, kIn, "ClassCount", back->classCount);
    writeMarkArrayXml(out, *back, "MarkArray");
    open(out, kIn, "LigatureArray");
    comment(out, kIn + 2, "LigatureCount", int64_t(back->ligatures.size()));
    int i = 0;
    for (const std::list<AnchorTableArray>& components : back->ligatures) {
        open(out, kIn + 2, "LigatureAttach", indexAttribute(i++));
        comment(out, kIn + 4, "ComponentCount", int64_t(components.size()));
        int c = 0;
        for (const AnchorTableArray& component : components) {
            open(out, kIn + 4, "ComponentRecord", indexAttribute(c++));
            writeAnchorRowXml(out, kIn + 6, "LigatureAnchor", component, back->classCount);
            close(out, kIn + 4, "ComponentRecord");
        }
        close(out, kIn + 2, "LigatureAttach");
    }
    close(out, kIn, "LigatureArray");
    close(out, kAt, "MarkLigPos");
}

} // namespace otl
