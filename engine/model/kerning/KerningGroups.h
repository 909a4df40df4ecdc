#pragma once
// Kerning groups (kerning classes): named sets of glyphs that kern as one,
// and the ordered collection of them that a kerning record keeps.

#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>

#include "engine/model/kerning/GlyphGroup.h"
#include "engine/opentype/GlyphIDsSet.h"

namespace sx {

class KerningGlyphGroup : public GlyphGroup {
public:
    int32_t mode = KernBothSideGroupMode;  // 1 left, 2 right, 3 both sides
    otl::GlyphIDsSet glyphs;               // the members, ascending and unique

    explicit KerningGlyphGroup(const std::string& name, int32_t mode = KernBothSideGroupMode);
    KerningGlyphGroup(const KerningGlyphGroup&) = default;
    KerningGlyphGroup& operator=(const KerningGlyphGroup&) = default;
    ~KerningGlyphGroup() override;

    void addGlyph(uint32_t id) override { glyphs.add(id); }
    void setGlyphs(const GlyphIdList& ids) override;
    // Also drops the members and goes back to both sides.
    void clear() override;
    uint32_t count() const override { return static_cast<uint32_t>(glyphs.size()); }
    bool isEmpty() const override { return glyphs.empty(); }
    // The members in ascending id order.
    const GlyphIdList& glyphList() override { return glyphs.idList(); }
    bool contains(uint32_t id) const override { return glyphs.contains(id); }
    bool remapGlyphs(const GlyphIdMap& map) override;
    // Old out, new in; when the new id was a member already the group shrinks.
    bool replaceGlyph(uint32_t oldId, uint32_t newId) override;
    bool isKerningGroup() const override { return true; }
    bool isFeaClass() const override { return false; }

    // Returns the number removed (0 or 1).
    std::size_t removeGlyph(uint32_t id) { return glyphs.remove(id); }
    bool isLeftGroup() const { return isLeftGroupMode(mode); }
    bool isRightGroup() const { return isRightGroupMode(mode); }
};

// The kerning groups of one kerning record, in insertion order. Names are
// unique by construction (addGroup); of two groups of one name id (a list
// changed by hand) lookups find the first. Lookups by id go through an index
// rebuilt on demand: every change through this class drops it, and so does
// asking for the changeable list.
class KerningGroups : public GlyphGroupsBase {
public:
    using List = std::list<KerningGlyphGroup>;

    KerningGroups() = default;
    KerningGroups(const KerningGroups& other) : GlyphGroupsBase(other), groups_(other.groups_) {}
    KerningGroups& operator=(const KerningGroups& other);
    ~KerningGroups() override;

    using GlyphGroupsBase::hasGroup;
    using GlyphGroupsBase::replaceGlyph;
    bool hasGroup(uint32_t nameId) const override { return groupById(nameId) != nullptr; }
    bool isEmpty() const override { return groups_.empty(); }
    uint32_t count() const override { return static_cast<uint32_t>(groups_.size()); }
    void collectNames(std::set<std::string>& names) const override;
    // Visits every group, also after the first change.
    bool remapGlyphs(const GlyphIdMap& map) override;
    bool replaceGlyph(uint32_t oldId, uint32_t newId) override;

    const List& list() const { return groups_; }
    List& list()
    {
        invalidateIndex();
        return groups_;
    }
    // A group's name id was changed in place.
    void invalidateIndex() { indexValid_ = false; }

    KerningGlyphGroup* groupById(uint32_t nameId);
    const KerningGlyphGroup* groupById(uint32_t nameId) const;
    KerningGlyphGroup* groupByName(const std::string& name);
    const KerningGlyphGroup* groupByName(const std::string& name) const;
    // The members of the group, or a shared empty set that nobody can change.
    const otl::GlyphIDsSet& glyphsOf(uint32_t nameId) const;

    // Appends a copy; false for null or a name already present.
    bool addGroupObject(const KerningGlyphGroup* group);
    // Always creates a group: a taken name L becomes L1, L2, ... (digits
    // appended directly). Duplicate ids collapse.
    KerningGlyphGroup* addGroup(const std::string& name, const GlyphIdList& ids,
                                int32_t mode = KernBothSideGroupMode);
    // Null when the name is taken; otherwise a group with a copy of the set.
    KerningGlyphGroup* addGroup(const std::string& name, const otl::GlyphIDsSet& ids,
                                int32_t mode = KernBothSideGroupMode);

    // The first group that fits the mode (1 left groups, 2 right groups, any
    // other value every group) whose members are exactly the set; its name
    // goes to name (untouched when none fits).
    bool findGroupWithGlyphs(const otl::GlyphIDsSet& ids, int32_t mode, std::string& name) const;
    // The name id of the first group whose valid key glyph is the name; 0 when none.
    uint32_t groupIdByKeyGlyph(const std::string& name) const;

    // Empty: becomes a copy of the list; otherwise groups with new names are appended.
    void addGroups(const List& groups);
    void removeGroup(uint32_t nameId);
    void clear()
    {
        groups_.clear();
        invalidateIndex();
    }

private:
    void rebuildIndex() const;
    // After appending one group.
    void indexLastGroup();

    List groups_;
    mutable std::unordered_map<uint32_t, KerningGlyphGroup*> index_;
    mutable bool indexValid_ = false;
    mutable std::size_t indexedCount_ = 0;
};

} // namespace sx
