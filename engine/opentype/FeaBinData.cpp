#include "engine/opentype/FeaBinData.h"

#include <ostream>

#include "engine/model/base/LogStream.h"
#include "engine/opentype/Exception.h"
#include "engine/opentype/LayoutExceptions.h"
#include "engine/opentype/layout/LayoutBinParser.h"
#include "engine/opentype/layout/LayoutBinWriter.h"

namespace otl {

LayoutTableData* FeaBinData::tableData(int32_t kind)
{
    return kind == kGSUB ? &gsub : kind == kGPOS ? &gpos : nullptr;
}

FeaBinData& FeaBinData::assign(const FeaBinData& other)
{
    if (&other != this) {
        gsub.assign(other.gsub);
        gpos.assign(other.gpos);
        gdef.assign(other.gdef);
    }
    return *this;
}

bool FeaBinData::isEmpty() const { return gsub.isEmpty() && gpos.isEmpty() && gdef.isEmpty(); }

bool FeaBinData::hasTable(int32_t kind) const
{
    switch (kind) {
    case kGSUB: return !gsub.isEmpty();
    case kGPOS: return !gpos.isEmpty();
    case kGDEF: return !gdef.isEmpty();
    default: return false;
    }
}

void FeaBinData::clear()
{
    gsub.clear();
    gpos.clear();
    gdef.clear();
}

bool FeaBinData::readTable(ot::Stream& stream, int32_t kind, const GlyphIndexMap& map)
{
    if (kind == kGDEF) {
        try {
            return gdef.readBinary(stream, map);
        } catch (const ot::Exception& e) {
            ot::reportException(e, sx::logStream());
            return false;
        }
    }
    LayoutTableData* target = tableData(kind);
    if (!target)
        return false;
    LayoutTableData fresh(&namedCoverages);
    ot_bin_layout::LayoutBinParser parser;
    const bool ok = parser.read(&fresh, stream, kind, map);
    target->assign(fresh);
    if (ok && kind == kGPOS) {
        // Mark classes are named afresh, unique across the whole table.
        namedCoverages.clearClassNames();
        std::list<Lookup*> lookups;
        gpos.lookups.lookups(lookups);
        for (Lookup* lookup : lookups)
            for (LookupSubtable* s : lookup->subtables)
                s->nameMarkClasses(font_);
    }
    return ok;
}

void FeaBinData::makeGlyphAnchors(sx::Font* font)
{
    if (!font)
        return;
    std::list<Lookup*> lookups;
    gpos.lookups.lookups(lookups);
    for (Lookup* lookup : lookups)
        for (LookupSubtable* s : lookup->subtables)
            s->makeGlyphAnchors(font, style_, gdef.variationStore.get());
}

bool FeaBinData::writeTable(ot::Stream& stream, int32_t kind, const GlyphIndexMap& map) const
{
    try {
        if (kind == kGDEF) {
            if (!font_)
                return false;
            GDefTableData copy;
            copy.assign(gdef);
            copy.fillFromFont(*font_);
            copy.dropUnknownGlyphs(map);  // never attached to glyph 0
            return !copy.isEmpty() && copy.writeBinary(stream, map);
        }
        const LayoutTableData* source = kind == kGSUB ? &gsub : kind == kGPOS ? &gpos : nullptr;
        if (!source || source->isEmpty())
            return false;  // nothing to write
        LayoutTableData copy(source->lookups.dictionary);
        copy.assign(*source);
        const bool dropUnused = true;
        copy.pruneToGlyphs(map, &dropUnused);
        ot_bin_layout::LayoutBinWriter writer;
        return writer.write(&copy, stream, map);
    } catch (const ot::Exception& e) {
        ot::reportException(e, sx::logStream());
    } catch (const LayoutAssertException& e) {
        reportLayoutException(e);
    } catch (const ot_bin_layout::SubtableOffsetException&) {
        sx::logStream() << "Layout: the GDEF table is too large to write\n";
    }
    return false;
}

} // namespace otl
