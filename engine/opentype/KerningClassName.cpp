#include "engine/opentype/KerningClassName.h"

#include "engine/model/kerning/GlyphGroup.h"
#include "engine/opentype/GlyphNameTable.h"

namespace otl {

std::string composeGroupName(int convention, int side, const std::string& base,
                             std::set<std::string>* used)
{
    const char* prefix = "";
    if (convention == UfoClassNaming)
        prefix = side == 1 ? "public.kern1." : side == 2 ? "public.kern2." : "public.kern.";
    else if (convention == MmkClassNaming)
        prefix = side == 1 ? "@MMK_L_" : side == 2 ? "@MMK_R_" : "@MMK_";
    std::string name = prefix + base;
    if (used) {
        name = sx::uniqueGroupName(name, *used, false);
        used->insert(name);
    }
    return name;
}

std::string representativeGlyphName(const std::list<uint32_t>& ids, const std::set<uint32_t>* exclude)
{
    const std::string* first = nullptr;
    for (uint32_t id : ids) {
        if (exclude && exclude->count(id))
            continue;
        const std::string& name = GlyphNameTable::nameOf(id);
        if (!first) {
            first = &name;
            if (name.size() <= 1)
                break;
        } else if (name.size() == 1) {
            return name;
        }
    }
    return first ? *first : std::string();
}

} // namespace otl
