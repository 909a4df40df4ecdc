#include "model/core/Visitor.h"

#include "model/core/ObjectImpl.h"

void Visitor::enter(const bxObject&) {}

int Visitor::leave(const bxObject&)
{
    return 0;
}

bool Visitor::takeSkip()
{
    const bool skip = m_skip;
    m_skip = false;
    return skip;
}

void Visitor::visitAndDescend(const bxObject& object)
{
    visit(object);
    const bool skip = takeSkip();
    if (skip || m_stop)
        return;
    object.impl()->accept(*this);
}

bool Visitor::walkChild(const bxObject& child)
{
    child.accept(*this);
    if (m_stop)
        return false;
    leave(child);
    return true;
}

int walkWithEnterLeave(Visitor& visitor, const bxObject& object)
{
    visitor.enter(object);
    if (object.isValid())
        visitor.visitAndDescend(object);
    return visitor.leave(object);
}
