#include "engine/opentype/GlyphIDsSet.h"

namespace otl {

bool GlyphIDsSet::add(uint32_t id)
{
    if (!set_.insert(id).second)
        return false;
    list_.push_back(id);
    return true;
}

const GlyphIDsSet::IdList& GlyphIDsSet::idList()
{
    list_.assign(set_.begin(), set_.end());
    return list_;
}

void GlyphIDsSet::clear()
{
    list_.clear();
    set_.clear();
}

} // namespace otl
