// Handing out cached glyph pictures: glyph cells and paragraphs ask the
// cache for every glyph on every paint, so a hit must cost a key and a
// lookup, not a walk over the glyph's package and layers.

#include "ui/text/GlyphImageCache.h"

#include "engine/model/font/Font.h"
#include "engine/model/font/FontFace.h"
#include "engine/model/font/Style.h"
#include "engine/model/glyph/Glyph.h"
#include "model/contour/Contour.h"
#include "model/core/Node.h"
#include "model/glyph/Glyph.h"
#include "model/glyph/GlyphImpl.h"
#include "model/glyph/OndrelData.h"
#include "model/layer/Layer.h"
#include "model/layer/LayerImpl.h"
#include "model/package/Package.h"
#include "model/shape/Shape.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

bxContour square(double x, double y, double size)
{
    QList<bxNode> nodes;
    for (const QPointF& p : {QPointF(x, y), QPointF(x + size, y), QPointF(x + size, y + size), QPointF(x, y + size)})
        nodes.append(bxNode::create(p, bxNode::On));
    return bxContour::create(nodes, true);
}

// A package of application glyphs, each with a few layers of squares, bound
// to the engine glyphs of its font.
struct AppFont {
    explicit AppFont(int glyphCount)
    {
        style->metrics.upm = 1000;
        face = std::make_unique<sx::FontFace>(style.get(), font.get());
        package = bxPackage(face.get());
        for (int i = 0; i < glyphCount; ++i) {
            const QString name = QStringLiteral("g%1").arg(i);
            bxGlyph glyph = bxGlyph::create(name);
            GlyphImpl* g = glyph.glyphImpl();
            g->setSxPackage(face.get());
            g->registerSxGlyph();
            sx::Glyph* engine = g->sxGlyphPtr();
            engine->setName(name.toStdString());
            engine->retain();
            font->addGlyph(engine);
            attachOndrelData(engine, face.get());
            for (int l = 0; l < 4; ++l) {
                bxLayer layer = bxLayer::createFor(glyph);
                layer.setName(QStringLiteral("Layer %1").arg(l));
                bxShape shape = bxShape::create();
                shape.addContour(square(50 + 10 * l, 0, 400));
                layer.layerImpl()->addShape(shape);
                layer.setAdvanceWidth(500);
                g->addLayer(layer, false, false, l == 0);
            }
            glyphs.push_back(glyph);
            engines.push_back(engine);
        }
        font->invalidateGlyphIndex();
    }
    ~AppFont()
    {
        for (bxGlyph& glyph : glyphs)
            glyph.release();
    }

    sx::Ref<sx::Style> style = sx::Ref<sx::Style>::adopt(new sx::Style);
    sx::Ref<sx::Font> font = sx::Ref<sx::Font>::adopt(new sx::Font);
    std::unique_ptr<sx::FontFace> face;
    bxPackage package;
    std::vector<bxGlyph> glyphs;
    std::vector<sx::Glyph*> engines;
};

void BM_CachedGlyphImages(benchmark::State& state)
{
    AppFont font(256);
    GlyphImageCache cache;
    for (sx::Glyph* engine : font.engines)
        cache.glyphImage(font.face.get(), engine, 24, 0.024);
    for (auto _ : state) {
        for (sx::Glyph* engine : font.engines)
            benchmark::DoNotOptimize(cache.glyphImage(font.face.get(), engine, 24, 0.024));
    }
    state.SetItemsProcessed(state.iterations() * int64_t(font.engines.size()));
}
BENCHMARK(BM_CachedGlyphImages);

} // namespace
