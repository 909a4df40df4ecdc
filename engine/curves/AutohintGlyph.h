#pragma once
// The base of the PostScript stem autohinters that run as steps of the
// outline pipeline: an outline is walked in, autohint() finds its stems and
// the hints and replacement commands go to a downstream transfer that can
// be changed between glyphs.

#include "engine/curves/MakeHints.h"

namespace sx {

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
