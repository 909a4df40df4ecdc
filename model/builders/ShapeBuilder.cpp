#include "model/builders/ShapeBuilder.h"

#include "model/contour/Contour.h"
#include "model/shape/Shape.h"
#include "model/shape/ShapeDataImpl.h"

namespace {

const BuilderKindInfo kBuilders[] = {
    {72, "BuilderMerger", "Merger", 0x0E},
    {73, "BuilderGlue", "Auto shape", 0x2E},
    {74, "BuilderStapled", "Stapled shape", 0x0E},
    {79, "BuilderSmartCorner", "Smart corner", 0x0F},
    {80, "BuilderGroup", "Group", 0x4E},
    {81, "BuilderFill", "Filled shapes", 0x0F},
    {82, "BuilderStroke", "Stroke", 0x0E},
    {83, "BuilderEngraving", "Engravings", 0x28},
    {85, "BuilderComposite", "Composite", 0x48},
};

} // namespace

const BuilderKindInfo* builderKindInfo(int kind)
{
    for (const BuilderKindInfo& info : kBuilders) {
        if (info.kind == kind)
            return &info;
    }
    return nullptr;
}

ShapeBuilderImpl::~ShapeBuilderImpl()
{
    m_dest = bxShapeData();
}

void ShapeBuilderImpl::release()
{
    HistObjectImpl::release();
    m_dest = bxShapeData();
}

void ShapeBuilderImpl::setOwnerData(ObjectImpl* data)
{
    setDestShapeData(data ? bxShapeData(bxObject(data)) : bxShapeData());
}

void ShapeBuilderImpl::setDestShapeData(const bxShapeData& data)
{
    if (data.isNull()) {
        m_dest = bxShapeData();
        return;
    }
    m_dest = data;
    m_dest.setWeak(true);
    changed();
}

ShapeDataImpl* ShapeBuilderImpl::destination() const
{
    return m_dest.isValid() ? m_dest.dataImpl() : nullptr;
}

bxObject ShapeBuilderImpl::cloneAsBuilder(int, QHash<ObjectImpl*, bxObject>&)
{
    return clone();
}

void ShapeBuilderImpl::flattenShape(const bxShape& shape, QList<bxContour>& out)
{
    if (shape.isNull())
        return;
    const QTransform transform = shape.transform();
    for (const bxContour& contour : shape.shapeData().contours()) {
        if (contour.isValid())
            out.append(contour.cloneTransformed(transform));
    }
}

// The handle.

bxShapeBuilder::bxShapeBuilder(const bxObject& other)
    : bxObject(dynamic_cast<ShapeBuilderImpl*>(other.impl()) ? other : bxObject())
{
}

bxShapeBuilder::bxShapeBuilder(ShapeBuilderImpl* impl)
    : bxObject(impl)
{
}

ShapeBuilderImpl* bxShapeBuilder::builderImpl() const
{
    return isNull() ? nullptr : static_cast<ShapeBuilderImpl*>(impl());
}

void bxShapeBuilder::deactivate() const
{
    if (ShapeBuilderImpl* d = builderImpl())
        d->deactivate();
}

void bxShapeBuilder::init() const
{
    if (ShapeBuilderImpl* d = builderImpl())
        d->init();
}

void bxShapeBuilder::prepareTransformationData() const
{
    if (ShapeBuilderImpl* d = builderImpl())
        d->prepareTransformationData();
}

void bxShapeBuilder::resetTransformationData() const
{
    if (ShapeBuilderImpl* d = builderImpl())
        d->resetTransformationData();
}

void bxShapeBuilder::setDestShape(const bxObject& shape) const
{
    if (ShapeBuilderImpl* d = builderImpl())
        d->setDestShape(shape);
}

void bxShapeBuilder::setDestShapeData(const bxShapeData& data) const
{
    if (ShapeBuilderImpl* d = builderImpl())
        d->setDestShapeData(data);
}

void bxShapeBuilder::setOwnerLayer(const bxObject& layer) const
{
    if (ShapeBuilderImpl* d = builderImpl())
        d->setOwnerLayer(layer);
}

void bxShapeBuilder::setOwnerShapeData(const bxObject& data) const
{
    if (ShapeBuilderImpl* d = builderImpl())
        d->setOwnerShapeData(data);
}

QList<bxObject> bxShapeBuilder::getSmartNodes() const
{
    QList<bxObject> nodes;
    if (ShapeBuilderImpl* d = builderImpl())
        d->getSmartNodes(nodes);
    return nodes;
}

bool bxShapeBuilder::hasFeature(unsigned bits) const
{
    const ShapeBuilderImpl* d = builderImpl();
    return d && d->hasFeature(bits);
}

QString bxShapeBuilder::title() const
{
    const ShapeBuilderImpl* d = builderImpl();
    return d ? d->title() : QString();
}

bool bxShapeBuilder::canUngroup() const
{
    const ShapeBuilderImpl* d = builderImpl();
    return d && d->canUngroup();
}

bool bxShapeBuilder::haveResult() const
{
    const ShapeBuilderImpl* d = builderImpl();
    return d && d->haveResult();
}
