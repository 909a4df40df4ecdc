#include "engine/opentype/ClassDefinitionTable.h"

#include <algorithm>
#include <ostream>

#include "engine/model/base/LogStream.h"
#include "engine/opentype/CoverageTable.h"
#include "engine/opentype/ErrorCodes.h"
#include "engine/opentype/Exception.h"
#include "engine/opentype/FeaNames.h"
#include "engine/opentype/GlyphIndexMap.h"
#include "engine/opentype/Stream.h"

namespace otl {

namespace {
const GlyphIdList kNoGlyphs;
constexpr uint64_t kMaxClassified = 0x10000;
} // namespace

ClassDefinitionTable::ClassDefinitionTable(const ClassDefinitionTable& other)
    : holder_(other.holder_)
{
    *this = other;
}

ClassDefinitionTable& ClassDefinitionTable::operator=(const ClassDefinitionTable& other)
{
    if (&other == this)
        return *this;
    class0_ = other.class0_;
    classes_.clear();
    for (const auto& entry : other.classes_) {
        auto set = std::make_unique<Coverage>(holder_);
        set->assign(*entry.second);
        classes_.emplace(entry.first, std::move(set));
    }
    return *this;
}

bool ClassDefinitionTable::hasClass(uint16_t cls) const
{
    if (cls == 0)
        return true;
    auto found = classes_.find(cls);
    return found != classes_.end() && !found->second->isEmpty();
}

const GlyphIdList& ClassDefinitionTable::glyphsOf(uint16_t cls) const
{
    if (cls == 0)
        return class0_;
    auto found = classes_.find(cls);
    return found == classes_.end() ? kNoGlyphs : found->second->glyphs();
}

void ClassDefinitionTable::addGlyph(uint32_t id, uint16_t cls)
{
    if (cls == 0) {
        class0_.push_back(id);
        return;
    }
    auto found = classes_.find(cls);
    if (found != classes_.end())
        found->second->append(id);
    else
        classes_.emplace(cls, std::make_unique<Coverage>(GlyphIdList{id}, holder_));
}

void ClassDefinitionTable::toLists(GlyphIdList& glyphs, std::vector<uint16_t>& classes) const
{
    for (const auto& entry : classes_)
        for (uint32_t id : entry.second->glyphs()) {
            glyphs.push_back(id);
            classes.push_back(entry.first);
        }
}

void ClassDefinitionTable::collectClassSets(std::list<Coverage*>& out) const
{
    for (const auto& entry : classes_)
        out.push_back(entry.second.get());
}

void ClassDefinitionTable::rebuild(const GlyphIdList& glyphs, const std::vector<uint16_t>& classes)
{
    classes_.clear();
    const uint16_t highest = classes.empty() ? 0 : *std::max_element(classes.begin(), classes.end());
    for (uint32_t k = 1; k <= highest; ++k)
        classes_.emplace(static_cast<uint16_t>(k), std::make_unique<Coverage>(holder_));
    auto cls = classes.begin();
    for (auto glyph = glyphs.begin(); glyph != glyphs.end() && cls != classes.end(); ++glyph, ++cls)
        if (*cls != 0)
            classes_[*cls]->editGlyphs().push_back(*glyph);
}

void ClassDefinitionTable::removeGlyphs(const GlyphIdSet& glyphs)
{
    class0_.remove_if([&](uint32_t id) { return glyphs.count(id) != 0; });
    GlyphIdList ids;
    std::vector<uint16_t> classes;
    toLists(ids, classes);
    GlyphIdList keptIds;
    std::vector<uint16_t> keptClasses;
    auto cls = classes.begin();
    for (uint32_t id : ids) {
        if (!glyphs.count(id)) {
            keptIds.push_back(id);
            keptClasses.push_back(*cls);
        }
        ++cls;
    }
    rebuild(keptIds, keptClasses);
}

bool ClassDefinitionTable::remapGlyphs(const GlyphIdRemap& map)
{
    bool changed = false;
    auto edit = [&](uint32_t& id) {
        auto found = map.find(id);
        if (found != map.end() && found->second != id) {
            id = found->second;
            changed = true;
        }
    };
    std::for_each(class0_.begin(), class0_.end(), edit);
    GlyphIdList ids;
    std::vector<uint16_t> classes;
    toLists(ids, classes);
    std::for_each(ids.begin(), ids.end(), edit);
    rebuild(ids, classes);
    return changed;
}

bool ClassDefinitionTable::replaceGlyph(uint32_t from, uint32_t to)
{
    return remapGlyphs(GlyphIdRemap{{from, to}});
}

void ClassDefinitionTable::collectGlyphs(GlyphIdSet& out) const
{
    out.insert(class0_.begin(), class0_.end());
    for (const auto& entry : classes_)
        entry.second->collectGlyphs(out);
}

void ClassDefinitionTable::read(ot::Stream& stream, uint32_t offset, const GlyphIndexMap& map)
{
    stream.seekInput(offset);
    const uint16_t format = stream.readUInt16();
    GlyphIdList ids;
    std::vector<uint16_t> classes;
    if (format == 1) {
        const uint32_t startGlyph = stream.readUInt16();
        const uint16_t count = stream.readUInt16();
        for (uint32_t i = 0; i < count; ++i) {
            const uint16_t value = stream.readUInt16();
            if (value != 0 && startGlyph + i <= 0xFFFF) {
                ids.push_back(map.idOfIndex(static_cast<uint16_t>(startGlyph + i)));
                classes.push_back(value);
            }
        }
    } else if (format == 2) {
        const uint16_t count = stream.readUInt16();
        uint64_t classified = 0;
        for (uint16_t i = 0; i < count; ++i) {
            const uint16_t start = stream.readUInt16();
            const uint16_t end = stream.readUInt16();
            if (end < start)
                return;  // malformed: keep what the table held
            const uint16_t value = stream.readUInt16();
            classified += uint64_t(end) - start + 1;
            if (classified > kMaxClassified)
                throw ot::Exception(ot::error::kMalformed);
            for (uint32_t index = start; index <= end && value != 0; ++index) {
                ids.push_back(map.idOfIndex(static_cast<uint16_t>(index)));
                classes.push_back(value);
            }
        }
    }
    rebuild(ids, classes);
}

void ClassDefinitionTable::write(ot::Stream& stream, const GlyphIndexMap& map) const
{
    GlyphIdList ids;
    std::vector<uint16_t> allClasses;
    toLists(ids, allClasses);
    std::vector<uint16_t> indices, classes;
    auto cls = allClasses.begin();
    for (uint32_t id : ids) {
        if (auto index = map.findIndex(id)) {
            indices.push_back(*index);
            classes.push_back(*cls);
        }
        ++cls;
    }
    size_t dropped = 0;
    const std::vector<size_t> order = uniqueOrderByGlyphIndex(indices, &dropped);
    if (dropped)
        sx::logStream() << "Class definition: " << dropped
                        << " glyphs stand in more than one class; each kept its first class\n";
    if (order.empty()) {
        stream.writeUInt16(2);
        stream.writeUInt16(0);
        return;
    }
    struct Range {
        uint16_t start, end, cls;
    };
    std::vector<Range> ranges;
    for (size_t p : order) {
        const uint16_t index = indices[p], c = classes[p];
        if (!ranges.empty() && index == ranges.back().end + 1 && c == ranges.back().cls)
            ranges.back().end = index;
        else
            ranges.push_back({index, index, c});
    }
    const uint16_t first = indices[order.front()];
    const uint16_t last = indices[order.back()];
    const uint32_t span = uint32_t(last) - first + 1;
    if (ranges.size() < span / 3) {
        stream.writeUInt16(2);
        stream.writeUInt16(static_cast<uint16_t>(ranges.size()));
        for (const Range& r : ranges) {
            stream.writeUInt16(r.start);
            stream.writeUInt16(r.end);
            stream.writeUInt16(r.cls);
        }
        return;
    }
    stream.writeUInt16(1);
    stream.writeUInt16(first);
    stream.writeUInt16(static_cast<uint16_t>(span));
    uint32_t previous = first;
    for (size_t i = 0; i < order.size(); ++i) {
        const uint16_t index = indices[order[i]];
        for (uint32_t gap = previous + 1; i > 0 && gap < index; ++gap)
            stream.writeUInt16(0);
        stream.writeUInt16(classes[order[i]]);
        previous = index;
    }
}

void ClassDefinitionTable::writeClassFea(std::ostream& out, uint16_t cls) const
{
    auto found = classes_.find(cls);
    if (found != classes_.end())
        found->second->writeFea(out, 1);
}

} // namespace otl
