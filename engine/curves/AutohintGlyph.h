#pragma once
// The base of the PostScript stem autohinters that run as steps of the
// outline pipeline: an outline is walked in, autohint() finds its stems and
// the hints and replacement commands go to a downstream transfer that can
// be changed between glyphs.

#include <cstdint>

#include "engine/curves/MakeHints.h"

namespace sx {

// Numbers the points of a layer walk as the layer numbers its nodes (every
// node of every contour, open ones included, in walk order), so that the
// autohinters name replacement points by layer node. The curve that closes
// a contour ends on the contour's first node, which keeps its number.
class LayerNodeCounter {
public:
    void reset() { *this = LayerNodeCounter(); }
    // nodeCount -1: the walk does not say (no closing curve is recognised).
    void beginContour(int nodeCount)
    {
        contourBase_ = base_;
        contourNodes_ = nodeCount;
        cursor_ = base_;
        base_ += nodeCount > 0 ? nodeCount : 0;
    }
    // The node of the next point the walk delivers.
    int32_t next()
    {
        if (contourNodes_ >= 0 && cursor_ >= contourBase_ + contourNodes_)
            return contourBase_;
        return cursor_++;
    }
    // The first node after the contours begun so far.
    int32_t following() const { return base_; }

private:
    int32_t base_ = 0;
    int32_t contourBase_ = 0;
    int32_t contourNodes_ = -1;
    int32_t cursor_ = 0;
};

class AutohintGlyph : public GlyphAutohinter {
public:
    explicit AutohintGlyph(Transfer* target = nullptr) : target_(target) {}

    // Where hints (addHint) and commands (addHintCommand) go; null drops them.
    virtual void setTarget(Transfer* target) { target_ = target; }
    Transfer* target() const { return target_; }
    // Called once after the font's metrics, zones and stems were walked in.
    virtual void prepare() {}

protected:
    Transfer* target_;
};

} // namespace sx
