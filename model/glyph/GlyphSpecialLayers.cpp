// The glyph's special layers arranged by name: masks, the instance layer
// "#instance" with its preview state, and the image and "bw" layers kept
// last. (The spacing bubble is in GlyphBubble.cpp.)

#include "model/glyph/Glyph.h"

#include "engine/model/outline/Layer.h"
#include "model/core/ItemsNotices.h"
#include "model/glyph/GlyphImpl.h"
#include "model/layer/Layer.h"
#include "model/layer/LayerImpl.h"
#include "model/package/Package.h"
#include "model/variations/Interpolation.h"
#include "model/workspace/Preferences.h"

namespace {

const QString kInstanceLayerName = QStringLiteral("#instance");

} // namespace

// --- preview state and the instance layer --------------------------------------

int bxGlyph::previewState() const
{
    const GlyphImpl* g = glyphImpl();
    return g ? g->previewState : 0;
}

void bxGlyph::setPreviewState(int state) const
{
    if (GlyphImpl* g = glyphImpl())
        g->previewState = state;
}

void bxGlyph::invalidatePreview() const
{
    setPreviewState(1);
}

int bxGlyph::updateInstanceLayer(const mutatorNS::Location* instance, const QList<bxPackage>& masters,
                                 int option) const
{
    GlyphImpl* g = glyphImpl();
    if (!g)
        return 0;
    // Only a glyph marked by invalidatePreview is computed again.
    if (g->previewState != 1)
        return g->previewState;
    const bxPackage package = g->package();
    if (package.isNull() || (!instance && !package.currentInstance()))
        return removeInstanceLayer();
    const mutatorNS::Location location = instance ? *instance : *package.currentInstance();

    QList<bxPackage> fonts = masters.isEmpty() ? package.variationPackages() : masters;
    if (!fonts.contains(package))
        fonts.append(package);
    MatchContext prepared;
    if (prepareInterpolation(prepared, g->name(), fonts, 0, option) <= 0)
        return removeInstanceLayer();
    sx::Layer interpolated;
    if (!interpolateInstance(location, prepared, interpolated))
        return removeInstanceLayer();

    const bool existed = g->findLayer(kInstanceLayerName, Qt::CaseSensitive).isValid();
    g->previewState = g->setInstanceLayer(interpolated);
    if (g->previewState == 2 && !existed)
        bxItemsNotices::signalUndoRedo(package, *this);

    // Instance previews: a layer named with "#" and a location shows the
    // glyph interpolated there.
    g->loadPendingSxData();
    const QList<bxLayer> layers = g->layers();
    for (bxLayer layer : layers) {
        const QString name = layer.name();
        const int hash = name.indexOf(QLatin1Char('#'));
        if (hash < 0)
            continue;
        const QString text = name.mid(hash + 1);
        if (text.isEmpty() || text.compare(QLatin1String("instance"), Qt::CaseInsensitive) == 0)
            continue;
        QMap<QString, double> axes;
        package.getMasterPosition(text, axes);
        if (axes.isEmpty())
            continue;
        mutatorNS::Location at;
        instanceFromAxisMap(axes, at);
        sx::Layer preview;
        if (interpolateInstance(at, prepared, preview)) {
            layer.assignSxLayerKeepingFlags(preview);
            layer.setName(name);
        }
    }
    return g->previewState;
}

int bxGlyph::updateInstanceLayer() const
{
    return updateInstanceLayer(nullptr, QList<bxPackage>(), 1);
}

int bxGlyph::removeInstanceLayer() const
{
    GlyphImpl* g = glyphImpl();
    if (!g)
        return 0;
    const bxLayer instance = g->findLayer(kInstanceLayerName, Qt::CaseSensitive);
    if (instance.isValid()) {
        bxItemsNotices::signalUndoRedo(bxPackage::registered(g->sxPackage()), *this);
        g->removeLayer(instance);
    }
    g->previewState = 0;
    return 0;
}

int GlyphImpl::setInstanceLayer(const sx::Layer& sxLayer)
{
    bxLayer layer = findLayer(kInstanceLayerName, Qt::CaseSensitive);
    if (layer.isNull()) {
        layer = bxLayer(new LayerImpl(this));
        const bxPackage owner = bxPackage::registered(m_sxPackage);
        if (owner.isValid()) {
            layer.setViewState(owner.instanceAttributes(), true, true);
        } else {
            layer.setService(true);
            layer.setWireframe(true);
            layer.setWireframeColor(QColor(Qt::red));
        }
        if (indexOfLayer(layer) < 0) {
            // The new layer takes the place of a layer carrying its (still
            // empty) name, or the first place.
            const bxLayer namesake = findLayer(layer.name(), Qt::CaseSensitive);
            int at = 0;
            if (namesake.isValid()) {
                at = indexOfLayer(namesake);
                if (m_activeLayer == namesake)
                    m_activeLayer.reset();
                m_layers.removeAt(at);
                detachLayer(namesake);
            }
            m_layers.insert(at, layer);
        }
        bindLayers();
    }
    if (layer.isNull())
        return 0;
    const bool wasActive = layer.isActive();
    layer.assignSxLayerKeepingFlags(sxLayer);
    layer.setName(kInstanceLayerName);
    const QList<bxShape> shapes = layer.shapes();
    if (!shapes.isEmpty())
        bxShape(shapes.first()).setActive(true);
    if (wasActive) {
        // Made active again: the advance and the ink box follow the new
        // content.
        m_activeLayer.reset();
        setActiveLayer(layer);
    }
    return 2;
}

void bxLayer::assignSxLayerKeepingFlags(const sx::Layer& in)
{
    LayerImpl* d = layerImpl();
    if (!d)
        return;
    const LayerViewState kept = viewState();
    const QList<bxShape> shapes = d->shapes();
    for (const bxShape& shape : shapes)
        d->removeShape(shape);
    // Guide lines and anchors are appended by the assignment; without
    // clearing them a layer assigned again and again (the instance layer
    // at every preview) would pile up copies.
    removeGuides(true, true);
    clearAnchors();
    assignSxLayer(in, true, true, true, true, true);
    setService(kept.service);
    setWireframe(kept.wireframe);
    setLocked(kept.locked);
    setVisible(kept.visible);
    setWireframeColor(kept.wireframeColor);
    // The content is new now, not at the next change flush.
    d->resetCachedBoxes();
}

// --- masks ------------------------------------------------------------------------

bxLayer bxGlyph::ensureMaskLayer() const
{
    const bxLayer active = activeLayer();
    if (active.isNull())
        return bxLayer();
    const QString name = active.name();
    if (name.startsWith(QLatin1String("mask"), Qt::CaseInsensitive))
        return active;
    const QString maskName = name.compare(QLatin1String("body"), Qt::CaseInsensitive) == 0
        ? QStringLiteral("mask")
        : QStringLiteral("mask.") + name;
    bxLayer mask = findLayerCreate(maskName, Qt::CaseSensitive);
    mask.setService(true);
    mask.setWireframe(true);
    mask.setWireframeColor(bxPreferences::colorMaskLocal());
    return mask;
}

void bxGlyph::syncMaskLayers(bool keepActive) const
{
    if (GlyphImpl* g = glyphImpl())
        g->syncMaskLayers(keepActive);
}

void GlyphImpl::syncMaskLayers(bool keepActive)
{
    loadPendingSxData();
    const bxLayer remembered = m_activeLayer;

    const auto takeOut = [this](const QString& name) {
        bxLayer layer = findLayer(name, Qt::CaseInsensitive);
        if (layer.isValid()) {
            layer.setVisible(false);
            removeLayer(layer);
        }
        return layer;
    };
    const bxLayer img = takeOut(QStringLiteral("img"));
    const bxLayer bw = takeOut(QStringLiteral("bw"));

    QList<bxLayer> order;
    for (const bxLayer& layer : qAsConst(m_layers)) {
        if (layer.isValid() && !layer.isService())
            order.append(layer);
    }
    const bxLayer fallback = order.isEmpty() ? bxLayer() : order.last();
    const QString maskPrefix = QStringLiteral("mask.");
    for (const bxLayer& layer : qAsConst(m_layers)) {
        if (layer.isNull() || !layer.isService())
            continue;
        int at = -1;
        const QString name = layer.name();
        if (name.startsWith(maskPrefix)) {
            const QString master = name.mid(maskPrefix.size());
            for (int i = 0; i < order.size() && at < 0; ++i) {
                if (!order.at(i).isService() && order.at(i).name() == master)
                    at = i;
            }
        }
        if (at >= 0)
            order.insert(at, layer);
        else
            order.append(layer);
    }
    if (bw.isValid())
        order.append(bw);
    if (img.isValid())
        order.append(img);

    clearLayers();
    m_layers = order;
    bindLayers();
    if (keepActive && !(remembered.isValid() && setActiveLayer(remembered)) && fallback.isValid())
        setActiveLayer(fallback);
}
