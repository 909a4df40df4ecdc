#pragma once
// The points of glyphs as their composite parents see them, for placing
// point-matched components: a simple glyph's own points, a composite's
// components' points one after the other, each through its transform, the
// first 65,536 of them (point numbers are 16-bit). The count and nesting
// height of each glyph are measured once per read, since the structure does
// not change while offsets are resolved; a point is then found by descending
// through the components that hold it, so no glyph's points are gathered
// whole and a hostile font costs a look-up per matched point, not a walk.

#include <cstdint>
#include <vector>

#include "engine/model/base/Point.h"
#include "engine/opentype/GlyfReader.h"

namespace sx {
class Glyph;
}

namespace ot {

class ComponentPoints {
public:
    static constexpr uint32_t kMaxPoints = 65536;

    // Both by glyph id; the transforms are read as they stand at each call.
    ComponentPoints(const std::vector<sx::Glyph*>& glyphs, const std::vector<std::vector<GlyfComponent>>& parts);

    // Whether a glyph's points are known when it is reached `depth`
    // components down: it exists, is in no cycle, and what it nests stays
    // within the component depth limit.
    bool usable(uint16_t gid, int depth);
    // How many of its points can be matched. Call only when usable.
    uint32_t count(uint16_t gid);
    // Its point number `index` (below count), in its own coordinates.
    sx::Point point(uint16_t gid, uint32_t index) const;

private:
    enum State : uint8_t { kUnseen, kOpen, kDone };
    const std::vector<GlyfComponent>* componentsOf(uint16_t gid) const;
    void measure(uint16_t gid);
    void finish(uint16_t gid);

    const std::vector<sx::Glyph*>& glyphs_;
    const std::vector<std::vector<GlyfComponent>>& parts_;
    std::vector<State> state_;
    std::vector<int> height_;       // components nested below; above the limit for cycles
    std::vector<uint32_t> count_;
    std::vector<std::vector<uint32_t>> starts_;  // a composite's first point of each component counted
};

}  // namespace ot
