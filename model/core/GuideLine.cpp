#include "model/core/GuideLine.h"

#include "model/core/Model.h"

#include <QLineF>

namespace {
const bool kRegistered = (bxModel::registerKind(GuideLineImpl::Kind, &GuideLineImpl::create), true);
} // namespace

bxObject GuideLineImpl::clone()
{
    auto* copy = new GuideLineImpl;
    copy->setName(name());
    copy->p1 = p1;
    copy->p2 = p2;
    copy->flags = flags;
    copy->guideKind = guideKind;
    copy->m_color = m_color;
    copy->colorIndex = colorIndex;
    return bxObject(copy);
}

bxGuideLine::bxGuideLine(const bxObject& object)
    : bxObject(dynamic_cast<GuideLineImpl*>(object.impl()) ? object : bxObject())
{
}

bxGuideLine bxGuideLine::create(const QPointF& point)
{
    auto* impl = new GuideLineImpl;
    impl->p1 = point;
    impl->p2 = point + QPointF(1, 0);
    impl->flags = GuideLineImpl::Horizontal;
    return bxGuideLine(bxObject(impl));
}

bxGuideLine bxGuideLine::create(const QPointF& p1, const QPointF& p2)
{
    auto* impl = new GuideLineImpl;
    impl->p1 = p1;
    impl->p2 = p2;
    impl->flags = p1.x() == p2.x() ? GuideLineImpl::Vertical : GuideLineImpl::Angled;
    return bxGuideLine(bxObject(impl));
}

GuideLineImpl* bxGuideLine::guideImpl() const
{
    return isNull() ? nullptr : static_cast<GuideLineImpl*>(impl());
}

bool bxGuideLine::isHorizontal() const
{
    const GuideLineImpl* g = guideImpl();
    return g && (g->flags & GuideLineImpl::OrientationMask) == GuideLineImpl::Horizontal;
}

bool bxGuideLine::isVertical() const
{
    const GuideLineImpl* g = guideImpl();
    return g && (g->flags & GuideLineImpl::OrientationMask) == GuideLineImpl::Vertical;
}

QPointF bxGuideLine::centerPoint() const
{
    const GuideLineImpl* g = guideImpl();
    return g ? g->p1 : QPointF();
}

QPointF bxGuideLine::vectorPoint() const
{
    const GuideLineImpl* g = guideImpl();
    return g ? g->p2 : QPointF();
}

double bxGuideLine::length() const
{
    const GuideLineImpl* g = guideImpl();
    return g ? QLineF(g->p1, g->p2).length() : 0.0;
}

int bxGuideLine::guideKind() const
{
    const GuideLineImpl* g = guideImpl();
    return g ? g->guideKind : 0;
}

void bxGuideLine::setGuideKind(int code)
{
    if (GuideLineImpl* g = guideImpl())
        g->guideKind = code;
}

bxObject bxGuideLine::owner() const
{
    const GuideLineImpl* g = guideImpl();
    return g ? g->owner : bxObject();
}

void bxGuideLine::setOwner(const bxObject& owner)
{
    if (GuideLineImpl* g = guideImpl()) {
        g->owner = owner;
        g->owner.setWeak(true);
    }
}

void bxGuideLine::applyTransform(const QTransform& t)
{
    GuideLineImpl* g = guideImpl();
    if (!g)
        return;
    g->p1 = t.map(g->p1);
    g->p2 = t.map(g->p2);
    changed();
}
