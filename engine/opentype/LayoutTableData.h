#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <set>
#include <vector>

#include "engine/opentype/LayoutScripts.h"
#include "engine/opentype/LookupsTable.h"

namespace sx {
class Font;
}

namespace otl {

class GlyphIndexMap;

// One GSUB or GPOS table in model form: the script list beside the lookups.
class LayoutTableData {
public:
    using Scripts = std::map<uint32_t, Script, TagLess>;

    explicit LayoutTableData(NamedCoverages* dictionary = nullptr) : lookups(dictionary) {}
    LayoutTableData(const LayoutTableData&) = delete;
    LayoutTableData& operator=(const LayoutTableData&) = delete;

    // Copies of the other's scripts (replacing these) and lookups.
    void assign(const LayoutTableData& other);
    void clear();

    Script* scriptByTag(uint32_t tag);
    Script& addScript(uint32_t tag);
    void mergeScript(const Script& script);
    bool removeScript(uint32_t tag);
    // The required feature of the language system ("DFLT" falls back to
    // "dflt"), 0 when there is none.
    uint32_t requiredFeature(uint32_t scriptTag, uint32_t languageTag) const;
    bool hasFeatures() const;
    // No lookups or no scripts.
    bool isEmpty() const { return lookups.isEmpty() || scripts.empty(); }
    void collectFeatureNameIds(std::set<uint16_t>& out) const;

    // The lookups that features list, and those they reach through
    // contextual calls at any depth.
    void usedLookups(std::set<int32_t>& out) const;
    void unusedLookups(std::set<int32_t>& out) const;
    void removeUnusedLookups();
    void removeLookups(const std::set<int32_t>& indices) { lookups.removeLookups(indices); }
    bool replaceGlyph(uint32_t from, uint32_t to) { return lookups.replaceGlyph(from, to); }
    bool remapGlyphs(const GlyphIdRemap& map) { return lookups.remapGlyphs(map); }
    // Lookups emptied by the removal go, and every reference to them.
    void removeGlyphs(const GlyphIdSet& glyphs);
    // Removes the glyphs that the map does not know (and, when asked, the
    // lookups no feature uses).
    void pruneToGlyphs(const GlyphIndexMap& map, const bool* dropUnused);
    // Removes features (or, with a set, those lookup indices from features)
    // selected by the key's tags (0 = any); see the layout model notes.
    void removeReferences(const FeatureKey& filter, const std::set<int32_t>* lookupSet);
    bool removeFeature(uint32_t featureTag);
    std::set<FeatureKey> featuresUsingLookup(int32_t index) const;
    // Replaces the first occurrence of `old` in every feature by the new
    // indices, in place.
    void replaceLookupReference(int32_t old, const std::vector<int32_t>& replacements);
    // Some mark attachment lookup (types 4 to 6) has several subtables.
    bool needsLookupSplit() const;
    // Gives every subtable of such lookups a lookup of its own, numbered so
    // that the pieces stand where the split lookup stood (later lookups move
    // up), and points features and contextual calls at the pieces.
    void splitLookups();
    // Asks the subtables of every feature's lookups (but "aalt") to name the
    // glyphs they produce.
    void proposeGlyphNames(sx::Font* font, GlyphIdRemap& renames);

    Scripts scripts;
    LookupsTable lookups;
};

} // namespace otl
