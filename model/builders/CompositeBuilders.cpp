#include "model/builders/CompositeBuilders.h"

#include "model/contour/Contour.h"
#include "model/core/Model.h"
#include "model/glyph/Glyph.h"
#include "model/glyph/GlyphImpl.h"
#include "model/layer/Layer.h"
#include "model/layer/LayerImpl.h"
#include "model/shape/Shape.h"
#include "model/shape/ShapeDataImpl.h"
#include "model/shape/ShapeList.h"

namespace {

const bool kRegistered = (bxModel::registerKind(CompositeShapesBuilderImpl::Kind, &CompositeShapesBuilderImpl::create),
                          bxModel::registerKind(GroupShapesBuilderImpl::Kind, &GroupShapesBuilderImpl::create), true);

// The source layer of a composite: by case-sensitive name, else the active
// layer; null when the package, glyph or layer is missing.
LayerImpl* sourceLayer(const CompositeShapesBuilderImpl& b)
{
    if (b.package.isNull())
        return nullptr;
    GlyphImpl* glyph = b.package.findName(b.glyphName).glyphImpl();
    if (!glyph)
        return nullptr;
    const bxLayer layer = b.layerName.isEmpty() ? glyph->activeLayer() : glyph->findLayer(b.layerName, Qt::CaseSensitive);
    return layer.layerImpl();
}

} // namespace

bool CompositeShapesBuilderImpl::update()
{
    (void)kRegistered;
    ShapeDataImpl* d = destination();
    if (!d)
        return true;
    d->clearContours();
    if (ShapeListImpl* list = d->includeList())
        list->clear();
    const LayerImpl* layer = sourceLayer(*this);
    if (!layer)
        return true;
    const QList<bxShape>& sources = layer->shapes();
    if (!d->setSourceIncludes(sources))
        return true;
    QList<bxContour> result;
    for (const bxShape& shape : sources)
        flattenShape(shape, result);
    d->replaceContours(result);
    return true;
}

bxObject CompositeShapesBuilderImpl::clone()
{
    auto* copy = new CompositeShapesBuilderImpl;
    copy->package = package;
    copy->glyphName = glyphName;
    copy->layerName = layerName;
    return bxObject(copy);
}

bool GroupShapesBuilderImpl::update()
{
    ShapeDataImpl* d = destination();
    if (!d)
        return true;
    const QList<bxShape> members = d->includesList();
    if (members.isEmpty()) {
        d->clearContours();
        return true;
    }
    QList<bxContour> result;
    for (const bxShape& shape : members)
        flattenShape(shape, result);
    d->replaceContours(result);
    return true;
}

bxObject GroupShapesBuilderImpl::clone()
{
    return bxObject(new GroupShapesBuilderImpl);
}

// Handles.

bxCompositeShapesBuilder::bxCompositeShapesBuilder()
    : bxShapeBuilder(new CompositeShapesBuilderImpl)
{
}

bxCompositeShapesBuilder::bxCompositeShapesBuilder(const bxObject& other)
    : bxShapeBuilder(dynamic_cast<CompositeShapesBuilderImpl*>(other.impl()) ? other : bxObject())
{
}

CompositeShapesBuilderImpl* bxCompositeShapesBuilder::compositeImpl() const
{
    return isNull() ? nullptr : static_cast<CompositeShapesBuilderImpl*>(impl());
}

void bxCompositeShapesBuilder::setPackage(const bxPackage& package) const
{
    if (CompositeShapesBuilderImpl* d = compositeImpl())
        d->package = package;
}

bxPackage bxCompositeShapesBuilder::package() const
{
    const CompositeShapesBuilderImpl* d = compositeImpl();
    return d ? d->package : bxPackage();
}

void bxCompositeShapesBuilder::setGlyphName(const QString& name) const
{
    if (CompositeShapesBuilderImpl* d = compositeImpl()) {
        d->glyphName = name;
        d->changed();
    }
}

QString bxCompositeShapesBuilder::glyphName() const
{
    const CompositeShapesBuilderImpl* d = compositeImpl();
    return d ? d->glyphName : QString();
}

void bxCompositeShapesBuilder::setLayerName(const QString& name) const
{
    if (CompositeShapesBuilderImpl* d = compositeImpl())
        d->layerName = name;
}

QString bxCompositeShapesBuilder::layerName() const
{
    const CompositeShapesBuilderImpl* d = compositeImpl();
    return d ? d->layerName : QString();
}

bxGroupShapesBuilder::bxGroupShapesBuilder()
    : bxShapeBuilder(new GroupShapesBuilderImpl)
{
}

bxGroupShapesBuilder::bxGroupShapesBuilder(const bxObject& other)
    : bxShapeBuilder(dynamic_cast<GroupShapesBuilderImpl*>(other.impl()) ? other : bxObject())
{
}
