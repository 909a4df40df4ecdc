#include "engine/hinting/ZoneMeasurer.h"

#include <algorithm>
#include <cmath>

#include "engine/model/font/Font.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/model/outline/SarnixData.h"

namespace sx {

namespace {

// Overshoot farther than this fraction of the base is not an overshoot.
constexpr double kOvershootLimit = 0.3;
// Baseline glyphs reaching lower than this (thousandths of the em) are
// not round bottoms.
constexpr double kBaselineReach = 30;

const std::vector<const char*> kBaselineRound = {"U", "V", "afii10032", "C", "G", "O", "Theta"};
const std::vector<const char*> kXHeightFlat = {"afii10087", "y", "v", "w", "x"};
const std::vector<const char*> kXHeightRound = {"rho", "afii10065", "afii10080", "a", "c", "e", "o"};
const std::vector<const char*> kCapFlat = {"Epsilon", "E", "afii10031", "K", "L", "H", "I"};
const std::vector<const char*> kCapRound = {"A", "Theta", "afii10032", "C", "G", "O"};
const std::vector<const char*> kDescenderFlat = {"afii10082", "rho", "p", "q"};
const std::vector<const char*> kDescenderRound = {"eta", "afii10085", "g"};

bool usable(const Rect& box)
{
    return !box.empty && !box.isInverted();
}

} // namespace

Rect ZoneMeasurer::glyphBox(const Glyph* glyph) const
{
    if (!glyph || !font_)
        return Rect();
    SarnixData* data = glyph->sarnixData();
    if (!data)
        return Rect();
    const Layer* layer = layerName_.empty() ? data->activeLayer() : data->layerByName(layerName_, true);
    if (!layer || (!layerName_.empty() && layer->name != layerName_))
        return Rect();
    return layer->boundingBox(font_->glyphSource(), Matrix(), false);
}

Rect ZoneMeasurer::boxOf(const char* name) const
{
    return font_ ? glyphBox(font_->glyphByName(name)) : Rect();
}

bool ZoneMeasurer::overshoot(const std::vector<const char*>& names, double base, bool upward, double& result) const
{
    bool met = false;
    result = base;
    for (const char* name : names) {
        const Rect box = boxOf(name);
        if (!usable(box))
            continue;
        met = true;
        const double edge = upward ? box.yMax : box.yMin;
        const double beyond = upward ? edge - base : base - edge;
        // A glyph reaching too far (or not as far as the base) is not an
        // overshoot and is left out; it does not undo what others found.
        if (beyond >= 0 && beyond / std::fabs(base) <= kOvershootLimit)
            result = upward ? std::max(result, edge) : std::min(result, edge);
    }
    return met;
}

void ZoneMeasurer::measure()
{
    zones.clear();
    zones.reserve(20);
    const double t = unitsPerEm_ * kBaselineReach / 1000;

    double low = 0;
    for (const char* name : kBaselineRound) {
        const Rect box = boxOf(name);
        if (usable(box) && box.yMin >= -t)
            low = std::min(low, box.yMin);
    }
    zones.emplace_back(0, std::fabs(low), false);
    const double baselineWidth = std::fabs(low);

    double xh = 0;
    for (const char* name : kXHeightFlat) {
        const Rect box = boxOf(name);
        if (usable(box))
            xh = std::max(xh, box.yMax);
    }
    double r;
    if (xh > 0 && overshoot(kXHeightRound, xh, true, r))
        zones.emplace_back(xh, r - xh, true);

    double cap = 0;
    for (const char* name : kCapFlat) {
        const Glyph* g = font_ ? font_->glyphByName(name) : nullptr;
        if (!usable(glyphBox(g)))
            continue;
        const Rect whole = g->boundingBox(font_->glyphSource(), Matrix(), false, true);
        if (usable(whole))
            cap = std::max(cap, whole.yMax);
    }
    if (cap > 0 && overshoot(kCapRound, cap, true, r))
        zones.emplace_back(cap, r - cap, true);

    double desc = 0;
    for (const char* name : kDescenderFlat) {
        const Rect box = boxOf(name);
        if (usable(box))
            desc = std::min(desc, box.yMin);
    }
    if (desc < 0 && desc < -baselineWidth && overshoot(kDescenderRound, desc, false, r))
        zones.emplace_back(desc, desc - r, false);
}

} // namespace sx
