#include "engine/opentype/KernClassSubtables.h"

#include "engine/model/kerning/GlyphGroup.h"
#include "engine/model/kerning/Kerning.h"
#include "engine/opentype/BaseGlyphName.h"
#include "engine/opentype/ByteReader.h"
#include "engine/opentype/ErrorCodes.h"
#include "engine/opentype/Exception.h"
#include "engine/opentype/GlyphIDsSet.h"
#include "engine/opentype/KerningClassName.h"

#include <set>
#include <string>
#include <vector>

namespace otl {

namespace {

using Classes = std::vector<std::set<uint32_t>>;  // glyph-name ids per class

// One group per non-empty class, in class order; the group's name id per
// class, 0 for a class that got none.
std::vector<uint32_t> makeGroups(const Classes& classes, int32_t mode, std::set<std::string>& used,
                                 sx::Kerning& kerning)
{
    std::vector<uint32_t> ids(classes.size(), 0);
    for (size_t i = 0; i < classes.size(); ++i) {
        if (classes[i].empty())
            continue;
        const std::string base = baseGlyphName(classes[i]);
        if (base.empty())
            continue;
        const std::string name = composeGroupName(PlainClassNaming, 0, base, &used);
        GlyphIDsSet members;
        for (uint32_t id : classes[i])
            members.add(id);
        if (sx::KerningGlyphGroup* group = kerning.groups().addGroup(name, members, mode))
            ids[i] = group->nameId;
    }
    return ids;
}

std::set<std::string> groupNames(const sx::Kerning& kerning)
{
    std::set<std::string> names;
    for (const sx::KerningGlyphGroup& group : kerning.groups().list())
        names.insert(group.name());
    return names;
}

void setClassPair(sx::Kerning& kerning, uint32_t left, uint32_t right, int16_t value)
{
    if (left && right && value)
        kerning.setPair(sx::KerningObject::group(left), sx::KerningObject::group(right), value, false);
}

}  // namespace

void KernTableFormat2Impl::read(ot::ByteReader subtable, size_t headerSize, sx::Kerning& kerning,
                                const GlyphIdMap& map)
{
    subtable.seek(headerSize);
    const uint16_t rowWidth = subtable.u16();
    const uint16_t leftOffset = subtable.u16();
    const uint16_t rightOffset = subtable.u16();
    const uint16_t arrayOffset = subtable.u16();
    if (rowWidth == 0)
        throw ot::Exception(ot::error::kMalformed);

    Classes left;
    subtable.seek(leftOffset);
    uint32_t first = subtable.u16();
    uint32_t count = subtable.u16();
    for (uint32_t k = 0; k < count && first + k <= 0xFFFF; ++k) {
        const uint16_t value = subtable.u16();
        const uint32_t id = map.idOfIndex(static_cast<uint16_t>(first + k));
        if (value < arrayOffset || !id)
            continue;
        const size_t cls = (value - arrayOffset) / rowWidth;
        if (cls >= left.size())
            left.resize(cls + 1);
        left[cls].insert(id);
    }

    Classes right(rowWidth / 2);
    subtable.seek(rightOffset);
    first = subtable.u16();
    count = subtable.u16();
    for (uint32_t k = 0; k < count && first + k <= 0xFFFF; ++k) {
        const uint16_t value = subtable.u16();
        const uint32_t id = map.idOfIndex(static_cast<uint16_t>(first + k));
        if (id && value / 2u < right.size())
            right[value / 2u].insert(id);
    }

    std::set<std::string> used = groupNames(kerning);
    const std::vector<uint32_t> leftGroups = makeGroups(left, sx::KernLeftGroupMode, used, kerning);
    const std::vector<uint32_t> rightGroups = makeGroups(right, sx::KernRightGroupMode, used, kerning);
    for (size_t i = 0; i < leftGroups.size(); ++i) {
        if (!leftGroups[i])
            continue;
        for (size_t j = 0; j < rightGroups.size(); ++j) {
            if (!rightGroups[j])
                continue;
            subtable.seek(uint64_t(arrayOffset) + uint64_t(i) * rowWidth + 2 * uint64_t(j));
            setClassPair(kerning, leftGroups[i], rightGroups[j], subtable.i16());
        }
    }
}

void KernTableFormat3Impl::read(ot::ByteReader& in, sx::Kerning& kerning, const GlyphIdMap& map)
{
    const uint16_t glyphCount = in.u16();
    const uint8_t valueCount = in.u8();
    const uint8_t leftCount = in.u8();
    const uint8_t rightCount = in.u8();
    in.u8();  // flags
    std::vector<int16_t> values(valueCount);
    for (int16_t& v : values)
        v = in.i16();
    const uint8_t* leftClass = in.bytes(glyphCount);
    const uint8_t* rightClass = in.bytes(glyphCount);
    const uint8_t* kernIndex = in.bytes(size_t(leftCount) * rightCount);

    Classes left(leftCount), right(rightCount);
    for (uint32_t g = 0; g < glyphCount; ++g) {
        const uint32_t id = map.idOfIndex(static_cast<uint16_t>(g));
        if (!id)
            continue;
        if (leftClass[g] < leftCount)
            left[leftClass[g]].insert(id);
        if (rightClass[g] < rightCount)
            right[rightClass[g]].insert(id);
    }
    std::set<std::string> used = groupNames(kerning);
    const std::vector<uint32_t> leftGroups = makeGroups(left, sx::KernLeftGroupMode, used, kerning);
    const std::vector<uint32_t> rightGroups = makeGroups(right, sx::KernRightGroupMode, used, kerning);
    for (size_t i = 0; i < leftCount; ++i)
        for (size_t j = 0; j < rightCount; ++j) {
            const uint8_t index = kernIndex[i * rightCount + j];
            if (index < valueCount)
                setClassPair(kerning, leftGroups[i], rightGroups[j], values[index]);
        }
}

}  // namespace otl
