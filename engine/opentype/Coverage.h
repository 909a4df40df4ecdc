#pragma once

#include <cstdint>
#include <iosfwd>
#include <list>
#include <map>
#include <set>

namespace otl {

class NamedCoverages;

// Glyph-name ids in order (duplicates allowed); linked so that rules can be
// edited in place.
using GlyphIdList = std::list<uint32_t>;
using GlyphIdSet = std::set<uint32_t>;
using GlyphIdRemap = std::map<uint32_t, uint32_t>;

// Where a layout object finds its font's named-coverage dictionary: the
// address of the one pointer that the lookups table holds, so re-pointing
// that pointer re-links every object made under it. May be null, or point
// to null.
using CoverageHolder = NamedCoverages* const*;

// The dictionary of a holder, or null.
NamedCoverages* dictionaryOf(CoverageHolder holder);

// A glyph set of the layout model: its members in order, and optionally the
// id of the named class it stands for. The id only decides how the set is
// written as feature-file text; the members are always held.
class Coverage {
public:
    explicit Coverage(CoverageHolder holder = nullptr) : holder_(holder) {}
    Coverage(const GlyphIdList& glyphs, CoverageHolder holder) : holder_(holder), glyphs_(glyphs) {}

    int32_t count() const { return static_cast<int32_t>(glyphs_.size()); }
    bool isEmpty() const { return glyphs_.empty(); }
    void clear();
    const GlyphIdList& glyphs() const { return glyphs_; }
    // For in-place list edits; the class id is left as it is.
    GlyphIdList& editGlyphs() { return glyphs_; }
    // The i-th id, 0 for an index outside the list.
    uint32_t glyphAt(int i) const;
    void setGlyphs(const GlyphIdList& glyphs);
    void append(uint32_t id);
    // Copies the members and the class id; the holder stays.
    void assign(const Coverage& other);

    uint32_t classId() const { return classId_; }
    void setClassId(uint32_t id) { classId_ = id; }
    CoverageHolder holder() const { return holder_; }
    void setHolder(CoverageHolder holder) { holder_ = holder; }

    // The class id names a dictionary entry that passes the class-use test.
    bool isClassReference() const;
    // "@name" when the class id names an entry that passes the class-output
    // test, otherwise the glyph list in the given list mode.
    void writeFea(std::ostream& out, int mode) const;

    bool replaceGlyph(uint32_t from, uint32_t to);
    bool remapGlyphs(const GlyphIdRemap& map);
    // Drops the members found in the set; true when any went.
    bool removeGlyphs(const GlyphIdSet& glyphs);
    void collectGlyphs(GlyphIdSet& out) const { out.insert(glyphs_.begin(), glyphs_.end()); }
    // Adds the class id when the set is a class reference.
    void collectClassId(std::set<uint32_t>& out) const;

private:
    CoverageHolder holder_;
    uint32_t classId_ = 0;
    GlyphIdList glyphs_;
};

// An owned sequence of glyph sets: outputs, alternates, ligature components,
// the backtrack, input and lookahead of context rules.
class CoverageList {
public:
    explicit CoverageList(CoverageHolder holder = nullptr) : holder_(holder) {}
    CoverageList(const CoverageList& other);
    CoverageList& operator=(const CoverageList& other);
    ~CoverageList() { clear(); }

    // Copies of the other's sets, bound to this list's holder.
    void assign(const CoverageList& other);
    void clear();
    // Appends a new set bound to this list's holder and returns it.
    Coverage& add();
    Coverage& add(const GlyphIdList& glyphs);
    // Takes ownership.
    void append(Coverage* set) { sets_.push_back(set); }

    const std::list<Coverage*>& sets() const { return sets_; }
    std::list<Coverage*>& sets() { return sets_; }
    size_t size() const { return sets_.size(); }
    bool empty() const { return sets_.empty(); }
    CoverageHolder holder() const { return holder_; }
    void setHolder(CoverageHolder holder);

    bool replaceGlyph(uint32_t from, uint32_t to);
    bool remapGlyphs(const GlyphIdRemap& map);
    bool removeGlyphs(const GlyphIdSet& glyphs);
    void collectGlyphs(GlyphIdSet& out) const;
    void collectClassIds(std::set<uint32_t>& out) const;
    // Same number of sets, each with the same members in the same order.
    bool sameGlyphsAs(const CoverageList& other) const;

private:
    CoverageHolder holder_;
    std::list<Coverage*> sets_;
};

} // namespace otl
