#include "model/core/Object.h"

#include "model/core/Model.h"
#include "model/core/ObjectImpl.h"
#include "model/core/Visitor.h"

#include <QMetaType>

void registerObjectMetaType()
{
    static const int id = qRegisterMetaType<bxObject>("bxObject");
    Q_UNUSED(id);
}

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
    // Count the new one up first: the new value may be reachable only
    // through the old object.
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

void bxObject::setImplPointer(ObjectImpl* impl)
{
    if (impl == m_impl)
        return;
    m_impl = impl;
    countUp();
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

void bxObject::changed()
{
    if (m_impl)
        m_impl->changed();
}

bool bxObject::isChanged() const
{
    return m_impl && m_impl->testFlag(ofChanged);
}

bool bxObject::changesBlocked() const
{
    return m_impl && m_impl->changesBlocked();
}

void bxObject::setChangesBlocked(bool blocked)
{
    if (m_impl)
        m_impl->setChangesBlocked(blocked);
}

void bxObject::release()
{
    if (!isNull())
        m_impl->release();
}

void bxObject::remove()
{
    if (m_impl)
        m_impl->remove();
}

void bxObject::remove(const bxObject& child)
{
    if (m_impl)
        m_impl->remove(child);
}

void bxObject::removeChild(const bxObject& child)
{
    if (m_impl)
        m_impl->removeChild(child);
}

bxObject bxObject::clone() const
{
    return m_impl ? m_impl->clone() : bxObject();
}

bool bxObject::isEqual(const bxObject& other) const
{
    return m_impl && m_impl->isEqual(other);
}

void bxObject::getProperties(QList<bxObject>& list) const
{
    if (m_impl)
        m_impl->getProperties(list);
}

int bxObject::accept(Visitor& visitor) const
{
    if (isNull())
        return 0;
    visitor.visitAndDescend(*this);
    return 1;
}

bool bxObject::testFlag(quint8 flag) const
{
    return m_impl && m_impl->testFlag(flag);
}

void bxObject::setFlag(quint8 flag, bool on)
{
    if (m_impl)
        m_impl->setFlag(flag, on);
}

void bxObject::clearFlags()
{
    if (m_impl)
        m_impl->clearFlags();
}

void bxObject::depended(const bxObject& other) const
{
    if (m_impl)
        m_impl->depended(other.m_impl);
}

void bxObject::independed(const bxObject& other) const
{
    if (m_impl)
        m_impl->independed(other.m_impl);
}

void bxObject::independedAll() const
{
    if (m_impl)
        m_impl->independedAll();
}

bxObject bxObject::cloneObject(const bxObject& object)
{
    return object.isNull() ? bxObject() : object.clone();
}

bool bxObject::createObject(int kind, bxObject& out)
{
    bool ok = false;
    out = bxModel::createObject(kind, ok);
    return ok;
}

QSet<quint64>& bxObject::objectIds()
{
    static QSet<quint64> ids;
    return ids;
}

bool bxObject::haveObject(quint64 id)
{
    return objectIds().contains(id);
}
