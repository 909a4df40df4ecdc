#include "engine/model/kerning/KerningObject.h"

#include <cmath>

#include "engine/model/kerning/KerningGroups.h"
#include "engine/opentype/GlyphNameTable.h"

namespace sx {

using otl::GlyphNameTable;

KerningObject::KerningObject(int32_t mode_, const std::string& name) : mode(mode_), id(GlyphNameTable::idOf(name)) {}

const std::string& KerningObject::name() const { return GlyphNameTable::nameOf(id); }

void KerningObject::setName(const std::string& name) { id = GlyphNameTable::idOf(name); }

void KerningObject::glyphs(const KerningGroups* groups, otl::GlyphIDsSet& out) const
{
    out.clear();
    if (!isGroup()) {
        out.add(id);
        return;
    }
    if (groups)
        if (const KerningGlyphGroup* group = groups->groupById(id))
            out = group->glyphs;
}

bool KerningObject::covers(uint32_t glyphId, const KerningGroups* groups) const
{
    if (!isGroup())
        return id == glyphId;
    if (!groups)
        return false;
    const KerningGlyphGroup* group = groups->groupById(id);
    return group && group->contains(glyphId);
}

uint32_t KerningObject::glyphCount(const KerningGroups* groups) const
{
    if (!isGroup())
        return 1;
    if (!groups)
        return 0;
    const KerningGlyphGroup* group = groups->groupById(id);
    return group ? group->count() : 0;
}

} // namespace sx
