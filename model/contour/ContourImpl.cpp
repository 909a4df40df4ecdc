#include "model/contour/ContourImpl.h"

#include "model/contour/Contour.h"
#include "model/core/Model.h"
#include "model/core/NodeImpl.h"

ContourImpl::~ContourImpl()
{
    // The nodes' links are weak: clear those that still point here so no
    // node is left holding a dangling contour.
    // No counted handle to this contour may be made here.
    for (bxNode& node : nodes)
        if (auto* impl = dynamic_cast<ConcreteNodeImpl*>(node.impl()))
            if (impl->contourLink().impl() == this)
                impl->contourLink().reset();
}

void ContourImpl::registerKind()
{
    bxModel::registerKind(47, &ContourImpl::create);
}

void ContourImpl::release()
{
    ObjectImpl::release();
}

void ContourImpl::appendNode(const bxNode& node)
{
    bxNode n(node);
    n.setContour(bxContour(this));
    n.setIndex(nodes.size());
    n.round();
    nodes.append(n);
}

void ContourImpl::updateIndices()
{
    const bxContour self(this);
    for (int i = 0; i < nodes.size(); ++i) {
        bxNode& node = nodes[i];
        if (node.impl() == nullptr)
            continue;
        if (node.contourImpl() != this)
            node.setContour(self);
        node.setIndex(i);
    }
}

void ContourImpl::takeNodeAt(int i)
{
    if (i < 0 || i >= nodes.size())
        return;
    bxNode node = nodes.takeAt(i);
    if (auto* impl = dynamic_cast<ConcreteNodeImpl*>(node.impl()))
        if (impl->contourLink().impl() == this)
            impl->contourLink().reset();
}

namespace {
const bool g_contourKindRegistered = (ContourImpl::registerKind(), true);
} // namespace
