// The glyph's boxes over its layers and the engine outline data written
// from them.

#include "model/glyph/GlyphImpl.h"

#include "engine/model/font/FontFace.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/model/outline/Layer.h"
#include "engine/model/outline/SarnixData.h"
#include "model/glyph/Glyph.h"
#include "model/layer/LayerImpl.h"

namespace {

// A layer counts for the glyph's boxes while it is live and visible.
LayerImpl* countingLayer(const bxLayer& layer)
{
    LayerImpl* d = layer.layerImpl();
    return d && d->isValid() && d->isVisible ? d : nullptr;
}

// The union of one box of every counting layer, each through its layer's
// transform.
QRectF unitedLayerBoxes(const QList<bxLayer>& layers, QRectF (LayerImpl::*box)())
{
    QRectF united;
    for (const bxLayer& layer : layers) {
        LayerImpl* d = countingLayer(layer);
        if (!d)
            continue;
        const QRectF r = (d->*box)();
        if (!r.isNull())
            united |= d->transform.mapRect(r);
    }
    return united;
}

} // namespace

void GlyphImpl::setSxPackage(sx::FontFace* package)
{
    if (m_ownSxPackage && m_ownSxPackage.get() != package)
        m_ownSxPackage.reset();
    m_sxPackage = package;
}

QRectF GlyphImpl::bodyRect() const
{
    return unitedLayerBoxes(m_layers, &LayerImpl::boundingBox);
}

QRectF GlyphImpl::layersBox() const
{
    return unitedLayerBoxes(m_layers, &LayerImpl::contourRect);
}

QRectF GlyphImpl::inkBox(const QTransform& tx)
{
    if (m_inkBox.isNull() || m_inkBoxTransform != tx) {
        m_inkBoxTransform = tx;
        QRectF box;
        for (const bxLayer& layer : qAsConst(m_layers)) {
            LayerImpl* d = countingLayer(layer);
            if (!d || d->isService)
                continue;
            const QRectF r = d->inkBox(tx);
            if (!r.isNull())
                box |= r;
        }
        m_inkBox = box;
    }
    return m_inkBox;
}

bool GlyphImpl::hasBody() const
{
    for (const bxLayer& layer : m_layers) {
        const LayerImpl* d = layer.layerImpl();
        if (d && d->isVisible && !d->isService && d->hasBody())
            return true;
    }
    return false;
}

void GlyphImpl::fillSxData(sx::SarnixData* data, bool doGuides, bool doHints, bool doAnchors) const
{
    if (!data)
        return;
    for (const bxLayer& layer : m_layers) {
        const LayerImpl* d = layer.layerImpl();
        if (!d)
            continue;
        data->layers.emplace_back(d->name().toStdString());
        if (doGuides || doHints || doAnchors)
            layer.fillSxData(data->layers.back(), doGuides, doHints, doAnchors);
        else
            d->fillSxData(data->layers.back());
    }
    data->updated();
    flagActiveEngineLayer(data);
}

sx::Glyph* GlyphImpl::sxGlyph(bool withData)
{
    if (m_sxGlyph && m_sxGlyph->sarnixData()) {
        m_sxGlyph->setName(name().toStdString());
        m_sxGlyph->mark = mark;
        return m_sxGlyph;
    }
    if (!m_sxGlyph) {
        auto* created = new sx::Glyph(name().toStdString());
        created->mark = mark;
        created->width = m_activeLayer.isValid() ? m_activeLayer.advanceWidth() : m_advanceWidth;
        created->height = m_advanceHeight;
        setSxGlyph(created);
        created->release();  // the glyph's own reference stays
    }
    m_sxGlyphId = quint32(m_sxGlyph->id);
    if (!withData)
        return m_sxGlyph;
    if (storePending)
        storeToSxGlyph(false);
    auto* data = new sx::SarnixData;
    fillSxData(data);
    m_sxGlyph->setData(data);
    return m_sxGlyph;
}
