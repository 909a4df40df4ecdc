#pragma once

#include <cstdint>
#include <iosfwd>
#include <list>
#include <set>
#include <string>

#include "engine/opentype/LookupSubtable.h"

namespace otl {

// Lookup flag bits.
enum LookupFlag : uint16_t {
    kRightToLeft = 1,
    kIgnoreBaseGlyphs = 2,
    kIgnoreLigatures = 4,
    kIgnoreMarks = 8,
    kUseMarkFilteringSet = 16,
};

// A GSUB or GPOS lookup: table kind, stored type (GPOS 1..9, GSUB 11..18),
// flags, its index in the lookups table and its owned subtables.
class Lookup {
public:
    Lookup(int32_t index_, CoverageHolder holder_) : index(index_), holder(holder_) {}
    Lookup(const Lookup&) = delete;
    // Kind, type, flags, index and clones of the subtables; the holder is
    // taken only when this lookup has none.
    Lookup& operator=(const Lookup& other);
    // The same copy, keeping this lookup's holder whatever it points to (a
    // lookups table's own lookups always stay linked to the table).
    void copyFrom(const Lookup& other);
    virtual ~Lookup();

    // A new empty subtable of this lookup's kind and type (not added).
    LookupSubtable* createSubtable() const;
    // A copy of the source bound to this lookup's holder (not added).
    LookupSubtable* cloneSubtable(const LookupSubtable& source) const;
    // Takes ownership; contextual subtables are split into one rule each.
    void addSubtable(LookupSubtable* subtable);
    // Hands the subtables to the caller and keeps none.
    std::list<LookupSubtable*> releaseSubtables();

    // "GSUB_" (table kind 1) or "GPOS_", and the index.
    std::string name() const;
    void writeFeaFlags(std::ostream& out, int indent) const;
    // The lookupflag statement when the flags differ from lastFlags (which
    // takes them), then the subtables; "subtable;" between GPOS pair
    // subtables.
    void writeFea(std::ostream& out, const LookupsTable& table, uint16_t& lastFlags,
                  const LookupNames& names, int indent) const;

    virtual bool isEmpty() const { return subtables.empty(); }
    // Subtables left empty are deleted.
    virtual void removeGlyphs(const GlyphIdSet& glyphs);
    virtual bool remapGlyphs(const GlyphIdRemap& map);
    virtual bool replaceGlyph(uint32_t from, uint32_t to);
    virtual void dropMissingLookupRefs(const LookupsTable& table);
    virtual void collectGlyphs(GlyphIdSet& out) const;
    virtual void collectLookupRefs(std::set<int32_t>& out) const;
    virtual void collectClassIds(std::set<uint32_t>& out) const;

    int32_t table = 0;
    int32_t type = 0;
    uint16_t flags = 0;
    int32_t index;
    std::list<LookupSubtable*> subtables;
    CoverageHolder holder;

private:
    void deleteEmptySubtables();
};

} // namespace otl
