// PostScript autohinting of a layer: the engine's hint maker runs over the
// layer's outline and its hints become the layer's hint guide lines.

#include "engine/curves/MakeHints.h"
#include "engine/model/font/AutohintOptions.h"
#include "engine/model/font/FontFace.h"
#include "engine/model/outline/Layer.h"
#include "model/glyph/GlyphImpl.h"
#include "model/layer/Layer.h"
#include "model/layer/LayerImpl.h"
#include "model/workspace/Preferences.h"

namespace {

// Bits of "tth.hinting_flag" read here.
constexpr quint32 kReplaceHints = 0x100;  // drop existing hints first

} // namespace

bool bxLayer::autohint()
{
    LayerImpl* d = layerImpl();
    if (!d)
        return false;
    sx::Layer engine("Body");
    fillSxData(engine, false, true, false);
    engine.applyTransform();
    for (sx::Shape& shape : engine.shapes) {
        for (sx::Contour& contour : shape.contours)
            contour.toCurves(5.0);
    }
    if (bxPreferences::tthHintingFlag() & kReplaceHints)
        engine.hints.clear();
    const GlyphImpl* glyph = liveGlyphImpl();
    const sx::FontFace* package = glyph ? glyph->sxPackage() : nullptr;
    sx::MakeHints::run(package ? package->font : nullptr, &engine, sx::T1AutohintOptions());
    removeHints(true, true);
    d->assignSxHints(engine);
    d->changed();
    // Binding the new hints to nodes ("tth.hinting_flag" 0x200) joins with
    // hints2links.
    return true;
}
