#include "engine/opentype/LookupsTable.h"

#include "engine/opentype/GlyphIndexMap.h"

namespace otl {

void LookupsTable::clear()
{
    for (auto& entry : lookups_)
        delete entry.second;
    lookups_.clear();
}

void LookupsTable::assign(const LookupsTable& other)
{
    if (&other == this)
        return;
    clear();
    for (const auto& entry : other.lookups_)
        addLookupCopy(*entry.second);
}

int32_t LookupsTable::nextIndex() const
{
    return lookups_.empty() ? 1 : lookups_.rbegin()->first + 1;
}

Lookup& LookupsTable::addLookup() { return *addLookupAt(nextIndex()); }

bool LookupsTable::addLookupCopy(const Lookup& source)
{
    if (lookups_.count(source.index))
        return false;
    Lookup* copy = new Lookup(source.index, holder());
    copy->copyFrom(source);
    lookups_.emplace(source.index, copy);
    return true;
}

void LookupsTable::removeLookups(const std::set<int32_t>& indices)
{
    for (int32_t index : indices) {
        auto found = lookups_.find(index);
        if (found != lookups_.end()) {
            delete found->second;
            lookups_.erase(found);
        }
    }
}

void LookupsTable::renumber(const std::map<int32_t, int32_t>& newIndex)
{
    std::map<int32_t, Lookup*> renumbered;
    for (auto& entry : lookups_) {
        auto found = newIndex.find(entry.first);
        entry.second->index = found == newIndex.end() ? entry.first : found->second;
        renumbered.emplace(entry.second->index, entry.second);
    }
    lookups_.swap(renumbered);
}

Lookup* LookupsTable::addLookupAt(int32_t index)
{
    auto found = lookups_.find(index);
    if (found != lookups_.end())
        return found->second;
    Lookup* lookup = new Lookup(index, holder());
    lookups_.emplace(index, lookup);
    return lookup;
}

void LookupsTable::lookups(std::list<Lookup*>& out) const
{
    out.clear();
    for (const auto& entry : lookups_)
        out.push_back(entry.second);
}

Lookup* LookupsTable::lookup(int32_t index) const
{
    auto found = lookups_.find(index);
    return found == lookups_.end() ? nullptr : found->second;
}

void LookupsTable::collectReferencedLookups(const std::set<int32_t>& from,
                                            std::set<int32_t>& to) const
{
    std::set<int32_t> referenced;
    for (int32_t index : from)
        if (const Lookup* l = lookup(index))
            l->collectLookupRefs(referenced);
    to.insert(referenced.begin(), referenced.end());
}

std::set<int32_t> LookupsTable::removeGlyphs(const GlyphIdSet& glyphs)
{
    std::set<int32_t> deleted;
    for (auto it = lookups_.begin(); it != lookups_.end();) {
        it->second->removeGlyphs(glyphs);
        if (it->second->isEmpty()) {
            deleted.insert(it->first);
            delete it->second;
            it = lookups_.erase(it);
        } else {
            ++it;
        }
    }
    // Calls to deleted lookups go, and so do lookups left with nothing to
    // apply; repeated until nothing more goes, so that no call to a deleted
    // lookup survives whatever the order of the lookups.
    for (bool again = !deleted.empty(); again;) {
        again = false;
        for (auto it = lookups_.begin(); it != lookups_.end();) {
            it->second->dropMissingLookupRefs(*this);
            if (it->second->isEmpty()) {
                deleted.insert(it->first);
                delete it->second;
                it = lookups_.erase(it);
                again = true;
            } else {
                ++it;
            }
        }
    }
    return deleted;
}

bool LookupsTable::remapGlyphs(const GlyphIdRemap& map)
{
    bool changed = false;
    for (auto& entry : lookups_)
        changed = entry.second->remapGlyphs(map) || changed;
    return changed;
}

bool LookupsTable::replaceGlyph(uint32_t from, uint32_t to)
{
    bool changed = false;
    for (auto& entry : lookups_)
        changed = entry.second->replaceGlyph(from, to) || changed;
    return changed;
}

void LookupsTable::collectGlyphs(GlyphIdSet& out) const
{
    for (const auto& entry : lookups_)
        entry.second->collectGlyphs(out);
}

void LookupsTable::collectMissingGlyphs(GlyphIdSet& out, const GlyphIndexMap& map) const
{
    GlyphIdSet used;
    collectGlyphs(used);
    for (uint32_t id : used)
        if (!map.hasId(id))
            out.insert(id);
}

} // namespace otl
