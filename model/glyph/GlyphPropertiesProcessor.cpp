#include "model/glyph/GlyphPropertiesProcessor.h"

#include "model/core/Model.h"
#include "model/glyph/Glyph.h"
#include "model/glyph/GlyphImpl.h"
#include "model/layer/Layer.h"
#include "model/layer/LayerImpl.h"

namespace {

const bool kRegistered =
    (bxModel::registerKind(GlyphPropertiesProcessorImpl::Kind, &GlyphPropertiesProcessorImpl::create), true);

// The layers of the glyph after its pending engine data is loaded.
QList<bxLayer> loadedLayers(GlyphImpl* glyph)
{
    if (!glyph)
        return {};
    glyph->loadPendingSxData();
    return glyph->layers();
}

// The layer's processor, made with the layer when it has none yet.
bxPropertiesProcessor layerProcessor(const bxLayer& layer)
{
    LayerImpl* d = layer.layerImpl();
    if (!d)
        return bxPropertiesProcessor();
    d->initPropertiesProcessor();
    return d->propertiesProcessor;
}

} // namespace

GlyphPropertiesProcessorImpl::GlyphPropertiesProcessorImpl(GlyphImpl* glyph)
{
    (void)kRegistered;
    setOwner(glyph);
}

GlyphImpl* GlyphPropertiesProcessorImpl::glyph() const
{
    auto* g = dynamic_cast<GlyphImpl*>(owner());
    return g && !g->isReleased() ? g : nullptr;
}

void GlyphPropertiesProcessorImpl::gatherProperties()
{
    GlyphImpl* g = glyph();
    if (!g)
        return;
    const bxLayer active = g->activeLayer();
    if (active.isNull())
        return;
    // The layer's processor resolves names through this one and the
    // package's above it.
    if (PropertiesProcessorImpl* p = layerProcessor(active).processorImpl())
        p->prepareData(this, active.transform());
}

void GlyphPropertiesProcessorImpl::refreshEntries()
{
    const QList<bxLayer> layers = loadedLayers(glyph());
    for (const bxLayer& layer : layers) {
        if (layer.isValid() && layer.isChanged()) {
            QList<bxObject> list;
            layer.getProperties(list);
            collectProperties(list, transform());
        }
    }
    OwnedPropertiesProcessorImpl::refreshEntries();
}

bool GlyphPropertiesProcessorImpl::hasChanges() const
{
    const QList<bxLayer> layers = loadedLayers(glyph());
    for (const bxLayer& layer : layers) {
        const LayerImpl* d = layer.layerImpl();
        if (d && d->propertiesProcessor.hasChanges())
            return true;
    }
    return false;
}

void GlyphPropertiesProcessorImpl::unbindProperties()
{
    OwnedPropertiesProcessorImpl::unbindProperties();
    const QList<bxLayer> layers = loadedLayers(glyph());
    for (const bxLayer& layer : layers) {
        if (const LayerImpl* d = layer.layerImpl())
            d->propertiesProcessor.unbindProperties();
    }
}

// --- the glyph's processor ----------------------------------------------------

bxPropertiesProcessor GlyphImpl::propertiesProcessor()
{
    if (isReleased())
        return bxPropertiesProcessor();
    if (m_propertiesProcessor.isNull())
        m_propertiesProcessor = bxPropertiesProcessor(bxObject(new GlyphPropertiesProcessorImpl(this)));
    return m_propertiesProcessor;
}

void GlyphImpl::releasePropertiesProcessor()
{
    if (m_propertiesProcessor.isValid())
        m_propertiesProcessor.release();
    m_propertiesProcessor = bxPropertiesProcessor();
}

bxPropertiesProcessor bxGlyph::propertiesProcessor() const
{
    GlyphImpl* g = glyphImpl();
    return g ? g->propertiesProcessor() : bxPropertiesProcessor();
}
