#pragma once
// Reads a binary GSUB or GPOS table into the layout model: the lookups
// first (so that features and contextual rules can name them by id), then
// the features, then the scripts with their language systems. Subtables
// read themselves; this reader only finds them.

#include <cstdint>
#include <set>
#include <vector>

#include "engine/opentype/FeatureRecord.h"
#include "engine/opentype/LookupSubtable.h"

namespace ot {
class Stream;
}

namespace otl {

class GlyphIndexMap;
class Language;
class LayoutTableData;

namespace ot_bin_layout {

class LayoutBinParser {
public:
    LayoutBinParser() = default;
    LayoutBinParser(const LayoutBinParser&) = delete;
    LayoutBinParser& operator=(const LayoutBinParser&) = delete;
    virtual ~LayoutBinParser() = default;

    virtual bool isReady() const { return target_ != nullptr; }
    // Every list reader returns a caught code through here.
    virtual int32_t onError(int32_t code) { return code; }

    // Reads the table at input position 0 into the target (kind 1 GSUB, 2
    // GPOS). What was read before a damaged list stopped stays in the
    // target, but the answer is then false, as it is without a target.
    bool read(LayoutTableData* target, ot::Stream& stream, int32_t kind, const GlyphIndexMap& map);
    // The codes of the lists that stopped early, in reading order.
    const std::vector<int32_t>& errors() const { return errors_; }

    int32_t readLookupList(ot::Stream& stream, uint32_t position, int32_t kind,
                           const GlyphIndexMap& map);
    int32_t readFeatureList(ot::Stream& stream, uint32_t position);
    int32_t readScriptList(ot::Stream& stream, uint32_t position);
    void readLangSys(ot::Stream& stream, uint32_t position, Language& language);
    void readFeatureParams(ot::Stream& stream, uint32_t position, FeatureRecord& record);
    void addFeatureToLanguage(Language& language, uint16_t featureIndex);

private:
    void readLookup(ot::Stream& stream, uint32_t position, int32_t kind, int32_t id,
                    const GlyphIndexMap& map);

    LayoutTableData* target_ = nullptr;
    std::vector<FeatureRecord> features_;
    ReaderContext context_;
    std::vector<int32_t> errors_;
    // The feature records one LangSys has given its language so far.
    std::set<uint16_t> langSysRecords_;
};

} // namespace ot_bin_layout
} // namespace otl
