// The font's kerning groups and feature classes as one collection of named
// groups, and the links from glyphs to their kerning groups.

#include "engine/model/kerning/FeaClasses.h"
#include "engine/model/font/Font.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/opentype/GlyphNameTable.h"
#include "engine/opentype/LayoutFea.h"

namespace sx {

bool Font::groupRecord(uint32_t id, GroupRecord& record) const
{
    if (const KerningGlyphGroup* group = kerning.groups().groupById(id)) {
        record.keyGlyph = group->keyGlyph;
        record.mode = group->mode;
        record.glyphs.assign(group->glyphs.ids().begin(), group->glyphs.ids().end());
        return true;
    }
    if (FeaClasses* classes = featureClasses()) {
        if (FeaClass* fc = classes->find(id)) {
            record.keyGlyph = fc->keyGlyph;
            record.mode = FeaClassGroupMode;
            record.glyphs = fc->glyphs;
            return true;
        }
    }
    return false;
}

bool Font::setGroupRecord(uint32_t id, const GroupRecord& record)
{
    const bool kernMode = record.mode == KernLeftGroupMode || record.mode == KernRightGroupMode ||
                          record.mode == KernBothSideGroupMode;
    if (KerningGlyphGroup* group = kerning.groups().groupById(id)) {
        if (!kernMode)
            return false;
        group->mode = record.mode;
        group->setGlyphs(record.glyphs);
        group->keyGlyph.clear();
        group->setKeyGlyph(record.keyGlyph);
        return true;
    }
    if (kernMode || !hasLayoutFeatures())
        return false;
    FeaClass* fc = layoutFea()->classes().find(id);
    if (!fc)
        return false;
    fc->setGlyphs(record.glyphs);
    fc->keyGlyph.clear();
    fc->setKeyGlyph(record.keyGlyph);
    return true;
}

FeaClasses* Font::featureClasses() const
{
    otl::LayoutFea* model = existingLayoutFea();
    return model ? &model->classes() : nullptr;
}

GlyphGroup* Font::addGroup(const std::string& groupName, const GlyphIdList& glyphIds, int32_t mode)
{
    GlyphGroup* group = nullptr;
    if (mode == FeaClassGroupMode)
        group = layoutFea()->classes().addClass(groupName, glyphIds);
    else
        group = kerning.addGroup(groupName, glyphIds, mode);
    if (!group)
        return nullptr;
    const int32_t link = static_cast<int32_t>(group->nameId);
    for (uint32_t id : glyphIds) {
        Glyph* g = glyphByNameId(id);
        if (!g)
            continue;
        if (mode & 1)
            g->kerningLeft = link;
        if (mode & 2)
            g->kerningRight = link;
    }
    return group;
}

void Font::removeGroup(uint32_t id, bool expand)
{
    if (kerning.groups().hasGroup(id)) {
        kerning.deleteGroup(id, !expand);
        replaceGroupLinks(static_cast<int32_t>(id), 0);
    }
    FeaClasses& classes = layoutFea()->classes();
    if (classes.hasGroup(id))
        classes.removeClass(id);
}

void Font::removeGroups(const std::set<uint32_t>& ids, bool expand)
{
    for (uint32_t id : ids) {
        if (const KerningGlyphGroup* group = kerning.groups().groupById(id)) {
            const std::set<uint32_t> members = group->glyphs.ids();
            kerning.deleteGroup(id, !expand);
            for (uint32_t member : members) {
                Glyph* g = glyphByNameId(member);
                if (!g)
                    continue;
                if (g->kerningLeft == static_cast<int32_t>(id))
                    g->kerningLeft = 0;
                if (g->kerningRight == static_cast<int32_t>(id))
                    g->kerningRight = 0;
            }
        }
        FeaClasses& classes = layoutFea()->classes();
        if (classes.hasGroup(id))
            classes.removeClass(id);
    }
    kerning.collectPairs(kerning.expandedPairs());
}

void Font::removeAllGroups()
{
    layoutFea()->classes().clear();
    kerning.deleteAllGroups();
    for (Glyph* g : glyphs_) {
        if (g) {
            g->kerningLeft = 0;
            g->kerningRight = 0;
        }
    }
}

bool Font::renameGroup(uint32_t oldId, uint32_t newId)
{
    if (kerning.groups().hasGroup(oldId)) {
        if (!kerning.renameGroup(oldId, newId))
            return false;
        replaceGroupLinks(static_cast<int32_t>(oldId), static_cast<int32_t>(newId));
        return true;
    }
    otl::LayoutFea* model = existingLayoutFea();
    if (!model || !model->classes().find(oldId))
        return false;
    return model->renameClass(oldId, newId);
}

void Font::replaceGroupLinks(int32_t oldId, int32_t newId)
{
    for (Glyph* g : glyphs_) {
        if (!g)
            continue;
        if (g->kerningLeft == oldId)
            g->kerningLeft = newId;
        if (g->kerningRight == oldId)
            g->kerningRight = newId;
    }
}

void Font::listGroups(std::vector<GroupListEntry>& out) const
{
    for (KerningGlyphGroup& group : const_cast<Kerning&>(kerning).groups().list())
        out.push_back({group.nameId, group.name(), &group});
    if (FeaClasses* classes = featureClasses())
        for (FeaClass& fc : classes->mainList())
            out.push_back({fc.nameId, fc.name(), &fc});
}

void Font::allGroups(std::vector<GlyphGroup*>& out) const
{
    out.clear();
    for (KerningGlyphGroup& group : const_cast<Kerning&>(kerning).groups().list())
        out.push_back(&group);
    if (FeaClasses* classes = featureClasses())
        for (FeaClass& fc : classes->mainList())
            out.push_back(&fc);
}

uint32_t Font::groupCount() const
{
    const FeaClasses* classes = featureClasses();
    return kerning.groups().count() + (classes ? classes->count() : 0);
}

void Font::glyphsOfGroup(uint32_t id, GlyphIdList& out) const
{
    out.clear();
    if (const KerningGlyphGroup* group = kerning.groups().groupById(id)) {
        out.assign(group->glyphs.ids().begin(), group->glyphs.ids().end());
        return;
    }
    if (!hasLayoutFeatures())
        return;
    if (FeaClass* fc = featureClasses()->find(id))
        out = fc->glyphs;
}

void Font::linkKerningGroups(const Kerning& record)
{
    for (Glyph* g : glyphs_) {
        if (g) {
            g->kerningLeft = 0;
            g->kerningRight = 0;
        }
    }
    // A glyph listed by two groups of one side takes the later group.
    std::map<uint32_t, uint32_t> left, right;
    for (const KerningGlyphGroup& group : record.groups().list()) {
        if (!group.isKerningGroup())
            continue;
        for (uint32_t id : group.glyphs.ids()) {
            if (group.isLeftGroup())
                left[id] = group.nameId;
            if (group.isRightGroup())
                right[id] = group.nameId;
        }
    }
    for (const auto& [glyphId, groupId] : left)
        if (Glyph* g = glyphByName(otl::GlyphNameTable::nameOf(glyphId)))
            g->kerningLeft = static_cast<int32_t>(groupId);
    for (const auto& [glyphId, groupId] : right)
        if (Glyph* g = glyphByName(otl::GlyphNameTable::nameOf(glyphId)))
            g->kerningRight = static_cast<int32_t>(groupId);
}

} // namespace sx
