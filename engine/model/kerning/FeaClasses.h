#pragma once
// Feature classes: named, ordered glyph lists of the layout features, kept
// by a font's layout model. The main list holds the font's own classes; the
// extra list holds classes generated while kerning is written as a kern
// feature and is invisible to the collection interface.

#include <cstdint>
#include <iosfwd>
#include <list>
#include <set>
#include <string>

#include "engine/model/kerning/GlyphGroup.h"

namespace sx {

class FeaClass : public GlyphGroup {
public:
    GlyphIdList glyphs;  // members in their defined order; repeats allowed

    explicit FeaClass(const std::string& name, const GlyphIdList& ids = GlyphIdList());
    FeaClass(const FeaClass&) = default;
    FeaClass& operator=(const FeaClass&) = default;
    ~FeaClass() override;

    void addGlyph(uint32_t id) override { glyphs.push_back(id); }
    void setGlyphs(const GlyphIdList& ids) override { glyphs = ids; }
    void clear() override;
    uint32_t count() const override { return static_cast<uint32_t>(glyphs.size()); }
    bool isEmpty() const override { return glyphs.empty(); }
    const GlyphIdList& glyphList() override { return glyphs; }
    bool contains(uint32_t id) const override;
    // True when an entry was a key of the map, even one mapped to itself.
    bool remapGlyphs(const GlyphIdMap& map) override;
    bool replaceGlyph(uint32_t oldId, uint32_t newId) override;
    bool isKerningGroup() const override { return false; }
    bool isFeaClass() const override { return true; }

    // Empties set and inserts every member.
    void glyphSet(std::set<uint32_t>& set) const;
    // The class definition "@name = [glyphs];" and a line break; the "@" is
    // added when the name lacks it.
    void writeDefinition(std::ostream& out) const;
};

class FeaClasses : public GlyphGroupsBase {
public:
    using List = std::list<FeaClass>;

    FeaClasses() = default;
    FeaClasses(const FeaClasses&) = default;
    FeaClasses& operator=(const FeaClasses&) = default;
    ~FeaClasses() override;

    // The interface works on the main list only.
    using GlyphGroupsBase::hasGroup;
    using GlyphGroupsBase::replaceGlyph;
    bool hasGroup(uint32_t nameId) const override;
    bool isEmpty() const override { return main_.empty(); }
    uint32_t count() const override { return static_cast<uint32_t>(main_.size()); }
    void collectNames(std::set<std::string>& names) const override;
    bool remapGlyphs(const GlyphIdMap& map) override;
    bool replaceGlyph(uint32_t oldId, uint32_t newId) override;

    const List& mainList() const { return main_; }
    List& mainList() { return main_; }
    const List& extraList() const { return extra_; }
    List& extraList() { return extra_; }

    // The first class with the id in the main list, else in the extra list.
    FeaClass* find(uint32_t nameId);
    // Null for ""; the class of the name, else of the name without its
    // leading "@" or with "@" put in front (main list, then extra list).
    FeaClass* findClass(const std::string& name);
    // As findClass, in the main list only.
    FeaClass* mainClass(const std::string& name);
    // The class of the main list with the id, or null.
    FeaClass* classById(uint32_t nameId);

    // When findClass finds a class: that class if its list is the same
    // ordered list, else null. Otherwise appends a new class to the main list.
    FeaClass* addClass(const std::string& name, const GlyphIdList& ids);
    // As addClass, but a new class goes to the extra list.
    FeaClass* findOrAddClass(const std::string& name, const GlyphIdList& ids);
    // Append a copy; false for null or a name id the main list already has.
    bool insertClass(const FeaClass* fc);
    bool insertExtraClass(const FeaClass* fc);

    // Removes the first class of the main list with the id.
    void removeClass(uint32_t nameId);
    // The name of the first class of the main list whose members are the
    // ids in this order; false when none is.
    bool nameOfClassWith(const GlyphIdList& ids, std::string& name) const;
    // Appends a copy of every class whose id the main list lacks; an empty
    // main list becomes a copy of the given list.
    void merge(const List& others);
    // Destroys every class of both lists.
    void clear();

    // The class definitions of the main list's non-empty classes, one line each:
    // "@name = [a b];".
    void write(std::ostream& out) const;

private:
    FeaClass* findIn(uint32_t nameId, bool withExtra);
    FeaClass* lookUp(const std::string& name, bool withExtra);
    FeaClass* add(const std::string& name, const GlyphIdList& ids, List& target);

    List main_;
    List extra_;
};

} // namespace sx
