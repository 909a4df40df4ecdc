#include "engine/opentype/Context.h"

#include "engine/opentype/LookupsTable.h"

namespace otl {

void Context::removeGlyphs(const GlyphIdSet& glyphs)
{
    bool emptied = false;
    for (CoverageList* list : {&backtrack, &input, &lookahead})
        for (Coverage* set : list->sets())
            if (set->removeGlyphs(glyphs) && set->isEmpty())
                emptied = true;
    if (emptied)
        input.clear();
}

bool Context::remapGlyphs(const GlyphIdRemap& map)
{
    bool changed = backtrack.remapGlyphs(map);
    changed = input.remapGlyphs(map) || changed;
    return lookahead.remapGlyphs(map) || changed;
}

bool Context::replaceGlyph(uint32_t from, uint32_t to)
{
    bool changed = backtrack.replaceGlyph(from, to);
    changed = input.replaceGlyph(from, to) || changed;
    return lookahead.replaceGlyph(from, to) || changed;
}

void Context::dropMissingLookupRefs(const LookupsTable& table)
{
    const bool hadRecords = !lookupRecords.empty();
    lookupRecords.remove_if([&](const LookupRecord& r) { return !table.hasLookup(r.lookupIndex); });
    // A rule that lost every lookup it applied would turn into an ignore
    // rule: it goes instead.
    if (hadRecords && lookupRecords.empty())
        input.clear();
}

void Context::collectGlyphs(GlyphIdSet& out) const
{
    backtrack.collectGlyphs(out);
    input.collectGlyphs(out);
    lookahead.collectGlyphs(out);
}

void Context::collectClassIds(std::set<uint32_t>& out) const
{
    backtrack.collectClassIds(out);
    input.collectClassIds(out);
    lookahead.collectClassIds(out);
}

void Context::collectLookupRefs(std::set<int32_t>& out) const
{
    for (const LookupRecord& r : lookupRecords)
        out.insert(r.lookupIndex);
}

void Context::assign(const Context& other)
{
    if (&other == this)
        return;
    backtrack.assign(other.backtrack);
    lookahead.assign(other.lookahead);
    input.assign(other.input);
    lookupRecords = other.lookupRecords;
}

void Context::clear()
{
    backtrack.clear();
    lookahead.clear();
    input.clear();
    lookupRecords.clear();
}

void ContextList::clear()
{
    for (Context* rule : rules)
        delete rule;
    rules.clear();
}

void ContextList::assign(const ContextList& other)
{
    if (&other == this)
        return;
    clear();
    for (const Context* rule : other.rules)
        add().assign(*rule);
}

Context& ContextList::add()
{
    rules.push_back(new Context(holder));
    return *rules.back();
}

} // namespace otl
