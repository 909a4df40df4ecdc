#include "engine/opentype/PositioningSubtables.h"

#include <algorithm>
#include <ostream>
#include <vector>

#include "engine/opentype/FeaNames.h"
#include "engine/opentype/PairedLists.h"
#include "engine/opentype/RuleProblems.h"

namespace otl {

namespace {

bool hits(const GlyphIdSet& glyphs, uint32_t id) { return glyphs.count(id) != 0; }

void appendGlyphs(GlyphIdList& out, const Coverage& set)
{
    out.insert(out.end(), set.glyphs().begin(), set.glyphs().end());
}

// "v1 g2 v2" when the subtable has second values, "g2 v1" otherwise.
template <class WriteSecond>
void writePairRule(std::ostream& out, const GPosValue& first, const GPosValue& second,
                   bool withSecond, WriteSecond writeSecond)
{
    if (withSecond) {
        first.writeFea(out) << ' ';
        writeSecond();
        out << ' ';
        second.writeFea(out);
    } else {
        writeSecond();
        out << ' ';
        first.writeFea(out);
    }
    out << ";\n";
}

template <class Pairs>
bool anySecondValue(const Pairs& pairs)
{
    for (const auto& p : pairs)
        if (p.second.valueFormat())
            return true;
    return false;
}

// Glyph-pair lines between two "subtable;" breaks: a break waits for the
// end of the run of pairs with the same first glyph.
constexpr int kPairLinesPerSubtable = 15000;

uint32_t remapped(const GlyphIdRemap& map, uint32_t id, bool& changed)
{
    auto found = map.find(id);
    if (found == map.end() || found->second == id)
        return id;
    changed = true;
    return found->second;
}

} // namespace

// ---- single ----

void LpSingle::removeGlyphs(const GlyphIdSet& glyphs)
{
    removePaired(coverage.editGlyphs(), values,
                 [&](uint32_t glyph, const GPosValue* v) { return hits(glyphs, glyph) || !v; });
}

void LpSingle::collectCoverageGlyphs(GlyphIdList& out) const { appendGlyphs(out, coverage); }

void LpSingle::copyContent(const LookupSubtable& source)
{
    const auto& s = static_cast<const LpSingle&>(source);
    table = s.table;
    type = s.type;
    coverage.assign(s.coverage);
    values = s.values;
}

bool LpSingle::allValuesEqual() const
{
    for (const GPosValue& v : values)
        if (!(v == values.front()))
            return false;
    return true;
}

// ---- pair ----

double kerningValueOf(const GPosValue& first, const GPosValue& second,
                      const VariationContext* context)
{
    if (!first.isEmpty() && first.xAdvance != 0) {
        double amount = first.xAdvance;
        const DeviceTable* device = first.device(2);
        if (context && device && device->isVariationIndex())
            amount += context->delta(device->deltaSetOuterIndex, device->deltaSetInnerIndex);
        return amount;
    }
    if (!second.isEmpty() && second.xAdvance != 0)
        return second.xAdvance;
    return 0;
}

LpPair::LpPair(CoverageHolder h, uint16_t format_) : LookupSubtable(kGPOS, 2, h), format(format_)
{
    if (format == 1)
        format1 = std::make_unique<LpPairFormat1Impl>();
    else if (format == 2)
        format2 = std::make_unique<LpPairFormat2Impl>(h);
}

void LpPair::writeFea(std::ostream& out, const LookupsTable&, const LookupNames&, int indent) const
{
    const std::string blanks(size_t(indent > 0 ? indent : 0), ' ');
    if (format1) {
        const bool withSecond = anySecondValue(format1->pairs);
        int lines = 0;
        uint32_t breakAfter = 0;  // the first glyph whose run ends a subtable
        for (const GPosSpecificPair& p : format1->pairs) {
            if (breakAfter && p.glyph1 != breakAfter) {
                out << " subtable;\n";
                breakAfter = 0;
                lines = 0;
            }
            if (lines >= kPairLinesPerSubtable && !breakAfter) {
                breakAfter = p.glyph1;
                lines = 0;
            }
            out << blanks << "pos " << feaGlyphName(p.glyph1) << ' ';
            writePairRule(out, p.first, p.second, withSecond,
                          [&] { out << feaGlyphName(p.glyph2); });
            ++lines;
        }
    }
    if (format2) {
        const ClassDefinitionTable& classes1 = format2->classDef1;
        const ClassDefinitionTable& classes2 = format2->classDef2;
        const bool withSecond = anySecondValue(format2->pairs);
        // Class pairs by the number of glyphs they name, fewest first.
        std::vector<const GPosClassPair*> ordered;
        for (const GPosClassPair& p : format2->pairs)
            ordered.push_back(&p);
        auto width = [&](const GPosClassPair* p) {
            return classes1.glyphsOf(p->class1).size() + classes2.glyphsOf(p->class2).size();
        };
        std::stable_sort(ordered.begin(), ordered.end(),
                         [&](const GPosClassPair* a, const GPosClassPair* b) { return width(a) < width(b); });
        for (const GPosClassPair* p : ordered) {
            if (!classes1.hasClass(p->class1) || !classes2.hasClass(p->class2) || p->class1 == 0
                || p->class2 == 0)
                continue;  // class 0 stands for "every other glyph": no text for it
            if (!withSecond && p->first.isEmpty())
                continue;
            out << blanks << "pos ";
            classes1.writeClassFea(out, p->class1);
            out << ' ';
            writePairRule(out, p->first, p->second, withSecond,
                          [&] { classes2.writeClassFea(out, p->class2); });
        }
    }
}

void LpPair::removeGlyphs(const GlyphIdSet& glyphs)
{
    if (format1)
        format1->pairs.remove_if([&](const GPosSpecificPair& p) {
            return hits(glyphs, p.glyph1) || hits(glyphs, p.glyph2);
        });
    if (format2) {
        format2->classDef1.removeGlyphs(glyphs);
        format2->classDef2.removeGlyphs(glyphs);
        format2->pairs.remove_if([&](const GPosClassPair& p) {
            return !format2->classDef1.hasClass(p.class1) || !format2->classDef2.hasClass(p.class2)
                   || (p.first.isEmpty() && p.second.isEmpty());
        });
    }
}

bool LpPair::remapGlyphs(const GlyphIdRemap& map)
{
    bool changed = false;
    if (format1)
        for (GPosSpecificPair& p : format1->pairs) {
            p.glyph1 = remapped(map, p.glyph1, changed);
            p.glyph2 = remapped(map, p.glyph2, changed);
        }
    if (format2) {
        changed = format2->classDef1.remapGlyphs(map) || changed;
        changed = format2->classDef2.remapGlyphs(map) || changed;
    }
    return changed;
}

bool LpPair::replaceGlyph(uint32_t from, uint32_t to)
{
    return remapGlyphs(GlyphIdRemap{{from, to}});
}

void LpPair::collectGlyphs(GlyphIdSet& out) const
{
    if (format1)
        for (const GPosSpecificPair& p : format1->pairs) {
            out.insert(p.glyph1);
            out.insert(p.glyph2);
        }
    if (format2) {
        format2->classDef1.collectGlyphs(out);
        format2->classDef2.collectGlyphs(out);
    }
}

void LpPair::collectClassIds(std::set<uint32_t>& out) const
{
    if (!format2)
        return;
    std::list<Coverage*> sets;
    format2->classDef1.collectClassSets(sets);
    format2->classDef2.collectClassSets(sets);
    for (const Coverage* set : sets)
        set->collectClassId(out);
}

bool LpPair::isEmpty() const
{
    return (!format1 || format1->isEmpty()) && (!format2 || format2->isEmpty());
}

void LpPair::collectCoverageGlyphs(GlyphIdList& out) const
{
    if (format1) {
        // The first glyphs, each run of pairs with one first glyph once.
        const GPosSpecificPair* previous = nullptr;
        for (const GPosSpecificPair& p : format1->pairs) {
            if (!previous || p.glyph1 != previous->glyph1)
                out.push_back(p.glyph1);
            previous = &p;
        }
    }
    if (format2) {
        GlyphIdList ids;
        std::vector<uint16_t> classes;
        format2->classDef1.toLists(ids, classes);
        out.insert(out.end(), ids.begin(), ids.end());
    }
}

void LpPair::copyContent(const LookupSubtable& source)
{
    const auto& s = static_cast<const LpPair&>(source);
    if (&s == this)
        return;
    table = s.table;
    type = s.type;
    format = s.format;
    format1.reset(s.format1 ? new LpPairFormat1Impl(*s.format1) : nullptr);
    format2.reset();
    if (s.format2) {
        format2 = std::make_unique<LpPairFormat2Impl>(holder);
        format2->classDef1 = s.format2->classDef1;
        format2->classDef2 = s.format2->classDef2;
        format2->pairs = s.format2->pairs;
    }
}

// ---- cursive ----

EntryExitRecord& EntryExitRecord::operator=(const EntryExitRecord& other)
{
    if (&other != this) {
        entry.reset(other.entry ? new AnchorTable(*other.entry) : nullptr);
        exit.reset(other.exit ? new AnchorTable(*other.exit) : nullptr);
    }
    return *this;
}

void LpCursive::removeGlyphs(const GlyphIdSet& glyphs)
{
    removePaired(coverage.editGlyphs(), records,
                 [&](uint32_t glyph, const EntryExitRecord* r) { return hits(glyphs, glyph) || !r; });
}

void LpCursive::collectCoverageGlyphs(GlyphIdList& out) const { appendGlyphs(out, coverage); }

void LpCursive::copyContent(const LookupSubtable& source)
{
    const auto& s = static_cast<const LpCursive&>(source);
    table = s.table;
    type = s.type;
    coverage.assign(s.coverage);
    records = s.records;
}

// ---- mark attachment ----

void LpMarkTo::checkMarkClasses(ProblemMap& problems) const
{
    std::vector<bool> present(classCount, false);
    for (const MarkRecord& r : markRecords)
        if (r.markClass < classCount)
            present[r.markClass] = true;
    for (bool p : present)
        if (!p) {
            problems[0].insert(kMarkClassesMissing);
            return;
        }
}

bool LpMarkTo::removeMarks(const GlyphIdSet& glyphs)
{
    return removePaired(markCoverage.editGlyphs(), markRecords,
                        [&](uint32_t glyph, const MarkRecord* r) { return hits(glyphs, glyph) || !r; });
}

void LpMarkTo::copyMarks(const LpMarkTo& other)
{
    markCoverage.assign(other.markCoverage);
    markRecords = other.markRecords;
    classCount = other.classCount;
    classNameIds = other.classNameIds;
}

void LpMarkToBase::removeGlyphs(const GlyphIdSet& glyphs)
{
    removeMarks(glyphs);
    removePaired(baseCoverage.editGlyphs(), baseRecords,
                 [&](uint32_t glyph, const AnchorTableArray* r) { return hits(glyphs, glyph) || !r; });
}

bool LpMarkToBase::remapGlyphs(const GlyphIdRemap& map)
{
    const bool changed = markCoverage.remapGlyphs(map);
    return baseCoverage.remapGlyphs(map) || changed;
}

bool LpMarkToBase::replaceGlyph(uint32_t from, uint32_t to)
{
    const bool changed = markCoverage.replaceGlyph(from, to);
    return baseCoverage.replaceGlyph(from, to) || changed;
}

void LpMarkToBase::collectGlyphs(GlyphIdSet& out) const
{
    markCoverage.collectGlyphs(out);
    baseCoverage.collectGlyphs(out);
}

void LpMarkToBase::collectClassIds(std::set<uint32_t>& out) const
{
    markCoverage.collectClassId(out);
    baseCoverage.collectClassId(out);
}

void LpMarkToBase::copyContent(const LookupSubtable& source)
{
    const auto& s = static_cast<const LpMarkToBase&>(source);
    table = s.table;
    type = s.type;
    copyMarks(s);
    baseCoverage.assign(s.baseCoverage);
    baseRecords = s.baseRecords;
}

void LpMarkToLigature::removeGlyphs(const GlyphIdSet& glyphs)
{
    removeMarks(glyphs);
    removePaired(ligatureCoverage.editGlyphs(), ligatures,
                 [&](uint32_t glyph, const std::list<AnchorTableArray>* r) {
                     return hits(glyphs, glyph) || !r;
                 });
}

bool LpMarkToLigature::remapGlyphs(const GlyphIdRemap& map)
{
    const bool changed = markCoverage.remapGlyphs(map);
    return ligatureCoverage.remapGlyphs(map) || changed;
}

bool LpMarkToLigature::replaceGlyph(uint32_t from, uint32_t to)
{
    const bool changed = markCoverage.replaceGlyph(from, to);
    return ligatureCoverage.replaceGlyph(from, to) || changed;
}

void LpMarkToLigature::collectGlyphs(GlyphIdSet& out) const
{
    markCoverage.collectGlyphs(out);
    ligatureCoverage.collectGlyphs(out);
}

void LpMarkToLigature::collectClassIds(std::set<uint32_t>& out) const
{
    markCoverage.collectClassId(out);
    ligatureCoverage.collectClassId(out);
}

void LpMarkToLigature::copyContent(const LookupSubtable& source)
{
    const auto& s = static_cast<const LpMarkToLigature&>(source);
    table = s.table;
    type = s.type;
    copyMarks(s);
    ligatureCoverage.assign(s.ligatureCoverage);
    ligatures = s.ligatures;
}

} // namespace otl
