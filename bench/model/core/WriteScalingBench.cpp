// Preparing and writing at the scale of large documents: a glyph layer of
// 10,000 shapes and a package of 65,535 glyphs, each shape with a pen of its
// own. Every step (adding shapes to the layer, interning pens and brushes,
// the dependency links, writing) is a lookup per object, so the work per
// shape is constant: counted under callgrind, a layer of 1,000 and one of
// 10,000 shapes take the same number of instructions per shape. The wall time
// per shape still rises once the objects (about 2.5 KB of heap per shape)
// outgrow the processor caches; the complexity fit reflects both.

#include "model/core/Objects.h"
#include "model/core/WritePreparation.h"
#include "model/formats/BlockTags.h"
#include "model/formats/BlockWriterTQC.h"
#include "model/glyph/Glyph.h"
#include "model/glyph/GlyphImpl.h"
#include "model/layer/Layer.h"
#include "model/layer/LayerImpl.h"
#include "model/shape/Shape.h"
#include "model/workspace/StorageInfo.h"

#include <benchmark/benchmark.h>

namespace {

bxShape penShape(int i)
{
    bxShape shape = bxShape::create();
    shape.setPen(QPen(QColor(i % 256, (i / 256) % 256, 7), 1 + i * 0.01));
    return shape;
}

// The write preparation and the block write of the objects under one root.
QByteArray prepareAndWrite(const QList<bxObject>& objects)
{
    bxObjects root;
    root.setItems(objects);
    StorageInfo storage(StorageInfo::ModePackage);
    ShapesPropsCounter::count(storage, root);
    CollectShapesData::collect(storage, root);
    QByteArray bytes;
    BlockWriterTQC w(&bytes, &storage);
    for (const bxObject& object : objects)
        w.writeObject(object);
    return bytes;
}

void BM_LayerOfShapes(benchmark::State& state)
{
    initBlockTags();
    const int n = int(state.range(0));
    for (auto _ : state) {
        bxLayer layer = bxLayer::create();
        QList<bxObject> shapes;
        for (int i = 0; i < n; ++i)
            shapes << layer.layerImpl()->addShape(penShape(i));
        benchmark::DoNotOptimize(prepareAndWrite(shapes));
        for (bxObject& shape : shapes)
            shape.release();
        layer.release();
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_LayerOfShapes)->Arg(1000)->Arg(3000)->Arg(10000)->Complexity()->Unit(benchmark::kMillisecond);

void BM_PackageOfGlyphs(benchmark::State& state)
{
    initBlockTags();
    const int n = int(state.range(0));
    QList<bxObject> glyphs, shapes;
    for (int i = 0; i < n; ++i) {
        bxGlyph glyph = bxGlyph::create(QStringLiteral("g%1").arg(i));
        bxLayer layer = bxLayer::createFor(glyph);
        glyph.glyphImpl()->addLayer(layer, false, false, true);
        shapes << layer.layerImpl()->addShape(penShape(i));
        glyphs << glyph;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(prepareAndWrite(glyphs + shapes));
    state.SetComplexityN(n);
    for (bxObject& shape : shapes)
        shape.release();
    for (bxObject& glyph : glyphs)
        glyph.release();
}
BENCHMARK(BM_PackageOfGlyphs)->Arg(4096)->Arg(16384)->Arg(65535)->Complexity()->Unit(benchmark::kMillisecond);

} // namespace
