// The layout XML document of a font's compiled layout: its name records,
// then the GPOS and GSUB tables with scripts, feature records and lookups
// numbered as the binary writer numbers them.

#include <cstdio>
#include <iostream>
#include <list>
#include <ostream>

#include "engine/formats/XmlEscape.h"
#include "engine/model/font/Font.h"
#include "engine/model/font/Style.h"
#include "engine/opentype/Exception.h"
#include "engine/opentype/FeaBinData.h"
#include "engine/opentype/FeatureParams.h"
#include "engine/opentype/GlyphIndexMap.h"
#include "engine/opentype/LayoutExceptions.h"
#include "engine/opentype/TagText.h"
#include "engine/opentype/layout/LayoutBinWriter.h"
#include "engine/opentype/layout/LayoutXml.h"

namespace otl {

using namespace layout_xml;

namespace {

bool isDefaultTag(uint32_t tag) { return ot::tagEquals(tag, "dflt") || ot::tagEquals(tag, "DFLT"); }

std::string tagValue(uint32_t tag) { return ot::tagToString(tag); }

void writeNames(std::ostream& out, const NameRecordMap& records)
{
    out << "<name>\n";
    for (const auto& entry : records) {
        const ot::NameRecord& r = entry.second;
        char language[16];
        std::snprintf(language, sizeof language, "0x%x", unsigned(r.languageId));
        out << "  <namerecord nameID = \"" << r.nameId << "\" platformID = \"" << r.platformId
            << "\" platEncID = \"" << r.encodingId << "\" langID = \"" << language << "\">\n"
            << xml::escapeText(r.text) << "\n  </namerecord>\n";
    }
    out << "</name>\n";
}

void writeLangSys(std::ostream& out, int indent, const ot_bin_layout::LayoutBinWriter& writer, uint32_t script,
                  const Language& language)
{
    const int32_t required = language.requiredFeature
                                 ? writer.featureIndexOf(FeatureKey{script, language.tag, language.requiredFeature})
                                 : -1;
    valueLeaf(out, indent, "ReqFeatureIndex", required < 0 ? 65535 : required);
    comment(out, indent, "FeatureCount", int64_t(language.features.size()));
    int position = 0;
    for (const auto& f : language.features) {
        const int32_t record = writer.featureIndexOf(FeatureKey{script, language.tag, f.first});
        if (record >= 0)
            valueLeaf(out, indent, "FeatureIndex", record, position);
        ++position;
    }
}

void writeScriptList(std::ostream& out, const LayoutTableData& table, const ot_bin_layout::LayoutBinWriter& writer)
{
    open(out, 2, "ScriptList");
    comment(out, 4, "ScriptCount", int64_t(table.scripts.size()));
    int s = 0;
    for (const auto& script : table.scripts) {
        open(out, 4, "ScriptRecord", indexAttribute(s++));
        valueLeaf(out, 6, "ScriptTag", tagValue(script.first));
        open(out, 6, "Script");
        const Language* defaultLanguage = nullptr;
        std::vector<const Language*> others;
        for (const auto& l : script.second.languages) {
            if (!isDefaultTag(l.first))
                others.push_back(&l.second);
            else if (!defaultLanguage)
                defaultLanguage = &l.second;
        }
        if (defaultLanguage) {
            open(out, 8, "DefaultLangSys");
            writeLangSys(out, 10, writer, script.first, *defaultLanguage);
            close(out, 8, "DefaultLangSys");
        }
        comment(out, 8, "LangSysCount", int64_t(others.size()));
        for (size_t i = 0; i < others.size(); ++i) {
            open(out, 8, "LangSysRecord", indexAttribute(int(i)));
            valueLeaf(out, 10, "LangSysTag", tagValue(others[i]->tag));
            open(out, 10, "LangSys");
            writeLangSys(out, 12, writer, script.first, *others[i]);
            close(out, 10, "LangSys");
            close(out, 8, "LangSysRecord");
        }
        close(out, 6, "Script");
        close(out, 4, "ScriptRecord");
    }
    close(out, 2, "ScriptList");
}

void writeFeatureList(std::ostream& out, const ot_bin_layout::LayoutBinWriter& writer)
{
    open(out, 2, "FeatureList");
    const auto& records = writer.featureRecords();
    comment(out, 4, "FeatureCount", int64_t(records.size()));
    const auto& positions = writer.context().lookupPositions;
    for (size_t i = 0; i < records.size(); ++i) {
        const Feature& feature = *records[i].feature;
        open(out, 4, "FeatureRecord", indexAttribute(int(i)));
        valueLeaf(out, 6, "FeatureTag", tagValue(records[i].key.feature));
        open(out, 6, "Feature");
        if (feature.params)
            feature.params->writeXml(out, 8);
        comment(out, 8, "LookupCount", int64_t(feature.lookups.size()));
        for (size_t j = 0; j < feature.lookups.size(); ++j) {
            auto found = positions.find(int32_t(feature.lookups[j]));
            if (found != positions.end())
                valueLeaf(out, 8, "LookupListIndex", found->second, int(j));
        }
        close(out, 6, "Feature");
        close(out, 4, "FeatureRecord");
    }
    close(out, 2, "FeatureList");
}

void writeLookupList(std::ostream& out, const LayoutTableData& table, const ot_bin_layout::LayoutBinWriter& writer,
                     const GlyphIndexMap& map)
{
    open(out, 2, "LookupList");
    std::list<Lookup*> lookups;
    table.lookups.lookups(lookups);
    comment(out, 4, "LookupCount", int64_t(lookups.size()));
    int a = 0;
    for (const Lookup* lookup : lookups) {
        open(out, 4, "Lookup", indexAttribute(a++));
        valueLeaf(out, 6, "LookupType", lookupTypeToFile(lookup->type, lookup->table));
        valueLeaf(out, 6, "LookupFlag", lookup->flags);
        std::vector<const LookupSubtable*> written;
        for (const LookupSubtable* s : lookup->subtables)
            if (!s->isEmpty())
                written.push_back(s);
        comment(out, 6, "SubTableCount", int64_t(written.size()));
        for (size_t k = 0; k < written.size(); ++k)
            written[k]->writeXml(out, int(k), writer.context(), map);
        close(out, 4, "Lookup");
    }
    close(out, 2, "LookupList");
}

void writeTableXml(std::ostream& out, const LayoutTableData& table, const char* name, const GlyphIndexMap& map)
{
    if (table.isEmpty())
        return;
    ot_bin_layout::LayoutBinWriter writer;
    writer.prepare(&table);
    open(out, 0, name);
    leaf(out, 2, "Version", attribute("value", std::string("1.0")));
    writeScriptList(out, table, writer);
    writeFeatureList(out, writer);
    writeLookupList(out, table, writer, map);
    close(out, 0, name);
}

} // namespace

bool FeaBinData::writeXml(std::ostream& out, bool frame) const
{
    if (!font_ || !out)
        return false;
    const NameRecordMap* names = style_ ? &style_->nameRecords : nullptr;
    if (gsub.isEmpty() && gpos.isEmpty() && gdef.isEmpty())
        return true;
    const GlyphIndexMap map(font_->glyphs());
    try {
        if (frame)
            out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<OTLayout>\n";
        if (names && !names->empty())
            writeNames(out, *names);
        writeTableXml(out, gpos, "GPOS", map);
        writeTableXml(out, gsub, "GSUB", map);
        if (frame)
            out << "</OTLayout>\n";
    } catch (const ot::Exception& e) {
        std::cerr << "Error (OT exception): " << e.code() << "\n";
        return false;
    } catch (const LayoutAssertException& e) {
        std::cerr << "Layout exception: " << e.what() << " --- " << e.number() << "\n";
        return false;
    }
    return bool(out);
}

} // namespace otl
