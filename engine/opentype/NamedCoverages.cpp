#include "engine/opentype/NamedCoverages.h"

#include <algorithm>
#include <vector>

#include "engine/model/names/GlyphNames.h"

namespace otl {

namespace {

uint32_t nextCoverageId()
{
    static uint32_t counter = 0;
    return ++counter;
}

uint32_t nextClassNameId()
{
    static uint32_t counter = 0;
    return ++counter;
}

GlyphIdList sortedCopy(const GlyphIdList& glyphs)
{
    std::vector<uint32_t> v(glyphs.begin(), glyphs.end());
    std::stable_sort(v.begin(), v.end());
    return GlyphIdList(v.begin(), v.end());
}

const std::string kNoName;

} // namespace

NamedCoverageRecord::NamedCoverageRecord(const GlyphIdList& glyphs_, const NamedCoverages* owner_)
    : glyphs(glyphs_), id(nextCoverageId()), owner(owner_)
{
}

bool NamedCoverageRecord::passesClassUseTest() const
{
    if (!owner)
        return false;
    const sxOpt_OTExportFeaFile& o = owner->options;
    const long long n = static_cast<long long>(glyphs.size());
    return (useCount > o.namedClassMinUses && n > o.namedClassMinSharedGlyphs)
           || (useCount > 0 && n > o.namedClassMinGlyphs);
}

bool NamedCoverageRecord::passesClassOutputTest() const
{
    return !name.empty() && owner && owner->options.write_classes && passesClassUseTest();
}

bool NamedCoverageRecord::sameGlyphs(const GlyphIdList& other) const
{
    if (other.size() != glyphs.size())
        return false;
    return keepOrder ? other == glyphs : sortedCopy(other) == glyphs;
}

ClassNameRecord::ClassNameRecord() : id(nextClassNameId()) {}

NamedCoverages::~NamedCoverages() { clearCoverages(); }

void NamedCoverages::assign(const NamedCoverages& other)
{
    if (&other == this)
        return;
    options = other.options;
    clearCoverages();
    for (const NamedCoverageRecord* r : other.records_) {
        auto* copy = new NamedCoverageRecord(*r);
        copy->owner = this;
        records_.push_back(copy);
        index(copy);
    }
    classNames_ = other.classNames_;
}

void NamedCoverages::clearCoverages()
{
    for (NamedCoverageRecord* r : records_)
        delete r;
    records_.clear();
    byKey_.clear();
    byId_.clear();
}

void NamedCoverages::index(NamedCoverageRecord* record)
{
    byKey_[Key(record->kind, record->group, record->glyphs)].push_back(record);
    byId_.emplace(record->id, record);
}

uint32_t NamedCoverages::registerCoverage(Coverage& set, bool keepOrder, uint8_t kind,
                                          int32_t group, int32_t useCount)
{
    const GlyphIdList key = keepOrder ? set.glyphs() : sortedCopy(set.glyphs());
    NamedCoverageRecord* record = find(key, keepOrder, kind, group);
    if (record) {
        record->useCount += useCount;
    } else {
        record = new NamedCoverageRecord(key, this);
        record->kind = kind;
        record->group = group;
        record->keepOrder = keepOrder;
        record->useCount = useCount;
        records_.push_back(record);
        index(record);
    }
    set.setClassId(record->id);
    return record->id;
}

NamedCoverageRecord* NamedCoverages::find(const GlyphIdList& glyphs, bool keepOrder, uint8_t kind,
                                          int32_t group) const
{
    auto found = byKey_.find(Key(kind, group, glyphs));
    if (found == byKey_.end())
        return nullptr;
    for (NamedCoverageRecord* r : found->second)
        if (!keepOrder || r->keepOrder)
            return r;
    return nullptr;
}

NamedCoverageRecord* NamedCoverages::recordById(uint32_t id) const
{
    auto found = byId_.find(id);
    return found == byId_.end() ? nullptr : found->second;
}

uint32_t NamedCoverages::makeClassName(const std::string& prefix, int number,
                                       const GlyphIdList& glyphs, std::set<std::string>& used)
{
    classNames_.emplace_back();
    ClassNameRecord& record = classNames_.back();
    std::string text = prefix + baseGlyphName(glyphs);
    if (number > 0)
        text += "_" + std::to_string(number);
    record.name = sx::makeUniqueName(text, used, true);
    used.insert(record.name);
    return record.id;
}

const std::string& NamedCoverages::className(uint32_t id) const
{
    for (const ClassNameRecord& r : classNames_)
        if (r.id == id)
            return r.name;
    return kNoName;
}

void NamedCoverages::usedClassNames(std::set<std::string>& out) const
{
    out.clear();
    for (const ClassNameRecord& r : classNames_)
        out.insert(r.name);
}

} // namespace otl
