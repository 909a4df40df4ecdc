#pragma once
// The base of every named glyph group (kerning groups and feature classes)
// and the collection interface they share, so that glyph renames and id
// remaps reach every kind of group through one interface. Group names and
// members are glyph-name ids of otl::GlyphNameTable.

#include <cstdint>
#include <list>
#include <map>
#include <set>
#include <string>

namespace sx {

// What a group is used for. A left group has mode 1 or 3, a right group 2 or 3.
enum GroupMode : int32_t {
    FeaClassGroupMode = 0,
    KernLeftGroupMode = 1,
    KernRightGroupMode = 2,
    KernBothSideGroupMode = 3,
};

inline bool isLeftGroupMode(int32_t mode) { return mode == KernLeftGroupMode || mode == KernBothSideGroupMode; }
inline bool isRightGroupMode(int32_t mode) { return mode == KernRightGroupMode || mode == KernBothSideGroupMode; }

using GlyphIdList = std::list<uint32_t>;
using GlyphIdMap = std::map<uint32_t, uint32_t>;

class GlyphGroup {
public:
    std::string keyGlyph;  // name of the glyph that stands for the group; empty when none
    uint32_t nameId = 0;   // glyph-name id of the group's name
    int32_t mark = 0;      // colour mark set by the application

    // The name gets its id (a new name is entered in the name table).
    explicit GlyphGroup(const std::string& name);
    GlyphGroup(const GlyphGroup&) = default;
    GlyphGroup& operator=(const GlyphGroup&) = default;
    virtual ~GlyphGroup();

    virtual void addGlyph(uint32_t id) = 0;
    // Replaces the members.
    virtual void setGlyphs(const GlyphIdList& ids) = 0;
    // Empties the key glyph; derived groups also drop their members.
    virtual void clear();
    virtual uint32_t count() const = 0;
    virtual bool isEmpty() const = 0;
    virtual const GlyphIdList& glyphList() = 0;
    virtual bool contains(uint32_t id) const = 0;
    // Replaces every member that is a key of the map; true when the members changed.
    virtual bool remapGlyphs(const GlyphIdMap& map) = 0;
    virtual bool replaceGlyph(uint32_t oldId, uint32_t newId) = 0;
    virtual bool isKerningGroup() const = 0;
    virtual bool isFeaClass() const = 0;

    // The name of nameId ("" for an unknown id).
    const std::string& name() const;
    void setMark(int32_t value) { mark = value; }

    // The key glyph is set, named and a member.
    bool hasKeyGlyph() const;
    // Takes the name as key glyph only when it names a member.
    bool setKeyGlyph(const std::string& name);
    // The id of the key glyph's name; 0 when it is empty.
    uint32_t keyGlyphId() const;
    void clearKeyGlyph() { keyGlyph.clear(); }
    // Keeps a valid key glyph; otherwise takes the member the layout code
    // would name the group after, passing over the ids in `avoid`.
    void ensureKeyGlyph(const std::set<uint32_t>& avoid);
};

// The collection interface of kerning groups, feature classes and the
// font-wide view over both.
class GlyphGroupsBase {
public:
    virtual ~GlyphGroupsBase();

    // Through the name's id (a new name is entered in the name table).
    virtual bool hasGroup(const std::string& name) const;
    virtual bool hasGroup(uint32_t nameId) const = 0;
    virtual bool isEmpty() const = 0;
    virtual uint32_t count() const = 0;
    // Inserts the name of every group into names.
    virtual void collectNames(std::set<std::string>& names) const = 0;
    // Applies the map to every group; true when at least one changed.
    virtual bool remapGlyphs(const GlyphIdMap& map) = 0;
    // False at once when either id is 0; otherwise true when a group changed.
    virtual bool replaceGlyph(uint32_t oldId, uint32_t newId) = 0;
    virtual bool replaceGlyph(const std::string& oldName, const std::string& newName);
};

// The name when names does not hold it; otherwise the name followed by the
// first of 2, 3, ... ("%d", or "_%d" with the underscore flag) that names
// does not hold. The set is not changed.
std::string uniqueGroupName(const std::string& name, const std::set<std::string>& names, bool underscore);

} // namespace sx
