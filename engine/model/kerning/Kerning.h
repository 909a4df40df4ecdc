#pragma once
// The kerning of one engine font or master: pairs whose sides are glyphs
// or kerning groups, a flag word per pair, the kerning groups, a lazily
// built table of every glyph-glyph value the pairs imply, and the table of
// exceptions that override class pairs. A plain value record.
//
// Values are stored snapped (snapToInteger) and must be finite: a NaN or an
// infinity is refused, never stored.

#include <cstdint>
#include <iosfwd>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/model/kerning/KerningGroups.h"
#include "engine/model/kerning/KerningObject.h"

namespace sx {

class FeaClasses;
class Font;
class Glyph;
class Transfer;

class Kerning {
public:
    using PairMap = std::map<KerningObjectPair, double>;
    using FlagMap = std::map<KerningObjectPair, int32_t>;
    using ExpandedPairs = std::map<uint32_t, std::map<uint32_t, double>>;
    using ExceptionMap = std::map<KerningObjectPair, KerningPairValue>;
    using Exceptions = std::map<KerningObjectPair, ExceptionMap>;

    const PairMap& pairs() const { return pairs_; }
    const FlagMap& allPairFlags() const { return pairFlags_; }
    // The groups may change through this reference: what is derived from
    // them is dropped.
    KerningGroups& groups()
    {
        groupsOfGlyphBuilt_ = false;
        return groups_;
    }
    const KerningGroups& groups() const { return groups_; }
    // The glyph-pair cache; empty means not built.
    ExpandedPairs& expandedPairs() { return expandedPairs_; }
    const Exceptions& exceptions() const { return exceptions_; }

    // Empties every table.
    void clear();

    // Lookups. Each sets value to 0 first.
    // The first stored pair in key order whose sides match: a stored side
    // matches an equal side, and a stored group matches a glyph it contains.
    bool value(const KerningObject& left, const KerningObject& right, double& value) const;
    // A side is a group when a group of that name id exists; false for id 0.
    bool value(uint32_t leftId, uint32_t rightId, double& value) const;
    bool value(const std::string& left, const std::string& right, double& value) const;
    // The value of the first stored pair in key order that covers the two
    // glyphs, found through the groups each glyph belongs to: no glyph-pair
    // table is built, however large the groups.
    bool pairValue(uint32_t leftGlyph, uint32_t rightGlyph, double& value);
    bool exactValue(const KerningObjectPair& key, double& value) const;
    bool exactValue(const KerningObject& left, const KerningObject& right, double& value) const;
    bool hasPair(const KerningObjectPair& key) const { return pairs_.count(key) != 0; }
    bool hasPair(uint32_t leftId, uint32_t rightId) const;
    int32_t pairFlags(const KerningObjectPair& key) const;
    // The exceptions of the key from the last buildExceptions, or null.
    const ExceptionMap* exceptionsOf(const KerningObjectPair& key) const;
    // The glyphs the object stands for: a one-element set for a glyph, the
    // members for a group, empty for a missing group.
    otl::GlyphIDsSet glyphsOf(const KerningObject& object) const;
    // Equal, or a group pattern that exists and contains the glyph object.
    bool pairMatches(const KerningObject& pattern, const KerningObject& object) const;
    bool hasGroupKerning() const;
    // Pairs whose value v satisfies low <= v <= high.
    uint32_t countInRange(int32_t low, int32_t high) const;

    // Changes. setPair refuses a non-finite value (false, nothing changes).
    // A zero removes the key, except that, with removeZero clear and not
    // both sides groups, it is stored as an explicit 0 when another stored
    // pair covers the key (the zero overrides the class kerning).
    bool setPair(const KerningObject& left, const KerningObject& right, double value, bool removeZero);
    bool setPair(uint32_t leftId, uint32_t rightId, double value, bool removeZero);
    bool setPair(const std::string& left, const std::string& right, double value);
    // Stores the snapped value without the zero rule and without touching
    // the cache; returns the stored value (a non-finite value is refused and
    // the value stored before, or 0, is returned).
    double assignValue(const KerningObject& left, const KerningObject& right, double value);
    void remove(const KerningObject& left, const KerningObject& right);
    // Replaces every pair (groups, flags and exceptions stay).
    void setPairs(const PairMap& pairs);
    void remove(uint32_t leftId, uint32_t rightId);
    void remove(const std::string& left, const std::string& right);
    // Non-zero stores, 0 removes.
    void setPairFlags(const KerningObjectPair& key, int32_t flags);
    // Multiplies every value and exception value (no snapping); false and
    // nothing changes for a non-finite factor.
    bool scale(double factor);
    KerningGlyphGroup* addGroup(const std::string& name, const GlyphIdList& ids,
                                int32_t mode = KernBothSideGroupMode);
    KerningGlyphGroup* addGroup(const std::string& name, const otl::GlyphIDsSet& ids,
                                int32_t mode = KernBothSideGroupMode);
    void setGroups(const KerningGroups::List& groups);
    // Empties the key glyph of every group whose key glyph is valid.
    void clearKeyGlyphs();
    static void clearPairs(ExpandedPairs& table) { table.clear(); }
    // Fills table with every glyph pair the pairs imply (the most specific
    // pair decides); true when not empty. Kerning whose pairs would expand
    // to more than kMaxExpandedPairs glyph pairs (groups come straight from
    // file data) is not expanded: table stays empty, with a warning.
    bool collectPairs(ExpandedPairs& table) const;
    static constexpr uint64_t kMaxExpandedPairs = 4000000;

    // Rewriting and expansion (KerningRewrite.cpp).
    // Every implied glyph pair, ascending by (left id, right id); zeros
    // included. False, with out empty, past kMaxExpandedPairs.
    bool flattenPairs(std::vector<PlainPair>& out) const;
    // Sum over the pairs of left expansion size x right expansion size
    // (saturated at the largest 32-bit value).
    uint32_t expandedSize() const;
    // The number of distinct glyph pairs the pairs imply, counted without
    // expanding them.
    uint32_t expandedPairCount() const;
    void namedPlainPairs(std::vector<NamedPair>& out) const;
    void visitPlainPairs(Transfer& transfer) const;
    void setPlainPairs(const std::vector<NamedPair>& pairs);
    // Removes group G; its pairs are expanded into member-glyph pairs unless
    // deleteDependentKerningPairs is set. Stored pairs win over expansions.
    void deleteGroup(uint32_t groupId, bool deleteDependentKerningPairs);
    void deleteGroup(const std::string& name, bool deleteDependentKerningPairs);
    // Replaces every group pair by its glyph pairs and removes the groups;
    // past kMaxExpandedPairs nothing changes (false, with a warning).
    bool deleteAllGroups();
    // False when the new id is taken or no group has the old id.
    bool renameGroup(uint32_t oldId, uint32_t newId);
    bool renameGroup(const std::string& oldName, const std::string& newName);
    bool renameGlyph(uint32_t oldId, uint32_t newId);
    bool renameGlyph(const std::string& oldName, const std::string& newName);
    // Remaps group members and the glyph sides of every pair; returns whether
    // a group changed.
    bool remapGlyphs(const GlyphIdMap& map);
    void buildExceptions();
    void kernedGlyphs(std::set<uint32_t>& out) const;
    void usedGroups(std::set<uint32_t>& out) const;
    void unusedGroups(std::set<uint32_t>& out) const;
    // Appended in ascending id order; the list is not emptied.
    void invalidGlyphNames(std::vector<std::string>& out) const;
    void invalidGroupNames(std::vector<std::string>& out) const;
    // Filtering by the glyphs of a font, looked up by glyph-name id in the
    // font's own glyph index. purgePairs keeps what the font lists.
    void purgePairs(const Font& font, bool alsoMembers);
    void filterPairs(const Font& index, bool keepListed, bool alsoMembers);

    // The kerning as a kern feature in feature-file syntax, with a class
    // definition per kerning group (KernFeature.cpp).
    static bool writeKernFeature(const Kerning& kerning, std::ostream& out, FeaClasses& fontClasses,
                                 bool writeHeader, bool addClassesToFont);

private:
    // Drops what is derived from the pairs and groups: the glyph-pair table
    // and the groups of each glyph.
    void dropCaches();
    const std::vector<uint32_t>& groupsContaining(uint32_t glyph);
    KerningObject sideById(uint32_t id) const;
    KerningObject sideByName(const std::string& name) const;
    // Calls visit(glyph id) for every glyph the side stands for.
    template <typename Visit>
    void forEachGlyph(const KerningObject& side, Visit visit) const;

    PairMap pairs_;
    FlagMap pairFlags_;
    KerningGroups groups_;
    ExpandedPairs expandedPairs_;
    std::unordered_map<uint32_t, std::vector<uint32_t>> groupsOfGlyph_;  // built on demand
    bool groupsOfGlyphBuilt_ = false;
    Exceptions exceptions_;
};

template <typename Visit>
void Kerning::forEachGlyph(const KerningObject& side, Visit visit) const
{
    if (!side.isGroup()) {
        visit(side.id);
        return;
    }
    if (const KerningGlyphGroup* group = groups_.groupById(side.id))
        for (uint32_t id : group->glyphs.ids())
            visit(id);
}

} // namespace sx
