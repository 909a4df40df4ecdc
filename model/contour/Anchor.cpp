#include "model/contour/Anchor.h"

#include "model/contour/Contour.h"
#include "model/contour/ContourImpl.h"
#include "model/core/Model.h"
#include "model/core/ObjectBlocks.h"

namespace {
// Object readers create empty node-to-guide-line anchors through the
// model's factory.
ObjectImpl* createNodeAnchor()
{
    return new NodeToGuidelineCoordsAnchorImpl;
}
const bool kRegistered = (bxModel::registerKind(NodeToGuidelineCoordsAnchorImpl::Kind, &createNodeAnchor), true);
} // namespace

bool NodeToGuidelineCoordsAnchorImpl::isValid() const
{
    return node.isValid() && (guideX.isValid() || guideY.isValid());
}

quint64 NodeToGuidelineCoordsAnchorImpl::key() const
{
    return node.isValid() ? objectKey(node) : 0;
}

bool NodeToGuidelineCoordsAnchorImpl::refersTo(const bxObject& object) const
{
    if (object.isNull())
        return false;
    if (object == node || object == guideX || object == guideY)
        return true;
    return node.isValid() && node.contourImpl() && object.impl() == node.contourImpl();
}

void NodeToGuidelineCoordsAnchorImpl::bind()
{
    depended(node.impl());
    if (guideX.isValid())
        depended(guideX.impl());
    if (guideY.isValid())
        depended(guideY.impl());
}

void NodeToGuidelineCoordsAnchorImpl::unbind()
{
    if (node.isValid())
        independed(node.impl());
    if (guideX.isValid())
        independed(guideX.impl());
    if (guideY.isValid())
        independed(guideY.impl());
}

void NodeToGuidelineCoordsAnchorImpl::release()
{
    node = bxNode();
    guideX = bxGuideLine();
    guideY = bxGuideLine();
    owner = bxObject();
    ObjectImpl::release();
}

bxAnchor::bxAnchor(const bxObject& object)
    : bxObject(dynamic_cast<AnchorImpl*>(object.impl()) ? object : bxObject())
{
}

AnchorImpl* bxAnchor::anchorImpl() const
{
    return isNull() ? nullptr : static_cast<AnchorImpl*>(impl());
}

quint64 bxAnchor::key() const
{
    const AnchorImpl* a = anchorImpl();
    return a ? a->key() : 0;
}

bool bxAnchor::refersTo(const bxObject& object) const
{
    const AnchorImpl* a = anchorImpl();
    return a && a->refersTo(object);
}

void bxAnchor::bind() const
{
    if (AnchorImpl* a = anchorImpl())
        a->bind();
}

void bxAnchor::unbind() const
{
    if (AnchorImpl* a = anchorImpl())
        a->unbind();
}

bxObject bxAnchor::owner() const
{
    const AnchorImpl* a = anchorImpl();
    return a ? a->owner : bxObject();
}

void bxAnchor::setOwner(const bxObject& owner) const
{
    if (AnchorImpl* a = anchorImpl()) {
        a->owner = owner;
        a->owner.setWeak(true);
    }
}

bool bxAnchor::isGlobal() const
{
    const AnchorImpl* a = anchorImpl();
    return a && a->global;
}

bool bxAnchor::isHorizontalFixed() const
{
    const AnchorImpl* a = anchorImpl();
    return a && a->horizontalFixed;
}

bool bxAnchor::isVerticalFixed() const
{
    const AnchorImpl* a = anchorImpl();
    return a && a->verticalFixed;
}

bxNodeToGuidelineCoordsAnchor::bxNodeToGuidelineCoordsAnchor(const bxObject& object)
    : bxAnchor(dynamic_cast<NodeToGuidelineCoordsAnchorImpl*>(object.impl()) ? object : bxObject())
{
}

bxNodeToGuidelineCoordsAnchor bxNodeToGuidelineCoordsAnchor::create(const bxNode& node, const bxGuideLine& guideX,
                                                                    const bxGuideLine& guideY)
{
    auto* impl = new NodeToGuidelineCoordsAnchorImpl;
    impl->node = node;
    impl->guideX = guideX;
    impl->guideY = guideY;
    return bxNodeToGuidelineCoordsAnchor(bxObject(impl));
}

NodeToGuidelineCoordsAnchorImpl* bxNodeToGuidelineCoordsAnchor::nodeAnchorImpl() const
{
    return isNull() ? nullptr : static_cast<NodeToGuidelineCoordsAnchorImpl*>(impl());
}

bxNode bxNodeToGuidelineCoordsAnchor::node() const
{
    const auto* a = nodeAnchorImpl();
    return a ? a->node : bxNode();
}

bxGuideLine bxNodeToGuidelineCoordsAnchor::guideX() const
{
    const auto* a = nodeAnchorImpl();
    return a ? a->guideX : bxGuideLine();
}

bxGuideLine bxNodeToGuidelineCoordsAnchor::guideY() const
{
    const auto* a = nodeAnchorImpl();
    return a ? a->guideY : bxGuideLine();
}

void bxNodeToGuidelineCoordsAnchor::setGuideX(const bxGuideLine& guide) const
{
    if (auto* a = nodeAnchorImpl())
        a->guideX = guide;
}

void bxNodeToGuidelineCoordsAnchor::setGuideY(const bxGuideLine& guide) const
{
    if (auto* a = nodeAnchorImpl())
        a->guideY = guide;
}
