#include "engine/opentype/ComponentPoints.h"

#include <algorithm>
#include <utility>

#include "engine/model/glyph/Glyph.h"
#include "engine/model/glyph/TrueTypeData.h"

namespace ot {

namespace {
constexpr int kTooDeep = sx::Glyph::kMaxComponentDepth + 1;
}

ComponentPoints::ComponentPoints(const std::vector<sx::Glyph*>& glyphs,
                                 const std::vector<std::vector<GlyfComponent>>& parts)
    : glyphs_(glyphs), parts_(parts), state_(glyphs.size(), kUnseen), height_(glyphs.size(), 0),
      count_(glyphs.size(), 0), starts_(glyphs.size())
{
}

const std::vector<GlyfComponent>* ComponentPoints::componentsOf(uint16_t gid) const
{
    return gid < parts_.size() && !parts_[gid].empty() ? &parts_[gid] : nullptr;
}

bool ComponentPoints::usable(uint16_t gid, int depth)
{
    if (gid >= glyphs_.size())
        return false;
    measure(gid);
    return depth + height_[gid] <= sx::Glyph::kMaxComponentDepth;
}

uint32_t ComponentPoints::count(uint16_t gid)
{
    measure(gid);
    return count_[gid];
}

// Depth first without recursion, so a long chain of composites cannot
// exhaust the stack; a component met while still open closes a cycle.
void ComponentPoints::measure(uint16_t root)
{
    if (state_[root] == kDone)
        return;
    std::vector<std::pair<uint16_t, size_t>> stack{{root, 0}};
    state_[root] = kOpen;
    while (!stack.empty()) {
        const uint16_t gid = stack.back().first;
        const size_t next = stack.back().second;
        const std::vector<GlyfComponent>* components = componentsOf(gid);
        if (components && next < components->size()) {
            ++stack.back().second;
            const uint16_t child = (*components)[next].glyph;
            if (child < glyphs_.size() && state_[child] == kUnseen) {
                state_[child] = kOpen;
                stack.emplace_back(child, 0);
            }
            continue;
        }
        finish(gid);
        state_[gid] = kDone;
        stack.pop_back();
    }
}

// Components past the 65,536th point add nothing a parent can match, so
// they neither count nor make the glyph too deep.
void ComponentPoints::finish(uint16_t gid)
{
    const std::vector<GlyfComponent>* components = componentsOf(gid);
    if (!components) {
        if (const sx::TrueTypeData* tt = glyphs_[gid]->trueTypeData())
            count_[gid] = uint32_t(std::min<size_t>(tt->points.size(), kMaxPoints));
        return;
    }
    uint32_t total = 0;
    int height = 0;
    for (const GlyfComponent& c : *components) {
        if (total >= kMaxPoints)
            break;
        if (c.glyph >= glyphs_.size() || state_[c.glyph] != kDone) {
            height = kTooDeep;
            break;
        }
        height = std::max(height, std::min(height_[c.glyph] + 1, kTooDeep));
        starts_[gid].push_back(total);
        total = std::min(kMaxPoints, total + count_[c.glyph]);
    }
    height_[gid] = height;
    count_[gid] = total;
}

sx::Point ComponentPoints::point(uint16_t gid, uint32_t index) const
{
    const std::vector<GlyfComponent>* components = componentsOf(gid);
    if (!components) {
        const sx::TrueTypePoint& p = glyphs_[gid]->trueTypeData()->points[index];
        return sx::Point(p.x, p.y);
    }
    const std::vector<uint32_t>& starts = starts_[gid];
    const size_t i = size_t(std::upper_bound(starts.begin(), starts.end(), index) - starts.begin()) - 1;
    const GlyfComponent& c = (*components)[i];
    return point(c.glyph, index - starts[i]).transformed(c.matrix);
}

}  // namespace ot
