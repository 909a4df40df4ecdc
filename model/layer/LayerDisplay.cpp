// The display state of a layer as the glyph painters read it.

#include "model/layer/Layer.h"

#include "model/glyph/Glyph.h"
#include "model/glyph/GlyphImpl.h"
#include "model/layer/LayerImpl.h"
#include "model/layer/LayerKinds.h"

bool bxLayer::isMaskLayer() const
{
    return isMask();
}

bool bxLayer::isActive() const
{
    LayerImpl* d = layerImpl();
    GlyphImpl* g = d ? d->glyph() : nullptr;
    return g && !g->isReleased() && g->activeLayer() == *this;
}

bool bxLayer::isVisibleA() const
{
    LayerImpl* d = layerImpl();
    // The interpolated instance is hidden, even when active, while the
    // editor does not show it.
    if (!d || !isInstanceShown())
        return false;
    if (isActive())
        return true;
    if (!d->isVisible)
        return false;
    if (!isMaskLayer())
        return true;
    GlyphImpl* g = d->glyph();
    if (!g || g->isReleased())
        return true;
    QString masked = companionLayerName(name());
    if (masked.isEmpty()) {
        for (const bxLayer& l : g->layers()) {
            if (l.isValid() && !l.isMask()) {
                masked = l.name();
                break;
            }
        }
    }
    if (masked.isEmpty())
        return true;
    const bxLayer owner = g->findLayer(masked, Qt::CaseInsensitive);
    // A mask of a mask would follow itself; it stands on its own flag.
    if (owner.isNull() || owner.isMask())
        return true;
    return owner.isVisibleA();
}

bool bxLayer::isServiceMA() const
{
    LayerImpl* d = layerImpl();
    if (!d)
        return false;
    if (isMaskLayer() && isActive())
        return false;
    return d->isService;
}

bool bxLayer::isWireframe() const
{
    LayerImpl* d = layerImpl();
    return d && d->isWireframe;
}

void bxLayer::setWireframe(bool wireframe)
{
    if (LayerImpl* d = layerImpl())
        d->isWireframe = wireframe;
}

QColor bxLayer::wireframeColor() const
{
    LayerImpl* d = layerImpl();
    return d ? d->wireframeColor : QColor();
}

QTransform bxLayer::transform() const
{
    LayerImpl* d = layerImpl();
    return d ? d->transform : QTransform();
}

double bxLayer::opacity() const
{
    LayerImpl* d = layerImpl();
    return d ? d->opacity : 0.0;
}

QList<bxShape> bxLayer::shapes() const
{
    LayerImpl* d = layerImpl();
    return d ? d->shapes() : QList<bxShape>();
}

QRectF bxLayer::inkBox(const QTransform& tx) const
{
    LayerImpl* d = layerImpl();
    return d ? d->inkBox(tx) : QRectF();
}
