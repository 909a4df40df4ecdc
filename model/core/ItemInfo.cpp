#include "model/core/ItemInfo.h"

#include "model/core/Model.h"

namespace {

template <class Impl>
ObjectImpl* createInfo()
{
    return new Impl;
}

ObjectImpl* createNodeInfo()
{
    auto* impl = new NodeInfoImpl;
    impl->node = bxNode::create(QPointF(0, 0), bxNode::On);
    return impl;
}

// Object readers create empty infos through the model's factory.
const bool kRegistered = [] {
    bxModel::registerKind(NodeInfoImpl::Kind, &createNodeInfo);
    bxModel::registerKind(ContourInfoImpl::Kind, &createInfo<ContourInfoImpl>);
    bxModel::registerKind(ShapeInfoImpl::Kind, &createInfo<ShapeInfoImpl>);
    return true;
}();

template <class Impl>
ObjectImpl* implOf(const bxObject& object)
{
    return dynamic_cast<Impl*>(object.impl());
}

template <class Impl>
Impl* liveImpl(const bxObject& handle)
{
    return handle.isNull() ? nullptr : static_cast<Impl*>(handle.impl());
}

} // namespace

bxGraphicsInfo::bxGraphicsInfo(const bxObject& object)
    : bxObject(implOf<GraphicsInfoImpl>(object))
{
    (void)kRegistered;
}

GraphicsInfoImpl* bxGraphicsInfo::infoImpl() const
{
    return liveImpl<GraphicsInfoImpl>(*this);
}

bxGraphicsInfo bxGraphicsInfo::glyphInfo() const
{
    auto* search = dynamic_cast<SearchInfoImpl*>(infoImpl());
    return search ? search->glyphInfo : bxGraphicsInfo();
}

QTransform bxGraphicsInfo::transform() const
{
    GraphicsInfoImpl* d = infoImpl();
    return d ? d->transform : QTransform();
}

const QTransform& bxGraphicsInfo::setTransform(const QTransform& transform)
{
    if (GraphicsInfoImpl* d = infoImpl()) {
        d->transform = transform;
        return d->transform;
    }
    static const QTransform identity;
    return identity;
}

bxSearchInfo::bxSearchInfo(const bxObject& object)
    : bxGraphicsInfo(bxObject(implOf<SearchInfoImpl>(object)))
{
}

double bxSearchInfo::distance() const
{
    auto* d = static_cast<SearchInfoImpl*>(infoImpl());
    return d ? d->distance : 1e10;
}

void bxSearchInfo::setDistance(double distance)
{
    if (auto* d = static_cast<SearchInfoImpl*>(infoImpl()))
        d->distance = distance;
}

bxShapeInfo::bxShapeInfo(const bxObject& object)
    : bxSearchInfo(bxObject(implOf<ShapeInfoImpl>(object)))
{
}

bxContourInfo::bxContourInfo(const bxObject& object)
    : bxSearchInfo(bxObject(implOf<ContourInfoImpl>(object)))
{
}

bxContourInfo bxContourInfo::create(const bxObject& contour, const bxShapeInfo& shapeInfo)
{
    auto* impl = new ContourInfoImpl;
    bxContourInfo info{bxObject(impl)};
    impl->contour = contour;
    impl->shapeInfo = shapeInfo;
    impl->transform = shapeInfo.transform();
    impl->glyphInfo = shapeInfo.glyphInfo();
    return info;
}

bxObject bxContourInfo::contour() const
{
    auto* d = static_cast<ContourInfoImpl*>(infoImpl());
    return d ? d->contour : bxObject();
}

bxShapeInfo bxContourInfo::shapeInfo() const
{
    auto* d = static_cast<ContourInfoImpl*>(infoImpl());
    return d ? d->shapeInfo : bxShapeInfo();
}

bxNodeInfo::bxNodeInfo(const bxObject& object)
    : bxSearchInfo(bxObject(implOf<NodeInfoImpl>(object)))
{
}

bxNodeInfo bxNodeInfo::create(const bxNode& node, const QTransform& transform)
{
    auto* impl = new NodeInfoImpl;
    bxNodeInfo info{bxObject(impl)};
    impl->node = node;
    impl->transform = transform;
    return info;
}

bxNodeInfo bxNodeInfo::create(const bxNode& node, const bxSearchInfo& ownerInfo)
{
    auto* impl = new NodeInfoImpl;
    bxNodeInfo info{bxObject(impl)};
    impl->node = node;
    impl->ownerInfo = ownerInfo;
    impl->transform = ownerInfo.transform();
    impl->glyphInfo = ownerInfo.glyphInfo();
    return info;
}

bxNodeInfo bxNodeInfo::createEmpty()
{
    return bxNodeInfo(bxObject(createNodeInfo()));
}

bxNode bxNodeInfo::node() const
{
    auto* d = static_cast<NodeInfoImpl*>(infoImpl());
    return d ? d->node : bxNode();
}

bxSearchInfo bxNodeInfo::ownerInfo() const
{
    auto* d = static_cast<NodeInfoImpl*>(infoImpl());
    return d ? d->ownerInfo : bxSearchInfo();
}
