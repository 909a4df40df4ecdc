#include "engine/opentype/layout/LayoutFeaWriter.h"

#include <algorithm>
#include <ctime>
#include <list>
#include <memory>
#include <ostream>
#include <sstream>

#include "engine/model/base/LogStream.h"
#include "engine/model/font/Font.h"
#include "engine/model/font/Style.h"
#include "engine/model/names/TagNameTable.h"
#include "engine/opentype/FeaBinData.h"
#include "engine/opentype/FeaNames.h"
#include "engine/opentype/GlyphNameTable.h"
#include "engine/opentype/LayoutExceptions.h"
#include "engine/opentype/LayoutTableData.h"
#include "engine/opentype/PositioningSubtables.h"
#include "engine/opentype/Stream.h"
#include "engine/opentype/TagText.h"

namespace otl::ot_fea_layout {

namespace {

const uint32_t kAalt = tagOf("aalt");
const uint32_t kSize = tagOf("size");
const uint32_t kDFLT = tagOf("DFLT");
// Reserved lookup flag bits: no lookup has them, so every lookup differs.
const uint16_t kUnknownFlag = 0x00E0;

std::string blanks(int n) { return std::string(size_t(n > 0 ? n : 0), ' '); }
std::string tagText(uint32_t tag) { return ot::tagToString(tag); }
const char* yesNo(bool value) { return value ? "yes" : "no"; }

// The display name of a tag (1 script, 2 language, 3 feature), or "".
std::string tagName(uint32_t tag, int kind)
{
    std::string name;
    return sx::TagNameTable::name(tag, kind, name) ? name : std::string();
}

void banner(std::ostream& out, const char* title)
{
    out << "#\n# " << title << "\n#\n\n";
}

// A working copy of a table whose mark attachment lookups are split into one
// lookup per subtable, or null when the table needs no split.
std::unique_ptr<LayoutTableData> splitCopy(const LayoutTableData& table)
{
    if (!table.needsLookupSplit())
        return nullptr;
    auto copy = std::make_unique<LayoutTableData>(table.lookups.dictionary);
    copy->assign(table);
    copy->splitLookups();
    return copy;
}

FeaHeaderTexts headerOf(const FeaBinData& data)
{
    FeaHeaderTexts texts;
    const sx::Style* style = data.style();
    if (!style)
        return texts;
    if (data.font())
        texts.path = data.font()->path;
    texts.postScriptName = style->names.psn;
    texts.version = style->names.version;
    texts.copyright = style->names.stringValue("copyright");
    return texts;
}

// Lexicographic order of ascending index sets; a prefix goes first.
bool lessSequence(const std::set<int32_t>& a, const std::set<int32_t>& b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
}

} // namespace

bool extractFeature(uint32_t featureTag, const LayoutTableData& source, LayoutTableData& target)
{
    if (featureTag == 0)
        return false;
    bool found = false;
    for (const auto& [scriptTag, script] : source.scripts) {
        if (scriptTag == 0)
            continue;
        for (const auto& entry : script.languages) {
            const Language& language = entry.second;
            auto feature = language.features.find(featureTag);
            if (feature == language.features.end())
                continue;
            target.addScript(scriptTag).addLanguage(language.tag).mergeFeature(feature->second);
            found = true;
            std::set<int32_t> needed, called;
            feature->second.collectLookups(source.lookups, needed);
            source.lookups.collectReferencedLookups(needed, called);
            needed.insert(called.begin(), called.end());
            for (int32_t index : needed)
                if (const Lookup* lookup = source.lookups.lookup(index))
                    if (!target.lookups.hasLookup(index))
                        target.lookups.addLookupCopy(*lookup);
        }
    }
    return found;
}

bool LayoutFeaWriter::reportGlyphCheck(const FeaBinData& data, std::ostream& log)
{
    GlyphIdSet used;
    data.gsub.lookups.collectGlyphs(used);
    data.gpos.lookups.collectGlyphs(used);
    data.gdef.collectGlyphs(used);
    std::vector<std::string> absent, invalid;
    const sx::Font* font = data.font();
    for (uint32_t id : used) {
        const std::string& name = GlyphNameTable::nameOf(id);
        if (font && !font->glyphByNameId(id))
            absent.push_back(name);
        if (!isValidFeaGlyphName(name))
            invalid.push_back(name);
    }
    auto list = [&](const char* title, const std::vector<std::string>& names) {
        if (names.empty())
            return;
        log << title << '\n';
        for (const std::string& name : names)
            log << name << '\n';
        log << '\n';
    };
    list("Glyphs absent in font :", absent);
    list("Incorrect fea-syntax of glyph name: ", invalid);
    return absent.empty() && invalid.empty();
}

bool LayoutFeaWriter::write(FeaBinData& data, const sxOpt_OTExportFeaFile& options,
                            std::ostream& out)
{
    reportGlyphCheck(data, sx::logStream());
    data.namedCoverages.options = options;
    data.namingCoverages();
    if (sx::TagNameTable::entries().empty())
        sx::TagNameTable::loadBuiltIn();
    try {
        if (data.font())
            glyphMap_.rebuild(data.font()->glyphs());
        const std::unique_ptr<LayoutTableData> gsubCopy = splitCopy(data.gsub);
        const std::unique_ptr<LayoutTableData> gposCopy = splitCopy(data.gpos);
        options_ = &options;
        nameRecords_ = data.style() ? &data.style()->nameRecords : nullptr;
        gsub_ = gsubCopy ? gsubCopy.get() : &data.gsub;
        gpos_ = gposCopy ? gposCopy.get() : &data.gpos;
        gdef_ = &data.gdef;
        header_ = headerOf(data);
        writeDocument(out);
        if (options.write_body && options.doWriteGDEF)
            gdef_->writeFea(&options, out);
        gsub_ = gpos_ = nullptr;
        return true;
    } catch (const LayoutAssertException& e) {
        reportLayoutException(e);
        gsub_ = gpos_ = nullptr;
        return false;
    }
}

void LayoutFeaWriter::writeDocument(std::ostream& out)
{
    features_.features.clear();
    features_.registry.clear();
    kerningClassesWritten_ = false;
    definedInFeature_.clear();
    features_.coverages = gsub_->lookups.dictionary;
    features_.collectFeatures(1, *gsub_);
    features_.collectFeatures(2, *gpos_);
    features_.sortFeatures();
    features_.reduceInheritedLookups();
    features_.registerLookups(gsub_->lookups, gpos_->lookups);
    const FeaTotals totals = features_.collectTotals();
    if (options_->write_prefix) {
        if (options_->verbose)
            writeHeader(out, totals);
        writeLanguageSystems(out, totals);
    }
    if (options_->write_classes) {
        writeClasses(out);
        out << '\n';
    }
    names_.clear();
    for (const auto& [key, definition] : features_.registry)
        names_[key] = definition.name;
    if (options_->write_prefix) {
        writeNamedLookupsList(out);
        out << '\n';
    }
    if (!options_->write_body)
        return;
    if (options_->write_prefix && options_->verbose)
        banner(out, "Feature definitions");
    for (const FeatureInfo& feature : features_.features) {
        writeFeature(out, feature, totals);
        out << '\n';
    }
}

void LayoutFeaWriter::writeHeader(std::ostream& out, const FeaTotals& totals) const
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    out << "###\n# OpenType Layout feature definitions\n"
        << "# Format: Adobe FDK for OpenType (AFDKO) version 2.5\n"
        << "# Generated on: " << local.tm_year + 1900 << '-' << local.tm_mon + 1 << '-'
        << local.tm_mday << ' ' << local.tm_hour << ':' << local.tm_min << '\n'
        << "# Generated by: Braxel\n"
        << "# Tool options: fea-inline-lookups: " << yesNo(options_->inlineLookups)
        << ", fea-inline-classes: " << options_->inlineClasses
        << ", fea-additional-tables: " << yesNo(options_->additionalTables)
        << ", fea-table-overrides: " << yesNo(options_->tableOverrides) << '\n';
    if (!header_.path.empty())
        out << "# Font path: " << header_.path << '\n';
    if (!header_.postScriptName.empty())
        out << "# Font PostScript name: " << header_.postScriptName << '\n';
    if (!header_.version.empty())
        out << "# Font version: " << header_.version << '\n';
    if (!header_.copyright.empty()) {
        std::string notice = header_.copyright;
        notice.erase(std::remove_if(notice.begin(), notice.end(),
                                    [](char c) { return c == '\r' || c == '\n'; }),
                     notice.end());
        out << "# Font copyright: " << notice << '\n';
    }
    auto tags = [](const std::vector<uint32_t>& list) {
        std::string text;
        for (uint32_t tag : list)
            text += (text.empty() ? "" : ", ") + tagText(tag);
        return text;
    };
    out << "#\n# Totals:\n"
        << "# Languagesystems: " << uint16_t(totals.languageSystems.size()) << '\n'
        << "# GSUB lookups: " << totals.gsubLookups << '\n';
    if (!totals.gsubFeatures.empty())
        out << "# GSUB features: " << totals.gsubFeatures.size() << " (" << tags(totals.gsubFeatures)
            << ")\n";
    out << "# GPOS lookups: " << totals.gposLookups << '\n';
    if (!totals.gposFeatures.empty())
        out << "# GPOS features: " << totals.gposFeatures.size() << " (" << tags(totals.gposFeatures)
            << ")\n";
    out << '\n';
}

void LayoutFeaWriter::writeLanguageSystems(std::ostream& out, const FeaTotals& totals) const
{
    if (options_->verbose)
        banner(out, "Languagesystem definitions");
    if (!totals.languageSystems.empty() && totals.languageSystems.front().first != kDFLT)
        out << "languagesystem DFLT dflt;\n";
    for (const auto& [script, language] : totals.languageSystems) {
        out << "languagesystem " << tagText(script) << ' ' << tagText(language) << ';';
        const std::string scriptName = options_->verbose ? tagName(script, 1) : std::string();
        if (!scriptName.empty()) {
            out << " # " << scriptName;
            const std::string languageName = tagName(language, 2);
            if (!languageName.empty())
                out << ' ' << languageName;
        }
        out << '\n';
    }
    out << '\n';
}

// ---- classes ----

void LayoutFeaWriter::writeClasses(std::ostream& out) const
{
    const NamedCoverages* coverages = features_.coverages;
    if (!coverages)
        return;
    std::vector<const NamedCoverageRecord*> records(coverages->records().begin(),
                                                    coverages->records().end());
    std::stable_sort(records.begin(), records.end(),
                     [](const NamedCoverageRecord* a, const NamedCoverageRecord* b) {
                         return std::lexicographical_compare(
                             a->name.begin(), a->name.end(), b->name.begin(), b->name.end(),
                             [](char x, char y) { return static_cast<signed char>(x) < static_cast<signed char>(y); });
                     });
    for (const NamedCoverageRecord* record : records) {
        if (record->kind != 0 || !record->passesClassOutputTest())
            continue;
        out << (record->name.compare(0, 1, "@") == 0 ? "" : "@") << record->name << " = ";
        writeGlyphList(record->glyphs, out, 1);
        out << ";\n";
    }
}

void LayoutFeaWriter::writeKerningClasses(std::ostream& out) const
{
    if (const NamedCoverages* coverages = features_.coverages)
        for (const NamedCoverageRecord* record : coverages->records()) {
            if (record->kind != 1 || !record->passesClassOutputTest())
                continue;
            out << (record->name.compare(0, 1, "@") == 0 ? "" : "@") << record->name << " = ";
            writeGlyphList(record->glyphs, out, 1);
            out << ";\n";
        }
    out << '\n';
}

bool LayoutFeaWriter::usesClassKerning(const Lookup& lookup)
{
    if (lookup.table != kGPOS || lookup.type != 2)
        return false;
    for (const LookupSubtable* subtable : lookup.subtables) {
        const auto* pair = dynamic_cast<const LpPair*>(subtable);
        if (pair && pair->format2 && !pair->format2->pairs.empty())
            return true;
    }
    return false;
}

void LayoutFeaWriter::kerningClassesBefore(std::ostream& out, const Lookup& lookup)
{
    if (kerningClassesWritten_ || !usesClassKerning(lookup))
        return;
    kerningClassesWritten_ = true;
    writeKerningClasses(out);
}

// ---- features ----

bool LayoutFeaWriter::isRequired(uint32_t script, uint32_t language, uint32_t feature) const
{
    uint32_t required = gsub_->requiredFeature(script, language);
    if (required == 0)
        required = gpos_->requiredFeature(script, language);
    return required == feature;
}

void LayoutFeaWriter::writeFeature(std::ostream& out, const FeatureInfo& feature,
                                   const FeaTotals& totals)
{
    const bool isAalt = feature.tag == kAalt;
    const bool isSize = feature.tag == kSize;
    if (isAalt && !feature.defaultLanguage)
        return;
    const std::string tag = tagText(feature.tag);
    if (isSize && feature.params) {
        out << "feature size {\n";
        feature.params->writeFea(out, nameRecords_, options_->verbose);
        out << "} size;\n";
        return;
    }
    const auto usageEntry = totals.usage.find(feature.tag);
    const FeatureUsage usage = usageEntry != totals.usage.end() ? usageEntry->second : FeatureUsage();
    if (usage.lookupCount == 0)
        return;
    // A lookup block inside a feature block is also applied where it
    // stands: the lookups the feature only calls are defined before it.
    std::set<int32_t> gsubSet, gposSet;
    feature.collectLookupSets(gsubSet, gposSet);
    if (!isAalt) {
        writeFeatureLookups(out, 1, gsubSet);
        writeFeatureLookups(out, 2, gposSet);
    }
    out << "feature " << tag << (isAalt ? " useExtension" : "") << " {\n";
    if (options_->verbose) {
        static const char* const tables[] = {"", "GSUB", "GPOS", "GSUB+GPOS"};
        out << "# " << tables[usage.tableMask & 3] << " feature:";
        const std::string name = tagName(feature.tag, 3);
        if (!name.empty())
            out << ' ' << name;
        out << "\n# Lookups: " << usage.lookupCount << '\n';
    }
    out << '\n';
    if (!isAalt) {
        if (feature.params)
            feature.params->writeFea(out, nameRecords_, options_->verbose);
    }
    definedInFeature_.clear();
    uint16_t currentFlag = 0;
    if (feature.explicitDefault) {
        out << "  script DFLT;";
        const std::string name = options_->verbose ? tagName(kDFLT, 1) : std::string();
        if (!name.empty())
            out << " # " << name;
        out << '\n';
    }
    if (feature.defaultLanguage) {
        writeLookupReferences(out, 1, feature.defaultLanguage->gsub, currentFlag, 2);
        writeLookupReferences(out, 2, feature.defaultLanguage->gpos, currentFlag, 2);
    }
    if (isAalt || isSize) {
        out << "} " << tag << ";\n";
        return;
    }
    if (feature.defaultLanguage && feature.defaultLanguage->hasLookups())
        out << '\n';
    for (size_t i = 0; i < feature.scripts.size(); ++i) {
        const ScriptInfo& script = feature.scripts[i];
        out << "  script " << tagText(script.tag) << ';';
        const std::string scriptName = options_->verbose ? tagName(script.tag, 1) : std::string();
        if (!scriptName.empty())
            out << " # " << scriptName;
        out << '\n';
        currentFlag = 0;
        if (script.defaultLanguage) {
            writeLookupReferences(out, 1, script.defaultLanguage->gsub, currentFlag, 2);
            writeLookupReferences(out, 2, script.defaultLanguage->gpos, currentFlag, 2);
        }
        for (const LanguageInfo& language : script.languages) {
            out << "    language " << tagText(language.tag)
                << (language.excludeDefault ? " exclude_dflt" : "") << ';';
            if (isRequired(script.tag, language.tag, feature.tag))
                out << " # required";
            const std::string languageName = options_->verbose ? tagName(language.tag, 2) : std::string();
            if (!languageName.empty())
                out << " # " << languageName;
            out << '\n';
            writeLookupReferences(out, 1, language.gsub, currentFlag, 4);
            writeLookupReferences(out, 2, language.gpos, currentFlag, 4);
            if (language.hasLookups())
                out << '\n';
        }
        if (i + 1 < feature.scripts.size())
            out << '\n';
    }
    out << "} " << tag << ";\n";
}

// ---- lookups ----

void LayoutFeaWriter::writeNamedLookupsList(std::ostream& out)
{
    if (options_->verbose)
        banner(out, "Lookup definitions");
    LookupRegistry& registry = features_.registry;
    if (registry.empty())
        return;
    try {
        lookupPositions_.clear();
        for (int32_t kind : {1, 2}) {
            std::list<Lookup*> lookups;
            tableOf(kind).lookups.lookups(lookups);
            uint16_t position = 0;
            for (const Lookup* lookup : lookups)
                lookupPositions_[kind][lookup->index] = position++;
        }
        std::map<int32_t, std::vector<std::pair<int32_t, LookupDefinition*>>> sized;
        std::map<int32_t, int64_t> totals;
        for (auto& entry : registry) {
            LookupDefinition& definition = entry.second;
            const int32_t size = lookupCompiledSize(definition);
            if (options_->inlineLookups) {
                if (definition.isReferenced)
                    definition.isInFeature = true;
                if (definition.usage.size() == 1) {
                    if (definition.usage.begin()->second.size() > 1 || definition.lookupFlag != 0)
                        definition.isInFeature = true;
                } else if (definition.usage.size() > 1) {
                    definition.isNamed = true;
                }
            } else {
                definition.isNamed = true;
            }
            sized[definition.tableKind].emplace_back(size, &definition);
            totals[definition.tableKind] += size;
        }
        for (auto& [kind, list] : sized) {
            int64_t& total = totals[kind];
            if (total <= 65535)
                continue;
            std::stable_sort(list.begin(), list.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            for (auto it = list.rbegin(); it != list.rend() && total >= 65535; ++it) {
                it->second->useExtension = true;
                it->second->isInFeature = true;
                total -= it->first;
            }
        }
        if (options_->inlineLookups) {
            // GSUB-only features before GPOS-only ones; otherwise by the
            // lookup sequences, GSUB first. A feature with both tables
            // stands among the GSUB ones.
            struct Key {
                int32_t rank;
                std::set<int32_t> gsub, gpos;
            };
            std::map<uint32_t, Key> keys;
            for (const FeatureInfo& feature : features_.features) {
                Key& key = keys[feature.tag];
                feature.collectLookupSets(key.gsub, key.gpos);
                key.rank = key.gsub.empty() && !key.gpos.empty() ? 1 : 0;
            }
            std::vector<FeatureInfo> sorted = features_.features;
            std::stable_sort(sorted.begin(), sorted.end(), [&](const FeatureInfo& a, const FeatureInfo& b) {
                const Key& x = keys.at(a.tag);
                const Key& y = keys.at(b.tag);
                if (x.rank != y.rank)
                    return x.rank < y.rank;
                if (x.gsub != y.gsub)
                    return lessSequence(x.gsub, y.gsub);
                return lessSequence(x.gpos, y.gpos);
            });
            features_.features = std::move(sorted);
        }
        for (bool referenced : {true, false})
            for (const auto& entry : registry) {
                const LookupDefinition& definition = entry.second;
                if (definition.isNamed && definition.isReferenced == referenced)
                    writeLookup(out, definition, 0);
            }
    } catch (const LayoutAssertException& e) {
        reportLayoutException(e);
    } catch (...) {
        sx::logStream() << "Unknown exception: writeNamedLookupsList()\n";
    }
}

int32_t LayoutFeaWriter::lookupCompiledSize(LookupDefinition& definition) const
{
    if (definition.useExtension)
        return 0;
    const Lookup* lookup = tableOf(definition.tableKind).lookups.lookup(definition.lookupIndex);
    if (!lookup)
        return 0;
    ot_bin_layout::WriterContext context;
    auto positions = lookupPositions_.find(definition.tableKind);
    if (positions != lookupPositions_.end())
        context.lookupPositions = positions->second;
    int64_t sum = 0;
    for (const LookupSubtable* subtable : lookup->subtables) {
        std::stringstream bytes;
        ot::Stream stream(nullptr, &bytes);
        // A subtable whose file form cannot be made here still has its
        // rules written; it only goes unmeasured.
        try {
            subtable->write(stream, context, glyphMap_, 0);
        } catch (...) {
            continue;
        }
        sum += int64_t(stream.outputPosition());
        if (sum > 65535) {
            definition.isInFeature = true;
            definition.useExtension = true;
            return 0;
        }
    }
    return int32_t(sum);
}

void LayoutFeaWriter::writeFeatureLookups(std::ostream& out, int32_t kind,
                                          std::set<int32_t> lookups)
{
    const LookupsTable& table = tableOf(kind).lookups;
    std::set<int32_t> called, calledTwice;
    table.collectReferencedLookups(lookups, called);
    table.collectReferencedLookups(called, calledTwice);
    for (int32_t index : calledTwice) {
        called.erase(index);
        lookups.erase(index);
    }
    for (int32_t index : called)
        lookups.erase(index);
    const LookupRegistry& registry = features_.registry;
    std::vector<const LookupDefinition*> first;
    for (const std::set<int32_t>* set : {&calledTwice, &called})
        for (int32_t index : *set) {
            auto entry = registry.find({kind, index});
            if (entry != registry.end() && !entry->second.isNamed)
                first.push_back(&entry->second);
        }
    // The feature's own blocks are written where the feature first lists
    // them (writeLookupReferences).
    for (int32_t index : lookups) {
        auto entry = registry.find({kind, index});
        if (entry != registry.end() && !entry->second.isNamed && entry->second.isInFeature
            && entry->second.isReferenced)
            first.push_back(&entry->second);
    }
    for (const LookupDefinition* definition : first)
        writeLookup(out, *definition, 0);
}

void LayoutFeaWriter::writeLookupReferences(std::ostream& out, int32_t kind,
                                            const std::vector<int32_t>& list,
                                            uint16_t& currentFlag, int indent)
{
    const LookupsTable& table = tableOf(kind).lookups;
    // Rules written in place join the lookup of the rules before them when
    // the kind matches, so a second in-place lookup of one kind is written
    // as a block where it stands. A block in a feature is applied there and
    // leaves the compiler with its own flag.
    std::set<int32_t> typesInPlace;
    auto blockInPlace = [&](const LookupDefinition& definition) {
        writeLookup(out, definition, indent);
        currentFlag = kUnknownFlag;
    };
    for (int32_t index : list) {
        auto entry = features_.registry.find({kind, index});
        const LookupDefinition* definition =
            entry != features_.registry.end() ? &entry->second : nullptr;
        if (definition && (definition->isNamed || definition->isInFeature)) {
            const bool firstUse = !definition->isNamed && !definition->isReferenced
                && definedInFeature_.insert(definition).second;
            if (firstUse) {
                blockInPlace(*definition);
                continue;
            }
            if (definition->lookupFlag != currentFlag && definition->lookupFlag == 0) {
                out << blanks(indent) << "lookupflag 0;\n";
                currentFlag = 0;
            }
            out << blanks(indent) << "lookup " << definition->name << ";\n";
            continue;
        }
        const Lookup* lookup = index != -1 ? table.lookup(index) : nullptr;
        if (!lookup)
            continue;
        if (definition && !typesInPlace.insert(lookup->type).second) {
            blockInPlace(*definition);
            continue;
        }
        kerningClassesBefore(out, *lookup);
        lookup->writeFea(out, table, currentFlag, names_, indent);
    }
}

void LayoutFeaWriter::writeLookup(std::ostream& out, const LookupDefinition& definition,
                                  int indent)
{
    const LookupsTable& table = tableOf(definition.tableKind).lookups;
    const Lookup* lookup = definition.lookupIndex != -1 ? table.lookup(definition.lookupIndex) : nullptr;
    if (lookup)
        kerningClassesBefore(out, *lookup);
    out << blanks(indent) << "lookup " << definition.name
        << (definition.useExtension ? " useExtension " : "") << " {\n";
    if (options_->verbose)
        out << blanks(indent) << "# " << (definition.tableKind == 1 ? "GSUB " : "GPOS ") << "lookup "
            << definition.lookupIndex << ", type " << definition.lookupType << " ("
            << lookupTypeName(definition.tableKind, definition.lookupType) << ")\n";
    if (lookup) {
        uint16_t flag = 0;
        lookup->writeFea(out, table, flag, names_, indent + 2);
    }
    out << blanks(indent) << "} " << definition.name << ";\n\n";
}

} // namespace otl::ot_fea_layout
