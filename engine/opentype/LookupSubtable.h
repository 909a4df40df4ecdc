#pragma once
// The subtable base of GSUB and GPOS lookups: the one interface through
// which lookups, the lookups table, the binary reader and writer, the layout
// XML and the feature-file writer handle every subtable kind.

#include <cstdint>
#include <iosfwd>
#include <list>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/opentype/Coverage.h"

namespace ot {
class ItemVariationStore;
class Stream;
}
namespace sx {
class Font;
class Style;
}

namespace otl {

class GlyphIndexMap;
class LookupsTable;

// Table kinds.
constexpr int32_t kGSUB = 1;
constexpr int32_t kGPOS = 2;
constexpr int32_t kGDEF = 3;

// The stored lookup type of an OpenType lookup type: GSUB 1..8 -> 11..18,
// GPOS 1..9 -> 1..9; 0 for anything else.
int32_t lookupTypeFromFile(uint16_t fileType, int32_t tableKind);
// The inverse: GSUB 11..18 -> 1..8, GPOS 1..9 -> 1..9; 0 for anything else.
uint16_t lookupTypeToFile(int32_t type, int32_t tableKind);

// Names of lookups in feature-file text, by (table kind, lookup index).
using LookupNames = std::map<std::pair<int32_t, int32_t>, std::string>;
// Rule index -> problem codes (RuleProblems.h).
using ProblemMap = std::map<int32_t, std::set<int32_t>>;

namespace ot_bin_layout {
// What a subtable reader needs beyond the stream and the glyph map.
struct ReaderContext {
    int32_t lookupCount = 0;  // lookup records must index below it
    // LookupList position -> lookup index of the model.
    std::map<uint16_t, int32_t> lookupIds;
    // The model's lookup of a LookupList position; ot::Exception code 21
    // for a position the list does not have.
    int32_t lookupIdOf(uint16_t position) const;
    // Glyph entries the subtables of one table may still create, so that a
    // damaged table pointing many lookups at one large subtable cannot
    // exhaust memory.
    uint64_t glyphBudget = uint64_t(1) << 22;
    // Takes n entries from the budget; ot::Exception code 26 when it is spent.
    void charge(uint64_t n);
};
// What a subtable writer needs: the position of every lookup of its table
// in the written LookupList.
struct WriterContext {
    std::map<int32_t, uint16_t> lookupPositions;
    // ot::Exception code 21 for a lookup the list does not hold.
    uint16_t positionOf(int32_t lookup) const;
};
} // namespace ot_bin_layout

class LookupSubtable {
public:
    LookupSubtable(int32_t table_, int32_t type_, CoverageHolder holder_)
        : table(table_), type(type_), holder(holder_)
    {
    }
    LookupSubtable(const LookupSubtable&) = delete;
    LookupSubtable& operator=(const LookupSubtable&) = delete;
    virtual ~LookupSubtable() = default;

    // The file form. Kinds whose file form is not built yet raise
    // LayoutAssertException.
    virtual void read(ot::Stream& stream, uint32_t offset, ot_bin_layout::ReaderContext& context,
                      const GlyphIndexMap& map);
    virtual void write(ot::Stream& stream, const ot_bin_layout::WriterContext& context,
                       const GlyphIndexMap& map, uint16_t format) const;
    // The rules as feature-file text, each line indented by `indent` blanks.
    virtual void writeFea(std::ostream& out, const LookupsTable& table, const LookupNames& names,
                          int indent) const;
    // The subtable's element of the layout XML dump (at 6 blanks), with its
    // position in the lookup as index: what the file form holds, through a
    // write and a read of it.
    virtual void writeXml(std::ostream& out, int index, const ot_bin_layout::WriterContext& context,
                          const GlyphIndexMap& map) const;
    virtual void writeFeaRule(std::ostream& out, int32_t rule, bool flag, int indent) const {}
    // checkDuplicates, then checkSequences, into the same map.
    virtual void checkRules(ProblemMap& problems) const;
    virtual void removeGlyphs(const GlyphIdSet& glyphs) = 0;
    virtual bool remapGlyphs(const GlyphIdRemap& map) = 0;
    virtual bool replaceGlyph(uint32_t from, uint32_t to) = 0;
    virtual void collectGlyphs(GlyphIdSet& out) const = 0;
    virtual void collectLookupRefs(std::set<int32_t>& out) const {}
    virtual void collectClassIds(std::set<uint32_t>& out) const = 0;
    virtual bool isEmpty() const = 0;
    virtual void nameTargets(const std::string& featureTag, sx::Font* font, GlyphIdRemap& renames) {}
    virtual void nameMarkClasses(sx::Font* font) {}
    // Gives the font's glyphs the anchors of the subtable's named mark
    // classes ("_" and the class name on marks, the class name on the
    // glyphs they attach to): in every layer at its location's deltas when
    // the anchors vary and a style and a store are given, else in the
    // active layer. An anchor of the same name in the layer is replaced.
    virtual void makeGlyphAnchors(sx::Font* font, sx::Style* style, const ot::ItemVariationStore* store) {}
    // Appends the covered glyphs in coverage order (kinds with one coverage).
    virtual void collectCoverageGlyphs(GlyphIdList& out) const {}
    // A subtable too large for 16-bit offsets appends smaller subtables
    // that together do the same and each fit; false (out left empty) when
    // the kind cannot split or a piece cannot be made to fit.
    virtual bool splitPairs(std::list<LookupSubtable*>& out, const ot_bin_layout::WriterContext& context,
                            const GlyphIndexMap& map)
    {
        return false;
    }
    // A contextual subtable with two or more rules moves each into a new
    // subtable of its kind, appended to out, and keeps none.
    virtual bool splitRules(std::list<LookupSubtable*>& out) { return false; }
    virtual void dropMissingLookupRefs(const LookupsTable& table) {}
    // Points lookup records at renumbered lookups: a record whose lookup
    // became several is repeated for each, at the same input position.
    virtual void remapLookupRefs(const std::map<int32_t, std::vector<int32_t>>& newIndices) {}
    virtual void checkSequences(ProblemMap& problems) const {}
    virtual void checkDuplicates(ProblemMap& problems) const {}

    // Copies the content of a subtable of the same kind.
    virtual void copyContent(const LookupSubtable& source) = 0;

    // Writes the subtable into a scratch stream: false when an offset does
    // not fit 16 bits.
    bool fitsInFileForm(const ot_bin_layout::WriterContext& context, const GlyphIndexMap& map) const;

    int32_t table;
    int32_t type;
    CoverageHolder holder;
};

// The subtable kind of a table kind and lookup type, new and empty, bound to
// the holder; null for extension and unknown types.
LookupSubtable* createSubtable(int32_t tableKind, int32_t type, CoverageHolder holder);

} // namespace otl
