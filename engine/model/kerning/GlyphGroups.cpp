#include "engine/model/kerning/GlyphGroups.h"

#include "engine/model/kerning/FeaClasses.h"
#include "engine/model/font/Font.h"
#include "engine/model/kerning/KerningGroups.h"
#include "engine/opentype/GlyphNameTable.h"
#include "engine/opentype/LayoutFea.h"

namespace sx {

int32_t sideKind(int32_t kind)
{
    return kind == KernLeftGroupMode || kind == KernRightGroupMode ? kind : KernBothSideGroupMode;
}

GlyphGroups::~GlyphGroups() = default;

bool GlyphGroups::hasLayoutFeatures() const
{
    return font_->hasLayoutFeatures();
}

KerningGroups& GlyphGroups::kerningGroups() const
{
    return font_->kerning.groups();
}

FeaClasses& GlyphGroups::featureClasses() const
{
    return font_->layoutFea()->classes();
}

FeaClasses* GlyphGroups::existingFeatureClasses() const
{
    otl::LayoutFea* layout = font_->existingLayoutFea();
    return layout ? &layout->classes() : nullptr;
}

bool GlyphGroups::hasGroup(uint32_t nameId) const
{
    if (kerningGroups().hasGroup(nameId))
        return true;
    return hasLayoutFeatures() && existingFeatureClasses()->hasGroup(nameId);
}

bool GlyphGroups::isEmpty() const
{
    if (!kerningGroups().isEmpty())
        return false;
    return !hasLayoutFeatures() || existingFeatureClasses()->isEmpty();
}

uint32_t GlyphGroups::count() const
{
    uint32_t n = kerningGroups().count();
    if (hasLayoutFeatures())
        n += existingFeatureClasses()->count();
    return n;
}

void GlyphGroups::collectNames(std::set<std::string>& names) const
{
    kerningGroups().collectNames(names);
    if (FeaClasses* classes = existingFeatureClasses())
        classes->collectNames(names);
}

bool GlyphGroups::remapGlyphs(const GlyphIdMap& map)
{
    bool changed = kerningGroups().remapGlyphs(map);
    if (hasLayoutFeatures())
        changed = existingFeatureClasses()->remapGlyphs(map) || changed;
    return changed;
}

bool GlyphGroups::replaceGlyph(uint32_t oldId, uint32_t newId)
{
    bool changed = kerningGroups().replaceGlyph(oldId, newId);
    if (hasLayoutFeatures())
        changed = existingFeatureClasses()->replaceGlyph(oldId, newId) || changed;
    return changed;
}

GlyphGroup* GlyphGroups::findGroup(uint32_t nameId) const
{
    if (KerningGlyphGroup* group = kerningGroups().groupById(nameId))
        return group;
    if (hasLayoutFeatures())
        return existingFeatureClasses()->find(nameId);
    return nullptr;
}

GlyphGroup* GlyphGroups::groupById(uint32_t nameId) const
{
    if (KerningGlyphGroup* group = kerningGroups().groupById(nameId))
        return group;
    if (FeaClasses* classes = existingFeatureClasses())
        return classes->classById(nameId);
    return nullptr;
}

GlyphGroup* GlyphGroups::groupByName(const std::string& name) const
{
    if (name.empty())
        return nullptr;
    return groupById(otl::GlyphNameTable::idOf(name));
}

GlyphGroup* GlyphGroups::addGroup(const std::string& name, const GlyphIdList& ids, int32_t kind)
{
    if (hasGroup(name))
        return nullptr;
    if (kind == FeaClassGroupMode)
        return addFeatureClass(name, ids);
    return addKerningGroup(name, ids, kind);
}

GlyphGroup* GlyphGroups::addKerningGroup(const std::string& name, const GlyphIdList& ids, int32_t kind)
{
    return font_->kerning.addGroup(name, ids, sideKind(kind));
}

GlyphGroup* GlyphGroups::addFeatureClass(const std::string& name, const GlyphIdList& ids)
{
    return featureClasses().addClass(name, ids);
}

bool GlyphGroups::insertGroup(const GlyphGroup* group)
{
    if (!group || findGroup(group->nameId))
        return false;
    if (group->isKerningGroup())
        return kerningGroups().addGroupObject(static_cast<const KerningGlyphGroup*>(group));
    FeaClasses& classes = featureClasses();
    if (classes.hasGroup(group->nameId))
        return false;
    return classes.insertClass(static_cast<const FeaClass*>(group));
}

void GlyphGroups::removeGroup(uint32_t nameId, bool expand)
{
    if (kerningGroups().hasGroup(nameId))
        font_->kerning.deleteGroup(nameId, !expand);
    if (hasLayoutFeatures() && existingFeatureClasses()->hasGroup(nameId))
        font_->existingLayoutFea()->removeClass(nameId);
}

void GlyphGroups::removeGroups(const std::set<uint32_t>& nameIds, bool expand)
{
    for (uint32_t id : nameIds)
        if (kerningGroups().hasGroup(id))
            font_->kerning.deleteGroup(id, !expand);
    if (FeaClasses* classes = existingFeatureClasses())
        for (uint32_t id : nameIds)
            classes->removeClass(id);
}

void GlyphGroups::clear()
{
    font_->kerning.deleteAllGroups();
    if (hasLayoutFeatures())
        existingFeatureClasses()->mainList().clear();
}

bool GlyphGroups::setKind(const std::string& name, int32_t kind)
{
    GlyphGroup* group = findGroup(otl::GlyphNameTable::idOf(name));
    if (!group)
        return false;
    if (group->isKerningGroup()) {
        static_cast<KerningGlyphGroup*>(group)->mode = sideKind(kind);
        return true;
    }
    // Copy before the class goes away with the layout model's list.
    const FeaClass fc = *static_cast<FeaClass*>(group);
    KerningGlyphGroup converted(name, sideKind(kind));
    converted.setGlyphs(fc.glyphs);
    converted.setKeyGlyph(fc.keyGlyph);
    if (!kerningGroups().addGroupObject(&converted))
        return false;
    font_->layoutFea()->removeClass(fc.nameId);
    return true;
}

bool GlyphGroups::makeFeatureClass(const std::string& name)
{
    GlyphGroup* group = findGroup(otl::GlyphNameTable::idOf(name));
    if (!group)
        return false;
    if (group->isFeaClass())
        return true;
    KerningGlyphGroup* kg = static_cast<KerningGlyphGroup*>(group);
    const GlyphIdList members(kg->glyphs.ids().begin(), kg->glyphs.ids().end());
    const std::string key = kg->keyGlyph;
    const uint32_t id = kg->nameId;
    FeaClasses& classes = featureClasses();
    if (classes.hasGroup(id))
        return false;
    FeaClass* fc = classes.addClass(name, members);
    if (!fc)
        return false;
    fc->setKeyGlyph(key);
    // The group's pairs live on as pairs of its member glyphs.
    font_->kerning.deleteGroup(id, false);
    return true;
}

void GlyphGroups::forEach(const std::function<void(GlyphGroup&)>& visit) const
{
    for (KerningGlyphGroup& group : kerningGroups().list())
        visit(group);
    if (FeaClasses* classes = existingFeatureClasses())
        for (FeaClass& fc : classes->mainList())
            visit(fc);
}

} // namespace sx
