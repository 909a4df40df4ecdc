// The display state of a layer as the glyph painters read it.

#include "model/layer/Layer.h"

#include "model/glyph/Glyph.h"
#include "model/glyph/GlyphImpl.h"
#include "model/layer/LayerImpl.h"

namespace {

// The name of the layer a mask belongs to: the name from its fifth
// character on without one leading ".".
QString maskedName(const QString& maskName)
{
    QString rest = maskName.mid(4);
    if (rest.startsWith(QLatin1Char('.')))
        rest.remove(0, 1);
    return rest;
}

} // namespace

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
    if (!d)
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
    QString masked = maskedName(name());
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
