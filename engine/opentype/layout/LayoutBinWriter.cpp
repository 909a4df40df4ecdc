#include "engine/opentype/layout/LayoutBinWriter.h"

#include <algorithm>
#include <list>
#include <memory>
#include <sstream>

#include "engine/model/base/LogStream.h"
#include "engine/opentype/Exception.h"
#include "engine/opentype/LayoutExceptions.h"
#include "engine/opentype/LayoutTableData.h"
#include "engine/opentype/Stream.h"

namespace otl::ot_bin_layout {

namespace {

constexpr uint16_t kNoRequiredFeature = 0xFFFF;
constexpr uint64_t kMaxOffset = 0xFFFE;

bool isDefaultLanguage(uint32_t tag)
{
    return ot::tagEquals(tag, "dflt") || ot::tagEquals(tag, "DFLT");
}

// Writes a value into a field written earlier and returns to the end.
void patch16(ot::Stream& stream, uint64_t field, uint64_t value)
{
    if (value > kMaxOffset)
        throw SubtableOffsetException(1);
    const uint64_t end = stream.outputPosition();
    stream.seekOutput(field);
    stream.writeUInt16(uint16_t(value));
    stream.seekOutput(end);
}

void patch32(ot::Stream& stream, uint64_t field, uint64_t value)
{
    const uint64_t end = stream.outputPosition();
    stream.seekOutput(field);
    stream.writeUInt32(uint32_t(value));
    stream.seekOutput(end);
}

void patchHere(ot::Stream& stream, uint64_t base, uint64_t field)
{
    stream.patchOffset16(uint32_t(base), uint32_t(field));
}

// One lookup while the LookupList is written.
struct LookupRecordOut {
    const Lookup* lookup = nullptr;
    std::vector<const LookupSubtable*> subtables;  // the non-empty ones
    std::vector<uint64_t> starts;                  // in data
    std::string data;                              // plain lookups only
    bool extension = false;
};

} // namespace

void writeSubtable(ot::Stream& stream, const LookupSubtable& subtable, const WriterContext& context,
                   const GlyphIndexMap& map)
{
    subtable.write(stream, context, map, 0);
}

bool LayoutBinWriter::write(const LayoutTableData* target, ot::Stream& stream,
                            const GlyphIndexMap& map)
{
    dropped_.clear();
    target_ = target;
    if (!target_)
        return false;
    std::unique_ptr<LayoutTableData> repaired;
    for (int attempt = 0; attempt < 2; ++attempt) {
        buildIndexes();
        std::stringstream buffer;
        ot::Stream scratch(nullptr, &buffer);
        try {
            if (!writeTable(scratch, map))
                return false;
        } catch (const SubtableOffsetException&) {
            if (repaired)
                return false;
            repaired = std::make_unique<LayoutTableData>(target->lookups.dictionary);
            repaired->assign(*target);
            repairOverflow(*repaired, map);
            target_ = repaired.get();
            continue;
        }
        const std::string bytes = buffer.str();
        stream.writeBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        return true;
    }
    return false;
}

void LayoutBinWriter::buildIndexes()
{
    keys_.clear();
    featureIndex_.clear();
    context_.lookupPositions.clear();
    for (const auto& s : target_->scripts)
        for (const auto& l : s.second.languages)
            for (const auto& f : l.second.features)
                keys_.push_back(Key{FeatureKey{s.first, l.first, f.first}, &f.second});
    std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) {
        return ot::tagLess(a.key.feature, b.key.feature);
    });
    for (size_t i = 0; i < keys_.size(); ++i)
        featureIndex_[keys_[i].key] = uint16_t(i);
    uint32_t position = 0;
    for (const auto& entry : target_->lookups.byIndex())
        context_.lookupPositions[entry.first] = uint16_t(position++);
}

bool LayoutBinWriter::writeTable(ot::Stream& stream, const GlyphIndexMap& map)
{
    const uint64_t start = stream.outputPosition();
    stream.writeUInt32(0x00010000);
    stream.writeUInt16(10);  // the ScriptList follows the header
    stream.writeUInt16(0);
    stream.writeUInt16(0);
    if (!writeScriptList(stream))
        return false;
    patchHere(stream, start, start + 6);
    if (!writeFeatureList(stream))
        return false;
    patchHere(stream, start, start + 8);
    return writeLookupList(stream, map);
}

bool LayoutBinWriter::writeScriptList(ot::Stream& stream)
{
    try {
        const uint64_t start = stream.outputPosition();
        if (target_->scripts.size() > 0xFFFF)
            return false;
        stream.writeUInt16(uint16_t(target_->scripts.size()));
        for (const auto& s : target_->scripts) {
            stream.writeTag(s.first);
            stream.writeUInt16(0);
        }
        size_t i = 0;
        for (const auto& s : target_->scripts) {
            patchHere(stream, start, start + 2 + 6 * i++ + 4);
            if (!writeScript(stream, s.second))
                return false;
        }
    } catch (const LayoutAssertException&) {
        throw;
    } catch (...) {
        return false;
    }
    return true;
}

bool LayoutBinWriter::writeScript(ot::Stream& stream, const Script& script)
{
    const uint64_t start = stream.outputPosition();
    const Language* defaultLanguage = nullptr;
    std::vector<const Language*> systems;
    for (const auto& l : script.languages) {
        if (isDefaultLanguage(l.first)) {
            if (!defaultLanguage)
                defaultLanguage = &l.second;  // a second default is not written
        } else {
            systems.push_back(&l.second);
        }
    }
    if (systems.size() > 0xFFFF)
        return false;
    stream.writeUInt16(defaultLanguage ? uint16_t(4 + 6 * systems.size()) : 0);
    stream.writeUInt16(uint16_t(systems.size()));
    for (const Language* l : systems) {
        stream.writeTag(l->tag);
        stream.writeUInt16(0);
    }
    if (defaultLanguage && !writeLangSys(stream, script.tag, *defaultLanguage))
        return false;
    for (size_t i = 0; i < systems.size(); ++i) {
        patchHere(stream, start, start + 4 + 6 * i + 4);
        if (!writeLangSys(stream, script.tag, *systems[i]))
            return false;
    }
    return true;
}

bool LayoutBinWriter::writeLangSys(ot::Stream& stream, uint32_t scriptTag, const Language& language)
{
    stream.writeUInt16(0);  // LookupOrder
    uint16_t required = kNoRequiredFeature;
    if (language.requiredFeature != 0) {
        auto found =
            featureIndex_.find(FeatureKey{scriptTag, language.tag, language.requiredFeature});
        if (found != featureIndex_.end())
            required = found->second;
    }
    stream.writeUInt16(required);
    // The required feature applies anyway: it is not listed again.
    const bool skipRequired = required != kNoRequiredFeature;
    stream.writeUInt16(uint16_t(language.features.size() - (skipRequired ? 1 : 0)));
    for (const auto& f : language.features) {
        if (skipRequired && f.first == language.requiredFeature)
            continue;
        auto found = featureIndex_.find(FeatureKey{scriptTag, language.tag, f.first});
        if (found == featureIndex_.end())
            throw ot::Exception(layout_error::kNoSuchLookup);
        stream.writeUInt16(found->second);
    }
    return true;
}

bool LayoutBinWriter::writeFeatureList(ot::Stream& stream)
{
    try {
        const uint64_t start = stream.outputPosition();
        if (keys_.size() > 0xFFFF)
            return false;
        stream.writeUInt16(uint16_t(keys_.size()));
        for (const Key& k : keys_) {
            stream.writeTag(k.key.feature);
            stream.writeUInt16(0);
        }
        std::vector<uint64_t> tables;
        for (size_t i = 0; i < keys_.size(); ++i) {
            tables.push_back(stream.outputPosition());
            patchHere(stream, start, start + 2 + 6 * i + 4);
            const Feature& feature = *keys_[i].feature;
            stream.writeUInt16(0);  // FeatureParams, patched below
            if (feature.lookups.size() > 0xFFFF)
                return false;
            stream.writeUInt16(uint16_t(feature.lookups.size()));
            for (uint32_t id : feature.lookups)
                stream.writeUInt16(context_.positionOf(int32_t(id)));
        }
        // Every language system's parameters follow all Feature tables.
        for (size_t i = 0; i < keys_.size(); ++i) {
            if (!keys_[i].feature->params)
                continue;
            patchHere(stream, tables[i], tables[i]);
            keys_[i].feature->params->write(stream);
        }
    } catch (const LayoutAssertException&) {
        throw;
    } catch (...) {
        return false;
    }
    return true;
}

bool LayoutBinWriter::writeLookupList(ot::Stream& stream, const GlyphIndexMap& map)
{
    const uint64_t start = stream.outputPosition();
    std::vector<LookupRecordOut> records;
    std::list<Lookup*> lookups;
    target_->lookups.lookups(lookups);
    if (lookups.size() > 0xFFFF)
        return false;
    int64_t budget = 65533 - 2 * int64_t(lookups.size());
    for (const Lookup* lookup : lookups) {
        LookupRecordOut record;
        record.lookup = lookup;
        // An empty subtable has nothing to apply: none is written.
        for (const LookupSubtable* s : lookup->subtables)
            if (!s->isEmpty())
                record.subtables.push_back(s);
        if (record.subtables.size() > 0xFFFF)
            return false;
        budget -= 10 * int64_t(record.subtables.size()) + 6;
        records.push_back(std::move(record));
    }
    // Plain lookups while their data fits the budget, extension lookups
    // from the first that does not.
    int64_t total = 0;
    bool extensions = false;
    for (LookupRecordOut& record : records) {
        if (!extensions) {
            std::stringstream buffer;
            ot::Stream data(nullptr, &buffer);
            for (const LookupSubtable* s : record.subtables) {
                record.starts.push_back(data.outputPosition());
                writeSubtable(data, *s, context_, map);
            }
            record.data = buffer.str();
            total += int64_t(record.data.size());
            if (total > budget) {
                extensions = true;
                record.data.clear();
                record.starts.clear();
            }
        }
        record.extension = extensions;
    }

    stream.writeUInt16(uint16_t(records.size()));
    for (size_t i = 0; i < records.size(); ++i)
        stream.writeUInt16(0);
    std::vector<uint64_t> tableStart;
    for (size_t i = 0; i < records.size(); ++i) {
        const LookupRecordOut& r = records[i];
        patchHere(stream, start, start + 2 + 2 * i);
        tableStart.push_back(stream.outputPosition());
        const uint16_t fileType = lookupTypeToFile(r.lookup->type, r.lookup->table);
        stream.writeUInt16(r.extension ? (r.lookup->table == kGSUB ? 7 : 9) : fileType);
        // No mark filtering set is written, so the flag must not ask for one.
        stream.writeUInt16(uint16_t(r.lookup->flags & ~kUseMarkFilteringSet));
        stream.writeUInt16(uint16_t(r.subtables.size()));
        for (size_t k = 0; k < r.subtables.size(); ++k)
            stream.writeUInt16(0);
        if (r.extension)
            for (size_t k = 0; k < r.subtables.size(); ++k) {
                stream.writeUInt16(1);
                stream.writeUInt16(fileType);
                stream.writeUInt32(0);
            }
    }
    for (size_t i = 0; i < records.size(); ++i) {
        const LookupRecordOut& r = records[i];
        if (r.extension)
            continue;
        const uint64_t here = stream.outputPosition();
        for (size_t k = 0; k < r.subtables.size(); ++k)
            patch16(stream, tableStart[i] + 6 + 2 * k, here + r.starts[k] - tableStart[i]);
        stream.writeBytes(reinterpret_cast<const uint8_t*>(r.data.data()), r.data.size());
    }
    for (size_t i = 0; i < records.size(); ++i) {
        const LookupRecordOut& r = records[i];
        if (!r.extension)
            continue;
        const size_t s = r.subtables.size();
        for (size_t k = 0; k < s; ++k) {
            const uint64_t wrapper = tableStart[i] + 6 + 2 * s + 8 * k;
            patch16(stream, tableStart[i] + 6 + 2 * k, 6 + 2 * s + 8 * k);
            patch32(stream, wrapper + 4, stream.outputPosition() - wrapper);
            writeSubtable(stream, *r.subtables[k], context_, map);
        }
    }
    return true;
}

void LayoutBinWriter::repairOverflow(LayoutTableData& data, const GlyphIndexMap& map)
{
    std::list<Lookup*> lookups;
    data.lookups.lookups(lookups);
    for (Lookup* lookup : lookups) {
        int32_t position = 0;
        for (auto it = lookup->subtables.begin(); it != lookup->subtables.end(); ++position) {
            LookupSubtable* subtable = *it;
            if (subtable->fitsInFileForm(context_, map)) {
                ++it;
                continue;
            }
            std::list<LookupSubtable*> pieces;
            const bool split = subtable->splitPairs(pieces, context_, map);
            it = lookup->subtables.erase(it);
            delete subtable;
            if (split) {
                lookup->subtables.splice(it, pieces);
            } else {
                dropped_.push_back(Dropped{lookup->index, position});
                sx::logStream() << "Layout: a subtable of lookup " << lookup->name()
                                << " is too large to write and was left out\n";
            }
        }
    }
    std::set<int32_t> before;
    for (const auto& entry : data.lookups.byIndex())
        before.insert(entry.first);
    // Removing nothing deletes the emptied lookups, the calls to them and
    // the features left without lookups.
    data.removeGlyphs(GlyphIdSet{});
    for (int32_t id : before)
        if (!data.lookups.hasLookup(id)) {
            dropped_.push_back(Dropped{id, -1});
            sx::logStream() << "Layout: lookup " << id << " was left empty and removed\n";
        }
}

} // namespace otl::ot_bin_layout
