#include "model/core/Object.h"

#include "model/core/Model.h"
#include "model/core/ObjectImpl.h"

bxObject::bxObject(const bxObject& other)
    : m_impl(other.m_impl)
{
    countUp();
}

bxObject::bxObject(ObjectImpl* impl)
    : m_impl(impl)
{
    countUp();
}

bxObject::~bxObject()
{
    countDown();
}

bxObject& bxObject::operator=(const bxObject& other)
{
    if (other.m_impl != m_impl)
        assignImpl(other);
    return *this;
}

void bxObject::assignImpl(const bxObject& other)
{
    ObjectImpl* old = m_impl;
    m_impl = other.m_impl;
    countUp();
    if (old && !isWeak()) {
        ObjectImpl* current = m_impl;
        m_impl = old;
        countDown();
        m_impl = current;
    }
}

void bxObject::reset()
{
    countDown();
    m_impl = nullptr;
}

void bxObject::setWeak(bool weak)
{
    if (!m_impl || weak == isWeak())
        return;
    if (weak) {
        // Counts down without deleting, even when the count reaches 0.
        --m_impl->m_refCount;
        m_handleFlags |= WeakHandle;
    } else {
        m_handleFlags &= ~WeakHandle;
        countUp();
    }
}

void bxObject::countUp() const
{
    if (m_impl && !isWeak())
        ++m_impl->m_refCount;
}

void bxObject::countDown()
{
    if (!m_impl || isWeak())
        return;
    if (--m_impl->m_refCount == 0) {
        ObjectImpl* impl = m_impl;
        m_impl = nullptr;
        impl->independedAll();
        impl->aboutToDelete();
        delete impl;
    }
}

bool bxObject::isNull() const
{
    return !m_impl || m_impl->isReleased();
}

int bxObject::refCnt() const
{
    return m_impl ? m_impl->m_refCount : 0;
}

int bxObject::type() const
{
    return m_impl ? m_impl->type() : 0;
}

QString bxObject::name() const
{
    return isNull() ? QString() : m_impl->name();
}

void bxObject::setName(const QString& name)
{
    if (!isNull() && m_impl->name() != name)
        m_impl->setName(name);
}

void bxObject::release()
{
    if (!isNull())
        m_impl->release();
}

bool bxObject::hasProperty(const QString& name) const
{
    return m_impl && m_impl->hasProperty(name);
}

bool bxObject::getProperty(const QString& name, QVariant& value) const
{
    return m_impl && m_impl->getProperty(name, value);
}

bool bxObject::getProperty(const QString& name, QString& value) const
{
    QVariant v;
    if (!getProperty(name, v))
        return false;
    value = v.toString();
    return true;
}

bool bxObject::getPropertyInt(const QString& name, int& value, int def) const
{
    QVariant v;
    if (!getProperty(name, v)) {
        value = def;
        return false;
    }
    value = v.toInt();
    return true;
}

void bxObject::setProperty(const QString& name, const QVariant& value)
{
    if (m_impl)
        m_impl->setProperty(name, value);
}

void bxObject::setPropertyInt(const QString& name, int value)
{
    setProperty(name, QVariant(value));
}

void bxObject::setPropertyFlag(const QString& name, bool flag)
{
    if (flag)
        setPropertyInt(name, 1);
    else
        removeProperty(name);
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

bool bxObject::createObject(int kind, bxObject& out)
{
    bool ok = false;
    out = bxModel::createObject(kind, ok);
    return ok;
}
