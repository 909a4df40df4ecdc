#include "engine/opentype/SubstitutionSubtables.h"

#include <algorithm>
#include <ostream>
#include <vector>

#include "engine/opentype/FeaNames.h"
#include "engine/opentype/PairedLists.h"
#include "engine/opentype/RuleProblems.h"

namespace otl {

namespace {

std::string blanks(int n) { return std::string(size_t(n > 0 ? n : 0), ' '); }

bool hits(const GlyphIdSet& glyphs, uint32_t id) { return glyphs.count(id) != 0; }

bool hitsAny(const GlyphIdSet& glyphs, const GlyphIdList& list)
{
    for (uint32_t id : list)
        if (glyphs.count(id))
            return true;
    return false;
}

// Rule order of the writers: the first rule whose sequence has more than one
// glyph (rule 0 when none has), then every other rule in order.
std::vector<int32_t> writeOrder(const CoverageList& sequences)
{
    std::vector<int32_t> order;
    int32_t first = 0, i = 0;
    for (const Coverage* s : sequences.sets()) {
        if (s->count() > 1) {
            first = i;
            break;
        }
        ++i;
    }
    if (!sequences.empty())
        order.push_back(first);
    for (i = 0; i < int32_t(sequences.size()); ++i)
        if (i != first)
            order.push_back(i);
    return order;
}

} // namespace

// ---- single ----

void LsSingle::writeFea(std::ostream& out, const LookupsTable&, const LookupNames&, int indent) const
{
    if (coverage.isClassReference() || substitutes.isClassReference()) {
        out << blanks(indent) << "sub ";
        coverage.writeFea(out, 0);
        out << " by ";
        substitutes.writeFea(out, 0);
        out << ";\n";
        return;
    }
    const int pairs = std::min(coverage.count(), substitutes.count());
    auto source = coverage.glyphs().begin();
    auto target = substitutes.glyphs().begin();
    for (int first = 0; first < pairs; first += 4) {
        const int count = std::min(4, pairs - first);
        // One glyph alone is bracketed unless it is the first.
        const bool brackets = first != 0 || count != 1;
        out << blanks(indent) << "sub ";
        writeGlyphRun(out, source, size_t(count), brackets);
        out << " by ";
        writeGlyphRun(out, target, size_t(count), brackets);
        out << ";\n";
        std::advance(source, count);
        std::advance(target, count);
    }
}

void LsSingle::removeGlyphs(const GlyphIdSet& glyphs)
{
    removePaired(coverage.editGlyphs(), substitutes.editGlyphs(),
                 [&](uint32_t from, const uint32_t* to) {
                     return hits(glyphs, from) || !to || hits(glyphs, *to);
                 });
}

bool LsSingle::remapGlyphs(const GlyphIdRemap& map)
{
    const bool changed = coverage.remapGlyphs(map);
    return substitutes.remapGlyphs(map) || changed;
}

bool LsSingle::replaceGlyph(uint32_t from, uint32_t to)
{
    const bool changed = coverage.replaceGlyph(from, to);
    return substitutes.replaceGlyph(from, to) || changed;
}

void LsSingle::collectGlyphs(GlyphIdSet& out) const
{
    coverage.collectGlyphs(out);
    substitutes.collectGlyphs(out);
}

void LsSingle::collectClassIds(std::set<uint32_t>& out) const
{
    coverage.collectClassId(out);
    substitutes.collectClassId(out);
}

void LsSingle::collectCoverageGlyphs(GlyphIdList& out) const
{
    out.insert(out.end(), coverage.glyphs().begin(), coverage.glyphs().end());
}

void LsSingle::checkDuplicates(ProblemMap& problems) const
{
    markDuplicates(coverage.glyphs(), kDuplicateSingleSource, problems);
}

void LsSingle::copyContent(const LookupSubtable& source)
{
    const auto& s = static_cast<const LsSingle&>(source);
    table = s.table;
    type = s.type;
    coverage.assign(s.coverage);
    substitutes.assign(s.substitutes);
}

// ---- multiple and alternate ----

void LsMultiple::writeFea(std::ostream& out, const LookupsTable&, const LookupNames&,
                          int indent) const
{
    ProblemMap problems;
    checkRules(problems);
    const std::vector<uint32_t> inputs(coverage.glyphs().begin(), coverage.glyphs().end());
    const std::vector<const Coverage*> outputs(sequences.sets().begin(), sequences.sets().end());
    const size_t rules = std::min(inputs.size(), outputs.size());
    for (int32_t rule : writeOrder(sequences)) {
        if (size_t(rule) >= rules)
            continue;
        const bool flag = writeRuleProblems(*this, out, rule, problems);
        writeRule(out, inputs[size_t(rule)], *outputs[size_t(rule)], flag, indent);
    }
}

void LsMultiple::writeFeaRule(std::ostream& out, int32_t rule, bool flag, int indent) const
{
    if (rule >= 0 && rule < coverage.count() && size_t(rule) < sequences.size())
        writeRule(out, coverage.glyphAt(rule), **std::next(sequences.sets().begin(), rule), flag,
                  indent);
}

void LsMultiple::writeRule(std::ostream& out, uint32_t glyph, const Coverage& sequence, bool flag,
                           int indent) const
{
    if (flag)
        out << "# ";
    out << blanks(indent) << "sub " << feaGlyphName(glyph);
    if (type == 13) {
        out << " from ";
        sequence.writeFea(out, 1);
    } else if (sequence.isEmpty()) {
        out << " by NULL";  // deletes the glyph
    } else {
        out << " by ";
        writeGlyphList(sequence.glyphs(), out, 2);
    }
    out << ";\n";
}

void LsMultiple::removeGlyphs(const GlyphIdSet& glyphs)
{
    removePaired(coverage.editGlyphs(), sequences.sets(), [&](uint32_t from, Coverage* const* seq) {
        const bool drop = hits(glyphs, from) || !seq || hitsAny(glyphs, (*seq)->glyphs());
        if (drop && seq)
            delete *seq;
        return drop;
    });
}

void LsAlternate::removeGlyphs(const GlyphIdSet& glyphs)
{
    removePaired(coverage.editGlyphs(), sequences.sets(), [&](uint32_t from, Coverage* const* seq) {
        if (seq)
            (*seq)->removeGlyphs(glyphs);
        const bool drop = hits(glyphs, from) || !seq || (*seq)->isEmpty();
        if (drop && seq)
            delete *seq;
        return drop;
    });
}

bool LsMultiple::remapGlyphs(const GlyphIdRemap& map)
{
    const bool changed = coverage.remapGlyphs(map);
    return sequences.remapGlyphs(map) || changed;
}

bool LsMultiple::replaceGlyph(uint32_t from, uint32_t to)
{
    const bool changed = coverage.replaceGlyph(from, to);
    return sequences.replaceGlyph(from, to) || changed;
}

void LsMultiple::collectGlyphs(GlyphIdSet& out) const
{
    coverage.collectGlyphs(out);
    sequences.collectGlyphs(out);
}

void LsMultiple::collectClassIds(std::set<uint32_t>& out) const
{
    coverage.collectClassId(out);
    sequences.collectClassIds(out);
}

void LsMultiple::collectCoverageGlyphs(GlyphIdList& out) const
{
    out.insert(out.end(), coverage.glyphs().begin(), coverage.glyphs().end());
}

void LsMultiple::checkDuplicates(ProblemMap& problems) const
{
    markDuplicates(coverage.glyphs(), kDuplicateMultipleSource, problems);
}

void LsAlternate::checkDuplicates(ProblemMap& problems) const
{
    markDuplicates(coverage.glyphs(), kDuplicateAlternateSource, problems);
}

void LsMultiple::checkSequences(ProblemMap& problems) const
{
    int32_t rule = 0;
    for (const Coverage* s : sequences.sets()) {
        if (s->count() <= 1)
            problems[rule].insert(kMultipleOneGlyph);
        ++rule;
    }
}

void LsMultiple::copyContent(const LookupSubtable& source)
{
    const auto& s = static_cast<const LsMultiple&>(source);
    table = s.table;
    type = s.type;
    coverage.assign(s.coverage);
    sequences.assign(s.sequences);
}

// ---- ligature ----

void LsLigature::writeFea(std::ostream& out, const LookupsTable&, const LookupNames&,
                          int indent) const
{
    ProblemMap problems;
    checkRules(problems);
    const std::vector<uint32_t> glyphs(ligatures.glyphs().begin(), ligatures.glyphs().end());
    const std::vector<const Coverage*> parts(components.sets().begin(), components.sets().end());
    const size_t rules = std::min(glyphs.size(), parts.size());
    for (int32_t rule : writeOrder(components)) {
        if (size_t(rule) >= rules)
            continue;
        const bool flag = writeRuleProblems(*this, out, rule, problems);
        writeRule(out, *parts[size_t(rule)], glyphs[size_t(rule)], flag, indent);
    }
}

void LsLigature::writeFeaRule(std::ostream& out, int32_t rule, bool flag, int indent) const
{
    if (rule >= 0 && rule < ligatures.count() && size_t(rule) < components.size())
        writeRule(out, **std::next(components.sets().begin(), rule), ligatures.glyphAt(rule), flag,
                  indent);
}

void LsLigature::writeRule(std::ostream& out, const Coverage& parts, uint32_t ligature, bool flag,
                           int indent) const
{
    if (flag)
        out << "# ";
    out << blanks(indent) << "sub ";
    writeGlyphList(parts.glyphs(), out, 2);
    out << " by " << feaGlyphName(ligature) << ";\n";
}

void LsLigature::removeGlyphs(const GlyphIdSet& glyphs)
{
    removePaired(ligatures.editGlyphs(), components.sets(), [&](uint32_t lig, Coverage* const* seq) {
        const bool drop = hits(glyphs, lig) || !seq || hitsAny(glyphs, (*seq)->glyphs());
        if (drop && seq)
            delete *seq;
        return drop;
    });
}

bool LsLigature::remapGlyphs(const GlyphIdRemap& map)
{
    const bool changed = components.remapGlyphs(map);
    return ligatures.remapGlyphs(map) || changed;
}

bool LsLigature::replaceGlyph(uint32_t from, uint32_t to)
{
    const bool changed = components.replaceGlyph(from, to);
    return ligatures.replaceGlyph(from, to) || changed;
}

void LsLigature::collectGlyphs(GlyphIdSet& out) const
{
    components.collectGlyphs(out);
    ligatures.collectGlyphs(out);
}

void LsLigature::collectClassIds(std::set<uint32_t>& out) const
{
    components.collectClassIds(out);
    ligatures.collectClassId(out);
}

void LsLigature::checkDuplicates(ProblemMap& problems) const
{
    std::vector<GlyphIdList> keys;
    for (const Coverage* s : components.sets())
        keys.push_back(s->glyphs());
    markDuplicates(keys, kDuplicateLigatureSequence, problems);
}

void LsLigature::checkSequences(ProblemMap& problems) const
{
    int32_t rule = 0;
    for (const Coverage* s : components.sets()) {
        if (s->count() <= 1)
            problems[rule].insert(kLigatureOneGlyph);
        ++rule;
    }
}

void LsLigature::copyContent(const LookupSubtable& source)
{
    const auto& s = static_cast<const LsLigature&>(source);
    table = s.table;
    type = s.type;
    components.assign(s.components);
    ligatures.assign(s.ligatures);
}

// ---- contextual ----

void LsChainedContext::dropEmptyRules()
{
    rules.rules.remove_if([](Context* rule) {
        if (!rule->isEmpty())
            return false;
        delete rule;
        return true;
    });
}

void LsChainedContext::removeGlyphs(const GlyphIdSet& glyphs)
{
    for (Context* rule : rules.rules)
        rule->removeGlyphs(glyphs);
    dropEmptyRules();
}

bool LsChainedContext::remapGlyphs(const GlyphIdRemap& map)
{
    bool changed = false;
    for (Context* rule : rules.rules)
        changed = rule->remapGlyphs(map) || changed;
    return changed;
}

bool LsChainedContext::replaceGlyph(uint32_t from, uint32_t to)
{
    bool changed = false;
    for (Context* rule : rules.rules)
        changed = rule->replaceGlyph(from, to) || changed;
    return changed;
}

void LsChainedContext::collectGlyphs(GlyphIdSet& out) const
{
    for (const Context* rule : rules.rules)
        rule->collectGlyphs(out);
}

void LsChainedContext::collectLookupRefs(std::set<int32_t>& out) const
{
    for (const Context* rule : rules.rules)
        rule->collectLookupRefs(out);
}

void LsChainedContext::collectClassIds(std::set<uint32_t>& out) const
{
    for (const Context* rule : rules.rules)
        rule->collectClassIds(out);
}

bool LsChainedContext::splitRules(std::list<LookupSubtable*>& out)
{
    if (rules.rules.size() < 2)
        return false;
    for (const Context* rule : rules.rules) {
        auto* piece = static_cast<LsChainedContext*>(createSubtable(table, type, holder));
        piece->rules.add().assign(*rule);
        out.push_back(piece);
    }
    rules.clear();
    return true;
}

void LsChainedContext::dropMissingLookupRefs(const LookupsTable& table_)
{
    for (Context* rule : rules.rules)
        rule->dropMissingLookupRefs(table_);
    dropEmptyRules();
}

void LsChainedContext::remapLookupRefs(const std::map<int32_t, std::vector<int32_t>>& newIndices)
{
    for (Context* rule : rules.rules)
        for (auto r = rule->lookupRecords.begin(); r != rule->lookupRecords.end();) {
            auto found = newIndices.find(r->lookupIndex);
            if (found == newIndices.end() || found->second.empty()) {
                ++r;
                continue;
            }
            for (int32_t index : found->second)
                rule->lookupRecords.insert(r, LookupRecord{r->sequenceIndex, index});
            r = rule->lookupRecords.erase(r);
        }
}

void LsChainedContext::copyContent(const LookupSubtable& source)
{
    const auto& s = static_cast<const LsChainedContext&>(source);
    table = s.table;
    type = s.type;
    rules.assign(s.rules);
}

// ---- reverse chaining ----

void LsReverseChainedContext::removeGlyphs(const GlyphIdSet& glyphs)
{
    bool emptied = false;
    for (CoverageList* list : {&backtrack, &lookahead})
        for (Coverage* set : list->sets())
            if (set->removeGlyphs(glyphs) && set->isEmpty())
                emptied = true;
    if (emptied) {  // a context that can never match
        coverage.clear();
        substitutes.clear();
        return;
    }
    removePaired(coverage.editGlyphs(), substitutes.editGlyphs(),
                 [&](uint32_t from, const uint32_t* to) {
                     return hits(glyphs, from) || !to || hits(glyphs, *to);
                 });
}

bool LsReverseChainedContext::remapGlyphs(const GlyphIdRemap& map)
{
    bool changed = backtrack.remapGlyphs(map);
    changed = lookahead.remapGlyphs(map) || changed;
    changed = coverage.remapGlyphs(map) || changed;
    return substitutes.remapGlyphs(map) || changed;
}

bool LsReverseChainedContext::replaceGlyph(uint32_t from, uint32_t to)
{
    bool changed = backtrack.replaceGlyph(from, to);
    changed = lookahead.replaceGlyph(from, to) || changed;
    changed = coverage.replaceGlyph(from, to) || changed;
    return substitutes.replaceGlyph(from, to) || changed;
}

void LsReverseChainedContext::collectGlyphs(GlyphIdSet& out) const
{
    backtrack.collectGlyphs(out);
    lookahead.collectGlyphs(out);
    coverage.collectGlyphs(out);
    substitutes.collectGlyphs(out);
}

void LsReverseChainedContext::collectClassIds(std::set<uint32_t>& out) const
{
    backtrack.collectClassIds(out);
    lookahead.collectClassIds(out);
    coverage.collectClassId(out);
    substitutes.collectClassId(out);
}

void LsReverseChainedContext::copyContent(const LookupSubtable& source)
{
    const auto& s = static_cast<const LsReverseChainedContext&>(source);
    table = s.table;
    type = s.type;
    backtrack.assign(s.backtrack);
    lookahead.assign(s.lookahead);
    coverage.assign(s.coverage);
    substitutes.assign(s.substitutes);
}

} // namespace otl
