#pragma once
// The script side of a GSUB or GPOS table: scripts hold language systems,
// language systems hold features, features hold lookup indices. Every
// language system keeps its own copy of each feature it uses; the binary
// writer numbers them (FeatureKey) when it writes the FeatureList.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/opentype/FeatureParams.h"
#include "engine/opentype/TagObject.h"
#include "engine/opentype/TagText.h"

namespace otl {

class LookupsTable;

// Orders tags by their characters from the first (ot::tagLess).
struct TagLess {
    bool operator()(uint32_t a, uint32_t b) const { return ot::tagLess(a, b); }
};

using LookupIndexSet = std::set<int32_t>;

class Feature : public ot::TagObject {
public:
    explicit Feature(uint32_t tag_ = 0) : ot::TagObject(tag_) {}
    Feature(const Feature& other);
    Feature& operator=(const Feature& other);
    ~Feature() override;

    // Appends the index unless the feature has it.
    void addLookup(uint32_t index);
    // Removes the indices found in the set; true when any went.
    bool removeLookups(const LookupIndexSet& indices);
    // The indices whose lookup the table holds, and the lookups their
    // contextual rules call (one level).
    void collectLookups(const LookupsTable& table, LookupIndexSet& out) const;
    void collectNameIds(std::set<uint16_t>& out) const;

    // Takes ownership.
    void setParams(FeatureParams* p) { params.reset(p); }

    std::unique_ptr<FeatureParams> params;
    std::vector<uint32_t> lookups;  // application order
};

class Language : public ot::TagObject {
public:
    using Features = std::map<uint32_t, Feature, TagLess>;

    explicit Language(uint32_t tag_ = 0) : ot::TagObject(tag_) {}
    Language(const Language& other) = default;
    Language& operator=(const Language& other) = default;
    ~Language() override;

    Feature& addFeature(uint32_t tag);
    Feature* featureByTag(uint32_t tag);
    // Missing lookups of a feature already present are appended (its
    // parameters stay); an absent feature is copied in.
    void mergeFeature(const Feature& feature);
    bool removeFeature(uint32_t tag);
    // Feature tag 0 = every feature; without a set the features go, with
    // one the set's indices go and features left empty by that go.
    bool removeFeatureLookups(uint32_t featureTag, const LookupIndexSet* lookups);

    Features features;
    uint32_t requiredFeature = 0;  // tag, 0 = none
};

class Script : public ot::TagObject {
public:
    using Languages = std::map<uint32_t, Language, TagLess>;

    explicit Script(uint32_t tag_ = 0) : ot::TagObject(tag_) {}
    Script(const Script& other) = default;
    Script& operator=(const Script& other) = default;
    ~Script() override;

    Language& addLanguage(uint32_t tag);
    Language* languageByTag(uint32_t tag);
    void mergeLanguage(const Language& language);
    bool removeLanguage(uint32_t tag);
    // Language tag 0 = every language; feature tag 0 erases the language(s)
    // whole; otherwise Language::removeFeatureLookups and languages left
    // without features go.
    bool removeLanguageLookups(uint32_t languageTag, uint32_t featureTag,
                               const LookupIndexSet* lookups);
    // Removes the feature from every language (languages stay).
    bool removeFeature(uint32_t tag);
    // The first language tagged "DFLT" or "dflt" in tag order, or null.
    Language* defaultLanguage();

    Languages languages;
};

// One feature of one language system of one script.
struct FeatureKey {
    uint32_t script = 0;
    uint32_t language = 0;
    uint32_t feature = 0;
    bool operator<(const FeatureKey& other) const;
    bool operator==(const FeatureKey& other) const
    {
        return script == other.script && language == other.language && feature == other.feature;
    }
};

// A four-character tag from text (for code and tests that name tags).
inline uint32_t tagOf(const char* text)
{
    uint32_t tag = 0;
    sx::makeTag(tag, text);
    return tag;
}

} // namespace otl
