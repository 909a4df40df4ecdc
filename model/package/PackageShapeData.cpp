#include "model/package/Package.h"

#include "model/glyph/Glyph.h"
#include "model/glyph/GlyphImpl.h"
#include "model/layer/Layer.h"
#include "model/shape/ShapeData.h"
#include "model/shape/ShapeDataImpl.h"

#include <QTransform>

bxGlyph bxPackage::findGlyphUsingShapeData(const bxShapeData& data, QTransform& transform,
                                           const QString& layerName) const
{
    const PackageImpl* package = packageImpl();
    const ShapeDataImpl* shared = data.dataImpl();
    if (!package || !shared || !package->existingSxPackage())
        return bxGlyph();
    // The data knows every shape that shows it: no walk over the glyphs.
    GlyphImpl* found = nullptr;
    for (auto it = shared->referringShapes.constBegin(); it != shared->referringShapes.constEnd(); ++it) {
        const bxShape& shape = it.value();
        const bxLayer layer(shape.parent());
        if (!layer.isValid() || layer.name() != layerName)
            continue;
        GlyphImpl* glyph = layer.liveGlyphImpl();
        if (!glyph || glyph->sxPackage() != package->existingSxPackage())
            continue;
        if (!found || glyph->sxGlyphId() < found->sxGlyphId()) {
            found = glyph;
            transform = shape.transform();
        }
    }
    return bxGlyph(found);
}
