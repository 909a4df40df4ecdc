// The glyph handle's layer operations. Those that read the layer list load
// engine data that is still pending first.

#include "model/glyph/Glyph.h"

#include "model/core/ObjectsList.h"
#include "model/glyph/GlyphImpl.h"
#include "model/layer/Layer.h"
#include "model/shape/Shape.h"
#include "model/shape/ShapeData.h"

#include <QColor>

namespace {

// The glyph with its pending engine data loaded; null for a null handle.
GlyphImpl* loaded(const bxGlyph& glyph)
{
    GlyphImpl* g = glyph.glyphImpl();
    if (g)
        g->loadPendingSxData();
    return g;
}

// A layer about to join the glyph that still has the default wireframe
// colour takes the colour of its place, so that neighbours differ.
void colourByIndex(GlyphImpl* g, bxLayer layer)
{
    static const QColor kDefaultWireframe(QStringLiteral("#004b96"));
    if (layer.isValid() && layer.wireframeColor() == kDefaultWireframe)
        layer.setWireframeColorFromIndex(g->layers().size());
}

template <class Visit>
void forEachLayer(const bxGlyph& glyph, Visit visit)
{
    if (const GlyphImpl* g = glyph.glyphImpl()) {
        const QList<bxLayer> layers = g->layers();
        for (bxLayer layer : layers) {
            if (layer.isValid())
                visit(layer);
        }
    }
}

template <class Visit>
void forEachShape(const bxGlyph& glyph, Visit visit)
{
    forEachLayer(glyph, [&visit](bxLayer& layer) {
        for (bxShape shape : layer.shapes())
            visit(shape);
    });
}

} // namespace

QList<bxLayer> bxGlyph::layers() const
{
    const GlyphImpl* g = loaded(*this);
    return g ? g->layers() : QList<bxLayer>();
}

bxLayer bxGlyph::activeLayer() const
{
    GlyphImpl* g = loaded(*this);
    return g ? g->activeLayer() : bxLayer();
}

bool bxGlyph::setActiveLayer(const bxLayer& layer) const
{
    GlyphImpl* g = loaded(*this);
    return g && g->setActiveLayer(layer);
}

bxLayer bxGlyph::updateActiveLayer(bool activate) const
{
    GlyphImpl* g = glyphImpl();
    return g ? g->updateActiveLayer(activate) : bxLayer();
}

bxLayer bxGlyph::currentLayer() const
{
    GlyphImpl* g = glyphImpl();
    return g ? g->currentLayer() : bxLayer();
}

bxLayer bxGlyph::bodyLayer() const
{
    const GlyphImpl* g = loaded(*this);
    return g ? g->bodyLayer() : bxLayer();
}

bxLayer bxGlyph::findLayer(const QString& name, Qt::CaseSensitivity cs) const
{
    const GlyphImpl* g = loaded(*this);
    return g ? g->findLayer(name, cs) : bxLayer();
}

bxLayer bxGlyph::findLayerCreate(const QString& name, Qt::CaseSensitivity cs) const
{
    GlyphImpl* g = loaded(*this);
    if (!g)
        return bxLayer();
    const bxLayer found = g->findLayer(name, cs);
    if (found.isValid())
        return found;
    const bxLayer layer = bxLayer::create(name);
    colourByIndex(g, layer);
    // Inserted first under the naming rule (an older layer of the name is
    // renamed and hidden) and left inactive.
    g->addLayer(layer, true, false, false);
    bxGlyph(*this).changed();
    return layer;
}

bxLayer bxGlyph::getLayerByName(const QString& name, bool create) const
{
    GlyphImpl* g = glyphImpl();
    return g ? g->getLayerByName(name, create) : bxLayer();
}

void bxGlyph::addLayer(const bxLayer& layer, bool atFront, bool replace, bool makeActive) const
{
    GlyphImpl* g = glyphImpl();
    if (!g || layer.isNull())
        return;
    colourByIndex(g, layer);
    g->addLayer(layer, atFront, replace, makeActive);
}

void bxGlyph::addLayers(const QList<bxLayer>& layers) const
{
    if (GlyphImpl* g = glyphImpl())
        g->addLayers(layers);
}

void bxGlyph::setLayers(const QList<bxLayer>& layers) const
{
    if (GlyphImpl* g = glyphImpl())
        g->setLayers(layers);
}

void bxGlyph::removeLayer(const bxLayer& layer) const
{
    if (GlyphImpl* g = glyphImpl())
        g->removeLayer(layer);
}

void bxGlyph::clearLayers() const
{
    if (GlyphImpl* g = glyphImpl())
        g->clearLayers();
}

bool bxGlyph::hasLayer(const bxLayer& layer) const
{
    const GlyphImpl* g = loaded(*this);
    return g && layer.impl() && g->layerIndex(layer) >= 0;
}

bool bxGlyph::hasShapeDataInLayers(const bxShapeData& data) const
{
    const GlyphImpl* g = loaded(*this);
    if (!g)
        return false;
    for (const bxLayer& layer : g->layers()) {
        if (layer.hasShapeData(data))
            return true;
    }
    return false;
}

int bxGlyph::nonMaskLayersCount() const
{
    int count = 0;
    forEachLayer(*this, [&count](const bxLayer& layer) {
        if (!layer.isMaskLayer())
            ++count;
    });
    return count;
}

QString bxGlyph::defaultLayerName() const
{
    const GlyphImpl* g = glyphImpl();
    return g ? g->defaultLayerName() : QString();
}

QString bxGlyph::uniqueLayerNameExcept(const bxLayer& except, const QString& name) const
{
    const GlyphImpl* g = glyphImpl();
    return g ? g->uniqueLayerNameExcept(except, name) : QString();
}

bxObjectsList<bxLayer> bxGlyph::getStateObject() const
{
    GlyphImpl* g = glyphImpl();
    return g ? g->stateObject() : bxObjectsList<bxLayer>();
}

void bxGlyph::setStateObject(const bxObject& state) const
{
    if (GlyphImpl* g = glyphImpl())
        g->setStateObject(bxObjectsList<bxLayer>(state));
}

void bxGlyph::killAutoLayers() const
{
    loaded(*this);
    forEachLayer(*this, [](bxLayer& layer) { layer.killAuto(); });
}

bool bxGlyph::isActiveLayerAuto() const
{
    return activeLayer().isAutoLayer();
}

bool bxGlyph::isActiveLayerDerived() const
{
    return activeLayer().isDerivedLayer();
}

bool bxGlyph::activeLayerHasGlyphComposite() const
{
    return activeLayer().hasGlyphComposite();
}

bool bxGlyph::activeLayerHasTTHProgram() const
{
    GlyphImpl* g = glyphImpl();
    return g && g->activeLayer().hasTTH();
}

bool bxGlyph::activeLayerHasTTData() const
{
    GlyphImpl* g = glyphImpl();
    return g && g->activeLayer().hasTTData();
}

void bxGlyph::unselectAllNodes() const
{
    forEachShape(*this, [](bxShape& shape) { shape.unselectAllNodes(); });
}

void bxGlyph::prepareTransformationData() const
{
    forEachShape(*this, [](bxShape& shape) { shape.prepareTransformationData(); });
}

void bxGlyph::resetTransformationData() const
{
    forEachShape(*this, [](bxShape& shape) { shape.resetTransformationData(); });
}

int bxGlyph::applyTransform(const QTransform& t) const
{
    GlyphImpl* g = glyphImpl();
    return g && g->applyTransform(t) ? 1 : 0;
}
