#include "engine/opentype/GlyphNameTable.h"

#include <deque>
#include <functional>

#include "engine/model/base/FlatHashMap.h"
#include "engine/model/glyph/Glyph.h"

namespace otl {

namespace {
const std::string kNoName;
} // namespace

// Names by id in a deque (ids are handed out in order; ids without a name
// hold an empty string; growing at the end keeps references to the names
// valid, as callers of nameOf expect), and an open-addressing table of
// (hash, id) slots that finds the id of a name by comparing with the deque:
// every new glyph asks for its name's id, so the lookup must be cheap.
struct GlyphNameTable::Maps {
    std::deque<std::string> names{std::string()};
    std::vector<std::pair<std::size_t, uint32_t>> slots;  // id 0: free
    std::size_t used = 0;
    uint32_t lastId = 0;

    std::size_t mask() const { return slots.size() - 1; }

    // The slot of the name: its id, or a free slot where it belongs.
    std::pair<std::size_t, uint32_t>& slotOf(const std::string& name, std::size_t h)
    {
        for (std::size_t i = h & mask();; i = (i + 1) & mask()) {
            auto& s = slots[i];
            if (s.second == 0 || (s.first == h && names[s.second] == name))
                return s;
        }
    }

    void grow()
    {
        std::vector<std::pair<std::size_t, uint32_t>> old(slots.empty() ? 1024 : slots.size() * 2);
        old.swap(slots);
        for (const auto& s : old) {
            if (s.second == 0)
                continue;
            for (std::size_t i = s.first & mask();; i = (i + 1) & mask()) {
                if (slots[i].second == 0) {
                    slots[i] = s;
                    break;
                }
            }
        }
    }

    const std::string& nameOf(uint32_t id) const { return id < names.size() ? names[id] : kNoName; }
};

GlyphNameTable::Maps& GlyphNameTable::maps()
{
    static Maps instance;
    return instance;
}

uint32_t GlyphNameTable::idOf(const std::string& name)
{
    if (name.empty())
        return 0;
    Maps& m = maps();
    if ((m.used + 1) * 2 > m.slots.size())
        m.grow();
    const std::size_t h = sx::flatStringHash(name);
    auto& slot = m.slotOf(name, h);
    if (slot.second == 0) {
        slot = {h, ++m.lastId};
        ++m.used;
        m.names.resize(m.lastId + 1);
        m.names[m.lastId] = name;
    }
    return slot.second;
}

const std::string& GlyphNameTable::nameOf(uint32_t id)
{
    return maps().nameOf(id);
}

bool GlyphNameTable::hasId(uint32_t id)
{
    return !maps().nameOf(id).empty();
}

bool GlyphNameTable::hasName(const std::string& name)
{
    if (name.empty())
        return false;
    Maps& m = maps();
    if (m.slots.empty())
        return false;
    return m.slotOf(name, sx::flatStringHash(name)).second != 0;
}

void GlyphNameTable::addNames(const std::vector<sx::Glyph*>& glyphs)
{
    for (const sx::Glyph* glyph : glyphs)
        if (glyph)
            idOf(glyph->name);
}

uint32_t GlyphNameTable::lastId()
{
    return maps().lastId;
}

} // namespace otl

namespace otl {
uint32_t GlyphNameTable::freshId() { return ++maps().lastId; }
} // namespace otl
