#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <set>

#include "engine/opentype/Lookup.h"

namespace otl {

class GlyphIndexMap;

// The lookup list of one GSUB or GPOS table, by index (gaps allowed). Every
// lookup keeps the address of `dictionary` as its holder, so re-pointing
// that one field re-links the whole table.
class LookupsTable {
public:
    explicit LookupsTable(NamedCoverages* dictionary_ = nullptr)
        : dictionary(dictionary_), homeDictionary(dictionary_)
    {
    }
    LookupsTable(const LookupsTable&) = delete;
    LookupsTable& operator=(const LookupsTable&) = delete;
    virtual ~LookupsTable() { clear(); }

    void clear();
    // Copies of the other's lookups bound to this table; the dictionary
    // pointers stay.
    void assign(const LookupsTable& other);
    // The highest index + 1 (1 for an empty table).
    int32_t nextIndex() const;
    // A new empty lookup under nextIndex().
    Lookup& addLookup();
    // A copy under the lookup's index; false when the index is taken.
    bool addLookupCopy(const Lookup& lookup);
    void removeLookups(const std::set<int32_t>& indices);
    // The lookups in ascending index order (the table keeps them).
    void lookups(std::list<Lookup*>& out) const;
    Lookup* lookup(int32_t index) const;
    bool hasLookup(int32_t index) const { return lookups_.count(index) != 0; }
    // Adds to `to` the indices that the lookups of `from` call.
    void collectReferencedLookups(const std::set<int32_t>& from, std::set<int32_t>& to) const;
    const std::map<int32_t, Lookup*>& byIndex() const { return lookups_; }
    // Gives every lookup its new index (lookups missing from the map keep
    // theirs); the caller keeps the indices unique and mends the references.
    void renumber(const std::map<int32_t, int32_t>& newIndex);
    // A new empty lookup under the index, or the lookup already there.
    Lookup* addLookupAt(int32_t index);

    // Deletes lookups left without subtables (also those whose calls all
    // went with them); returns their indices.
    virtual std::set<int32_t> removeGlyphs(const GlyphIdSet& glyphs);
    virtual bool remapGlyphs(const GlyphIdRemap& map);
    virtual bool replaceGlyph(uint32_t from, uint32_t to);
    virtual void collectGlyphs(GlyphIdSet& out) const;
    // The used glyphs that the map does not know.
    virtual void collectMissingGlyphs(GlyphIdSet& out, const GlyphIndexMap& map) const;
    virtual bool isEmpty() const { return lookups_.empty(); }

    NamedCoverages* dictionary;
    NamedCoverages* homeDictionary;

private:
    CoverageHolder holder() const { return &dictionary; }
    std::map<int32_t, Lookup*> lookups_;
};

} // namespace otl
