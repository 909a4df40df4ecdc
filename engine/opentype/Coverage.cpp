#include "engine/opentype/Coverage.h"

#include <ostream>

#include "engine/opentype/FeaNames.h"
#include "engine/opentype/NamedCoverages.h"

namespace otl {

NamedCoverages* dictionaryOf(CoverageHolder holder) { return holder ? *holder : nullptr; }

void Coverage::clear()
{
    classId_ = 0;
    glyphs_.clear();
}

uint32_t Coverage::glyphAt(int i) const
{
    if (i < 0 || i >= count())
        return 0;
    auto it = glyphs_.begin();
    std::advance(it, i);
    return *it;
}

void Coverage::setGlyphs(const GlyphIdList& glyphs)
{
    classId_ = 0;
    if (&glyphs != &glyphs_)
        glyphs_ = glyphs;
}

void Coverage::append(uint32_t id)
{
    classId_ = 0;
    glyphs_.push_back(id);
}

void Coverage::assign(const Coverage& other)
{
    if (&other == this)
        return;
    glyphs_ = other.glyphs_;
    classId_ = other.classId_;
}

bool Coverage::isClassReference() const
{
    if (classId_ == 0)
        return false;
    const NamedCoverages* dictionary = dictionaryOf(holder_);
    const NamedCoverageRecord* record = dictionary ? dictionary->recordById(classId_) : nullptr;
    return record && record->passesClassUseTest();
}

void Coverage::writeFea(std::ostream& out, int mode) const
{
    if (classId_ != 0) {
        const NamedCoverages* dictionary = dictionaryOf(holder_);
        const NamedCoverageRecord* record = dictionary ? dictionary->recordById(classId_) : nullptr;
        if (record && record->passesClassOutputTest()) {
            if (record->name[0] != '@')
                out << '@';
            out << record->name;
            return;
        }
    }
    writeGlyphList(glyphs_, out, mode);
}

bool Coverage::replaceGlyph(uint32_t from, uint32_t to)
{
    bool changed = false;
    for (uint32_t& id : glyphs_)
        if (id == from) {
            id = to;
            changed = true;
        }
    return changed;
}

bool Coverage::remapGlyphs(const GlyphIdRemap& map)
{
    bool changed = false;
    for (uint32_t& id : glyphs_) {
        auto found = map.find(id);
        if (found != map.end() && found->second != id) {
            id = found->second;
            changed = true;
        }
    }
    return changed;
}

bool Coverage::removeGlyphs(const GlyphIdSet& glyphs)
{
    const size_t before = glyphs_.size();
    glyphs_.remove_if([&](uint32_t id) { return glyphs.count(id) != 0; });
    return glyphs_.size() != before;
}

void Coverage::collectClassId(std::set<uint32_t>& out) const
{
    if (isClassReference())
        out.insert(classId_);
}

CoverageList::CoverageList(const CoverageList& other) : holder_(other.holder_) { assign(other); }

CoverageList& CoverageList::operator=(const CoverageList& other)
{
    assign(other);
    return *this;
}

void CoverageList::assign(const CoverageList& other)
{
    if (&other == this)
        return;
    clear();
    for (const Coverage* set : other.sets_) {
        Coverage& copy = add(set->glyphs());
        copy.setClassId(set->classId());
    }
}

void CoverageList::clear()
{
    for (Coverage* set : sets_)
        delete set;
    sets_.clear();
}

Coverage& CoverageList::add()
{
    sets_.push_back(new Coverage(holder_));
    return *sets_.back();
}

Coverage& CoverageList::add(const GlyphIdList& glyphs)
{
    sets_.push_back(new Coverage(glyphs, holder_));
    return *sets_.back();
}

void CoverageList::setHolder(CoverageHolder holder)
{
    holder_ = holder;
    for (Coverage* set : sets_)
        set->setHolder(holder);
}

bool CoverageList::replaceGlyph(uint32_t from, uint32_t to)
{
    bool changed = false;
    for (Coverage* set : sets_)
        changed = set->replaceGlyph(from, to) || changed;
    return changed;
}

bool CoverageList::remapGlyphs(const GlyphIdRemap& map)
{
    bool changed = false;
    for (Coverage* set : sets_)
        changed = set->remapGlyphs(map) || changed;
    return changed;
}

bool CoverageList::removeGlyphs(const GlyphIdSet& glyphs)
{
    bool changed = false;
    for (Coverage* set : sets_)
        changed = set->removeGlyphs(glyphs) || changed;
    return changed;
}

void CoverageList::collectGlyphs(GlyphIdSet& out) const
{
    for (const Coverage* set : sets_)
        set->collectGlyphs(out);
}

void CoverageList::collectClassIds(std::set<uint32_t>& out) const
{
    for (const Coverage* set : sets_)
        set->collectClassId(out);
}

bool CoverageList::sameGlyphsAs(const CoverageList& other) const
{
    if (sets_.size() != other.sets_.size())
        return false;
    auto it = other.sets_.begin();
    for (const Coverage* set : sets_)
        if (set->glyphs() != (*it++)->glyphs())
            return false;
    return true;
}

} // namespace otl
