#include "model/core/ObjectImpl.h"

#include "model/core/Object.h"

ObjectImpl::~ObjectImpl() = default;

void ObjectImpl::release()
{
    m_flags |= ofReleased;
    // Stored handles may hold the last count of other objects; take the
    // table out first so their release cannot re-enter a half-cleared table.
    QHash<QString, QVariant> properties;
    properties.swap(m_properties);
    properties.clear();
    independedAll();
}

void ObjectImpl::write(BlockWriter&) {}

bool ObjectImpl::readBin(LegacyBlockReader&)
{
    return true;
}

bool ObjectImpl::read(BlockReader&)
{
    return true;
}

void ObjectImpl::setFlag(quint8 flag, bool on)
{
    if (on)
        m_flags |= flag;
    else
        m_flags &= quint8(~flag);
}

void ObjectImpl::setProperty(const QString& name, const QVariant& value)
{
    if (value.isNull())
        m_properties.remove(name);
    else
        m_properties.insert(name, value);
}

bool ObjectImpl::getProperty(const QString& name, QVariant& value) const
{
    const auto it = m_properties.constFind(name);
    if (it == m_properties.constEnd())
        return false;
    value = it.value();
    return true;
}

void ObjectImpl::depended(ObjectImpl* other)
{
    if (!other || other->isReleased() || other->m_dependents.contains(this))
        return;
    other->m_dependents.append(this);
    m_dependencies.append(other);
}

void ObjectImpl::independed(ObjectImpl* other)
{
    if (!other || other->isReleased())
        return;
    other->m_dependents.removeOne(this);
    m_dependencies.removeOne(other);
}

void ObjectImpl::independedAll()
{
    for (ObjectImpl* o : qAsConst(m_dependencies))
        o->m_dependents.removeOne(this);
    m_dependencies.clear();
    for (ObjectImpl* o : qAsConst(m_dependents))
        o->m_dependencies.removeOne(this);
    m_dependents.clear();
}
