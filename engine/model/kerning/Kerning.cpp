#include "engine/model/kerning/Kerning.h"

#include <cmath>
#include <ostream>
#include <unordered_set>
#include <vector>

#include "engine/model/base/LogStream.h"
#include "engine/model/base/Point.h"
#include "engine/opentype/GlyphNameTable.h"

namespace sx {

using otl::GlyphNameTable;

void Kerning::dropCaches()
{
    expandedPairs_.clear();
    groupsOfGlyph_.clear();
    groupsOfGlyphBuilt_ = false;
}

void Kerning::clear()
{
    dropCaches();
    pairs_.clear();
    pairFlags_.clear();
    groups_.clear();
    exceptions_.clear();
}

KerningObject Kerning::sideById(uint32_t id) const
{
    return groups_.hasGroup(id) ? KerningObject::group(id) : KerningObject::glyph(id);
}

KerningObject Kerning::sideByName(const std::string& name) const { return sideById(GlyphNameTable::idOf(name)); }

bool Kerning::pairMatches(const KerningObject& pattern, const KerningObject& object) const
{
    if (pattern == object)
        return true;
    if (!pattern.isGroup() || object.isGroup())
        return false;
    const KerningGlyphGroup* group = groups_.groupById(pattern.id);
    return group && group->contains(object.id);
}

bool Kerning::value(const KerningObject& left, const KerningObject& right, double& value) const
{
    value = 0;
    for (const auto& [key, stored] : pairs_) {
        if (pairMatches(key.left, left) && pairMatches(key.right, right)) {
            value = stored;
            return true;
        }
    }
    return false;
}

bool Kerning::value(uint32_t leftId, uint32_t rightId, double& value) const
{
    value = 0;
    if (leftId == 0 || rightId == 0)
        return false;
    return this->value(sideById(leftId), sideById(rightId), value);
}

bool Kerning::value(const std::string& left, const std::string& right, double& value) const
{
    return this->value(GlyphNameTable::idOf(left), GlyphNameTable::idOf(right), value);
}

const std::vector<uint32_t>& Kerning::groupsContaining(uint32_t glyph)
{
    if (!groupsOfGlyphBuilt_) {
        groupsOfGlyph_.clear();
        std::unordered_set<uint32_t> seen;  // of two groups of one name, the first counts
        for (const KerningGlyphGroup& group : groups_.list())
            if (seen.insert(group.nameId).second)
                for (uint32_t id : group.glyphs.ids())
                    groupsOfGlyph_[id].push_back(group.nameId);
        groupsOfGlyphBuilt_ = true;
    }
    static const std::vector<uint32_t> none;
    const auto it = groupsOfGlyph_.find(glyph);
    return it == groupsOfGlyph_.end() ? none : it->second;
}

bool Kerning::pairValue(uint32_t leftGlyph, uint32_t rightGlyph, double& value)
{
    value = 0;
    // The sides that cover each glyph: itself and its groups. Of the stored
    // pairs among them, the first in key order decides.
    auto sides = [&](uint32_t glyph) {
        std::vector<KerningObject> out{KerningObject::glyph(glyph)};
        for (uint32_t group : groupsContaining(glyph))
            out.push_back(KerningObject::group(group));
        return out;
    };
    const std::vector<KerningObject> lefts = sides(leftGlyph), rights = sides(rightGlyph);
    auto best = pairs_.end();
    for (const KerningObject& l : lefts) {
        for (const KerningObject& r : rights) {
            const auto it = pairs_.find(KerningObjectPair(l, r));
            if (it != pairs_.end() && (best == pairs_.end() || it->first < best->first))
                best = it;
        }
    }
    if (best == pairs_.end())
        return false;
    value = best->second;
    return true;
}

bool Kerning::exactValue(const KerningObjectPair& key, double& value) const
{
    value = 0;
    auto it = pairs_.find(key);
    if (it == pairs_.end())
        return false;
    value = it->second;
    return true;
}

bool Kerning::exactValue(const KerningObject& left, const KerningObject& right, double& value) const
{
    return exactValue(KerningObjectPair(left, right), value);
}

bool Kerning::hasPair(uint32_t leftId, uint32_t rightId) const
{
    if (leftId == 0 || rightId == 0)
        return false;
    return hasPair(KerningObjectPair(sideById(leftId), sideById(rightId)));
}

int32_t Kerning::pairFlags(const KerningObjectPair& key) const
{
    auto it = pairFlags_.find(key);
    return it == pairFlags_.end() ? 0 : it->second;
}

const Kerning::ExceptionMap* Kerning::exceptionsOf(const KerningObjectPair& key) const
{
    auto it = exceptions_.find(key);
    return it == exceptions_.end() ? nullptr : &it->second;
}

otl::GlyphIDsSet Kerning::glyphsOf(const KerningObject& object) const
{
    otl::GlyphIDsSet set;
    object.glyphs(&groups_, set);
    return set;
}

bool Kerning::hasGroupKerning() const
{
    // Keys order by the side modes first, so the largest key has a group
    // side whenever any key has one.
    return !pairs_.empty() && pairs_.rbegin()->first.hasGroupSide();
}

uint32_t Kerning::countInRange(int32_t low, int32_t high) const
{
    uint32_t count = 0;
    for (const auto& entry : pairs_)
        if (entry.second >= low && entry.second <= high)
            ++count;
    return count;
}

bool Kerning::setPair(const KerningObject& left, const KerningObject& right, double value, bool removeZero)
{
    if (!std::isfinite(value))
        return false;
    dropCaches();
    const double snapped = snapToInteger(value);
    const KerningObjectPair key(left, right);
    if (snapped != 0) {
        pairs_[key] = snapped;
        return true;
    }
    if (!removeZero && !(left.isGroup() && right.isGroup())) {
        for (const auto& entry : pairs_) {
            const KerningObjectPair& other = entry.first;
            if (other != key && pairMatches(other.left, left) && pairMatches(other.right, right)) {
                pairs_[key] = 0.0;
                return true;
            }
        }
    }
    pairs_.erase(key);
    return true;
}

bool Kerning::setPair(uint32_t leftId, uint32_t rightId, double value, bool removeZero)
{
    if (leftId == 0 || rightId == 0)
        return false;
    return setPair(sideById(leftId), sideById(rightId), value, removeZero);
}

bool Kerning::setPair(const std::string& left, const std::string& right, double value)
{
    return setPair(sideByName(left), sideByName(right), value, true);
}

double Kerning::assignValue(const KerningObject& left, const KerningObject& right, double value)
{
    const KerningObjectPair key(left, right);
    if (!std::isfinite(value)) {
        auto it = pairs_.find(key);
        return it == pairs_.end() ? 0.0 : it->second;
    }
    return pairs_[key] = snapToInteger(value);
}

void Kerning::remove(const KerningObject& left, const KerningObject& right) { setPair(left, right, 0.0, true); }
void Kerning::setPairs(const PairMap& pairs)
{
    dropCaches();
    pairs_ = pairs;
}

void Kerning::remove(uint32_t leftId, uint32_t rightId) { setPair(leftId, rightId, 0.0, true); }
void Kerning::remove(const std::string& left, const std::string& right) { setPair(left, right, 0.0); }

void Kerning::setPairFlags(const KerningObjectPair& key, int32_t flags)
{
    if (flags != 0)
        pairFlags_[key] = flags;
    else
        pairFlags_.erase(key);
}

bool Kerning::scale(double factor)
{
    if (!std::isfinite(factor))
        return false;
    for (auto& entry : pairs_)
        entry.second *= factor;
    for (auto& outer : exceptions_)
        for (auto& inner : outer.second)
            inner.second.value *= factor;
    return true;
}

KerningGlyphGroup* Kerning::addGroup(const std::string& name, const GlyphIdList& ids, int32_t mode)
{
    dropCaches();
    return groups_.addGroup(name, ids, mode);
}

KerningGlyphGroup* Kerning::addGroup(const std::string& name, const otl::GlyphIDsSet& ids, int32_t mode)
{
    dropCaches();
    return groups_.addGroup(name, ids, mode);
}

void Kerning::setGroups(const KerningGroups::List& groups)
{
    dropCaches();
    groups_.clear();
    groups_.addGroups(groups);
}

void Kerning::clearKeyGlyphs()
{
    for (KerningGlyphGroup& group : groups_.list())
        if (group.hasKeyGlyph())
            group.keyGlyph.clear();
}

bool Kerning::collectPairs(ExpandedPairs& table) const
{
    table.clear();
    if (expandedSize() > kMaxExpandedPairs) {
        logStream() << "[Warning!] Kerning pairs would expand to more than " << kMaxExpandedPairs
                    << " glyph pairs; they are not expanded\n";
        return false;
    }
    // General pairs first, so the most specific pair writes last and wins.
    // The right side is resolved once per pair, not once per left glyph.
    std::vector<uint32_t> rights;
    for (auto it = pairs_.rbegin(); it != pairs_.rend(); ++it) {
        const double v = it->second;
        rights.clear();
        forEachGlyph(it->first.right, [&](uint32_t r) { rights.push_back(r); });
        if (rights.empty())
            continue;
        forEachGlyph(it->first.left, [&](uint32_t l) {
            auto& row = table[l];
            for (uint32_t r : rights)
                row[r] = v;
        });
    }
    return !table.empty();
}

} // namespace sx
