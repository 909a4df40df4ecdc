// Hint replacement of the own stem autohinter: walking the recorded points
// in order, hints that do not overlap are kept in a group; where a point
// needs a hint that conflicts with the group, the group is closed and a new
// one starts at that point.

#include <algorithm>

#include "engine/hinting/AutohintGlyphBraxel.h"
#include "engine/model/outline/Layer.h"
#include "engine/opentype/HintCommand.h"

namespace sx {

namespace {

constexpr int32_t kH = HintCommand::HintH;
constexpr int32_t kV = HintCommand::HintV;
constexpr int32_t kReplace = HintCommand::Replace;

bool sameEdges(const Hint& a, const Hint& b)
{
    return a.lowEdge() == b.lowEdge() && a.highEdge() == b.highEdge();
}

// Some pair of the hints overlaps.
bool anyOverlap(const std::vector<const Hint*>& hints)
{
    for (size_t i = 0; i < hints.size(); ++i)
        for (size_t j = i + 1; j < hints.size(); ++j)
            if (hints[i]->overlaps(*hints[j]))
                return true;
    return false;
}

} // namespace

const Hint& AutohintGlyphBraxel::hintOf(int32_t code, int index) const
{
    return (code == kH ? hHints_ : vHints_)[size_t(index)];
}

bool AutohintGlyphBraxel::liesOn(int point, const Hint& hint) const
{
    const HintPoint& p = points_[size_t(point)];
    const double c = hint.horizontal ? p.y : p.x;
    return c == hint.lowEdge() || c == hint.highEdge();
}

bool AutohintGlyphBraxel::groupHasSameEdges(int32_t code, int index) const
{
    const Hint& h = hintOf(code, index);
    return std::any_of(activeGroup_.begin(), activeGroup_.end(), [&](const GroupEntry& e) {
        return e.code == code && sameEdges(hintOf(code, e.index), h);
    });
}

bool AutohintGlyphBraxel::addToGroup(int32_t code, int h, bool resolve)
{
    const Hint& hint = hintOf(code, h);
    GroupEntry* conflict = nullptr;
    for (GroupEntry& e : activeGroup_)
        if (e.code == code && hintOf(code, e.index).overlaps(hint)) {
            conflict = &e;
            break;
        }
    if (!conflict) {
        activeGroup_.push_back(GroupEntry{code, h});
        return true;
    }
    if (!resolve)
        return false;
    const bool onGroup = std::any_of(activeGroup_.begin(), activeGroup_.end(), [&](const GroupEntry& e) {
        return e.code == code && liesOn(currentPoint_, hintOf(code, e.index));
    });
    if (!onGroup)
        return false;
    const Hint& held = hintOf(code, conflict->index);
    // A point of this group already needed the held hint: it stays.
    for (int p = currentPoint_ - 1; p >= groupStart_; --p)
        if (liesOn(p, held))
            return true;
    // Otherwise the hint that the next points need wins.
    for (int p = currentPoint_ + 1; p < pointCount_; ++p) {
        if (liesOn(p, held))
            return true;
        if (liesOn(p, hint)) {
            conflict->index = h;
            return true;
        }
    }
    if (h == 0)
        conflict->index = h;
    return true;
}

void AutohintGlyphBraxel::flushGroup()
{
    for (int32_t code : {kH, kV}) {
        const std::vector<Hint>& hints = code == kH ? hHints_ : vHints_;
        for (size_t i = 0; i < hints.size(); ++i) {
            const bool excluded = std::any_of(activeGroup_.begin(), activeGroup_.end(), [&](const GroupEntry& e) {
                if (e.code != code)
                    return false;
                const Hint& g = hintOf(code, e.index);
                return sameEdges(g, hints[i]) || g.overlaps(hints[i]);
            });
            if (!excluded)
                activeGroup_.push_back(GroupEntry{code, int32_t(i)});
        }
    }
    commands_.insert(commands_.end(), activeGroup_.begin(), activeGroup_.end());
    activeGroup_.clear();
    commands_.push_back(GroupEntry{kReplace, currentPoint_});
}

void AutohintGlyphBraxel::visitPoint(int a)
{
    currentPoint_ = a;
    for (int32_t code : {kH, kV}) {
        const std::vector<Hint>& hints = code == kH ? hHints_ : vHints_;
        const std::vector<bool>& free = code == kH ? hFree_ : vFree_;
        for (size_t i = 0; i < hints.size(); ++i) {
            if (!liesOn(a, hints[i]) || groupHasSameEdges(code, int(i)) || addToGroup(code, int(i), true))
                continue;
            replacementNeeded_ = true;
            flushGroup();
            groupStart_ = a;
            visitPoint(a);
        }
        for (size_t i = 0; i < hints.size(); ++i)
            if (free[i] && !groupHasSameEdges(code, int(i)))
                addToGroup(code, int(i), false);
    }
}

void AutohintGlyphBraxel::makeReplacement(Transfer* target)
{
    if (points_.empty() || (hHints_.empty() && vHints_.empty()))
        return;
    groupStart_ = 1;
    replacementNeeded_ = false;
    activeGroup_.clear();
    commands_.clear();
    pointCount_ = int(points_.size());
    for (int32_t code : {kH, kV}) {
        const std::vector<Hint>& hints = code == kH ? hHints_ : vHints_;
        std::vector<bool>& free = code == kH ? hFree_ : vFree_;
        free.assign(hints.size(), true);
        for (size_t i = 0; i < hints.size(); ++i)
            for (int p = 0; p < pointCount_ && free[i]; ++p)
                free[i] = !liesOn(p, hints[i]);
    }

    int s = 0;
    for (int i = 0; i < pointCount_; ++i) {
        if (points_[size_t(i)].contourStart && i != s) {
            visitPoint(s);
            s = i;
        }
        visitPoint(i);
    }
    if (s != pointCount_ - 1)
        visitPoint(s);

    if (target) {
        for (const Hint& h : vHints_)
            target->addHint(h.v, h.dv, false);
        for (const Hint& h : hHints_)
            target->addHint(h.v, h.dv, true);
    }
    if (!replacementNeeded_)
        return;
    flushGroup();
    commands_.pop_back();
    Transfer* out = target ? target : target_;
    if (!out)
        return;
    // Horizontal hints are counted after the vertical ones, as sent above;
    // a replacement names the layer node of its point.
    for (const GroupEntry& e : commands_) {
        if (e.code == kH)
            out->addHintCommand(e.code, e.index + int32_t(vHints_.size()));
        else if (e.code == kV)
            out->addHintCommand(e.code, e.index);
        else
            out->addHintCommand(e.code, points_[size_t(e.index)].node);
    }
}

bool AutohintGlyphBraxel::hasOverlappingHints(const Layer& layer)
{
    collectHints_ = true;
    layer.applyTransfer(*this);
    if (points_.empty())
        return false;

    std::vector<const Hint*> h, v;
    if (layer.hintsProgram.empty()) {
        for (const Hint& hint : hHints_)
            h.push_back(&hint);
        for (const Hint& hint : vHints_)
            v.push_back(&hint);
        return anyOverlap(h) || anyOverlap(v);
    }
    for (const HintCommand& c : layer.hintsProgram) {
        if (c.code == kReplace) {
            if (anyOverlap(h) || anyOverlap(v))
                return true;
            h.clear();
            v.clear();
        } else if ((c.code == kH || c.code == kV) && c.index >= 0 && size_t(c.index) < layerHints_.size()) {
            const Hint& hint = layerHints_[size_t(c.index)];
            if (hint.horizontal == (c.code == kH))
                (c.code == kH ? h : v).push_back(&hint);
        }
    }
    return anyOverlap(h) || anyOverlap(v);
}

void AutohintGlyphBraxel::addReplaceCommands(Transfer& target)
{
    makeReplacement(&target);
}

bool AutohintGlyphBraxel::addReplaceCommands(Layer& layer)
{
    if (!hasOverlappingHints(layer))
        return false;
    layer.hintsProgram.clear();
    layer.hints.clear();
    AddReplaceCommand rewrite(&layer);
    makeReplacement(&rewrite);
    return true;
}

} // namespace sx
