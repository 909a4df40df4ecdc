#include "model/layer/Layer.h"

#include "model/layer/LayerImpl.h"

namespace {

void deactivateDeep(const QList<bxShape>& shapes)
{
    for (bxShape shape : shapes) {
        shape.setActive(false);
        shape.setSelected(false);
        if (shape.isComposite())
            deactivateDeep(shape.includedShapes());
    }
}

} // namespace

bool bxLayer::isLockedI() const
{
    return isValid() && (isLocked() || isInstanceLayer());
}

bool bxLayer::haveSelected(int mode) const
{
    const LayerImpl* layer = layerImpl();
    if (!layer || (mode != 0 && mode != 1))
        return false;
    for (const bxShape& shape : layer->shapes()) {
        const bool has = shape.hasSelected(mode);
        if (mode == 0 && has)
            return true;
        if (mode == 1 && !has)
            return false;
    }
    return mode == 1;
}

bool bxLayer::isAllSelected() const
{
    const LayerImpl* layer = layerImpl();
    if (!layer)
        return false;
    for (const bxShape& shape : layer->shapes()) {
        if (!shape.allSelectedData())
            return false;
    }
    return true;
}

void bxLayer::setAllSelected(bool selected)
{
    LayerImpl* layer = layerImpl();
    if (!layer)
        return;
    for (bxShape shape : layer->shapes())
        shape.setAllSelectedData(selected);
    layer->changed();
}

void bxLayer::setAllShapesSelected(bool selected)
{
    LayerImpl* layer = layerImpl();
    if (!layer)
        return;
    for (bxShape shape : layer->shapes())
        shape.setSelected(selected);
    layer->changed();
}

void bxLayer::deactivateAllShapes()
{
    if (const LayerImpl* layer = layerImpl())
        deactivateDeep(layer->shapes());
}

void bxLayer::setActiveShape(const bxShape& shape)
{
    if (!layerImpl())
        return;
    deactivateAllShapes();
    if (shape.isValid())
        bxShape(shape).setActive(true);
}

bxShape bxLayer::addShape(const bxShape& shape) const
{
    LayerImpl* layer = layerImpl();
    return layer ? layer->addShape(shape) : bxShape();
}
