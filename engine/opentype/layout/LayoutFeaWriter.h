#pragma once
// Compiled layout (GSUB, GPOS and GDEF in model form) back to feature-file
// text: header, languagesystem statements, class definitions, lookup
// definitions, one block per feature and, when asked, the GDEF block. The
// rules of every lookup come from its subtables' own feature text.

#include <cstdint>
#include <iosfwd>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/opentype/FeaExportOptions.h"
#include "engine/opentype/FeatureParams.h"
#include "engine/opentype/GlyphIndexMap.h"
#include "engine/opentype/LookupSubtable.h"
#include "engine/opentype/layout/FeaFeaturesData.h"

namespace otl {

class FeaBinData;
class GDefTableData;
class LayoutTableData;
class Lookup;

namespace ot_fea_layout {

// Copies one feature, with every lookup it needs, from a compiled GSUB or
// GPOS table into another of the same kind; false when no language system
// of the source has it.
bool extractFeature(uint32_t featureTag, const LayoutTableData& source, LayoutTableData& target);

// The first lines of every feature file this program writes: the format and
// the local time of writing.
void writeGeneratedHeader(std::ostream& out);

struct FeaHeaderTexts {
    std::string path;
    std::string postScriptName;
    std::string version;
    std::string copyright;
};

class LayoutFeaWriter {
public:
    virtual ~LayoutFeaWriter() = default;

    // The document for the compiled data. False when a broken layout rule
    // stopped it (reported on the engine log; what was written stays).
    // Copies the options into the data's named coverages.
    bool write(FeaBinData& data, const sxOpt_OTExportFeaFile& options, std::ostream& out);

    // Lists the glyphs the layout uses that the font lacks, and the names
    // that a feature file cannot hold; true when there was nothing to list.
    static bool reportGlyphCheck(const FeaBinData& data, std::ostream& log);

private:
    void writeDocument(std::ostream& out);
    void writeHeader(std::ostream& out, const FeaTotals& totals) const;
    void writeLanguageSystems(std::ostream& out, const FeaTotals& totals) const;
    void writeClasses(std::ostream& out) const;
    void writeKerningClasses(std::ostream& out) const;
    static bool usesClassKerning(const Lookup& lookup);
    // The kerning classes, once per document, before the first lookup
    // whose class pairs name them.
    void kerningClassesBefore(std::ostream& out, const Lookup& lookup);
    void writeFeature(std::ostream& out, const FeatureInfo& feature, const FeaTotals& totals);
    void writeNamedLookupsList(std::ostream& out);
    int32_t lookupCompiledSize(LookupDefinition& definition) const;
    void writeFeatureLookups(std::ostream& out, int32_t kind, std::set<int32_t> lookups);
    void writeLookupReferences(std::ostream& out, int32_t kind, const std::vector<int32_t>& list,
                               uint16_t& currentFlag, int indent);
    void writeLookup(std::ostream& out, const LookupDefinition& definition, int indent);
    const LayoutTableData& tableOf(int32_t kind) const { return kind == 1 ? *gsub_ : *gpos_; }
    bool isRequired(uint32_t script, uint32_t language, uint32_t feature) const;

    const sxOpt_OTExportFeaFile* options_ = nullptr;
    const NameRecordMap* nameRecords_ = nullptr;
    const LayoutTableData* gsub_ = nullptr;
    const LayoutTableData* gpos_ = nullptr;
    const GDefTableData* gdef_ = nullptr;
    FeaHeaderTexts header_;
    FeaFeaturesData features_;
    LookupNames names_;
    GlyphIndexMap glyphMap_;
    std::map<int32_t, std::map<int32_t, uint16_t>> lookupPositions_;  // kind -> index -> position
    bool kerningClassesWritten_ = false;
    // The feature's own lookup blocks already written in the current feature.
    std::set<const LookupDefinition*> definedInFeature_;
};

} // namespace ot_fea_layout
} // namespace otl
