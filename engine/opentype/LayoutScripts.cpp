#include "engine/opentype/LayoutScripts.h"

#include <algorithm>

#include "engine/opentype/LookupsTable.h"

namespace otl {

Feature::Feature(const Feature& other)
    : ot::TagObject(other.tag), params(other.params ? other.params->clone() : nullptr),
      lookups(other.lookups)
{
}

Feature& Feature::operator=(const Feature& other)
{
    if (&other != this) {
        tag = other.tag;
        params.reset(other.params ? other.params->clone() : nullptr);
        lookups = other.lookups;
    }
    return *this;
}

Feature::~Feature() = default;

void Feature::addLookup(uint32_t index)
{
    if (std::find(lookups.begin(), lookups.end(), index) == lookups.end())
        lookups.push_back(index);
}

bool Feature::removeLookups(const LookupIndexSet& indices)
{
    const size_t before = lookups.size();
    lookups.erase(std::remove_if(lookups.begin(), lookups.end(),
                                 [&](uint32_t i) { return indices.count(int32_t(i)) != 0; }),
                  lookups.end());
    return lookups.size() != before;
}

void Feature::collectLookups(const LookupsTable& table, LookupIndexSet& out) const
{
    for (uint32_t index : lookups)
        if (const Lookup* l = table.lookup(int32_t(index))) {
            out.insert(int32_t(index));
            l->collectLookupRefs(out);
        }
}

void Feature::collectNameIds(std::set<uint16_t>& out) const
{
    if (params)
        params->collectNameIds(out);
}

Language::~Language() = default;

Feature& Language::addFeature(uint32_t featureTag)
{
    return features.try_emplace(featureTag, featureTag).first->second;
}

Feature* Language::featureByTag(uint32_t featureTag)
{
    auto found = features.find(featureTag);
    return found == features.end() ? nullptr : &found->second;
}

void Language::mergeFeature(const Feature& feature)
{
    auto found = features.find(feature.tag);
    if (found == features.end()) {
        features.emplace(feature.tag, feature);
        return;
    }
    for (uint32_t index : feature.lookups)
        found->second.addLookup(index);
}

bool Language::removeFeature(uint32_t featureTag) { return features.erase(featureTag) != 0; }

bool Language::removeFeatureLookups(uint32_t featureTag, const LookupIndexSet* lookups)
{
    if (featureTag != 0) {
        auto found = features.find(featureTag);
        if (found == features.end())
            return false;
        if (!lookups) {
            features.erase(found);
            return true;
        }
        if (!found->second.removeLookups(*lookups))
            return false;
        if (found->second.lookups.empty())
            features.erase(found);
        return true;
    }
    bool changed = false;
    for (auto it = features.begin(); it != features.end();) {
        if (!lookups) {
            it = features.erase(it);
            changed = true;
        } else if (it->second.removeLookups(*lookups)) {
            changed = true;
            it = it->second.lookups.empty() ? features.erase(it) : std::next(it);
        } else {
            ++it;
        }
    }
    return changed;
}

Script::~Script() = default;

Language& Script::addLanguage(uint32_t languageTag)
{
    return languages.try_emplace(languageTag, languageTag).first->second;
}

Language* Script::languageByTag(uint32_t languageTag)
{
    auto found = languages.find(languageTag);
    return found == languages.end() ? nullptr : &found->second;
}

void Script::mergeLanguage(const Language& language)
{
    auto found = languages.find(language.tag);
    if (found == languages.end()) {
        languages.emplace(language.tag, language);
        return;
    }
    for (const auto& entry : language.features)
        found->second.mergeFeature(entry.second);
}

bool Script::removeLanguage(uint32_t languageTag) { return languages.erase(languageTag) != 0; }

bool Script::removeLanguageLookups(uint32_t languageTag, uint32_t featureTag,
                                   const LookupIndexSet* lookups)
{
    if (languageTag != 0) {
        auto found = languages.find(languageTag);
        if (found == languages.end())
            return false;
        if (featureTag == 0) {
            languages.erase(found);
            return true;
        }
        if (!found->second.removeFeatureLookups(featureTag, lookups))
            return false;
        if (found->second.features.empty())
            languages.erase(found);
        return true;
    }
    bool changed = false;
    for (auto it = languages.begin(); it != languages.end();) {
        if (featureTag == 0) {
            it = languages.erase(it);
            changed = true;
        } else if (it->second.removeFeatureLookups(featureTag, lookups)) {
            changed = true;
            it = it->second.features.empty() ? languages.erase(it) : std::next(it);
        } else {
            ++it;
        }
    }
    return changed;
}

bool Script::removeFeature(uint32_t featureTag)
{
    bool removed = false;
    for (auto& entry : languages)
        removed = entry.second.removeFeature(featureTag) || removed;
    return removed;
}

Language* Script::defaultLanguage()
{
    for (auto& entry : languages)
        if (ot::tagEquals(entry.first, "dflt") || ot::tagEquals(entry.first, "DFLT"))
            return &entry.second;
    return nullptr;
}

bool FeatureKey::operator<(const FeatureKey& other) const
{
    if (script != other.script)
        return ot::tagLess(script, other.script);
    if (language != other.language)
        return ot::tagLess(language, other.language);
    return feature != other.feature && ot::tagLess(feature, other.feature);
}

} // namespace otl
