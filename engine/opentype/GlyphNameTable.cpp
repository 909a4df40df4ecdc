#include "engine/opentype/GlyphNameTable.h"

#include "engine/model/glyph/Glyph.h"

namespace otl {

namespace {
const std::string kNoName;
} // namespace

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
    auto found = m.ids.find(name);
    if (found != m.ids.end())
        return found->second;
    const uint32_t id = ++m.lastId;
    m.names.emplace(id, name);
    m.ids.emplace(name, id);
    return id;
}

const std::string& GlyphNameTable::nameOf(uint32_t id)
{
    const Maps& m = maps();
    auto found = m.names.find(id);
    return found == m.names.end() ? kNoName : found->second;
}

bool GlyphNameTable::hasId(uint32_t id)
{
    return maps().names.count(id) != 0;
}

bool GlyphNameTable::hasName(const std::string& name)
{
    return maps().ids.count(name) != 0;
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
