#include "engine/model/kerning/FeaClasses.h"

#include <algorithm>
#include <ostream>

#include "engine/opentype/FeaNames.h"
#include "engine/opentype/GlyphNameTable.h"

namespace sx {

using otl::GlyphNameTable;

FeaClass::FeaClass(const std::string& name, const GlyphIdList& ids) : GlyphGroup(name), glyphs(ids) {}

FeaClass::~FeaClass() = default;

void FeaClass::writeDefinition(std::ostream& out) const
{
    const std::string& className = name();
    if (className.empty() || className[0] != '@')
        out << '@';
    out << className << " = ";
    otl::writeGlyphList(glyphs, out, 1);
    out << ";\n";
}

void FeaClass::clear()
{
    GlyphGroup::clear();
    glyphs.clear();
}

bool FeaClass::contains(uint32_t id) const { return std::find(glyphs.begin(), glyphs.end(), id) != glyphs.end(); }

bool FeaClass::remapGlyphs(const GlyphIdMap& map)
{
    bool changed = false;
    for (uint32_t& id : glyphs) {
        auto it = map.find(id);
        if (it != map.end()) {
            id = it->second;
            changed = true;
        }
    }
    return changed;
}

bool FeaClass::replaceGlyph(uint32_t oldId, uint32_t newId)
{
    bool changed = false;
    for (uint32_t& id : glyphs) {
        if (id == oldId) {
            id = newId;
            changed = true;
        }
    }
    return changed;
}

void FeaClass::glyphSet(std::set<uint32_t>& set) const
{
    set.clear();
    set.insert(glyphs.begin(), glyphs.end());
}

FeaClasses::~FeaClasses()
{
    extra_.clear();
    main_.clear();
}

bool FeaClasses::hasGroup(uint32_t nameId) const { return const_cast<FeaClasses*>(this)->findIn(nameId, false); }

void FeaClasses::collectNames(std::set<std::string>& names) const
{
    for (const FeaClass& fc : main_)
        names.insert(fc.name());
}

bool FeaClasses::remapGlyphs(const GlyphIdMap& map)
{
    bool changed = false;
    for (FeaClass& fc : main_)
        changed = fc.remapGlyphs(map) || changed;
    return changed;
}

bool FeaClasses::replaceGlyph(uint32_t oldId, uint32_t newId)
{
    if (oldId == 0 || newId == 0)
        return false;
    bool changed = false;
    for (FeaClass& fc : main_)
        changed = fc.replaceGlyph(oldId, newId) || changed;
    return changed;
}

FeaClass* FeaClasses::findIn(uint32_t nameId, bool withExtra)
{
    for (FeaClass& fc : main_)
        if (fc.nameId == nameId)
            return &fc;
    if (withExtra)
        for (FeaClass& fc : extra_)
            if (fc.nameId == nameId)
                return &fc;
    return nullptr;
}

FeaClass* FeaClasses::lookUp(const std::string& name, bool withExtra)
{
    if (name.empty())
        return nullptr;
    if (FeaClass* fc = findIn(GlyphNameTable::idOf(name), withExtra))
        return fc;
    const std::string other = name[0] == '@' ? name.substr(1) : "@" + name;
    if (other.empty())
        return nullptr;
    return findIn(GlyphNameTable::idOf(other), withExtra);
}

FeaClass* FeaClasses::find(uint32_t nameId) { return findIn(nameId, true); }
FeaClass* FeaClasses::findClass(const std::string& name) { return lookUp(name, true); }
FeaClass* FeaClasses::mainClass(const std::string& name) { return lookUp(name, false); }
FeaClass* FeaClasses::classById(uint32_t nameId) { return findIn(nameId, false); }

FeaClass* FeaClasses::add(const std::string& name, const GlyphIdList& ids, List& target)
{
    if (FeaClass* existing = findClass(name))
        return existing->glyphs == ids ? existing : nullptr;
    target.emplace_back(name, ids);
    return &target.back();
}

FeaClass* FeaClasses::addClass(const std::string& name, const GlyphIdList& ids) { return add(name, ids, main_); }

FeaClass* FeaClasses::findOrAddClass(const std::string& name, const GlyphIdList& ids)
{
    return add(name, ids, extra_);
}

bool FeaClasses::insertClass(const FeaClass* fc)
{
    if (!fc || hasGroup(fc->nameId))
        return false;
    main_.push_back(*fc);
    return true;
}

bool FeaClasses::insertExtraClass(const FeaClass* fc)
{
    if (!fc || hasGroup(fc->nameId))
        return false;
    extra_.push_back(*fc);
    return true;
}

void FeaClasses::removeClass(uint32_t nameId)
{
    for (auto it = main_.begin(); it != main_.end(); ++it) {
        if (it->nameId == nameId) {
            main_.erase(it);
            return;
        }
    }
}

void FeaClasses::clear()
{
    extra_.clear();
    main_.clear();
}

bool FeaClasses::nameOfClassWith(const GlyphIdList& ids, std::string& name) const
{
    for (const FeaClass& fc : main_)
        if (fc.glyphs == ids) {
            name = fc.name();
            return true;
        }
    return false;
}

void FeaClasses::merge(const List& others)
{
    if (main_.empty()) {
        main_ = others;
        return;
    }
    for (const FeaClass& fc : others)
        if (!hasGroup(fc.nameId))
            main_.push_back(fc);
}

void FeaClasses::write(std::ostream& out) const
{
    for (const FeaClass& fc : main_) {
        if (!fc.glyphs.empty())
            fc.writeDefinition(out);
    }
}

} // namespace sx
