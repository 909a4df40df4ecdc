#pragma once
// The GSUB subtable kinds (stored types 11 to 16 and 18) and the contextual
// kinds that GPOS shares with them.

#include "engine/opentype/Context.h"
#include "engine/opentype/LookupSubtable.h"

namespace otl {

// Type 11: source glyphs and their substitutes, paired by position.
class LsSingle : public LookupSubtable {
public:
    explicit LsSingle(CoverageHolder h) : LookupSubtable(kGSUB, 11, h), coverage(h), substitutes(h) {}
    void read(ot::Stream& stream, uint32_t offset, ot_bin_layout::ReaderContext& context,
              const GlyphIndexMap& map) override;
    // Format 1 when every pair has the same index difference (unless format
    // 2 is asked for); each source glyph is covered once, with its first pair.
    void write(ot::Stream& stream, const ot_bin_layout::WriterContext& context,
               const GlyphIndexMap& map, uint16_t format) const override;
    // "sub" statements of up to four pairs, or one statement when a side is
    // a named class.
    void writeFea(std::ostream& out, const LookupsTable& table, const LookupNames& names,
                  int indent) const override;
    void writeXml(std::ostream& out, int index, const ot_bin_layout::WriterContext& context,
                  const GlyphIndexMap& map) const override;
    void removeGlyphs(const GlyphIdSet& glyphs) override;
    bool remapGlyphs(const GlyphIdRemap& map) override;
    bool replaceGlyph(uint32_t from, uint32_t to) override;
    void collectGlyphs(GlyphIdSet& out) const override;
    void collectClassIds(std::set<uint32_t>& out) const override;
    bool isEmpty() const override { return coverage.isEmpty(); }
    void collectCoverageGlyphs(GlyphIdList& out) const override;
    void checkDuplicates(ProblemMap& problems) const override;
    void copyContent(const LookupSubtable& source) override;
    // Names unnamed substitutes after their source glyph and the feature.
    void nameTargets(const std::string& featureTag, sx::Font* font, GlyphIdRemap& renames) override;

    Coverage coverage;
    Coverage substitutes;
};

// Type 12: each covered glyph and its output sequence.
class LsMultiple : public LookupSubtable {
public:
    explicit LsMultiple(CoverageHolder h) : LsMultiple(12, h) {}
    // More sequences than covered glyphs: ot::Exception code 27.
    void read(ot::Stream& stream, uint32_t offset, ot_bin_layout::ReaderContext& context,
              const GlyphIndexMap& map) override;
    // Each covered glyph once, with its first sequence.
    void write(ot::Stream& stream, const ot_bin_layout::WriterContext& context,
               const GlyphIndexMap& map, uint16_t format) const override;
    // The rule with the longest sequence first (problem lines before rules).
    void writeFea(std::ostream& out, const LookupsTable& table, const LookupNames& names,
                  int indent) const override;
    void writeXml(std::ostream& out, int index, const ot_bin_layout::WriterContext& context,
                  const GlyphIndexMap& map) const override;
    void removeGlyphs(const GlyphIdSet& glyphs) override;
    bool remapGlyphs(const GlyphIdRemap& map) override;
    bool replaceGlyph(uint32_t from, uint32_t to) override;
    void collectGlyphs(GlyphIdSet& out) const override;
    void collectClassIds(std::set<uint32_t>& out) const override;
    bool isEmpty() const override { return coverage.isEmpty(); }
    void collectCoverageGlyphs(GlyphIdList& out) const override;
    void checkDuplicates(ProblemMap& problems) const override;
    void checkSequences(ProblemMap& problems) const override;
    void copyContent(const LookupSubtable& source) override;
    // "sub a by x y;" ("from [..]" for alternates; an empty sequence "by NULL").
    void writeFeaRule(std::ostream& out, int32_t rule, bool flag, int indent) const override;
    void writeRule(std::ostream& out, uint32_t glyph, const Coverage& sequence, bool flag,
                   int indent) const;
    // Unnamed outputs of "a.sc" become "a1sc.tag", "a2sc.tag", ...
    void nameTargets(const std::string& featureTag, sx::Font* font, GlyphIdRemap& renames) override;

    Coverage coverage;
    CoverageList sequences;

protected:
    LsMultiple(int32_t type_, CoverageHolder h)
        : LookupSubtable(kGSUB, type_, h), coverage(h), sequences(h)
    {
    }
};

// Type 13: each covered glyph and its alternates.
class LsAlternate : public LsMultiple {
public:
    void writeXml(std::ostream& out, int index, const ot_bin_layout::WriterContext& context,
                  const GlyphIndexMap& map) const override;

    explicit LsAlternate(CoverageHolder h) : LsMultiple(13, h) {}
    // Only the alternates go; a glyph left without any goes with them.
    void removeGlyphs(const GlyphIdSet& glyphs) override;
    void checkDuplicates(ProblemMap& problems) const override;
    // A single alternate is allowed.
    void checkSequences(ProblemMap&) const override {}
};

// Type 14: component sequences and their ligature glyphs, paired by position.
class LsLigature : public LookupSubtable {
public:
    explicit LsLigature(CoverageHolder h) : LookupSubtable(kGSUB, 14, h), components(h), ligatures(h) {}
    // Ligature sets beyond the coverage or ligatures without components:
    // ot::Exception code 27.
    void read(ot::Stream& stream, uint32_t offset, ot_bin_layout::ReaderContext& context,
              const GlyphIndexMap& map) override;
    // Sets by first glyph; within a set a ligature goes before those whose
    // further components begin its own, and otherwise keeps rule order.
    void write(ot::Stream& stream, const ot_bin_layout::WriterContext& context,
               const GlyphIndexMap& map, uint16_t format) const override;
    // The rule with the most components first (problem lines before rules).
    void writeFea(std::ostream& out, const LookupsTable& table, const LookupNames& names,
                  int indent) const override;
    void writeXml(std::ostream& out, int index, const ot_bin_layout::WriterContext& context,
                  const GlyphIndexMap& map) const override;
    void removeGlyphs(const GlyphIdSet& glyphs) override;
    bool remapGlyphs(const GlyphIdRemap& map) override;
    bool replaceGlyph(uint32_t from, uint32_t to) override;
    void collectGlyphs(GlyphIdSet& out) const override;
    void collectClassIds(std::set<uint32_t>& out) const override;
    bool isEmpty() const override { return ligatures.isEmpty(); }
    void checkDuplicates(ProblemMap& problems) const override;
    void checkSequences(ProblemMap& problems) const override;
    void copyContent(const LookupSubtable& source) override;
    void writeFeaRule(std::ostream& out, int32_t rule, bool flag, int indent) const override;
    void writeRule(std::ostream& out, const Coverage& parts, uint32_t ligature, bool flag,
                   int indent) const;
    // An unnamed ligature is named after its components joined by "_".
    void nameTargets(const std::string& featureTag, sx::Font* font, GlyphIdRemap& renames) override;

    CoverageList components;  // each starting with the first component
    Coverage ligatures;
};

// Type 16 (and the base of the other contextual kinds): owned rules.
class LsChainedContext : public LookupSubtable {
public:
    explicit LsChainedContext(CoverageHolder h) : LsChainedContext(kGSUB, 16, h) {}
    // Formats 1, 2 and 3, every rule as glyph sets; a format-1 rule-set
    // count other than the coverage's, or a rule without input, is
    // ot::Exception code 27; a lookup record naming no lookup, code 21.
    // The one rule is written as format 3 (a subtable holds one rule once
    // added to a lookup; writing another count is a LayoutAssertException).
    void read(ot::Stream& stream, uint32_t offset, ot_bin_layout::ReaderContext& context,
              const GlyphIndexMap& map) override;
    void write(ot::Stream& stream, const ot_bin_layout::WriterContext& context,
               const GlyphIndexMap& map, uint16_t format) const override;
    void writeFea(std::ostream& out, const LookupsTable& table, const LookupNames& names,
                  int indent) const override;
    void writeXml(std::ostream& out, int index, const ot_bin_layout::WriterContext& context,
                  const GlyphIndexMap& map) const override;
    void removeGlyphs(const GlyphIdSet& glyphs) override;
    bool remapGlyphs(const GlyphIdRemap& map) override;
    bool replaceGlyph(uint32_t from, uint32_t to) override;
    void collectGlyphs(GlyphIdSet& out) const override;
    void collectLookupRefs(std::set<int32_t>& out) const override;
    void collectClassIds(std::set<uint32_t>& out) const override;
    bool isEmpty() const override { return rules.rules.empty(); }
    bool splitRules(std::list<LookupSubtable*>& out) override;
    void dropMissingLookupRefs(const LookupsTable& table) override;
    void remapLookupRefs(const std::map<int32_t, std::vector<int32_t>>& newIndices) override;
    void copyContent(const LookupSubtable& source) override;

    ContextList rules;

protected:
    LsChainedContext(int32_t table_, int32_t type_, CoverageHolder h)
        : LookupSubtable(table_, type_, h), rules(h)
    {
    }
    // Drops rules left empty.
    void dropEmptyRules();
};

class LsContext : public LsChainedContext {
public:
    explicit LsContext(CoverageHolder h) : LsChainedContext(kGSUB, 15, h) {}

protected:
    LsContext(int32_t table_, int32_t type_, CoverageHolder h) : LsChainedContext(table_, type_, h) {}
};

class LpContext : public LsContext {
public:
    explicit LpContext(CoverageHolder h) : LsContext(kGPOS, 7, h) {}
};

class LpChainedContext : public LsChainedContext {
public:
    explicit LpChainedContext(CoverageHolder h) : LsChainedContext(kGPOS, 8, h) {}
};

// Type 18: reverse chaining single substitution.
class LsReverseChainedContext : public LookupSubtable {
public:
    explicit LsReverseChainedContext(CoverageHolder h)
        : LookupSubtable(kGSUB, 18, h), backtrack(h), lookahead(h), coverage(h), substitutes(h)
    {
    }
    // Substitutes must pair with the covered glyphs (or be absent, an
    // ignore rule): another count is ot::Exception code 27. Written with the
    // coverage sorted and the substitutes in its order.
    void read(ot::Stream& stream, uint32_t offset, ot_bin_layout::ReaderContext& context,
              const GlyphIndexMap& map) override;
    void write(ot::Stream& stream, const ot_bin_layout::WriterContext& context,
               const GlyphIndexMap& map, uint16_t format) const override;
    void writeFea(std::ostream& out, const LookupsTable& table, const LookupNames& names,
                  int indent) const override;
    void writeXml(std::ostream& out, int index, const ot_bin_layout::WriterContext& context,
                  const GlyphIndexMap& map) const override;
    void removeGlyphs(const GlyphIdSet& glyphs) override;
    bool remapGlyphs(const GlyphIdRemap& map) override;
    bool replaceGlyph(uint32_t from, uint32_t to) override;
    void collectGlyphs(GlyphIdSet& out) const override;
    void collectClassIds(std::set<uint32_t>& out) const override;
    bool isEmpty() const override { return coverage.isEmpty(); }
    void copyContent(const LookupSubtable& source) override;

    CoverageList backtrack;
    CoverageList lookahead;
    Coverage coverage;
    Coverage substitutes;
};

} // namespace otl
