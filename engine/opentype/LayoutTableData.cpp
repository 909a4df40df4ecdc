#include "engine/opentype/LayoutTableData.h"

#include <algorithm>

#include "engine/opentype/GlyphIndexMap.h"

namespace otl {

namespace {

bool isMarkAttachment(const Lookup& l) { return l.table == kGPOS && l.type >= 4 && l.type <= 6; }

} // namespace

void LayoutTableData::assign(const LayoutTableData& other)
{
    if (&other == this)
        return;
    scripts = other.scripts;
    lookups.assign(other.lookups);
}

void LayoutTableData::clear()
{
    scripts.clear();
    lookups.clear();
}

Script* LayoutTableData::scriptByTag(uint32_t tag)
{
    auto found = scripts.find(tag);
    return found == scripts.end() ? nullptr : &found->second;
}

Script& LayoutTableData::addScript(uint32_t tag)
{
    return scripts.try_emplace(tag, tag).first->second;
}

void LayoutTableData::mergeScript(const Script& script)
{
    Script* existing = scriptByTag(script.tag);
    if (!existing) {
        scripts.emplace(script.tag, script);
        return;
    }
    for (const auto& entry : script.languages)
        existing->mergeLanguage(entry.second);
}

bool LayoutTableData::removeScript(uint32_t tag) { return scripts.erase(tag) != 0; }

uint32_t LayoutTableData::requiredFeature(uint32_t scriptTag, uint32_t languageTag) const
{
    auto script = scripts.find(scriptTag);
    if (script == scripts.end())
        return 0;
    auto language = script->second.languages.find(languageTag);
    if (language == script->second.languages.end() && languageTag == tagOf("DFLT"))
        language = script->second.languages.find(tagOf("dflt"));
    return language == script->second.languages.end() ? 0 : language->second.requiredFeature;
}

bool LayoutTableData::hasFeatures() const
{
    for (const auto& s : scripts)
        for (const auto& l : s.second.languages)
            if (!l.second.features.empty())
                return true;
    return false;
}

void LayoutTableData::collectFeatureNameIds(std::set<uint16_t>& out) const
{
    for (const auto& s : scripts)
        for (const auto& l : s.second.languages)
            for (const auto& f : l.second.features)
                f.second.collectNameIds(out);
}

void LayoutTableData::usedLookups(std::set<int32_t>& out) const
{
    for (const auto& s : scripts)
        for (const auto& l : s.second.languages)
            for (const auto& f : l.second.features)
                for (uint32_t index : f.second.lookups) {
                    out.insert(int32_t(index));
                    if (const Lookup* lookup = lookups.lookup(int32_t(index)))
                        lookup->collectLookupRefs(out);
                }
    for (size_t before = 0; before != out.size();) {
        before = out.size();
        lookups.collectReferencedLookups(out, out);
    }
}

void LayoutTableData::unusedLookups(std::set<int32_t>& out) const
{
    std::set<int32_t> used;
    usedLookups(used);
    for (const auto& entry : lookups.byIndex())
        if (!used.count(entry.first))
            out.insert(entry.first);
}

void LayoutTableData::removeUnusedLookups()
{
    std::set<int32_t> unused;
    unusedLookups(unused);
    lookups.removeLookups(unused);
}

void LayoutTableData::removeGlyphs(const GlyphIdSet& glyphs)
{
    const std::set<int32_t> deleted = lookups.removeGlyphs(glyphs);
    if (!deleted.empty())
        removeReferences(FeatureKey{}, &deleted);
}

void LayoutTableData::pruneToGlyphs(const GlyphIndexMap& map, const bool* dropUnused)
{
    GlyphIdSet missing;
    lookups.collectMissingGlyphs(missing, map);
    if (!missing.empty())
        removeGlyphs(missing);
    if (dropUnused && *dropUnused)
        removeUnusedLookups();
}

void LayoutTableData::removeReferences(const FeatureKey& filter, const std::set<int32_t>* lookupSet)
{
    if (filter.script != 0) {
        auto script = scripts.find(filter.script);
        if (script == scripts.end())
            return;
        Script& s = script->second;
        if (filter.language == 0 && filter.feature == 0 && !lookupSet) {
            scripts.erase(script);
            return;
        }
        const bool removed = s.removeLanguageLookups(filter.language, filter.feature, lookupSet);
        if (removed && s.languages.empty())
            scripts.erase(script);
        return;
    }
    if (filter.language != 0 || (filter.feature == 0 && !lookupSet))
        return;
    for (auto script = scripts.begin(); script != scripts.end();) {
        const size_t before = script->second.languages.size();
        Script& s = script->second;
        for (auto l = s.languages.begin(); l != s.languages.end();) {
            if (l->second.removeFeatureLookups(filter.feature, lookupSet) && l->second.features.empty())
                l = s.languages.erase(l);
            else
                ++l;
        }
        if (s.languages.size() != before && s.languages.empty())
            script = scripts.erase(script);
        else
            ++script;
    }
}

bool LayoutTableData::removeFeature(uint32_t featureTag)
{
    bool removed = false;
    for (auto& s : scripts)
        removed = s.second.removeFeature(featureTag) || removed;
    if (removed)
        removeUnusedLookups();
    return removed;
}

std::set<FeatureKey> LayoutTableData::featuresUsingLookup(int32_t index) const
{
    std::set<FeatureKey> keys;
    for (const auto& s : scripts)
        for (const auto& l : s.second.languages)
            for (const auto& f : l.second.features) {
                const auto& ids = f.second.lookups;
                if (std::find(ids.begin(), ids.end(), uint32_t(index)) != ids.end())
                    keys.insert(FeatureKey{s.first, l.first, f.first});
            }
    return keys;
}

void LayoutTableData::replaceLookupReference(int32_t old, const std::vector<int32_t>& replacements)
{
    for (auto& s : scripts)
        for (auto& l : s.second.languages)
            for (auto& f : l.second.features) {
                auto& ids = f.second.lookups;
                auto found = std::find(ids.begin(), ids.end(), uint32_t(old));
                if (found == ids.end())
                    continue;
                found = ids.erase(found);
                ids.insert(found, replacements.begin(), replacements.end());
            }
}

bool LayoutTableData::needsLookupSplit() const
{
    for (const auto& entry : lookups.byIndex())
        if (isMarkAttachment(*entry.second) && entry.second->subtables.size() > 1)
            return true;
    return false;
}

void LayoutTableData::splitLookups()
{
    // Each piece of a split lookup takes the next place, and every later
    // lookup moves up by the pieces added before it, so that the pieces
    // apply where the split lookup applied.
    std::map<int32_t, int32_t> newIndex;            // lookups kept whole that move
    std::map<int32_t, std::vector<int32_t>> moved;  // old index -> new indices
    std::vector<Lookup*> split;
    int32_t shift = 0;
    for (const auto& entry : lookups.byIndex()) {
        const Lookup& l = *entry.second;
        const int32_t at = entry.first + shift;
        if (isMarkAttachment(l) && l.subtables.size() > 1) {
            std::vector<int32_t>& pieces = moved[entry.first];
            for (size_t i = 0; i < l.subtables.size(); ++i)
                pieces.push_back(at + int32_t(i));
            shift += int32_t(l.subtables.size()) - 1;
            split.push_back(entry.second);
        } else if (shift) {
            newIndex[entry.first] = at;
            moved[entry.first] = {at};
        }
    }
    if (split.empty())
        return;

    // The references first, while the old numbers hold.
    for (auto& s : scripts)
        for (auto& l : s.second.languages)
            for (auto& f : l.second.features) {
                std::vector<uint32_t> ids;
                for (uint32_t index : f.second.lookups) {
                    auto found = moved.find(int32_t(index));
                    if (found == moved.end())
                        ids.push_back(index);
                    else
                        ids.insert(ids.end(), found->second.begin(), found->second.end());
                }
                f.second.lookups = ids;
            }
    for (const auto& entry : lookups.byIndex())
        for (LookupSubtable* st : entry.second->subtables)
            st->remapLookupRefs(moved);

    // Then the lookups: the split ones leave, the others move up, the pieces
    // come in with the split lookup's kind, type and flags.
    struct Pieces {
        int32_t table, type;
        uint16_t flags;
        std::vector<int32_t> indices;
        std::list<LookupSubtable*> subtables;
    };
    std::vector<Pieces> all;
    std::set<int32_t> splitIndices;
    for (Lookup* l : split) {
        all.push_back({l->table, l->type, l->flags, moved[l->index], l->releaseSubtables()});
        splitIndices.insert(l->index);
    }
    lookups.removeLookups(splitIndices);
    lookups.renumber(newIndex);
    for (Pieces& p : all) {
        auto index = p.indices.begin();
        for (LookupSubtable* st : p.subtables) {
            Lookup* piece = lookups.addLookupAt(*index++);
            piece->table = p.table;
            piece->type = p.type;
            piece->flags = p.flags;
            piece->subtables.push_back(st);
        }
    }
}

void LayoutTableData::proposeGlyphNames(sx::Font* font, GlyphIdRemap& renames)
{
    if (!font)
        return;
    for (auto& s : scripts)
        for (auto& l : s.second.languages)
            for (auto& f : l.second.features) {
                if (ot::tagEquals(f.first, "aalt"))
                    continue;
                LookupIndexSet indices;
                f.second.collectLookups(lookups, indices);
                const std::string tagText = ot::tagToString(f.first);
                for (int32_t index : indices)
                    if (Lookup* lookup = lookups.lookup(index))
                        for (LookupSubtable* st : lookup->subtables)
                            st->nameTargets(tagText, font, renames);
            }
}

} // namespace otl
