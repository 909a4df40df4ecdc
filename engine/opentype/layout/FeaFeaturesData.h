#pragma once
// The working model of the feature-file writer: the features of a compiled
// GSUB and GPOS regrouped by feature, then script, then language (the order
// of a feature file), with the lookups each language system lists, and the
// registry of the lookups that get a name in the text.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/opentype/LayoutScripts.h"

namespace otl {

class FeatureParams;
class LayoutTableData;
class LookupsTable;
class NamedCoverages;

namespace ot_fea_layout {

// The lookup indices one language system lists, GSUB and GPOS apart.
struct LanguageInfo {
    explicit LanguageInfo(uint32_t tag_) : tag(tag_) {}
    std::vector<int32_t>& list(int32_t kind) { return kind == 1 ? gsub : gpos; }
    bool hasLookups() const { return !gsub.empty() || !gpos.empty(); }

    uint32_t tag;  // "DFLT" for a default language
    std::vector<int32_t> gsub;
    std::vector<int32_t> gpos;
    bool excludeDefault = false;
};

struct ScriptInfo {
    explicit ScriptInfo(uint32_t tag_) : tag(tag_) {}
    uint32_t tag;
    std::optional<LanguageInfo> defaultLanguage;
    std::vector<LanguageInfo> languages;
};

struct FeatureInfo {
    FeatureInfo(uint32_t tag_, const FeatureParams* params_) : tag(tag_), params(params_) {}
    // The indices of every language system of the feature, per table.
    void collectLookupSets(std::set<int32_t>& gsub, std::set<int32_t>& gpos) const;

    uint32_t tag;
    const FeatureParams* params;  // the compiled data's; may be null
    std::optional<LanguageInfo> defaultLanguage;  // DFLT/dflt
    // The default lookups go under "script DFLT;": written before every
    // script statement they would also reach language systems that do not
    // have the feature.
    bool explicitDefault = false;
    std::vector<ScriptInfo> scripts;
};

// Per feature tag: 1 GSUB, 2 GPOS, 3 both; the lookup references.
struct FeatureUsage {
    int32_t tableMask = 0;
    int32_t lookupCount = 0;
};

struct FeaTotals {
    std::vector<std::pair<uint32_t, uint32_t>> languageSystems;  // script, language
    int32_t gsubLookups = 0;
    std::vector<uint32_t> gsubFeatures;
    int32_t gposLookups = 0;
    std::vector<uint32_t> gposFeatures;
    std::map<uint32_t, FeatureUsage> usage;
};

// A lookup as the text refers to it.
struct LookupDefinition {
    std::string name;
    int32_t tableKind = 0;
    uint16_t lookupFlag = 0;
    int32_t lookupType = 0;
    int32_t lookupIndex = -1;
    bool isReferenced = false;  // called by a contextual lookup
    bool isNamed = false;       // defined in the lookup definitions section
    bool isInFeature = false;   // defined as a block inside its feature
    bool useExtension = false;
    // Feature tag (character order) -> the language systems, in the order met.
    std::map<uint32_t, std::vector<std::pair<uint32_t, uint32_t>>, TagLess> usage;

    bool sameLookup(const LookupDefinition& other) const
    {
        return tableKind == other.tableKind && lookupFlag == other.lookupFlag
            && lookupType == other.lookupType && lookupIndex == other.lookupIndex;
    }
};

// (table kind, lookup index) -> definition; GSUB before GPOS.
using LookupRegistry = std::map<std::pair<int32_t, int32_t>, LookupDefinition>;

class FeaFeaturesData {
public:
    // No features and an empty registry.
    void clear();
    // Adds the features of every language system of the table (kind 1 GSUB,
    // 2 GPOS); DFLT keeps only its default language.
    void collectFeatures(int32_t kind, const LayoutTableData& table);
    // "aalt" first, then tag order; "latn" first among scripts; languages
    // by their last character first.
    void sortFeatures();
    // Drops the lookups a script or language statement inherits anyway, or
    // marks the language exclude_dflt; "aalt" keeps one list.
    void reduceInheritedLookups();
    // Every lookup the features list (not those of "aalt") and those they
    // call, under the language systems that use them.
    void registerLookups(const LookupsTable& gsub, const LookupsTable& gpos);
    FeaTotals collectTotals() const;

    std::vector<FeatureInfo> features;
    LookupRegistry registry;
    NamedCoverages* coverages = nullptr;

private:
    void registerList(int32_t kind, const LookupsTable& table, const std::vector<int32_t>& list,
                      uint32_t script, uint32_t language, uint32_t feature);
    void registerLookup(uint32_t script, uint32_t language, uint32_t feature,
                        LookupDefinition definition);
    std::string baseLookupName(const LookupDefinition& definition) const;

    // The counters that names of one base use ("liga" -> 1, 2, ... of
    // liga_1, liga_2): the smallest free one is found without a walk over
    // the registry.
    struct Counters {
        int next = 1;
        std::set<int> freed;  // below next
        int take();
        void release(int counter);
    };
    std::map<std::string, Counters> counters_;
    // Per entry: the base and counter of its name.
    std::map<std::pair<int32_t, int32_t>, std::pair<std::string, int>> nameParts_;
    std::multiset<std::string> names_;
};

// The comment name of a stored lookup type ("Single", "Pair adjustment"...),
// empty for an unknown one.
std::string lookupTypeName(int32_t tableKind, int32_t type);

} // namespace ot_fea_layout
} // namespace otl
