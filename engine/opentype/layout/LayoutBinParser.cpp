#include "engine/opentype/layout/LayoutBinParser.h"

#include <istream>

#include "engine/model/base/LogStream.h"
#include "engine/opentype/Exception.h"
#include "engine/opentype/LayoutExceptions.h"
#include "engine/opentype/LayoutTableData.h"
#include "engine/opentype/Stream.h"

namespace otl::ot_bin_layout {

namespace {

constexpr uint16_t kNoRequiredFeature = 0xFFFF;

bool isExtension(int32_t type) { return type == 9 || type == 17; }

// Count records of a tag and a 16-bit offset, read at the stream position.
std::vector<std::pair<uint32_t, uint16_t>> readTagRecords(ot::Stream& stream, uint16_t count)
{
    std::vector<std::pair<uint32_t, uint16_t>> records;
    records.reserve(count);
    for (uint16_t i = 0; i < count; ++i) {
        uint32_t tag = 0;
        stream.readTag(tag);
        records.emplace_back(tag, stream.readUInt16());
    }
    return records;
}

// A list that ran into the end of the data leaves the stream at end of
// file; the next list starts afresh. Any other failure stays.
void clearEndOfFile(ot::Stream& stream)
{
    if (std::istream* in = stream.input(); in && in->eof())
        in->clear();
}

} // namespace

bool LayoutBinParser::read(LayoutTableData* target, ot::Stream& stream, int32_t kind,
                           const GlyphIndexMap& map)
{
    target_ = target;
    if (!isReady())
        return false;
    features_.clear();
    context_ = ReaderContext();
    errors_.clear();
    uint16_t scriptList = 0, featureList = 0, lookupList = 0;
    try {
        stream.seekInput(4);  // the version is not checked: 1.1 reads like 1.0
        scriptList = stream.readUInt16();
        featureList = stream.readUInt16();
        lookupList = stream.readUInt16();
    } catch (const ot::Exception& e) {
        errors_.push_back(onError(e.code()));
        return false;
    }
    auto note = [&](int32_t code) {
        if (code != 0)
            errors_.push_back(code);
        clearEndOfFile(stream);
    };
    // A zero offset is an absent list.
    if (lookupList)
        note(readLookupList(stream, lookupList, kind, map));
    if (featureList)
        note(readFeatureList(stream, featureList));
    if (scriptList)
        note(readScriptList(stream, scriptList));
    features_.clear();
    return errors_.empty();
}

int32_t LayoutBinParser::readLookupList(ot::Stream& stream, uint32_t position, int32_t kind,
                                        const GlyphIndexMap& map)
{
    std::vector<uint16_t> offsets;
    try {
        stream.seekInput(position);
        const uint16_t count = stream.readUInt16();
        offsets.reserve(count);
        for (uint16_t i = 0; i < count; ++i)
            offsets.push_back(stream.readUInt16());
    } catch (const ot::Exception& e) {
        return onError(e.code());
    }
    // Every lookup exists, numbered in list order, before any subtable is
    // read: contextual rules may call later lookups.
    for (uint16_t i = 0; i < offsets.size(); ++i) {
        Lookup& lookup = target_->lookups.addLookup();
        lookup.table = kind;
        context_.lookupIds[i] = lookup.index;
    }
    context_.lookupCount = int32_t(offsets.size());
    try {
        for (uint16_t i = 0; i < offsets.size(); ++i)
            readLookup(stream, position + offsets[i], kind, context_.lookupIds[i], map);
    } catch (const ot::Exception& e) {
        return onError(e.code());
    } catch (const LayoutAssertException& e) {
        // A subtable kind without a file form here.
        reportLayoutException(e);
        return onError(layout_error::kUnknownFormat);
    }
    return 0;
}

void LayoutBinParser::readLookup(ot::Stream& stream, uint32_t position, int32_t kind, int32_t id,
                                 const GlyphIndexMap& map)
{
    Lookup& lookup = *target_->lookups.lookup(id);
    stream.seekInput(position);
    lookup.type = lookupTypeFromFile(stream.readUInt16(), kind);
    if (lookup.type == 0)
        throw ot::Exception(layout_error::kUnknownFormat);
    lookup.flags = stream.readUInt16();
    const uint16_t count = stream.readUInt16();
    std::vector<uint16_t> offsets;
    offsets.reserve(count);
    for (uint16_t i = 0; i < count; ++i)
        offsets.push_back(stream.readUInt16());
    const bool extension = isExtension(lookup.type);
    for (uint16_t offset : offsets) {
        uint64_t at = uint64_t(position) + offset;
        if (extension) {
            stream.seekInput(at);
            if (stream.readUInt16() != 1)
                throw ot::Exception(layout_error::kUnknownFormat);
            lookup.type = lookupTypeFromFile(stream.readUInt16(), kind);
            at += stream.readUInt32();
            if (at > 0xFFFFFFFFu)
                throw ot::Exception(ot::Exception::kInput);
        }
        LookupSubtable* subtable = lookup.createSubtable();
        if (!subtable)
            continue;  // type 0, or an extension inside an extension
        try {
            subtable->read(stream, uint32_t(at), context_, map);
        } catch (...) {
            delete subtable;
            throw;
        }
        lookup.addSubtable(subtable);
    }
    if (lookup.flags & kUseMarkFilteringSet) {
        // Mark filtering sets are not kept: the lookup keeps its other flags
        // and then applies to every mark its other flags let through.
        lookup.flags &= uint16_t(~kUseMarkFilteringSet);
        sx::logStream() << "Layout: the mark filtering set of lookup " << lookup.name()
                        << " is not kept\n";
    }
}

int32_t LayoutBinParser::readFeatureList(ot::Stream& stream, uint32_t position)
{
    try {
        stream.seekInput(position);
        std::vector<std::pair<uint32_t, uint16_t>> records = readTagRecords(stream, stream.readUInt16());
        for (auto& entry : records)
            if (entry.first == tagOf("    "))
                entry.first = tagOf("REQD");
        for (const auto& entry : records) {
            const uint32_t at = position + entry.second;
            stream.seekInput(at);
            FeatureRecord record;
            record.tag = entry.first;
            const uint16_t paramsOffset = stream.readUInt16();
            const uint16_t lookupCount = stream.readUInt16();
            record.lookups.reserve(lookupCount);
            for (uint16_t i = 0; i < lookupCount; ++i)
                record.lookups.push_back(stream.readUInt16());
            if (paramsOffset != 0)
                readFeatureParams(stream, at + paramsOffset, record);
            features_.push_back(std::move(record));
        }
    } catch (const ot::Exception& e) {
        return onError(e.code());
    }
    return 0;
}

void LayoutBinParser::readFeatureParams(ot::Stream& stream, uint32_t position, FeatureRecord& record)
{
    std::unique_ptr<FeatureParams> params(FeatureParams::create(FeatureParams::kindForTag(record.tag)));
    if (!params)
        return;  // parameters of a feature that has none by its tag
    params->read(stream, position);
    record.params = std::move(params);
}

int32_t LayoutBinParser::readScriptList(ot::Stream& stream, uint32_t position)
{
    try {
        stream.seekInput(position);
        const std::vector<std::pair<uint32_t, uint16_t>> records = readTagRecords(stream, stream.readUInt16());
        for (const auto& entry : records) {
            uint32_t tag = entry.first;
            if (!target_->scriptByTag(tag) && tag == tagOf("    "))
                tag = tagOf("DFLT");
            Script& script = target_->addScript(tag);
            const uint32_t at = position + entry.second;
            stream.seekInput(at);
            const uint16_t defaultLangSys = stream.readUInt16();
            const std::vector<std::pair<uint32_t, uint16_t>> langSys = readTagRecords(stream, stream.readUInt16());
            if (defaultLangSys != 0) {
                Language* language = script.defaultLanguage();
                if (!language)
                    language = &script.addLanguage(tagOf("dflt"));
                readLangSys(stream, at + defaultLangSys, *language);
            }
            for (const auto& ls : langSys)
                readLangSys(stream, at + ls.second, script.addLanguage(ls.first));
        }
    } catch (const ot::Exception& e) {
        return onError(e.code());
    }
    return 0;
}

void LayoutBinParser::readLangSys(ot::Stream& stream, uint32_t position, Language& language)
{
    stream.seekInput(position);
    stream.readUInt16();  // LookupOrder, reserved
    const uint16_t required = stream.readUInt16();
    const uint16_t count = stream.readUInt16();
    std::vector<uint16_t> indices;
    indices.reserve(count);
    for (uint16_t i = 0; i < count; ++i)
        indices.push_back(stream.readUInt16());
    langSysRecords_.clear();
    language.requiredFeature = 0;
    if (required != kNoRequiredFeature && required < features_.size()) {
        // The required feature keeps its lookups: it is a feature of the
        // language like the listed ones, marked as required.
        language.requiredFeature = features_[required].tag;
        addFeatureToLanguage(language, required);
    }
    for (uint16_t index : indices)
        if (index < features_.size())
            addFeatureToLanguage(language, index);
}

void LayoutBinParser::addFeatureToLanguage(Language& language, uint16_t featureIndex)
{
    if (!langSysRecords_.insert(featureIndex).second)
        return;  // listed twice, or the required feature listed again
    FeatureRecord& record = features_[featureIndex];
    Feature* feature = language.featureByTag(record.tag);
    if (!feature) {
        feature = &language.addFeature(record.tag);
        // The first language system that makes a feature of the record
        // takes its parameters.
        feature->params = std::move(record.params);
    }
    for (uint16_t index : record.lookups) {
        if (int32_t(index) >= context_.lookupCount)
            throw ot::Exception(layout_error::kNoSuchLookup);
        feature->addLookup(uint32_t(context_.lookupIds[index]));
    }
}

} // namespace otl::ot_bin_layout
