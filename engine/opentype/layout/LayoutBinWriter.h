#pragma once
// Writes the layout model of one GSUB or GPOS table as a binary table
// (version 1.0): the ScriptList at offset 10, one Feature table per feature
// of every language system (sorted by feature tag), the lookups in id
// order. Lookups become extension lookups from the first one whose data
// would not fit 16-bit offsets; an offset overflow gets one repair (oversize
// subtables split or dropped) and one second attempt.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/opentype/LayoutScripts.h"
#include "engine/opentype/LookupSubtable.h"

namespace ot {
class Stream;
}

namespace otl {

class GlyphIndexMap;
class LayoutTableData;

namespace ot_bin_layout {

// Asks the subtable to write itself at the output position in the format
// it chooses; an offset overflow passes to the caller.
void writeSubtable(ot::Stream& stream, const LookupSubtable& subtable, const WriterContext& context,
                   const GlyphIndexMap& map);

class LayoutBinWriter {
public:
    // What the repair took out of the table.
    struct Dropped {
        int32_t lookup;    // the lookup's id
        int32_t subtable;  // the subtable's position in it, -1 for the lookup
    };

    LayoutBinWriter() = default;
    LayoutBinWriter(const LayoutBinWriter&) = delete;
    LayoutBinWriter& operator=(const LayoutBinWriter&) = delete;
    virtual ~LayoutBinWriter() = default;

    // Writes the table at the output position; the target is not changed.
    // Each attempt is made in a buffer of its own and only a complete table
    // reaches the output. False without a target, when the script or
    // feature list cannot be written, and when the repaired table overflows
    // again. An ot::Exception of a subtable passes to the caller.
    bool write(const LayoutTableData* target, ot::Stream& stream, const GlyphIndexMap& map);
    // What the repair dropped (empty when none was needed), for the caller
    // to warn about.
    const std::vector<Dropped>& dropped() const { return dropped_; }

    // The feature records of the table, in the order the file lists them.
    struct FeatureRecordOut {
        FeatureKey key;
        const Feature* feature;
    };
    // Numbers the feature records and the lookups of the table as a write
    // would (for dumps that mirror the file).
    void prepare(const LayoutTableData* target)
    {
        target_ = target;
        buildIndexes();
    }
    const std::vector<FeatureRecordOut>& featureRecords() const { return keys_; }
    // The record index of a (script, language, feature), or -1.
    int32_t featureIndexOf(const FeatureKey& key) const
    {
        auto found = featureIndex_.find(key);
        return found == featureIndex_.end() ? -1 : found->second;
    }
    const WriterContext& context() const { return context_; }

    void buildIndexes();
    bool writeTable(ot::Stream& stream, const GlyphIndexMap& map);
    // The script list; a failure below it (other than a layout assertion)
    // makes it false. writeScript and writeLangSys run only inside it.
    bool writeScriptList(ot::Stream& stream);
    bool writeScript(ot::Stream& stream, const Script& script);
    bool writeLangSys(ot::Stream& stream, uint32_t scriptTag, const Language& language);
    bool writeFeatureList(ot::Stream& stream);
    bool writeLookupList(ot::Stream& stream, const GlyphIndexMap& map);
    // Splits (or drops) every subtable that cannot be written alone and
    // removes the lookups left empty, with every reference to them.
    void repairOverflow(LayoutTableData& data, const GlyphIndexMap& map);

private:
    using Key = FeatureRecordOut;

    const LayoutTableData* target_ = nullptr;
    std::vector<Key> keys_;
    std::map<FeatureKey, uint16_t> featureIndex_;
    WriterContext context_;
    std::vector<Dropped> dropped_;
};

} // namespace ot_bin_layout
} // namespace otl
