// Which glyph sets of the compiled layout become named classes in the
// feature-file text, and their names: sets that rules use repeatedly, or
// large ones, are registered in the named coverages and named after the
// features that use them.

#include <algorithm>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/model/base/LogStream.h"
#include "engine/opentype/FeaBinData.h"
#include "engine/opentype/LayoutExceptions.h"
#include "engine/opentype/PositioningSubtables.h"
#include "engine/opentype/SubstitutionSubtables.h"
#include "engine/opentype/TagText.h"

namespace otl {

namespace {

// Sets registered after all others; order-free ones compare as sets.
struct Pending {
    Coverage* set;
    bool keepOrder;
};

void addSets(const CoverageList& list, std::vector<Pending>& out, bool keepOrder = false)
{
    for (Coverage* set : list.sets())
        out.push_back({set, keepOrder});
}

void registerIfSeveral(NamedCoverages& names, Coverage& set)
{
    if (set.count() >= 2)
        names.registerCoverage(set, true);
}

// The classes of a class-pair part, counted by the pairs that move something.
void registerPairClasses(NamedCoverages& names, LpPairFormat2Impl& pairs)
{
    std::map<std::pair<int32_t, uint16_t>, int32_t> uses;
    for (const GPosClassPair& pair : pairs.pairs)
        if (!pair.first.isEmpty() || !pair.second.isEmpty()) {
            ++uses[{1, pair.class1}];
            ++uses[{2, pair.class2}];
        }
    int32_t group = 1;
    for (ClassDefinitionTable* classes : {&pairs.classDef1, &pairs.classDef2}) {
        std::list<Coverage*> sets;
        classes->collectClassSets(sets);
        uint16_t cls = 1;
        for (Coverage* set : sets) {
            if (set->count() >= 2)
                names.registerCoverageGroup(*set, group, uses[{group, cls}]);
            ++cls;
        }
        ++group;
    }
}

void collectCoverages(const LayoutTableData& table, NamedCoverages& names,
                      std::vector<Pending>& pending)
{
    std::list<Lookup*> lookups;
    table.lookups.lookups(lookups);
    for (Lookup* lookup : lookups)
        for (LookupSubtable* subtable : lookup->subtables) {
            if (auto* single = dynamic_cast<LpSingle*>(subtable)) {
                if (single->allValuesEqual())
                    pending.push_back({&single->coverage, false});
            } else if (auto* pair = dynamic_cast<LpPair*>(subtable)) {
                if (pair->format2)
                    registerPairClasses(names, *pair->format2);
            } else if (auto* context = dynamic_cast<LsChainedContext*>(subtable)) {
                for (Context* rule : context->rules.rules) {
                    addSets(rule->backtrack, pending);
                    addSets(rule->lookahead, pending);
                    for (Coverage* set : rule->input.sets())
                        registerIfSeveral(names, *set);
                }
            } else if (auto* reverse = dynamic_cast<LsReverseChainedContext*>(subtable)) {
                addSets(reverse->backtrack, pending);
                addSets(reverse->lookahead, pending);
                registerIfSeveral(names, reverse->coverage);
                registerIfSeveral(names, reverse->substitutes);
            } else if (auto* alternate = dynamic_cast<LsAlternate*>(subtable)) {
                // The order of alternates is what the user picks from.
                addSets(alternate->sequences, pending, true);
            } else if (auto* substitution = dynamic_cast<LsSingle*>(subtable)) {
                registerIfSeveral(names, substitution->coverage);
                registerIfSeveral(names, substitution->substitutes);
            }
        }
}

// Lookup index -> the tags of the features that use it, also through
// contextual calls.
std::map<int32_t, std::set<uint32_t, TagLess>> featuresOfLookups(const LayoutTableData& table)
{
    std::map<int32_t, std::set<uint32_t, TagLess>> out;
    for (const auto& script : table.scripts)
        for (const auto& language : script.second.languages)
            for (const auto& [tag, feature] : language.second.features) {
                std::set<int32_t> used, called;
                feature.collectLookups(table.lookups, used);
                table.lookups.collectReferencedLookups(used, called);
                used.insert(called.begin(), called.end());
                for (int32_t index : used)
                    out[index].insert(tag);
            }
    return out;
}

// Names already given stay.
void nameCoverages(FeaBinData& data)
{
    NamedCoverages& names = data.namedCoverages;
    std::map<uint32_t, std::set<uint32_t, TagLess>> tagsOfRecord;
    for (const LayoutTableData* table : {&data.gsub, &data.gpos})
        for (const auto& [index, tags] : featuresOfLookups(*table)) {
            const Lookup* lookup = table->lookups.lookup(index);
            if (!lookup)
                continue;
            std::set<uint32_t> ids;
            lookup->collectClassIds(ids);
            for (uint32_t id : ids)
                tagsOfRecord[id].insert(tags.begin(), tags.end());
        }
    std::set<std::string> used;
    for (const NamedCoverageRecord* record : names.records())
        if (!record->name.empty())
            used.insert(record->name);
    // Names are only added here, so the next number to try per base only
    // grows.
    std::map<std::string, int> nextNumber;
    for (NamedCoverageRecord* record : names.records()) {
        if (record->glyphs.empty() || !record->name.empty())
            continue;
        std::string base;
        auto tags = tagsOfRecord.find(record->id);
        if (record->kind == 1) {
            base = baseGlyphName(record->glyphs);
        } else if (tags != tagsOfRecord.end() && !tags->second.empty()) {
            for (uint32_t tag : tags->second)
                base += (base.empty() ? "" : "_") + ot::tagToString(tag);
        } else {
            base = "class_" + GlyphNameTable::nameOf(record->glyphs.front());
        }
        std::string name = base;
        int& n = nextNumber.try_emplace(base, 2).first->second;
        while (used.count(name))
            name = base + std::to_string(n++);
        record->name = name;
        used.insert(name);
    }
}

} // namespace

void FeaBinData::namingCoverages()
{
    try {
        namedCoverages.clearCoverages();
        std::vector<Pending> pending;
        collectCoverages(gsub, namedCoverages, pending);
        collectCoverages(gpos, namedCoverages, pending);
        for (const Pending& p : pending)
            if (p.set->count() >= 2)
                namedCoverages.registerCoverage(*p.set, p.keepOrder, 0, 0, 1);
        nameCoverages(*this);
    } catch (const LayoutAssertException& e) {
        reportLayoutException(e);
    } catch (...) {
        sx::logStream() << "Unknown exception: namingCoverages()\n";
    }
}

} // namespace otl
