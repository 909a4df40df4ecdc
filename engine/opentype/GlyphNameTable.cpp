#include "engine/opentype/GlyphNameTable.h"

#include <deque>
#include <functional>

#include "engine/model/base/FlatHashMap.h"
#include "engine/model/glyph/Glyph.h"

namespace otl {

namespace {
const std::string kNoName;
} // namespace

namespace {

// The name is kept in the slot too (short names in the string's own
// buffer): a lookup then reads one slot, not the deque as well.
struct NameIdSlot {
    std::size_t hash = 0;
    uint32_t id = 0;  // 0: the slot is free
    std::string name;
    bool isUsed() const { return id != 0; }
};

struct NameIdSlotHome {
    std::size_t operator()(const NameIdSlot& s) const { return s.hash; }
};

class NameIds : public sx::FlatSlotTable<NameIdSlot, NameIdSlotHome> {
public:
    // The slot of the name: its id, or a free slot where it belongs (room
    // for one more is made first).
    NameIdSlot& slotOf(const std::string& name, std::size_t h)
    {
        makeRoom();
        for (std::size_t i = h & mask();; i = (i + 1) & mask()) {
            NameIdSlot& s = slots_[i];
            if (s.id == 0 || (s.hash == h && s.name == name))
                return s;
        }
    }
    void taken() { ++size_; }
};

} // namespace

// Names by id in a deque (ids are handed out in order; ids without a name
// hold an empty string; growing at the end keeps references to the names
// valid, as callers of nameOf expect), and an open-addressing table of
// (hash, id) slots that finds the id of a name by comparing with the deque:
// every new glyph asks for its name's id, so the lookup must be cheap.
struct GlyphNameTable::Maps {
    std::deque<std::string> names{std::string()};
    NameIds ids;
    uint32_t lastId = 0;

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
    const std::size_t h = sx::flatStringHash(name);
    NameIdSlot& slot = m.ids.slotOf(name, h);
    if (slot.id == 0) {
        slot = NameIdSlot{h, ++m.lastId, name};
        m.ids.taken();
        m.names.resize(m.lastId + 1);
        m.names[m.lastId] = name;
    }
    return slot.id;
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
    return m.ids.slotOf(name, sx::flatStringHash(name)).id != 0;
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
