#include "engine/model/kerning/GlyphGroup.h"

#include "engine/opentype/BaseGlyphName.h"
#include "engine/opentype/GlyphNameTable.h"

namespace sx {

using otl::GlyphNameTable;

GlyphGroup::GlyphGroup(const std::string& name) : nameId(GlyphNameTable::idOf(name)) {}

GlyphGroup::~GlyphGroup() = default;

void GlyphGroup::clear() { keyGlyph.clear(); }

const std::string& GlyphGroup::name() const { return GlyphNameTable::nameOf(nameId); }

bool GlyphGroup::hasKeyGlyph() const
{
    if (keyGlyph.empty())
        return false;
    const uint32_t id = GlyphNameTable::idOf(keyGlyph);
    return id != 0 && contains(id);
}

bool GlyphGroup::setKeyGlyph(const std::string& name)
{
    if (!contains(GlyphNameTable::idOf(name)))
        return false;
    keyGlyph = name;
    return true;
}

uint32_t GlyphGroup::keyGlyphId() const { return GlyphNameTable::idOf(keyGlyph); }

void GlyphGroup::ensureKeyGlyph(const std::set<uint32_t>& avoid)
{
    if (hasKeyGlyph())
        return;
    const std::string chosen = otl::baseGlyphName(glyphList(), &avoid);
    if (!chosen.empty())
        setKeyGlyph(chosen);
}

GlyphGroupsBase::~GlyphGroupsBase() = default;

bool GlyphGroupsBase::hasGroup(const std::string& name) const { return hasGroup(GlyphNameTable::idOf(name)); }

bool GlyphGroupsBase::replaceGlyph(const std::string& oldName, const std::string& newName)
{
    const uint32_t oldId = GlyphNameTable::idOf(oldName);
    const uint32_t newId = GlyphNameTable::idOf(newName);
    return replaceGlyph(oldId, newId);
}

std::string uniqueGroupName(const std::string& name, const std::set<std::string>& names, bool underscore)
{
    if (!names.count(name))
        return name;
    for (unsigned long long n = 2;; ++n) {
        std::string candidate = name + (underscore ? "_" : "") + std::to_string(n);
        if (!names.count(candidate))
            return candidate;
    }
}

} // namespace sx
