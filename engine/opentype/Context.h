#pragma once

#include <cstdint>
#include <list>
#include <set>

#include "engine/opentype/Coverage.h"
#include "engine/opentype/LookupSubtable.h"

namespace otl {

class LookupsTable;

// A lookup applied at a position of a context rule's input.
struct LookupRecord {
    int32_t sequenceIndex = 0;
    int32_t lookupIndex = 0;
};

// One rule of a contextual or chained contextual subtable. A rule without
// lookup records is an ignore rule.
class Context {
public:
    explicit Context(CoverageHolder holder_ = nullptr)
        : backtrack(holder_), lookahead(holder_), input(holder_), holder(holder_)
    {
    }
    virtual ~Context() = default;

    // Drops the glyphs from every set; a set emptied by that leaves a rule
    // that can never match, so its input is cleared (the rule is empty).
    virtual void removeGlyphs(const GlyphIdSet& glyphs);
    virtual bool remapGlyphs(const GlyphIdRemap& map);
    virtual bool replaceGlyph(uint32_t from, uint32_t to);
    // Drops the records whose lookup the table does not hold; a rule left
    // without any (it had some) is emptied.
    virtual void dropMissingLookupRefs(const LookupsTable& table);
    virtual void collectGlyphs(GlyphIdSet& out) const;
    virtual void collectClassIds(std::set<uint32_t>& out) const;
    virtual void collectLookupRefs(std::set<int32_t>& out) const;
    virtual bool isEmpty() const { return input.empty(); }

    // One feature-file statement: "ignore " without records, "sub" (table
    // kind 1) or "pos", the backtrack in reading order, each input set
    // marked "'" (with " lookup NAME" for its first record's lookup when
    // named), the lookahead.
    void writeFea(std::ostream& out, int32_t tableKind, const LookupsTable& table,
                  const LookupNames& names, int indent) const;
    // The lookup of the first record at the input position, -1 for none.
    int32_t lookupAt(int32_t position) const;

    // Copies the lists (bound to this rule's holder) and the records.
    void assign(const Context& other);
    void clear();

    CoverageList backtrack;  // nearest first
    CoverageList lookahead;
    CoverageList input;
    std::list<LookupRecord> lookupRecords;
    CoverageHolder holder;
};

// The owned rules of a contextual subtable.
class ContextList {
public:
    explicit ContextList(CoverageHolder holder_ = nullptr) : holder(holder_) {}
    ContextList(const ContextList&) = delete;
    ContextList& operator=(const ContextList&) = delete;
    ~ContextList() { clear(); }

    void clear();
    // Copies of the other's rules, bound to this list's holder.
    void assign(const ContextList& other);
    Context& add();

    std::list<Context*> rules;
    CoverageHolder holder;
};

} // namespace otl
