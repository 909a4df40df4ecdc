#pragma once
// The GPOS subtable kinds of stored types 1 to 6 (the contextual kinds 7 and
// 8 are in SubstitutionSubtables.h).

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "engine/opentype/ClassDefinitionTable.h"
#include "engine/opentype/GPosValue.h"
#include "engine/opentype/LookupSubtable.h"
#include "engine/opentype/VariationContext.h"

namespace sx {
class Font;
class Glyph;
class Kerning;
class Style;
struct Rect;
}

namespace otl {

// Type 1: covered glyphs and their values, paired by position.
class LpSingle : public LookupSubtable {
public:
    explicit LpSingle(CoverageHolder h) : LookupSubtable(kGPOS, 1, h), coverage(h) {}
    // SinglePos formats 1 and 2. Format 1 is written when every written value
    // is equal and the format argument is not 2.
    void read(ot::Stream& stream, uint32_t offset, ot_bin_layout::ReaderContext& context,
              const GlyphIndexMap& map) override;
    void write(ot::Stream& stream, const ot_bin_layout::WriterContext& context,
               const GlyphIndexMap& map, uint16_t format) const override;
    // One "pos" line per run of equal values, or one for a named coverage.
    void writeFea(std::ostream& out, const LookupsTable& table, const LookupNames& names,
                  int indent) const override;
    void writeFeaRule(std::ostream& out, int32_t rule, bool flag, int indent) const override;
    void writeXml(std::ostream& out, int index, const ot_bin_layout::WriterContext& context,
                  const GlyphIndexMap& map) const override;
    void removeGlyphs(const GlyphIdSet& glyphs) override;
    bool remapGlyphs(const GlyphIdRemap& map) override { return coverage.remapGlyphs(map); }
    bool replaceGlyph(uint32_t from, uint32_t to) override { return coverage.replaceGlyph(from, to); }
    void collectGlyphs(GlyphIdSet& out) const override { coverage.collectGlyphs(out); }
    void collectClassIds(std::set<uint32_t>& out) const override { coverage.collectClassId(out); }
    bool isEmpty() const override { return coverage.isEmpty(); }
    void collectCoverageGlyphs(GlyphIdList& out) const override;
    void copyContent(const LookupSubtable& source) override;
    // Every value equal to the first.
    bool allValuesEqual() const;

    Coverage coverage;
    std::list<GPosValue> values;
};

// The two values of a pair adjustment: of the first and of the second glyph.
struct GPosPair {
    GPosValue first;
    GPosValue second;
    // By the first values, then (when they are equal) by the second values,
    // both in the order of GPosValue. Pairs of which neither comes first
    // group together, also when they differ only in devices or ids.
    bool less(const GPosPair& other) const
    {
        if (first != other.first)
            return first < other.first;
        return second < other.second;
    }
};

struct GPosSpecificPair : GPosPair {
    uint32_t glyph1 = 0;
    uint32_t glyph2 = 0;
};

struct GPosClassPair : GPosPair {
    uint16_t class1 = 0;
    uint16_t class2 = 0;
};

// The kerning a pair adjustment stands for: the first value's x advance
// (plus its variation delta at the context's location, when its x-advance
// device is a variation index), else the second value's; placements and y
// advances never count.
double kerningValueOf(const GPosValue& first, const GPosValue& second,
                      const VariationContext* context = nullptr);

struct LpPairFormat1Impl {
    std::list<GPosSpecificPair> pairs;
    bool isEmpty() const { return pairs.empty(); }
};

struct LpPairFormat2Impl {
    explicit LpPairFormat2Impl(CoverageHolder h) : classDef1(h), classDef2(h) {}
    ClassDefinitionTable classDef1;
    ClassDefinitionTable classDef2;
    std::list<GPosClassPair> pairs;
    bool isEmpty() const { return pairs.empty(); }
};

// Type 2: glyph pairs (format 1) or class pairs (format 2).
class LpPair : public LookupSubtable {
public:
    // Format 1, no format part yet.
    explicit LpPair(CoverageHolder h) : LookupSubtable(kGPOS, 2, h) {}
    // The format part made at once.
    LpPair(CoverageHolder h, uint16_t format_);
    // PairPos formats 1 and 2; the format argument picks the data written
    // (0 the current format), ot::Exception 26 when they are absent.
    void read(ot::Stream& stream, uint32_t offset, ot_bin_layout::ReaderContext& context,
              const GlyphIndexMap& map) override;
    void write(ot::Stream& stream, const ot_bin_layout::WriterContext& context,
               const GlyphIndexMap& map, uint16_t format) const override;
    // "pos a b value;" per glyph pair, "pos [..] [..] value;" per class pair
    // of classes 1 and up (a class of one glyph keeps its brackets, so the
    // text compiles to a class pair again).
    void writeFea(std::ostream& out, const LookupsTable& table, const LookupNames& names,
                  int indent) const override;
    void writeXml(std::ostream& out, int index, const ot_bin_layout::WriterContext& context,
                  const GlyphIndexMap& map) const override;
    void removeGlyphs(const GlyphIdSet& glyphs) override;
    bool remapGlyphs(const GlyphIdRemap& map) override;
    bool replaceGlyph(uint32_t from, uint32_t to) override;
    void collectGlyphs(GlyphIdSet& out) const override;
    void collectClassIds(std::set<uint32_t>& out) const override;
    bool isEmpty() const override;
    void collectCoverageGlyphs(GlyphIdList& out) const override;
    void copyContent(const LookupSubtable& source) override;
    void assign(const LpPair& other) { copyContent(other); }
    // The class pairs when the subtable is of format 2 and has them, else
    // null (the feature writer asks whether a kern lookup kerns by class).
    const std::list<GPosClassPair>* classPairs() const
    {
        return format == 2 && format2 ? &format2->pairs : nullptr;
    }

    // Class pairs expanded into glyph pairs (nothing when format-1 data
    // exist).
    void toFormat1();
    // Classes derived from the glyph pairs (nothing when format-2 data
    // exist). False, with the glyph pairs kept and the failure logged, when
    // the pairs need more classes than 16-bit class numbers allow.
    bool toFormat2();
    // Format-2 pieces, each fitting 16-bit offsets (format-1 data are
    // converted on a copy first).
    bool splitPairs(std::list<LookupSubtable*>& out, const ot_bin_layout::WriterContext& context,
                    const GlyphIndexMap& map) override;
    // Appends the pieces of format-2 data: halves that fit, halves of
    // halves that do not. False when a piece of a single class pair still
    // does not fit.
    bool splitClassPairs(std::list<LookupSubtable*>& out, const ot_bin_layout::WriterContext& context,
                         const GlyphIndexMap& map) const;
    // Two format-2 parts holding the records with values: by first class
    // (below half the class count in the first part), else by second class
    // when that leaves a part with less than an eighth of the records, else
    // by halves of the records. False when there are fewer than two records
    // to divide.
    bool divideClassPairs(std::unique_ptr<LpPair>& first, std::unique_ptr<LpPair>& second) const;

    // The adjustments as kerning of every target that is not null, each
    // with the variation context at the same position (null: no deltas).
    // Mode 1 writes class pairs (glyph pairs converted first); mode 2 the
    // data of the current format. The subtable is not changed.
    bool applyToKerning(const std::vector<sx::Kerning*>& targets, int mode,
                        const std::vector<const VariationContext*>& contexts) const;
    // Glyph pairs (class pairs expanded first). The first record of a glyph
    // pair applies, as it does at run time; amounts of 0 set nothing.
    void applyPairsToKerning(const std::vector<sx::Kerning*>& targets,
                             const std::vector<const VariationContext*>& contexts) const;
    // Class pairs: a class of one glyph stands for the glyph, a larger class
    // for the target's group of exactly those glyphs on that side, or for a
    // new group named after the class's key glyph.
    void applyClassesToKerning(const std::vector<sx::Kerning*>& targets,
                               const std::vector<const VariationContext*>& contexts) const;

    uint16_t format = 1;
    std::unique_ptr<LpPairFormat1Impl> format1;
    std::unique_ptr<LpPairFormat2Impl> format2;
};

struct EntryExitRecord {
    EntryExitRecord() = default;
    EntryExitRecord(const EntryExitRecord& other) { *this = other; }
    EntryExitRecord& operator=(const EntryExitRecord& other);
    std::unique_ptr<AnchorTable> entry;
    std::unique_ptr<AnchorTable> exit;
};

// Type 3: covered glyphs and their entry and exit anchors.
class LpCursive : public LookupSubtable {
public:
    explicit LpCursive(CoverageHolder h) : LookupSubtable(kGPOS, 3, h), coverage(h) {}
    // CursivePosFormat1; ot::Exception 27 when the record count is not the
    // coverage's. Written with records in glyph-index order, a glyph listed
    // twice once (its first record).
    void read(ot::Stream& stream, uint32_t offset, ot_bin_layout::ReaderContext& context,
              const GlyphIndexMap& map) override;
    void write(ot::Stream& stream, const ot_bin_layout::WriterContext& context,
               const GlyphIndexMap& map, uint16_t format) const override;
    // One "pos cursive" line per covered glyph.
    void writeFea(std::ostream& out, const LookupsTable& table, const LookupNames& names,
                  int indent) const override;
    // "pos cursive g <entry><exit>;", "<anchor NULL >" for a missing anchor.
    void writeFeaRule(std::ostream& out, int32_t rule, bool flag, int indent) const override;
    void writeXml(std::ostream& out, int index, const ot_bin_layout::WriterContext& context,
                  const GlyphIndexMap& map) const override;
    void removeGlyphs(const GlyphIdSet& glyphs) override;
    bool remapGlyphs(const GlyphIdRemap& map) override { return coverage.remapGlyphs(map); }
    bool replaceGlyph(uint32_t from, uint32_t to) override { return coverage.replaceGlyph(from, to); }
    void collectGlyphs(GlyphIdSet& out) const override { coverage.collectGlyphs(out); }
    void collectClassIds(std::set<uint32_t>& out) const override { coverage.collectClassId(out); }
    bool isEmpty() const override { return coverage.isEmpty(); }
    void collectCoverageGlyphs(GlyphIdList& out) const override;
    void copyContent(const LookupSubtable& source) override;

    Coverage coverage;
    std::list<EntryExitRecord> records;
};

struct MarkRecord {
    uint16_t markClass = 0;
    AnchorTable anchor;
};

// The mark part of the mark attachment kinds.
struct LpMarkTo {
    explicit LpMarkTo(CoverageHolder h) : markCoverage(h), markHolder(h) {}
    virtual ~LpMarkTo() = default;

    // Position codes of an anchor against the attached glyph's box: on top,
    // below, or neither (also for a class whose anchors disagree).
    enum Position { kElsewhere = 0, kTop = 1, kBottom = 2 };
    // kTop above the box's top less a quarter of its height (truncated),
    // kBottom below its bottom plus that quarter; an invalid box counts as
    // a line at 0.
    static int anchorPosition(const AnchorTable& anchor, const sx::Rect& box);
    // The one non-zero code of the list, or kElsewhere for none or several.
    static int commonPosition(const std::vector<int>& codes);
    // One position code per class, from the anchors of the glyphs the marks
    // attach to (glyphs the font lacks are passed over).
    virtual void classifyMarkClasses(std::vector<int>& codes, const sx::Font* font) const = 0;
    // Names every class: "t.", "b." or "m." by its position, the class's key
    // glyph, "_" and the class number above 0, made unique among the names
    // of the registry. Nothing without a registry.
    void nameClasses(const sx::Font* font);
    // The text name of every class, naming the classes first when they are
    // not named yet.
    std::vector<std::string> ensureClassNames(const sx::Font* font);
    // The "_" anchors of the marks, class by class.
    void makeMarkAnchors(sx::Font& font, sx::Style* style, const ot::ItemVariationStore* store) const;
    // One named anchor of a glyph (see LookupSubtable::makeGlyphAnchors);
    // nothing for a null glyph or anchor or a glyph without outline data.
    static void addGlyphAnchor(sx::Glyph* glyph, const AnchorTable* anchor, const std::string& name,
                               sx::Style* style, const ot::ItemVariationStore* store);
    // Code 7 under rule 0 when a class below classCount has no mark record.
    void checkMarkClasses(ProblemMap& problems) const;
    bool removeMarks(const GlyphIdSet& glyphs);
    void copyMarks(const LpMarkTo& other);

    // The header fields every mark kind shares: the mark coverage (offset
    // at +2), the class count (+6) and the mark array (+8) of the subtable
    // at `offset`; ot::Exception 27 for counts or classes that disagree.
    void readMarks(ot::Stream& stream, uint32_t offset, ot_bin_layout::ReaderContext& context,
                   const GlyphIndexMap& map);
    // The marks' glyph indices and the order they are written in.
    void markOrder(const GlyphIndexMap& map, std::vector<uint16_t>& indices,
                   std::vector<size_t>& order) const;
    // The mark array at the output position (offset patched at start + 8),
    // then the mark anchors; the anchors follow once the attached side's
    // array is written, so this is split in two.
    uint32_t writeMarkArray(ot::Stream& stream, uint32_t start, const std::vector<size_t>& order) const;
    void writeMarkAnchors(ot::Stream& stream, uint32_t array, const std::vector<size_t>& order) const;
    // The name of a class in feature-file text: its given name, or
    // "m.class_" and its number while the classes are not named.
    std::string classNameOf(uint16_t cls) const;
    // Which classes have at least one mark.
    std::vector<bool> usedClasses() const;
    // The text name of every class that has marks ("" for the others);
    // empty when no class has any.
    std::vector<std::string> usedClassNames() const;
    // The first part of every mark kind's file form after the attached
    // side's array: patches both coverage offsets (+2 marks, +4 the other
    // side) and writes the two coverages.
    static void writeCoverages(ot::Stream& stream, uint32_t start, const std::vector<uint16_t>& markIndices,
                               const std::vector<size_t>& marks, const std::vector<uint16_t>& otherIndices,
                               const std::vector<size_t>& others);
    // A "markClass" line per mark, class by class.
    void writeMarkClassesFea(std::ostream& out, const std::string& blanks) const;

    Coverage markCoverage;
    std::list<MarkRecord> markRecords;
    uint16_t classCount = 0;
    std::vector<uint32_t> classNameIds;  // per mark class
    CoverageHolder markHolder;
};

// Type 4 (and 6): marks attached to base glyphs (or to marks).
class LpMarkToBase : public LpMarkTo, public LookupSubtable {
public:
    explicit LpMarkToBase(CoverageHolder h) : LpMarkToBase(4, h) {}
    // MarkBasePosFormat1 (MarkMarkPosFormat1 for type 6).
    void read(ot::Stream& stream, uint32_t offset, ot_bin_layout::ReaderContext& context,
              const GlyphIndexMap& map) override;
    void write(ot::Stream& stream, const ot_bin_layout::WriterContext& context,
               const GlyphIndexMap& map, uint16_t format) const override;
    // markClass definitions, then a "pos base" ("pos mark") statement per
    // base with the anchors of the classes that have marks.
    void writeFea(std::ostream& out, const LookupsTable& table, const LookupNames& names,
                  int indent) const override;
    void writeXml(std::ostream& out, int index, const ot_bin_layout::WriterContext& context,
                  const GlyphIndexMap& map) const override;
    void removeGlyphs(const GlyphIdSet& glyphs) override;
    bool remapGlyphs(const GlyphIdRemap& map) override;
    bool replaceGlyph(uint32_t from, uint32_t to) override;
    void collectGlyphs(GlyphIdSet& out) const override;
    void collectClassIds(std::set<uint32_t>& out) const override;
    bool isEmpty() const override { return markCoverage.isEmpty() || baseCoverage.isEmpty(); }
    void checkSequences(ProblemMap& problems) const override { checkMarkClasses(problems); }
    void classifyMarkClasses(std::vector<int>& codes, const sx::Font* font) const override;
    void nameMarkClasses(sx::Font* font) override { nameClasses(font); }
    void makeGlyphAnchors(sx::Font* font, sx::Style* style, const ot::ItemVariationStore* store) override;
    void copyContent(const LookupSubtable& source) override;

    Coverage baseCoverage;
    std::list<AnchorTableArray> baseRecords;

protected:
    LpMarkToBase(int32_t type_, CoverageHolder h)
        : LpMarkTo(h), LookupSubtable(kGPOS, type_, h), baseCoverage(h)
    {
    }
};

class LpMarkToMark : public LpMarkToBase {
public:
    explicit LpMarkToMark(CoverageHolder h) : LpMarkToBase(6, h) {}
};

// Type 5: marks attached to ligature components.
class LpMarkToLigature : public LpMarkTo, public LookupSubtable {
public:
    explicit LpMarkToLigature(CoverageHolder h)
        : LpMarkTo(h), LookupSubtable(kGPOS, 5, h), ligatureCoverage(h)
    {
    }
    // MarkLigPosFormat1.
    void read(ot::Stream& stream, uint32_t offset, ot_bin_layout::ReaderContext& context,
              const GlyphIndexMap& map) override;
    void write(ot::Stream& stream, const ot_bin_layout::WriterContext& context,
               const GlyphIndexMap& map, uint16_t format) const override;
    // markClass definitions, then a "pos ligature" statement per ligature
    // with its components separated by "ligComponent".
    void writeFea(std::ostream& out, const LookupsTable& table, const LookupNames& names,
                  int indent) const override;
    void writeXml(std::ostream& out, int index, const ot_bin_layout::WriterContext& context,
                  const GlyphIndexMap& map) const override;
    void removeGlyphs(const GlyphIdSet& glyphs) override;
    bool remapGlyphs(const GlyphIdRemap& map) override;
    bool replaceGlyph(uint32_t from, uint32_t to) override;
    void collectGlyphs(GlyphIdSet& out) const override;
    void collectClassIds(std::set<uint32_t>& out) const override;
    bool isEmpty() const override { return markCoverage.isEmpty() || ligatureCoverage.isEmpty(); }
    void classifyMarkClasses(std::vector<int>& codes, const sx::Font* font) const override;
    void nameMarkClasses(sx::Font* font) override { nameClasses(font); }
    void makeGlyphAnchors(sx::Font* font, sx::Style* style, const ot::ItemVariationStore* store) override;
    void copyContent(const LookupSubtable& source) override;

    Coverage ligatureCoverage;
    std::list<std::list<AnchorTableArray>> ligatures;  // per ligature, per component
};

} // namespace otl
