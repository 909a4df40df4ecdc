#include "engine/model/kerning/KerningGroups.h"

#include "engine/model/base/EngineGlobals.h"
#include "engine/opentype/GlyphNameTable.h"

namespace sx {

using otl::GlyphNameTable;

KerningGlyphGroup::KerningGlyphGroup(const std::string& name, int32_t mode_) : GlyphGroup(name), mode(mode_) {}

KerningGlyphGroup::~KerningGlyphGroup() = default;

void KerningGlyphGroup::setGlyphs(const GlyphIdList& ids)
{
    glyphs.clear();
    for (uint32_t id : ids)
        glyphs.add(id);
}

void KerningGlyphGroup::clear()
{
    GlyphGroup::clear();
    glyphs.clear();
    mode = KernBothSideGroupMode;
}

bool KerningGlyphGroup::remapGlyphs(const GlyphIdMap& map)
{
    otl::GlyphIDsSet remapped;
    for (uint32_t id : glyphs.ids()) {
        auto it = map.find(id);
        remapped.add(it == map.end() ? id : it->second);
    }
    const bool changed = remapped != glyphs;
    glyphs = std::move(remapped);
    return changed;
}

bool KerningGlyphGroup::replaceGlyph(uint32_t oldId, uint32_t newId)
{
    if (!glyphs.remove(oldId))
        return false;
    glyphs.add(newId);
    return true;
}

KerningGroups::~KerningGroups() = default;

KerningGroups& KerningGroups::operator=(const KerningGroups& other)
{
    if (this != &other) {
        GlyphGroupsBase::operator=(other);
        groups_ = other.groups_;
        invalidateIndex();
    }
    return *this;
}

void KerningGroups::rebuildIndex() const
{
    index_.clear();
    for (const KerningGlyphGroup& group : groups_)
        index_.emplace(group.nameId, const_cast<KerningGlyphGroup*>(&group));  // the first of a name id stays
    indexedCount_ = groups_.size();
    indexValid_ = true;
}

void KerningGroups::indexLastGroup()
{
    // The list keeps its elements in place, so a valid index only lacks
    // the appended group; adding groups one by one stays linear.
    if (indexValid_ && indexedCount_ + 1 == groups_.size()) {
        index_.emplace(groups_.back().nameId, &groups_.back());  // the first of a name id stays
        ++indexedCount_;
    } else {
        invalidateIndex();
    }
}

void KerningGroups::collectNames(std::set<std::string>& names) const
{
    for (const KerningGlyphGroup& group : groups_)
        names.insert(group.name());
}

bool KerningGroups::remapGlyphs(const GlyphIdMap& map)
{
    bool changed = false;
    for (KerningGlyphGroup& group : groups_)
        changed = group.remapGlyphs(map) || changed;
    return changed;
}

bool KerningGroups::replaceGlyph(uint32_t oldId, uint32_t newId)
{
    if (oldId == 0 || newId == 0)
        return false;
    bool changed = false;
    for (KerningGlyphGroup& group : groups_)
        changed = group.replaceGlyph(oldId, newId) || changed;
    return changed;
}

KerningGlyphGroup* KerningGroups::groupById(uint32_t nameId)
{
    if (!indexValid_ || indexedCount_ != groups_.size())
        rebuildIndex();
    auto it = index_.find(nameId);
    if (it != index_.end() && it->second->nameId != nameId) {
        rebuildIndex();  // a name id changed in place
        it = index_.find(nameId);
    }
    return it == index_.end() ? nullptr : it->second;
}

const KerningGlyphGroup* KerningGroups::groupById(uint32_t nameId) const
{
    return const_cast<KerningGroups*>(this)->groupById(nameId);
}

KerningGlyphGroup* KerningGroups::groupByName(const std::string& name)
{
    return groupById(GlyphNameTable::idOf(name));
}

const KerningGlyphGroup* KerningGroups::groupByName(const std::string& name) const
{
    return groupById(GlyphNameTable::idOf(name));
}

const otl::GlyphIDsSet& KerningGroups::glyphsOf(uint32_t nameId) const
{
    const KerningGlyphGroup* group = groupById(nameId);
    return group ? group->glyphs : sharedEmptyGlyphIDsSet();
}

bool KerningGroups::addGroupObject(const KerningGlyphGroup* group)
{
    if (!group || hasGroup(group->nameId))
        return false;
    groups_.push_back(*group);
    indexLastGroup();
    return true;
}

KerningGlyphGroup* KerningGroups::addGroup(const std::string& name, const GlyphIdList& ids, int32_t mode)
{
    std::string chosen = name;
    for (unsigned long long n = 1; hasGroup(chosen); ++n)
        chosen = name + std::to_string(n);
    groups_.emplace_back(chosen, mode);
    groups_.back().setGlyphs(ids);
    indexLastGroup();
    return &groups_.back();
}

KerningGlyphGroup* KerningGroups::addGroup(const std::string& name, const otl::GlyphIDsSet& ids, int32_t mode)
{
    if (hasGroup(name))
        return nullptr;
    groups_.emplace_back(name, mode);
    groups_.back().glyphs = ids;
    indexLastGroup();
    return &groups_.back();
}

bool KerningGroups::findGroupWithGlyphs(const otl::GlyphIDsSet& ids, int32_t mode, std::string& name) const
{
    for (const KerningGlyphGroup& group : groups_) {
        if (mode == KernLeftGroupMode && !group.isLeftGroup())
            continue;
        if (mode == KernRightGroupMode && !group.isRightGroup())
            continue;
        if (group.glyphs.ids() == ids.ids()) {
            name = group.name();
            return true;
        }
    }
    return false;
}

uint32_t KerningGroups::groupIdByKeyGlyph(const std::string& name) const
{
    for (const KerningGlyphGroup& group : groups_)
        if (group.hasKeyGlyph() && group.keyGlyph == name)
            return group.nameId;
    return 0;
}

void KerningGroups::addGroups(const List& groups)
{
    if (groups_.empty()) {
        groups_ = groups;
        invalidateIndex();
        return;
    }
    for (const KerningGlyphGroup& group : groups)
        addGroupObject(&group);
}

void KerningGroups::removeGroup(uint32_t nameId)
{
    for (auto it = groups_.begin(); it != groups_.end(); ++it) {
        if (it->nameId == nameId) {
            groups_.erase(it);
            invalidateIndex();
            return;
        }
    }
}

} // namespace sx
