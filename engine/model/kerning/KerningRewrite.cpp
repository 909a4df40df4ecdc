// Operations of the kerning record that work on the record as a whole:
// expansion to glyph pairs, group deletion and renaming with their pairs,
// glyph renames and remaps, the exception table, filtering and reports.

#include <algorithm>
#include <limits>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/curves/Transfer.h"
#include "engine/model/font/Font.h"
#include "engine/model/kerning/Kerning.h"
#include "engine/opentype/FeaNames.h"
#include "engine/opentype/GlyphNameTable.h"

namespace sx {

using otl::GlyphNameTable;

bool Kerning::flattenPairs(std::vector<PlainPair>& out) const
{
    out.clear();
    ExpandedPairs table;
    if (!collectPairs(table))
        return pairs_.empty() || expandedSize() <= kMaxExpandedPairs;
    std::size_t total = 0;
    for (const auto& row : table)
        total += row.second.size();
    out.reserve(total);
    for (const auto& row : table)
        for (const auto& cell : row.second)
            out.push_back(PlainPair{row.first, cell.first, cell.second});
    return true;
}

uint32_t Kerning::expandedSize() const
{
    uint64_t total = 0;
    const uint64_t limit = std::numeric_limits<uint32_t>::max();
    for (const auto& entry : pairs_) {
        total += uint64_t(entry.first.left.glyphCount(&groups_)) * entry.first.right.glyphCount(&groups_);
        if (total >= limit)
            return static_cast<uint32_t>(limit);
    }
    return static_cast<uint32_t>(total);
}

uint32_t Kerning::expandedPairCount() const
{
    // The right sides that cover each left glyph; glyphs with the same list
    // (the members of one group, usually) share one count of its union.
    std::unordered_map<uint32_t, std::vector<KerningObject>> rightsOf;
    for (const auto& entry : pairs_) {
        const KerningObject& right = entry.first.right;
        if (right.glyphCount(&groups_) == 0)
            continue;
        forEachGlyph(entry.first.left, [&](uint32_t l) { rightsOf[l].push_back(right); });
    }
    std::map<std::vector<KerningObject>, uint64_t> unionSizes;
    uint64_t count = 0;
    for (auto& entry : rightsOf) {
        std::vector<KerningObject>& rights = entry.second;
        std::sort(rights.begin(), rights.end());
        rights.erase(std::unique(rights.begin(), rights.end()), rights.end());
        auto known = unionSizes.find(rights);
        if (known == unionSizes.end()) {
            uint64_t size = 0;
            if (rights.size() == 1) {
                size = rights.front().glyphCount(&groups_);
            } else {
                std::unordered_set<uint32_t> glyphs;
                for (const KerningObject& r : rights)
                    forEachGlyph(r, [&](uint32_t id) { glyphs.insert(id); });
                size = glyphs.size();
            }
            known = unionSizes.emplace(rights, size).first;
        }
        count += known->second;
    }
    return static_cast<uint32_t>(std::min<uint64_t>(count, std::numeric_limits<uint32_t>::max()));
}

void Kerning::namedPlainPairs(std::vector<NamedPair>& out) const
{
    out.clear();
    std::vector<PlainPair> flat;
    flattenPairs(flat);
    out.reserve(flat.size());
    for (const PlainPair& p : flat)
        out.push_back(NamedPair{GlyphNameTable::nameOf(p.left), GlyphNameTable::nameOf(p.right), p.value, {}});
}

void Kerning::visitPlainPairs(Transfer& transfer) const
{
    std::vector<NamedPair> named;
    namedPlainPairs(named);
    for (const NamedPair& p : named)
        transfer.addKerningPair(p.left, p.right, p.value);
}

void Kerning::setPlainPairs(const std::vector<NamedPair>& pairs)
{
    for (const NamedPair& p : pairs) {
        const uint32_t left = GlyphNameTable::idOf(p.left);
        const uint32_t right = GlyphNameTable::idOf(p.right);
        if (left == 0 || right == 0)
            continue;  // a pair of an unnamed glyph names nothing
        setPair(KerningObject::glyph(left), KerningObject::glyph(right), p.value, false);
    }
}

void Kerning::deleteGroup(uint32_t groupId, bool deleteDependentKerningPairs)
{
    const KerningObject group = KerningObject::group(groupId);
    PairMap replacements;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        const KerningObjectPair key = it->first;
        if (key.left != group && key.right != group) {
            ++it;
            continue;
        }
        if (!deleteDependentKerningPairs) {
            const double v = it->second;
            auto expand = [&](const KerningObject& side, auto&& visit) {
                if (side == group)
                    forEachGlyph(side, [&](uint32_t id) { visit(KerningObject::glyph(id)); });
                else
                    visit(side);
            };
            expand(key.left, [&](const KerningObject& l) {
                expand(key.right, [&](const KerningObject& r) { replacements.emplace(KerningObjectPair(l, r), v); });
            });
        }
        it = pairs_.erase(it);
    }
    // A pair stored already is more specific than the expansion of the group.
    for (const auto& entry : replacements)
        pairs_.emplace(entry);
    groups_.removeGroup(groupId);
    dropCaches();
}

void Kerning::deleteGroup(const std::string& name, bool deleteDependentKerningPairs)
{
    deleteGroup(GlyphNameTable::idOf(name), deleteDependentKerningPairs);
}

bool Kerning::deleteAllGroups()
{
    if (!hasGroupKerning()) {
        groups_.clear();
        return false;
    }
    std::vector<PlainPair> flat;
    if (!flattenPairs(flat))
        return false;  // too large to expand: the groups stay
    clear();
    for (const PlainPair& p : flat)
        setPair(KerningObject::glyph(p.left), KerningObject::glyph(p.right), p.value, true);
    collectPairs(expandedPairs_);
    return !expandedPairs_.empty();
}

bool Kerning::renameGroup(uint32_t oldId, uint32_t newId)
{
    KerningGlyphGroup* group = groups_.groupById(oldId);
    if (!group || groups_.hasGroup(newId))
        return false;
    PairMap rekeyed;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        KerningObjectPair key = it->first;
        const bool left = key.left.isGroup() && key.left.id == oldId;
        const bool right = key.right.isGroup() && key.right.id == oldId;
        if (!left && !right) {
            ++it;
            continue;
        }
        if (left)
            key.left.id = newId;
        if (right)
            key.right.id = newId;
        rekeyed.emplace(key, it->second);
        it = pairs_.erase(it);
    }
    for (const auto& entry : rekeyed)
        pairs_.emplace(entry);
    group->nameId = newId;
    groups_.invalidateIndex();
    dropCaches();
    return true;
}

bool Kerning::renameGroup(const std::string& oldName, const std::string& newName)
{
    const uint32_t oldId = GlyphNameTable::idOf(oldName);
    const uint32_t newId = GlyphNameTable::idOf(newName);
    return renameGroup(oldId, newId);
}

bool Kerning::renameGlyph(uint32_t oldId, uint32_t newId)
{
    if (oldId == 0 || newId == 0)
        return false;
    const bool groupsChanged = groups_.replaceGlyph(oldId, newId);
    std::vector<KerningObjectPair> collected;
    auto isOld = [&](const KerningObject& side) { return !side.isGroup() && side.id == oldId; };
    for (const auto& entry : pairs_)
        if (isOld(entry.first.left) || isOld(entry.first.right))
            collected.push_back(entry.first);
    if (!groupsChanged && collected.empty())
        return false;
    for (const KerningObjectPair& key : collected) {
        const double v = pairs_[key];
        pairs_.erase(key);
        KerningObjectPair renamed = key;
        if (isOld(renamed.left))
            renamed.left.id = newId;
        if (isOld(renamed.right))
            renamed.right.id = newId;
        pairs_[renamed] = v;
    }
    dropCaches();
    return true;
}

bool Kerning::renameGlyph(const std::string& oldName, const std::string& newName)
{
    const uint32_t oldId = GlyphNameTable::idOf(oldName);
    const uint32_t newId = GlyphNameTable::idOf(newName);
    return renameGlyph(oldId, newId);
}

bool Kerning::remapGlyphs(const GlyphIdMap& map)
{
    const bool groupsChanged = groups_.remapGlyphs(map);
    // The pairs are rewritten whether or not a group changed: glyph sides
    // name glyphs directly and would otherwise keep stale ids. All keys are
    // mapped at once, so a map that swaps two ids swaps their pairs.
    auto mapped = [&](KerningObject side) {
        if (!side.isGroup()) {
            auto it = map.find(side.id);
            if (it != map.end())
                side.id = it->second;
        }
        return side;
    };
    PairMap rewritten;
    for (const auto& entry : pairs_)
        rewritten[KerningObjectPair(mapped(entry.first.left), mapped(entry.first.right))] = entry.second;
    pairs_.swap(rewritten);
    dropCaches();
    return groupsChanged;
}

void Kerning::buildExceptions()
{
    exceptions_.clear();
    for (const auto& [key, unused] : pairs_) {
        (void)unused;
        const KerningGlyphGroup* leftGroup = key.left.isGroup() ? groups_.groupById(key.left.id) : nullptr;
        const KerningGlyphGroup* rightGroup = key.right.isGroup() ? groups_.groupById(key.right.id) : nullptr;
        if (!leftGroup && !rightGroup)
            continue;
        ExceptionMap inner;
        auto enter = [&](const KerningObjectPair& specific, int32_t kind) {
            auto it = pairs_.find(specific);
            if (it != pairs_.end())
                inner[specific] = KerningPairValue{it->second, kind};
        };
        if (leftGroup) {
            for (uint32_t l : leftGroup->glyphs.ids()) {
                enter(KerningObjectPair(KerningObject::glyph(l), key.right), 1);
                if (rightGroup)
                    for (uint32_t r : rightGroup->glyphs.ids())
                        enter(KerningObjectPair(KerningObject::glyph(l), KerningObject::glyph(r)), 3);
            }
        }
        if (rightGroup)
            for (uint32_t r : rightGroup->glyphs.ids())
                enter(KerningObjectPair(key.left, KerningObject::glyph(r)), 2);
        if (!inner.empty())
            exceptions_[key] = std::move(inner);
    }
}

void Kerning::kernedGlyphs(std::set<uint32_t>& out) const
{
    out.clear();
    for (const KerningGlyphGroup& group : groups_.list())
        out.insert(group.glyphs.ids().begin(), group.glyphs.ids().end());
    for (const auto& entry : pairs_) {
        if (!entry.first.left.isGroup())
            out.insert(entry.first.left.id);
        if (!entry.first.right.isGroup())
            out.insert(entry.first.right.id);
    }
}

void Kerning::usedGroups(std::set<uint32_t>& out) const
{
    out.clear();
    for (const auto& entry : pairs_) {
        if (entry.first.left.isGroup())
            out.insert(entry.first.left.id);
        if (entry.first.right.isGroup())
            out.insert(entry.first.right.id);
    }
}

void Kerning::unusedGroups(std::set<uint32_t>& out) const
{
    std::set<uint32_t> used;
    usedGroups(used);
    out.clear();
    for (const KerningGlyphGroup& group : groups_.list())
        if (!used.count(group.nameId))
            out.insert(group.nameId);
}

void Kerning::invalidGlyphNames(std::vector<std::string>& out) const
{
    std::set<uint32_t> ids;
    kernedGlyphs(ids);
    for (uint32_t id : ids)
        if (!otl::isValidFeaGlyphName(GlyphNameTable::nameOf(id)))
            out.push_back(GlyphNameTable::nameOf(id));
}

void Kerning::invalidGroupNames(std::vector<std::string>& out) const
{
    std::set<uint32_t> ids;
    usedGroups(ids);
    for (uint32_t id : ids)
        if (!otl::isValidFeaClassName(GlyphNameTable::nameOf(id)))
            out.push_back(GlyphNameTable::nameOf(id));
}

void Kerning::purgePairs(const Font& font, bool alsoMembers)
{
    filterPairs(font, true, alsoMembers);
}

void Kerning::filterPairs(const Font& index, bool keepListed, bool alsoMembers)
{
    dropCaches();
    auto listed = [&](uint32_t id) { return index.glyphByNameId(id) != nullptr; };
    auto glyphFails = [&](uint32_t id) { return keepListed ? !listed(id) : listed(id); };
    auto sideFails = [&](const KerningObject& side) {
        // A kept group side fails only when a listed glyph bears its name.
        if (keepListed && side.isGroup())
            return listed(side.id);
        return glyphFails(side.id);
    };
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (sideFails(it->first.left) || sideFails(it->first.right))
            it = pairs_.erase(it);
        else
            ++it;
    }
    if (!alsoMembers)
        return;
    for (KerningGlyphGroup& group : groups_.list()) {
        std::vector<uint32_t> failing;
        for (uint32_t id : group.glyphs.ids())
            if (glyphFails(id))
                failing.push_back(id);
        for (uint32_t id : failing)
            group.removeGlyph(id);
    }
}

} // namespace sx
