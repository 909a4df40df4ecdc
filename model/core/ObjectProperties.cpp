// Property operations of the bxObject handle; each forwards to the
// implementation's typed setter or getter.

#include "model/core/Object.h"
#include "model/core/ObjectImpl.h"

bool bxObject::hasProperty(const QString& name) const
{
    return m_impl && m_impl->hasProperty(name);
}

void bxObject::setProperty(const QString& name, const QVariant& value)
{
    if (m_impl)
        m_impl->setProperty(name, value);
}

void bxObject::setProperty(const QString& name, const bxObject& value)
{
    if (m_impl)
        m_impl->setProperty(name, value);
}

void bxObject::setProperty(const QString& name, const QTransform& value)
{
    if (m_impl)
        m_impl->setProperty(name, value);
}

void bxObject::setProperty(const QString& name, const QPointF& value)
{
    if (m_impl)
        m_impl->setProperty(name, value);
}

void bxObject::setProperty(const QString& name, const QRectF& value)
{
    if (m_impl)
        m_impl->setProperty(name, value);
}

void bxObject::setProperty(const QString& name, quint32 value)
{
    if (m_impl)
        m_impl->setProperty(name, value);
}

void bxObject::setProperty(const QString& name, quint64 value)
{
    if (m_impl)
        m_impl->setProperty(name, value);
}

void bxObject::setPropertyInt(const QString& name, int value)
{
    if (m_impl)
        m_impl->setProperty(name, value);
}

void bxObject::setPropertyFloat(const QString& name, double value)
{
    if (m_impl)
        m_impl->setProperty(name, value);
}

void bxObject::setPropertyFlag(const QString& name, bool flag)
{
    if (flag)
        setPropertyInt(name, 1);
    else
        removeProperty(name);
}

bool bxObject::getProperty(const QString& name, QVariant& value) const
{
    return m_impl && m_impl->getProperty(name, value);
}

bool bxObject::getProperty(const QString& name, bxObject& value) const
{
    return m_impl && m_impl->getProperty(name, value);
}

bool bxObject::getProperty(const QString& name, QTransform& value) const
{
    return m_impl && m_impl->getProperty(name, value);
}

bool bxObject::getProperty(const QString& name, QPointF& value) const
{
    return m_impl && m_impl->getProperty(name, value);
}

bool bxObject::getProperty(const QString& name, QRectF& value) const
{
    return m_impl && m_impl->getProperty(name, value);
}

bool bxObject::getProperty(const QString& name, QString& value) const
{
    return m_impl && m_impl->getProperty(name, value);
}

bool bxObject::getProperty(const QString& name, quint32& value, quint32 def) const
{
    return m_impl && m_impl->getProperty(name, value, def);
}

bool bxObject::getProperty(const QString& name, quint64& value, quint64 def) const
{
    return m_impl && m_impl->getProperty(name, value, def);
}

bool bxObject::getPropertyInt(const QString& name, int& value, int def) const
{
    if (!m_impl) {
        value = def;
        return false;
    }
    return m_impl->getProperty(name, value, def);
}

bool bxObject::getPropertyFloat(const QString& name, double& value, double def) const
{
    if (!m_impl) {
        value = def;
        return false;
    }
    return m_impl->getProperty(name, value, def);
}

bool bxObject::getPropertyBool(const QString& name, bool& value, bool def) const
{
    int v = 0;
    if (!m_impl || !m_impl->getProperty(name, v, 0)) {
        value = def;
        return false;
    }
    value = v != 0;
    return value;
}

bool bxObject::testPropertyFlag(const QString& name) const
{
    int v = 0;
    return m_impl && m_impl->getProperty(name, v, 0) && v != 0;
}

void bxObject::removeProperty(const QString& name)
{
    if (!m_impl)
        return;
    // Removing a value that held the last count to this very object must
    // complete before the object goes.
    bxObject keep(*this);
    m_impl->removeProperty(name);
}
