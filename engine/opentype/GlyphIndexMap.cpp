#include "engine/opentype/GlyphIndexMap.h"

#include "engine/model/glyph/Glyph.h"
#include "engine/opentype/GlyphNameTable.h"

namespace otl {

GlyphIndexMap::GlyphIndexMap(const std::vector<sx::Glyph*>& glyphs) { rebuild(glyphs); }

GlyphIndexMap::GlyphIndexMap(const std::list<sx::Glyph*>& glyphs)
{
    std::vector<sx::Glyph*> present;
    present.reserve(glyphs.size());
    for (sx::Glyph* g : glyphs)
        if (g)
            present.push_back(g);
    rebuild(present);
}

void GlyphIndexMap::rebuild(const std::vector<sx::Glyph*>& glyphs)
{
    idByIndex_.clear();
    indexById_.clear();
    uint32_t position = 0;
    for (const sx::Glyph* g : glyphs) {
        if (!g)
            continue;
        const uint32_t id = GlyphNameTable::idOf(g->name);
        if (id != 0)
            set(static_cast<uint16_t>(position), id);
        ++position;
    }
}

void GlyphIndexMap::set(uint16_t index, uint32_t id)
{
    auto old = idByIndex_.find(index);
    if (old != idByIndex_.end()) {
        auto back = indexById_.find(old->second);
        if (back != indexById_.end() && back->second == index)
            indexById_.erase(back);
    }
    idByIndex_[index] = id;
    indexById_[id] = index;
}

uint32_t GlyphIndexMap::idOfIndex(uint16_t index) const
{
    auto found = idByIndex_.find(index);
    return found == idByIndex_.end() ? 0 : found->second;
}

uint16_t GlyphIndexMap::indexOfId(uint32_t id) const { return findIndex(id).value_or(0); }

std::optional<uint16_t> GlyphIndexMap::findIndex(uint32_t id) const
{
    auto found = indexById_.find(id);
    if (found == indexById_.end())
        return std::nullopt;
    return found->second;
}

void GlyphIndexMap::allIds(std::list<uint32_t>& out) const
{
    for (const auto& entry : indexById_)
        out.push_back(entry.first);
}

void GlyphIndexMap::assignFreshIds(const std::vector<uint16_t>& indices)
{
    for (uint16_t index : indices)
        set(index, GlyphNameTable::freshId());
}

} // namespace otl
