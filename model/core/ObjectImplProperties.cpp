// The property table of ObjectImpl: typed setters and converting getters.

#include "model/core/Object.h"
#include "model/core/ObjectImpl.h"

namespace {

template <typename T>
bool getConverted(const QHash<QString, QVariant>& table, const QString& name, T& value, T def)
{
    const auto it = table.constFind(name);
    if (it == table.constEnd()) {
        value = def;
        return false;
    }
    // An unconvertible value reads as the type's zero.
    value = it.value().canConvert<T>() ? it.value().value<T>() : T();
    return true;
}

template <typename T>
bool getConvertedNoDefault(const QHash<QString, QVariant>& table, const QString& name, T& value)
{
    const auto it = table.constFind(name);
    if (it == table.constEnd())
        return false;
    value = it.value().canConvert<T>() ? it.value().value<T>() : T();
    return true;
}

} // namespace

void ObjectImpl::setProperty(const QString& name, double value)
{
    m_properties.insert(name, QVariant(value));
}

void ObjectImpl::setProperty(const QString& name, quint64 value)
{
    m_properties.insert(name, QVariant(qulonglong(value)));
}

void ObjectImpl::setProperty(const QString& name, quint32 value)
{
    m_properties.insert(name, QVariant(uint(value)));
}

void ObjectImpl::setProperty(const QString& name, int value)
{
    m_properties.insert(name, QVariant(value));
}

void ObjectImpl::setProperty(const QString& name, const QRectF& value)
{
    m_properties.insert(name, QVariant(value));
}

void ObjectImpl::setProperty(const QString& name, const QString& value)
{
    m_properties.insert(name, QVariant(value));
}

void ObjectImpl::setProperty(const QString& name, const QPointF& value)
{
    m_properties.insert(name, QVariant(value));
}

void ObjectImpl::setProperty(const QString& name, const QTransform& value)
{
    m_properties.insert(name, QVariant::fromValue(value));
}

void ObjectImpl::setProperty(const QString& name, const QVariant& value)
{
    if (value.isNull()) {
        m_properties.remove(name);
        return;
    }
    m_properties.insert(name, value);
}

void ObjectImpl::setProperty(const QString& name, const bxObject& value)
{
    if (value.isNull()) {
        m_properties.remove(name);
        return;
    }
    registerObjectMetaType();
    m_properties.insert(name, QVariant::fromValue(value));
}

bool ObjectImpl::getProperty(const QString& name, double& value, double def) const
{
    return getConverted(m_properties, name, value, def);
}

bool ObjectImpl::getProperty(const QString& name, quint64& value, quint64 def) const
{
    qulonglong v = 0;
    const bool found = getConverted<qulonglong>(m_properties, name, v, def);
    value = v;
    return found;
}

bool ObjectImpl::getProperty(const QString& name, int& value, int def) const
{
    return getConverted(m_properties, name, value, def);
}

bool ObjectImpl::getProperty(const QString& name, quint32& value, quint32 def) const
{
    uint v = 0;
    const bool found = getConverted<uint>(m_properties, name, v, def);
    value = v;
    return found;
}

bool ObjectImpl::getProperty(const QString& name, QRectF& value) const
{
    return getConvertedNoDefault(m_properties, name, value);
}

bool ObjectImpl::getProperty(const QString& name, QString& value) const
{
    return getConvertedNoDefault(m_properties, name, value);
}

bool ObjectImpl::getProperty(const QString& name, QPointF& value) const
{
    return getConvertedNoDefault(m_properties, name, value);
}

bool ObjectImpl::getProperty(const QString& name, QTransform& value) const
{
    const auto it = m_properties.constFind(name);
    if (it == m_properties.constEnd())
        return false;
    value = it.value().canConvert<QTransform>() ? it.value().value<QTransform>() : QTransform();
    return true;
}

bool ObjectImpl::getProperty(const QString& name, QVariant& value) const
{
    const auto it = m_properties.constFind(name);
    if (it == m_properties.constEnd())
        return false;
    value = it.value();
    return true;
}

bool ObjectImpl::getProperty(const QString& name, bxObject& value) const
{
    const auto it = m_properties.constFind(name);
    if (it == m_properties.constEnd())
        return false;
    const bxObject stored = it.value().canConvert<bxObject>() ? it.value().value<bxObject>() : bxObject();
    if (stored.impl() != value.impl())
        value = stored;
    return true;
}
