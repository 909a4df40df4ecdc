// The file form and feature text of contextual, chained contextual and
// reverse chaining subtables. Every format is read into rules of glyph
// sets; the writer writes the one rule of a subtable as format 3.

#include <algorithm>
#include <optional>
#include <ostream>
#include <vector>

#include "engine/opentype/ClassDefinitionTable.h"
#include "engine/opentype/CoverageTable.h"
#include "engine/opentype/Exception.h"
#include "engine/opentype/FeaNames.h"
#include "engine/opentype/GlyphIndexMap.h"
#include "engine/opentype/LayoutExceptions.h"
#include "engine/opentype/LookupsTable.h"
#include "engine/opentype/Stream.h"
#include "engine/opentype/SubstitutionSubtables.h"
#include "engine/opentype/layout/SubtableIO.h"

namespace otl {

using namespace ot_bin_layout;

namespace {

std::string blanks(int n) { return std::string(size_t(n > 0 ? n : 0), ' '); }

bool isChained(int32_t type) { return type == 16 || type == 8; }

std::vector<uint16_t> readWords(ot::Stream& stream, uint32_t count)
{
    std::vector<uint16_t> out;
    out.reserve(count);
    for (uint32_t i = 0; i < count; ++i)
        out.push_back(stream.readUInt16());
    return out;
}

void readRecords(ot::Stream& stream, uint16_t count, Context& rule, const ReaderContext& context)
{
    for (uint16_t i = 0; i < count; ++i) {
        const uint16_t sequence = stream.readUInt16();
        const uint16_t position = stream.readUInt16();
        rule.lookupRecords.push_back(LookupRecord{sequence, context.lookupIdOf(position)});
    }
}

// A class definition with the glyphs of its class 0: every glyph of the
// font that no other class holds, found when first asked for.
struct Classes {
    ClassDefinitionTable table;
    std::optional<GlyphIdList> unclassed;

    const GlyphIdList& glyphsOf(uint16_t cls, const GlyphIndexMap& map)
    {
        if (cls != 0)
            return table.glyphsOf(cls);
        if (!unclassed) {
            GlyphIdSet classed;
            table.collectGlyphs(classed);
            GlyphIdList all;
            map.allIds(all);
            unclassed.emplace();
            for (uint32_t id : all)
                if (!classed.count(id))
                    unclassed->push_back(id);
        }
        return *unclassed;
    }
};

void readClasses(Classes& classes, ot::Stream& stream, uint32_t subtable, uint16_t offset,
                 const GlyphIndexMap& map)
{
    if (offset != 0)  // no class definition: every glyph is in class 0
        classes.table.read(stream, subtable + offset, map);
}

Coverage& addSet(CoverageList& list, const GlyphIdList& glyphs, ReaderContext& context)
{
    context.charge(glyphs.size());
    return list.add(glyphs);
}

void writeSet(ot::Stream& stream, const Coverage& set, const GlyphIndexMap& map)
{
    std::vector<uint16_t> indices = indicesOf(set.glyphs(), map);
    std::sort(indices.begin(), indices.end());
    writeCoverageTable(stream, indices);
}

void writePlaceholders(ot::Stream& stream, size_t count)
{
    stream.writeUInt16(count16(count));
    for (size_t i = 0; i < count; ++i)
        stream.writeUInt16(0);
}

// Writes each set's coverage, patching its placeholder (from `first` on).
void writeSets(ot::Stream& stream, uint64_t start, uint64_t first, const CoverageList& sets,
               const GlyphIndexMap& map)
{
    size_t i = 0;
    for (const Coverage* set : sets.sets()) {
        stream.patchOffset16(uint32_t(start), uint32_t(first + 2 * i++));
        writeSet(stream, *set, map);
    }
}

// The sets as feature-file text, each after a blank; empty ones left out
// unless kept.
void writeSetsFea(std::ostream& out, const std::vector<const Coverage*>& sets, bool keepEmpty)
{
    for (const Coverage* set : sets)
        if (keepEmpty || !set->isEmpty()) {
            out << ' ';
            set->writeFea(out, 0);
        }
}

std::vector<const Coverage*> reversed(const CoverageList& list)
{
    return std::vector<const Coverage*>(list.sets().rbegin(), list.sets().rend());
}

std::vector<const Coverage*> inOrder(const CoverageList& list)
{
    return std::vector<const Coverage*>(list.sets().begin(), list.sets().end());
}

} // namespace

// ---- contextual and chained contextual ----

void LsChainedContext::read(ot::Stream& stream, uint32_t offset, ReaderContext& context,
                            const GlyphIndexMap& map)
{
    const bool chained = isChained(type);
    stream.seekInput(offset);
    const uint16_t format = stream.readUInt16();
    if (format == 1) {
        const uint16_t coverageOffset = stream.readUInt16();
        const std::vector<uint16_t> sets = readWords(stream, stream.readUInt16());
        GlyphIdList firsts;
        readCoverage(firsts, stream, offset + coverageOffset, map, context);
        requireCount(sets.size() == firsts.size());
        auto first = firsts.begin();
        for (uint16_t setOffset : sets) {
            const uint32_t first_ = *first++;
            if (setOffset == 0)
                continue;
            stream.seekInput(offset + setOffset);
            for (uint16_t ruleOffset : readWords(stream, stream.readUInt16())) {
                stream.seekInput(offset + setOffset + ruleOffset);
                std::unique_ptr<Context> rule = std::make_unique<Context>(holder);
                GlyphIdList glyphs;
                auto glyphsOfCount = [&](uint32_t count) {
                    glyphs.clear();
                    readGlyphs(glyphs, stream, count, map, context);
                    return glyphs;
                };
                if (chained)
                    for (uint32_t g : glyphsOfCount(stream.readUInt16()))
                        addSet(rule->backtrack, {g}, context);
                const uint16_t inputCount = stream.readUInt16();
                requireCount(inputCount >= 1);
                const uint16_t records = chained ? 0 : stream.readUInt16();
                addSet(rule->input, {first_}, context);
                for (uint32_t g : glyphsOfCount(inputCount - 1u))
                    addSet(rule->input, {g}, context);
                if (chained)
                    for (uint32_t g : glyphsOfCount(stream.readUInt16()))
                        addSet(rule->lookahead, {g}, context);
                readRecords(stream, chained ? stream.readUInt16() : records, *rule, context);
                rules.rules.push_back(rule.release());
            }
        }
    } else if (format == 2) {
        const uint16_t coverageOffset = stream.readUInt16();
        Classes backtrackClasses, inputClasses, lookaheadClasses;
        const uint16_t backtrackOffset = chained ? stream.readUInt16() : 0;
        const uint16_t inputOffset = stream.readUInt16();
        const uint16_t lookaheadOffset = chained ? stream.readUInt16() : 0;
        const std::vector<uint16_t> sets = readWords(stream, stream.readUInt16());
        GlyphIdList covered;
        readCoverage(covered, stream, offset + coverageOffset, map, context);
        const GlyphIdSet coveredSet(covered.begin(), covered.end());
        readClasses(backtrackClasses, stream, offset, backtrackOffset, map);
        readClasses(inputClasses, stream, offset, inputOffset, map);
        readClasses(lookaheadClasses, stream, offset, lookaheadOffset, map);
        for (size_t cls = 0; cls < sets.size(); ++cls) {
            if (sets[cls] == 0)
                continue;
            // Only covered glyphs of the class start a match.
            GlyphIdList firsts;
            for (uint32_t g : inputClasses.glyphsOf(uint16_t(cls), map))
                if (coveredSet.count(g))
                    firsts.push_back(g);
            stream.seekInput(offset + sets[cls]);
            for (uint16_t ruleOffset : readWords(stream, stream.readUInt16())) {
                stream.seekInput(offset + sets[cls] + ruleOffset);
                std::unique_ptr<Context> rule = std::make_unique<Context>(holder);
                auto addClasses = [&](CoverageList& list, Classes& classes, uint32_t count) {
                    for (uint16_t c : readWords(stream, count))
                        addSet(list, classes.glyphsOf(c, map), context);
                };
                if (chained)
                    addClasses(rule->backtrack, backtrackClasses, stream.readUInt16());
                const uint16_t inputCount = stream.readUInt16();
                requireCount(inputCount >= 1);
                const uint16_t records = chained ? 0 : stream.readUInt16();
                addSet(rule->input, firsts, context);
                addClasses(rule->input, inputClasses, inputCount - 1u);
                if (chained)
                    addClasses(rule->lookahead, lookaheadClasses, stream.readUInt16());
                readRecords(stream, chained ? stream.readUInt16() : records, *rule, context);
                rules.rules.push_back(rule.release());
            }
        }
    } else if (format == 3) {
        std::unique_ptr<Context> rule = std::make_unique<Context>(holder);
        std::vector<uint16_t> backtrack, input, lookahead;
        if (chained) {
            backtrack = readWords(stream, stream.readUInt16());
            input = readWords(stream, stream.readUInt16());
            lookahead = readWords(stream, stream.readUInt16());
            readRecords(stream, stream.readUInt16(), *rule, context);
        } else {
            const uint16_t inputCount = stream.readUInt16();
            const uint16_t records = stream.readUInt16();
            input = readWords(stream, inputCount);
            readRecords(stream, records, *rule, context);
        }
        requireCount(!input.empty());
        auto readSets = [&](CoverageList& list, const std::vector<uint16_t>& offsets) {
            for (uint16_t at : offsets) {
                GlyphIdList glyphs;
                readCoverage(glyphs, stream, offset + at, map, context);
                list.add(glyphs);
            }
        };
        readSets(rule->backtrack, backtrack);
        readSets(rule->input, input);
        readSets(rule->lookahead, lookahead);
        rules.rules.push_back(rule.release());
    } else {
        throw ot::Exception(layout_error::kUnknownFormat);
    }
}

void LsChainedContext::write(ot::Stream& stream, const WriterContext& context,
                             const GlyphIndexMap& map, uint16_t) const
{
    if (rules.rules.size() != 1)
        throw LayoutAssertException("A contextual subtable is written with one rule, not "
                                        + std::to_string(rules.rules.size()),
                                    __LINE__);
    const Context& rule = *rules.rules.front();
    const uint64_t start = stream.outputPosition();
    stream.writeUInt16(3);
    uint64_t backtrackAt = 0, inputAt = 0, lookaheadAt = 0;
    if (isChained(type)) {
        backtrackAt = start + 4;
        writePlaceholders(stream, rule.backtrack.size());
        inputAt = stream.outputPosition() + 2;
        writePlaceholders(stream, rule.input.size());
        lookaheadAt = stream.outputPosition() + 2;
        writePlaceholders(stream, rule.lookahead.size());
        stream.writeUInt16(count16(rule.lookupRecords.size()));
    } else {
        stream.writeUInt16(count16(rule.input.size()));
        stream.writeUInt16(count16(rule.lookupRecords.size()));
        inputAt = stream.outputPosition();
        for (size_t i = 0; i < rule.input.size(); ++i)
            stream.writeUInt16(0);
    }
    for (const LookupRecord& r : rule.lookupRecords) {
        stream.writeUInt16(uint16_t(r.sequenceIndex));
        stream.writeUInt16(context.positionOf(r.lookupIndex));
    }
    writeSets(stream, start, backtrackAt, rule.backtrack, map);
    writeSets(stream, start, inputAt, rule.input, map);
    writeSets(stream, start, lookaheadAt, rule.lookahead, map);
}

void LsChainedContext::writeFea(std::ostream& out, const LookupsTable& table,
                                const LookupNames& names, int indent) const
{
    for (const Context* rule : rules.rules)
        rule->writeFea(out, this->table, table, names, indent);
}

int32_t Context::lookupAt(int32_t position) const
{
    for (const LookupRecord& r : lookupRecords)
        if (r.sequenceIndex == position)
            return r.lookupIndex;
    return -1;
}

void Context::writeFea(std::ostream& out, int32_t tableKind, const LookupsTable& table,
                       const LookupNames& names, int indent) const
{
    out << blanks(indent) << (lookupRecords.empty() ? "ignore " : "")
        << (tableKind == kGSUB ? "sub" : "pos");
    writeSetsFea(out, reversed(backtrack), false);
    int32_t position = 0;
    for (const Coverage* set : input.sets()) {
        const int32_t lookup = lookupAt(position++);
        out << ' ';
        const Lookup* called = lookup != -1 ? table.lookup(lookup) : nullptr;
        if (set->isEmpty() && called) {
            // A set emptied on the way: the glyphs the called lookup covers.
            GlyphIdList glyphs;
            for (const LookupSubtable* s : called->subtables)
                s->collectCoverageGlyphs(glyphs);
            writeGlyphList(glyphs, out, 0);
        } else {
            set->writeFea(out, 0);
        }
        out << '\'';
        auto name = names.find({tableKind, lookup});
        if (lookup != -1 && name != names.end())
            out << " lookup " << name->second;
    }
    writeSetsFea(out, inOrder(lookahead), false);
    out << ";\n";
}

// ---- reverse chaining ----

void LsReverseChainedContext::read(ot::Stream& stream, uint32_t offset, ReaderContext& context,
                                   const GlyphIndexMap& map)
{
    stream.seekInput(offset);
    if (stream.readUInt16() != 1)
        throw ot::Exception(layout_error::kUnknownFormat);
    const uint16_t coverageOffset = stream.readUInt16();
    const std::vector<uint16_t> backtrackOffsets = readWords(stream, stream.readUInt16());
    const std::vector<uint16_t> lookaheadOffsets = readWords(stream, stream.readUInt16());
    const uint16_t substituteCount = stream.readUInt16();
    GlyphIdList targets;
    readGlyphs(targets, stream, substituteCount, map, context);
    GlyphIdList sources;
    readCoverage(sources, stream, offset + coverageOffset, map, context);
    requireCount(targets.empty() || targets.size() == sources.size());
    coverage.setGlyphs(sources);
    substitutes.setGlyphs(targets);
    for (auto [list, offsets] : {std::pair{&backtrack, &backtrackOffsets}, {&lookahead, &lookaheadOffsets}})
        for (uint16_t at : *offsets) {
            GlyphIdList glyphs;
            readCoverage(glyphs, stream, offset + at, map, context);
            list->add(glyphs);
        }
}

void LsReverseChainedContext::write(ot::Stream& stream, const WriterContext&,
                                    const GlyphIndexMap& map, uint16_t) const
{
    const std::vector<uint16_t> in = indicesOf(coverage.glyphs(), map);
    const std::vector<uint16_t> out = indicesOf(substitutes.glyphs(), map);
    const bool paired = out.size() == in.size();
    const std::vector<size_t> order = uniqueOrderByGlyphIndex(in);
    const uint64_t start = stream.outputPosition();
    stream.writeUInt16(1);
    stream.writeUInt16(0);
    const uint64_t backtrackAt = start + 6;
    writePlaceholders(stream, backtrack.size());
    const uint64_t lookaheadAt = stream.outputPosition() + 2;
    writePlaceholders(stream, lookahead.size());
    stream.writeUInt16(paired ? count16(order.size()) : 0);
    if (paired)
        for (size_t i : order)
            stream.writeUInt16(out[i]);
    stream.patchOffset16(uint32_t(start), uint32_t(start + 2));
    writeCoverageOf(stream, in, order);
    writeSets(stream, start, backtrackAt, backtrack, map);
    writeSets(stream, start, lookaheadAt, lookahead, map);
}

void LsReverseChainedContext::writeFea(std::ostream& out, const LookupsTable&, const LookupNames&,
                                       int indent) const
{
    if (coverage.isEmpty())
        return;
    const bool ignore = substitutes.isEmpty();
    out << blanks(indent) << (ignore ? "ignore rsub" : "rsub");
    writeSetsFea(out, reversed(backtrack), true);
    out << ' ';
    coverage.writeFea(out, 0);
    out << '\'';
    writeSetsFea(out, inOrder(lookahead), true);
    if (!ignore) {
        out << " by ";
        substitutes.writeFea(out, 0);
    }
    out << ";\n";
}

} // namespace otl
