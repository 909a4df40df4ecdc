#include "engine/opentype/layout/FeaFeaturesData.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "engine/opentype/LayoutTableData.h"
#include "engine/opentype/Lookup.h"
#include "engine/opentype/TagText.h"

namespace otl::ot_fea_layout {

namespace {

const uint32_t kDFLT = tagOf("DFLT");
const uint32_t kDflt = tagOf("dflt");
const uint32_t kLatn = tagOf("latn");
const uint32_t kAalt = tagOf("aalt");
const uint32_t kKern = tagOf("kern");

bool isDefaultLanguage(uint32_t tag) { return tag == kDFLT || tag == kDflt; }

// The tag's characters read from the last to the first.
uint32_t lastCharacterFirst(uint32_t tag)
{
    unsigned char c[4];
    std::memcpy(c, &tag, 4);
    return uint32_t(c[0]) | uint32_t(c[1]) << 8 | uint32_t(c[2]) << 16 | uint32_t(c[3]) << 24;
}

// The tag's characters without the trailing blanks.
std::string trimmedTag(uint32_t tag)
{
    std::string text = ot::tagToString(tag);
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

// Exactly the four characters (a zero byte ends them).
std::string fullTag(uint32_t tag) { return ot::tagToString(tag); }

template <typename T, typename Tag>
T& findOrAppend(std::vector<T>& list, uint32_t tag, Tag&& make)
{
    for (T& item : list)
        if (item.tag == tag)
            return item;
    list.push_back(make());
    return list.back();
}

LanguageInfo& defaultOf(std::optional<LanguageInfo>& slot)
{
    if (!slot)
        slot.emplace(kDFLT);
    return *slot;
}

bool startsWith(const std::vector<int32_t>& list, const std::vector<int32_t>& prefix)
{
    return list.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), list.begin());
}

void dropPrefix(std::vector<int32_t>& list, size_t count)
{
    list.erase(list.begin(), list.begin() + std::ptrdiff_t(count));
}

void reduceLanguage(LanguageInfo& language, const std::vector<int32_t>& gsubPrefix,
                    const std::vector<int32_t>& gposPrefix)
{
    if (startsWith(language.gsub, gsubPrefix) && startsWith(language.gpos, gposPrefix)) {
        dropPrefix(language.gsub, gsubPrefix.size());
        dropPrefix(language.gpos, gposPrefix.size());
    } else {
        language.excludeDefault = true;
    }
}

std::vector<int32_t> concat(const std::vector<int32_t>& a, const std::vector<int32_t>& b)
{
    std::vector<int32_t> out(a);
    out.insert(out.end(), b.begin(), b.end());
    return out;
}

} // namespace

void FeatureInfo::collectLookupSets(std::set<int32_t>& gsub, std::set<int32_t>& gpos) const
{
    auto add = [&](const LanguageInfo& language) {
        gsub.insert(language.gsub.begin(), language.gsub.end());
        gpos.insert(language.gpos.begin(), language.gpos.end());
    };
    if (defaultLanguage)
        add(*defaultLanguage);
    for (const ScriptInfo& script : scripts) {
        if (script.defaultLanguage)
            add(*script.defaultLanguage);
        for (const LanguageInfo& language : script.languages)
            add(language);
    }
}

void FeaFeaturesData::collectFeatures(int32_t kind, const LayoutTableData& table)
{
    for (const auto& [scriptTag, script] : table.scripts)
        for (const auto& [languageTag, language] : script.languages)
            for (const auto& [featureTag, feature] : language.features) {
                FeatureInfo& info = findOrAppend(features, featureTag, [tag = featureTag, params = feature.params.get()] {
                    return FeatureInfo(tag, params);
                });
                LanguageInfo* target = nullptr;
                if (scriptTag == kDFLT) {
                    if (!isDefaultLanguage(languageTag))
                        continue;
                    target = &defaultOf(info.defaultLanguage);
                } else {
                    ScriptInfo& scriptInfo = findOrAppend(info.scripts, scriptTag,
                                                          [tag = scriptTag] { return ScriptInfo(tag); });
                    target = isDefaultLanguage(languageTag)
                        ? &defaultOf(scriptInfo.defaultLanguage)
                        : &findOrAppend(scriptInfo.languages, languageTag,
                                        [tag = languageTag] { return LanguageInfo(tag); });
                }
                std::vector<int32_t>& list = target->list(kind);
                for (uint32_t index : feature.lookups)
                    list.push_back(int32_t(index));
            }
}

void FeaFeaturesData::sortFeatures()
{
    auto firstThen = [](uint32_t first) {
        return [first](uint32_t a, uint32_t b) {
            if ((a == first) != (b == first))
                return a == first;
            return ot::tagLess(a, b);
        };
    };
    auto byFeature = firstThen(kAalt);
    auto byScript = firstThen(kLatn);
    std::stable_sort(features.begin(), features.end(),
                     [&](const FeatureInfo& a, const FeatureInfo& b) { return byFeature(a.tag, b.tag); });
    for (FeatureInfo& feature : features) {
        std::stable_sort(feature.scripts.begin(), feature.scripts.end(),
                         [&](const ScriptInfo& a, const ScriptInfo& b) { return byScript(a.tag, b.tag); });
        for (ScriptInfo& script : feature.scripts)
            std::stable_sort(script.languages.begin(), script.languages.end(),
                             [](const LanguageInfo& a, const LanguageInfo& b) {
                                 return lastCharacterFirst(a.tag) < lastCharacterFirst(b.tag);
                             });
    }
}

namespace {

// Lookups given before the first script statement of a feature reach every
// language system of the document. That says what the feature does when
// each system has the feature and each script's default begins with them.
bool defaultReachesOnlyItsOwn(const FeatureInfo& feature,
                              const std::set<std::pair<uint32_t, uint32_t>>& systems)
{
    const LanguageInfo& own = *feature.defaultLanguage;
    for (const auto& system : systems) {
        // Plain names: lambdas cannot capture structured bindings in C++17.
        const uint32_t scriptTag = system.first, languageTag = system.second;
        if (scriptTag == kDFLT)
            continue;
        auto script = std::find_if(feature.scripts.begin(), feature.scripts.end(),
                                   [&](const ScriptInfo& s) { return s.tag == scriptTag; });
        if (script == feature.scripts.end())
            return false;
        if (isDefaultLanguage(languageTag)) {
            if (!script->defaultLanguage || !startsWith(script->defaultLanguage->gsub, own.gsub)
                || !startsWith(script->defaultLanguage->gpos, own.gpos))
                return false;
        } else if (std::none_of(script->languages.begin(), script->languages.end(),
                                [&](const LanguageInfo& l) { return l.tag == languageTag; })) {
            return false;
        }
    }
    return true;
}

} // namespace

void FeaFeaturesData::reduceInheritedLookups()
{
    sortFeatures();
    std::set<std::pair<uint32_t, uint32_t>> systems;
    for (const FeatureInfo& feature : features)
        if (feature.tag != kAalt)
            for (const ScriptInfo& script : feature.scripts) {
                if (script.defaultLanguage)
                    systems.emplace(script.tag, kDflt);
                for (const LanguageInfo& language : script.languages)
                    systems.emplace(script.tag, language.tag);
            }
    static const std::vector<int32_t> none;
    for (FeatureInfo& feature : features) {
        feature.explicitDefault = feature.tag != kAalt && feature.defaultLanguage
            && feature.defaultLanguage->hasLookups() && !defaultReachesOnlyItsOwn(feature, systems);
        const LanguageInfo* featureDefault =
            feature.defaultLanguage && !feature.explicitDefault ? &*feature.defaultLanguage : nullptr;
        for (ScriptInfo& script : feature.scripts) {
            if (featureDefault && script.defaultLanguage)
                if (startsWith(script.defaultLanguage->gsub, featureDefault->gsub)
                    && startsWith(script.defaultLanguage->gpos, featureDefault->gpos)) {
                    dropPrefix(script.defaultLanguage->gsub, featureDefault->gsub.size());
                    dropPrefix(script.defaultLanguage->gpos, featureDefault->gpos.size());
                }
            const LanguageInfo* scriptDefault = script.defaultLanguage ? &*script.defaultLanguage : nullptr;
            const std::vector<int32_t> gsubPrefix = concat(featureDefault ? featureDefault->gsub : none,
                                                           scriptDefault ? scriptDefault->gsub : none);
            const std::vector<int32_t> gposPrefix = concat(featureDefault ? featureDefault->gpos : none,
                                                           scriptDefault ? scriptDefault->gpos : none);
            for (LanguageInfo& language : script.languages)
                reduceLanguage(language, gsubPrefix, gposPrefix);
        }
    }
    if (features.empty() || features.front().tag != kAalt)
        return;
    FeatureInfo& aalt = features.front();
    if (!aalt.defaultLanguage && !aalt.scripts.empty()) {
        ScriptInfo& first = aalt.scripts.front();
        if (first.defaultLanguage)
            aalt.defaultLanguage = first.defaultLanguage;
        else if (!first.languages.empty())
            aalt.defaultLanguage = first.languages.front();
    }
    aalt.scripts.clear();
}

FeaTotals FeaFeaturesData::collectTotals() const
{
    FeaTotals totals;
    auto addSystem = [&](uint32_t script, uint32_t language) {
        const std::pair<uint32_t, uint32_t> system(script, language);
        if (std::find(totals.languageSystems.begin(), totals.languageSystems.end(), system)
            == totals.languageSystems.end())
            totals.languageSystems.push_back(system);
    };
    auto countList = [&](uint32_t feature, FeatureUsage& usage, const std::vector<int32_t>& list,
                         int32_t bit, int32_t& references, std::vector<uint32_t>& tags) {
        if (list.empty())
            return;
        usage.tableMask |= bit;
        if (std::find(tags.begin(), tags.end(), feature) == tags.end())
            tags.push_back(feature);
        references += int32_t(list.size());
        usage.lookupCount += int32_t(list.size());
    };
    for (const FeatureInfo& feature : features) {
        FeatureUsage& usage = totals.usage[feature.tag];
        auto count = [&](const LanguageInfo& language) {
            countList(feature.tag, usage, language.gsub, 1, totals.gsubLookups, totals.gsubFeatures);
            countList(feature.tag, usage, language.gpos, 2, totals.gposLookups, totals.gposFeatures);
        };
        if (feature.defaultLanguage) {
            addSystem(kDFLT, kDflt);
            count(*feature.defaultLanguage);
        }
        for (const ScriptInfo& script : feature.scripts) {
            if (script.defaultLanguage) {
                addSystem(script.tag, kDflt);
                count(*script.defaultLanguage);
            }
            for (const LanguageInfo& language : script.languages) {
                addSystem(script.tag, language.tag);
                count(language);
            }
        }
    }
    std::sort(totals.gsubFeatures.begin(), totals.gsubFeatures.end(), ot::tagLess);
    std::sort(totals.gposFeatures.begin(), totals.gposFeatures.end(), ot::tagLess);
    auto scriptRank = [](uint32_t tag) { return tag == kDFLT ? 0 : tag == kLatn ? 1 : 2; };
    std::sort(totals.languageSystems.begin(), totals.languageSystems.end(),
              [&](const auto& a, const auto& b) {
                  if (a.first != b.first) {
                      if (scriptRank(a.first) != scriptRank(b.first))
                          return scriptRank(a.first) < scriptRank(b.first);
                      return ot::tagLess(a.first, b.first);
                  }
                  if (isDefaultLanguage(a.second) != isDefaultLanguage(b.second))
                      return isDefaultLanguage(a.second);
                  return ot::tagLess(a.second, b.second);
              });
    return totals;
}

// ---- the lookup registry ----

void FeaFeaturesData::clear()
{
    features.clear();
    registry.clear();
    counters_.clear();
    nameParts_.clear();
    names_.clear();
}

int FeaFeaturesData::Counters::take()
{
    if (freed.empty())
        return next++;
    const int counter = *freed.begin();
    freed.erase(freed.begin());
    return counter;
}

void FeaFeaturesData::Counters::release(int counter)
{
    freed.insert(counter);
    while (!freed.empty() && *freed.rbegin() == next - 1) {
        freed.erase(std::prev(freed.end()));
        --next;
    }
}

void FeaFeaturesData::registerLookups(const LookupsTable& gsub, const LookupsTable& gpos)
{
    for (const FeatureInfo& feature : features) {
        if (feature.tag == kAalt)
            continue;
        auto add = [&](const LanguageInfo& language, uint32_t script, uint32_t languageTag) {
            registerList(1, gsub, language.gsub, script, languageTag, feature.tag);
            registerList(2, gpos, language.gpos, script, languageTag, feature.tag);
        };
        if (feature.defaultLanguage)
            add(*feature.defaultLanguage, kDFLT, kDFLT);
        for (const ScriptInfo& script : feature.scripts) {
            if (script.defaultLanguage)
                add(*script.defaultLanguage, script.tag, kDFLT);
            for (const LanguageInfo& language : script.languages)
                add(language, script.tag, language.tag);
        }
    }
}

void FeaFeaturesData::registerList(int32_t kind, const LookupsTable& table,
                                   const std::vector<int32_t>& list, uint32_t script,
                                   uint32_t language, uint32_t feature)
{
    auto definitionOf = [kind](const Lookup& lookup, bool referenced) {
        LookupDefinition d;
        d.name = lookup.name();
        d.tableKind = kind;
        d.lookupFlag = lookup.flags;
        d.lookupType = lookup.type;
        d.lookupIndex = lookup.index;
        d.isReferenced = referenced;
        return d;
    };
    for (int32_t index : list) {
        const Lookup* lookup = table.lookup(index);
        if (!lookup)
            continue;
        registerLookup(script, language, feature, definitionOf(*lookup, false));
        std::set<int32_t> called, calledByCalled;
        lookup->collectLookupRefs(called);
        table.collectReferencedLookups(called, calledByCalled);
        called.insert(calledByCalled.begin(), calledByCalled.end());
        for (int32_t callee : called)
            if (const Lookup* target = table.lookup(callee))
                registerLookup(script, language, feature, definitionOf(*target, true));
    }
}

void FeaFeaturesData::registerLookup(uint32_t script, uint32_t language, uint32_t feature,
                                     LookupDefinition definition)
{
    const std::pair<int32_t, int32_t> key(definition.tableKind, definition.lookupIndex);
    auto found = registry.find(key);
    const bool existed = found != registry.end() && found->second.sameLookup(definition);
    if (existed) {
        const bool referenced = found->second.isReferenced || definition.isReferenced;
        definition = found->second;
        definition.isReferenced = referenced;
    }
    if ((definition.tableKind == 2 && definition.lookupType >= 4 && definition.lookupType <= 6)
        || feature == kKern)
        definition.isInFeature = true;
    std::vector<std::pair<uint32_t, uint32_t>>& systems = definition.usage[feature];
    const std::pair<uint32_t, uint32_t> system(script, language);
    if (existed && std::find(systems.begin(), systems.end(), system) != systems.end())
        return;
    systems.push_back(system);
    // The smallest counter that gives a name no other entry has.
    auto parts = nameParts_.find(key);
    if (parts != nameParts_.end()) {
        names_.erase(names_.find(found->second.name));
        counters_[parts->second.first].release(parts->second.second);
    }
    const std::string base = baseLookupName(definition);
    Counters& counters = counters_[base];
    std::vector<int> skipped;
    int counter = counters.take();
    while (names_.count(base + "_" + std::to_string(counter))) {
        skipped.push_back(counter);
        counter = counters.take();
    }
    for (int unused : skipped)
        counters.release(unused);
    definition.name = base + "_" + std::to_string(counter);
    nameParts_[key] = {base, counter};
    names_.insert(definition.name);
    registry[key] = std::move(definition);
}

std::string FeaFeaturesData::baseLookupName(const LookupDefinition& definition) const
{
    auto joinUsage = [&](bool withScripts, bool withLanguages) {
        std::string text;
        uint32_t lastScript = 0;
        for (const auto& [feature, systems] : definition.usage) {
            if (!text.empty())
                text += '_';
            text += fullTag(feature);
            if (!withScripts)
                continue;
            for (const auto& [script, language] : systems) {
                if (script == kDFLT)
                    break;
                if (!withLanguages && script == lastScript)
                    continue;
                text += '_' + trimmedTag(script);
                lastScript = script;
                if (withLanguages && !isDefaultLanguage(language))
                    text += trimmedTag(language);
            }
        }
        return text;
    };
    const size_t kLongest = 26;
    std::string base = joinUsage(true, true);
    if (base.size() > kLongest)
        base = joinUsage(true, false);
    if (base.size() > kLongest)
        base = joinUsage(false, false);
    if (base.size() > kLongest)
        base = definition.tableKind == 1 ? "gsub_lookup" : "gpos_lookup";
    return base;
}

std::string lookupTypeName(int32_t tableKind, int32_t type)
{
    static const char* const gsub[] = {"Single", "Multiple", "Alternate", "Ligature", "Context",
                                       "Chaining Context", "Extension Substitution",
                                       "Reverse chaining context single"};
    static const char* const gpos[] = {"Single adjustment", "Pair adjustment", "Cursive attachment",
                                       "MarkToBase attachment", "MarkToLigature attachment",
                                       "MarkToMark attachment", "Context positioning",
                                       "Chained Context positioning", "Extension positioning"};
    if (tableKind == 1 && type >= 11 && type <= 18)
        return gsub[type - 11];
    if (tableKind == 2 && type >= 1 && type <= 9)
        return gpos[type - 1];
    return std::string();
}

} // namespace otl::ot_fea_layout
