// The layout XML elements of the substitution and contextual subtables:
// the simple kinds decoded from their file form, the contextual kinds from
// the model (a subtable holds one rule by then).

#include <iterator>
#include <memory>
#include <ostream>

#include "engine/opentype/Context.h"
#include "engine/opentype/GlyphNameTable.h"
#include "engine/opentype/SubstitutionSubtables.h"
#include "engine/opentype/layout/LayoutXml.h"

namespace otl {

using namespace layout_xml;

namespace {

constexpr int kAt = 6;
constexpr int kIn = 8;

const std::string& nameOf(uint32_t id) { return GlyphNameTable::nameOf(id); }

template <class Kind>
std::unique_ptr<Kind> backOf(const LookupSubtable& s, const std::string& bytes, const GlyphIndexMap& map)
{
    return std::unique_ptr<Kind>(static_cast<Kind*>(readBack(s, bytes, map)));
}

std::string formatAttributes(int index, int format) { return indexAttribute(index) + attribute("Format", format); }

void coverages(std::ostream& out, const std::string& name, const CoverageList& list)
{
    int i = 0;
    for (const Coverage* set : list.sets())
        layout_xml::coverage(out, kIn, name, set->glyphs(), i++);
}

void lookupRecords(std::ostream& out, int32_t table, const Context& rule,
                   const ot_bin_layout::WriterContext& context)
{
    const char* name = table == kGSUB ? "SubstLookupRecord" : "PosLookupRecord";
    int r = 0;
    for (const LookupRecord& record : rule.lookupRecords) {
        auto found = context.lookupPositions.find(record.lookupIndex);
        if (found != context.lookupPositions.end()) {
            open(out, kIn, name, indexAttribute(r));
            valueLeaf(out, kIn + 2, "SequenceIndex", record.sequenceIndex);
            valueLeaf(out, kIn + 2, "LookupListIndex", found->second);
            close(out, kIn, name);
        }
        ++r;
    }
}

} // namespace

void LsSingle::writeXml(std::ostream& out, int index, const ot_bin_layout::WriterContext& context,
                        const GlyphIndexMap& map) const
{
    const auto back = backOf<LsSingle>(*this, fileFormOf(*this, context, map, 2), map);
    open(out, kAt, "SingleSubst", formatAttributes(index, 2));
    auto substitute = back->substitutes.glyphs().begin();
    for (uint32_t glyph : back->coverage.glyphs()) {
        if (substitute == back->substitutes.glyphs().end())
            break;
        leaf(out, kIn, "Substitution", attribute("in", nameOf(glyph)) + attribute("out", nameOf(*substitute++)));
    }
    close(out, kAt, "SingleSubst");
}

void LsMultiple::writeXml(std::ostream& out, int index, const ot_bin_layout::WriterContext& context,
                          const GlyphIndexMap& map) const
{
    const auto back = backOf<LsMultiple>(*this, fileFormOf(*this, context, map, 1), map);
    open(out, kAt, "MultipleSubst", formatAttributes(index, 1));
    layout_xml::coverage(out, kIn, "Coverage", back->coverage.glyphs());
    comment(out, kIn, "SequenceCount", int64_t(back->sequences.size()));
    int j = 0;
    for (const Coverage* sequence : back->sequences.sets()) {
        open(out, kIn, "Sequence", indexAttribute(j++));
        comment(out, kIn + 2, "GlyphCount", sequence->count());
        int k = 0;
        for (uint32_t glyph : sequence->glyphs())
            valueLeaf(out, kIn + 2, "Substitute", nameOf(glyph), k++);
        close(out, kIn, "Sequence");
    }
    close(out, kAt, "MultipleSubst");
}

void LsAlternate::writeXml(std::ostream& out, int index, const ot_bin_layout::WriterContext& context,
                           const GlyphIndexMap& map) const
{
    const auto back = backOf<LsAlternate>(*this, fileFormOf(*this, context, map, 1), map);
    open(out, kAt, "AlternateSubst", formatAttributes(index, 1));
    auto set = back->sequences.sets().begin();
    for (uint32_t glyph : back->coverage.glyphs()) {
        if (set == back->sequences.sets().end())
            break;
        open(out, kIn, "AlternateSet", attribute("glyph", nameOf(glyph)));
        for (uint32_t alternate : (*set++)->glyphs())
            leaf(out, kIn + 2, "Alternate", attribute("glyph", nameOf(alternate)));
        close(out, kIn, "AlternateSet");
    }
    close(out, kAt, "AlternateSubst");
}

void LsLigature::writeXml(std::ostream& out, int index, const ot_bin_layout::WriterContext& context,
                          const GlyphIndexMap& map) const
{
    const auto back = backOf<LsLigature>(*this, fileFormOf(*this, context, map, 0), map);
    open(out, kAt, "LigatureSubst", formatAttributes(index, 1));
    auto ligature = back->ligatures.glyphs().begin();
    bool inSet = false;
    uint32_t first = 0;
    for (const Coverage* sequence : back->components.sets()) {
        if (ligature == back->ligatures.glyphs().end() || sequence->isEmpty())
            break;
        const uint32_t start = sequence->glyphs().front();
        if (!inSet || start != first) {
            if (inSet)
                close(out, kIn, "LigatureSet");
            open(out, kIn, "LigatureSet", attribute("glyph", nameOf(start)));
            inSet = true;
            first = start;
        }
        std::string components;
        for (auto c = std::next(sequence->glyphs().begin()); c != sequence->glyphs().end(); ++c)
            components += (components.empty() ? "" : ",") + nameOf(*c);
        leaf(out, kIn + 2, "Ligature", attribute("components", components) + attribute("glyph", nameOf(*ligature++)));
    }
    if (inSet)
        close(out, kIn, "LigatureSet");
    close(out, kAt, "LigatureSubst");
}

void LsChainedContext::writeXml(std::ostream& out, int index, const ot_bin_layout::WriterContext& context,
                                const GlyphIndexMap&) const
{
    if (rules.rules.empty())
        return;
    const Context& rule = *rules.rules.front();
    const bool chained = type == 16 || type == 8;
    const bool gsub = table == kGSUB;
    const std::string element =
        std::string(chained ? "ChainContext" : "Context") + (gsub ? "Subst" : "Pos");
    const char* recordCount = gsub ? "SubstCount" : "PosCount";
    open(out, kAt, element, formatAttributes(index, 3));
    if (chained) {
        comment(out, kIn, "BacktrackGlyphCount", int64_t(rule.backtrack.size()));
        coverages(out, "BacktrackCoverage", rule.backtrack);
        comment(out, kIn, "InputGlyphCount", int64_t(rule.input.size()));
        coverages(out, "InputCoverage", rule.input);
        comment(out, kIn, "LookAheadGlyphCount", int64_t(rule.lookahead.size()));
        coverages(out, "LookAheadCoverage", rule.lookahead);
        comment(out, kIn, recordCount, int64_t(rule.lookupRecords.size()));
    } else {
        comment(out, kIn, "GlyphCount", int64_t(rule.input.size()));
        comment(out, kIn, recordCount, int64_t(rule.lookupRecords.size()));
        coverages(out, "Coverage", rule.input);
    }
    lookupRecords(out, table, rule, context);
    close(out, kAt, element);
}

void LsReverseChainedContext::writeXml(std::ostream& out, int index, const ot_bin_layout::WriterContext&,
                                       const GlyphIndexMap&) const
{
    open(out, kAt, "ReverseChainSingleSubst", formatAttributes(index, 3));
    layout_xml::coverage(out, kIn, "Coverage", coverage.glyphs(), 0);
    comment(out, kIn, "BacktrackGlyphCount", int64_t(backtrack.size()));
    coverages(out, "BacktrackCoverage", backtrack);
    comment(out, kIn, "LookAheadGlyphCount", int64_t(lookahead.size()));
    coverages(out, "LookAheadCoverage", lookahead);
    comment(out, kIn, "GlyphCount", substitutes.count());
    int k = 0;
    for (uint32_t glyph : substitutes.glyphs())
        valueLeaf(out, kIn, "Substitute", nameOf(glyph), k++);
    close(out, kAt, "ReverseChainSingleSubst");
}

} // namespace otl
