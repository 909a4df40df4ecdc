#include "model/layer/Layer.h"

#include "model/glyph/Glyph.h"
#include "model/glyph/GlyphImpl.h"
#include "model/layer/LayerImpl.h"

bxLayer::bxLayer(const bxObject& object)
    : bxObject(object.type() == LayerImpl::Kind ? object.impl() : nullptr)
{
}

bxLayer::bxLayer(LayerImpl* impl)
    : bxObject(impl)
{
}

bxLayer bxLayer::create(const QString& name)
{
    auto* impl = new LayerImpl;
    impl->setName(name);
    return bxLayer(impl);
}

bxLayer bxLayer::createFor(const bxGlyph& glyph)
{
    return bxLayer(new LayerImpl(glyph.glyphImpl()));
}

LayerImpl* bxLayer::layerImpl() const
{
    return isNull() ? nullptr : static_cast<LayerImpl*>(impl());
}

GlyphImpl* bxLayer::liveGlyphImpl() const
{
    LayerImpl* d = layerImpl();
    return d ? d->liveGlyph() : nullptr;
}

bxGlyph bxLayer::glyph() const
{
    LayerImpl* d = layerImpl();
    return d ? bxGlyph(d->glyph()) : bxGlyph();
}

void bxLayer::setGlyph(const bxGlyph& glyph)
{
    if (LayerImpl* d = layerImpl()) {
        d->setGlyph(glyph.glyphImpl());
        d->initPropertiesProcessor();
    }
}

bool bxLayer::isVisible() const
{
    LayerImpl* d = layerImpl();
    return d && d->isVisible;
}

void bxLayer::setVisible(bool visible)
{
    if (LayerImpl* d = layerImpl())
        d->isVisible = visible;
}

bool bxLayer::isLocked() const
{
    LayerImpl* d = layerImpl();
    return d && d->isLocked;
}

void bxLayer::setLocked(bool locked)
{
    if (LayerImpl* d = layerImpl())
        d->isLocked = locked;
}

bool bxLayer::isService() const
{
    LayerImpl* d = layerImpl();
    return d && d->isService;
}

void bxLayer::setService(bool service)
{
    if (LayerImpl* d = layerImpl())
        d->isService = service;
}

bool bxLayer::isMask() const
{
    return name().startsWith(QLatin1String("mask"), Qt::CaseInsensitive);
}

bool bxLayer::hasAdvanceWidth() const
{
    LayerImpl* d = layerImpl();
    return d && d->hasAdvanceWidth;
}

double bxLayer::advanceWidth() const
{
    LayerImpl* d = layerImpl();
    if (!d)
        return 0;
    if (d->hasAdvanceWidth)
        return d->advanceWidth;
    return d->glyph() ? d->glyph()->advanceWidth() : 0;
}

void bxLayer::setAdvanceWidth(double width)
{
    if (LayerImpl* d = layerImpl()) {
        d->advanceWidth = width;
        d->hasAdvanceWidth = true;
        d->changed();
    }
}

bxLayer bxLayer::cloneCustom(unsigned flags, QHash<ObjectImpl*, bxObject>& map) const
{
    LayerImpl* d = layerImpl();
    if (!d)
        return bxLayer();
    auto* copy = new LayerImpl;
    bxLayer result(copy);
    d->cloneInto(copy, flags, map);
    return result;
}

bool bxLayer::removeShape(const bxObject& shape, bool recursive, bool releaseIncludes) const
{
    LayerImpl* layer = layerImpl();
    return layer && bxShape::isShape(shape) && layer->removeShape(bxShape(shape), recursive, releaseIncludes);
}
