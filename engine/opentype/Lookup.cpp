#include "engine/opentype/Lookup.h"

#include <ostream>

namespace otl {

Lookup& Lookup::operator=(const Lookup& other)
{
    if (&other == this)
        return *this;
    if (!holder || !*holder)
        holder = other.holder;
    copyFrom(other);
    return *this;
}

void Lookup::copyFrom(const Lookup& other)
{
    if (&other == this)
        return;
    table = other.table;
    type = other.type;
    flags = other.flags;
    index = other.index;
    for (LookupSubtable* s : subtables)
        delete s;
    subtables.clear();
    for (const LookupSubtable* s : other.subtables)
        if (LookupSubtable* copy = cloneSubtable(*s))
            addSubtable(copy);
}

Lookup::~Lookup()
{
    for (LookupSubtable* s : subtables)
        delete s;
}

LookupSubtable* Lookup::createSubtable() const { return otl::createSubtable(table, type, holder); }

LookupSubtable* Lookup::cloneSubtable(const LookupSubtable& source) const
{
    LookupSubtable* copy = otl::createSubtable(source.table, source.type, holder);
    if (copy)
        copy->copyContent(source);
    return copy;
}

void Lookup::addSubtable(LookupSubtable* subtable)
{
    std::list<LookupSubtable*> pieces;
    if (subtable->splitRules(pieces)) {
        subtables.splice(subtables.end(), pieces);
        delete subtable;
    } else {
        subtables.push_back(subtable);
    }
}

std::list<LookupSubtable*> Lookup::releaseSubtables()
{
    std::list<LookupSubtable*> out;
    out.swap(subtables);
    return out;
}

std::string Lookup::name() const
{
    return (table == kGSUB ? "GSUB_" : "GPOS_") + std::to_string(index);
}

void Lookup::writeFeaFlags(std::ostream& out, int indent) const
{
    out << std::string(size_t(indent > 0 ? indent : 0), ' ') << "lookupflag";
    if (flags == 0) {
        out << " 0";
    } else if (flags >= 16) {
        out << ' ' << flags;
    } else {
        if (flags & kIgnoreBaseGlyphs)
            out << " IgnoreBaseGlyphs";
        if (flags & kIgnoreLigatures)
            out << " IgnoreLigatures";
        if (flags & kIgnoreMarks)
            out << " IgnoreMarks";
        if (flags & kRightToLeft)
            out << " RightToLeft";
    }
    out << ";\n";
}

void Lookup::writeFea(std::ostream& out, const LookupsTable& lookupsTable, uint16_t& lastFlags,
                      const LookupNames& names, int indent) const
{
    if (flags != lastFlags) {
        lastFlags = flags;
        writeFeaFlags(out, indent);
    }
    bool first = true;
    for (const LookupSubtable* s : subtables) {
        if (!first && table == kGPOS && type == 2)
            out << '\n' << std::string(size_t(indent > 0 ? indent : 0), ' ') << "subtable;\n\n";
        first = false;
        s->writeFea(out, lookupsTable, names, indent);
    }
}

void Lookup::deleteEmptySubtables()
{
    subtables.remove_if([](LookupSubtable* s) {
        if (!s->isEmpty())
            return false;
        delete s;
        return true;
    });
}

void Lookup::removeGlyphs(const GlyphIdSet& glyphs)
{
    for (LookupSubtable* s : subtables)
        s->removeGlyphs(glyphs);
    deleteEmptySubtables();
}

bool Lookup::remapGlyphs(const GlyphIdRemap& map)
{
    bool changed = false;
    for (LookupSubtable* s : subtables)
        changed = s->remapGlyphs(map) || changed;
    return changed;
}

bool Lookup::replaceGlyph(uint32_t from, uint32_t to)
{
    bool changed = false;
    for (LookupSubtable* s : subtables)
        changed = s->replaceGlyph(from, to) || changed;
    return changed;
}

void Lookup::dropMissingLookupRefs(const LookupsTable& lookupsTable)
{
    for (LookupSubtable* s : subtables)
        s->dropMissingLookupRefs(lookupsTable);
    deleteEmptySubtables();
}

void Lookup::collectGlyphs(GlyphIdSet& out) const
{
    for (const LookupSubtable* s : subtables)
        s->collectGlyphs(out);
}

void Lookup::collectLookupRefs(std::set<int32_t>& out) const
{
    for (const LookupSubtable* s : subtables)
        s->collectLookupRefs(out);
}

void Lookup::collectClassIds(std::set<uint32_t>& out) const
{
    for (const LookupSubtable* s : subtables)
        s->collectClassIds(out);
}

} // namespace otl
