#include "model/core/ObjectImpl.h"

#include "model/core/Object.h"
#include "model/core/Visitor.h"
#include "model/workspace/ChangesController.h"

#include <QDomElement>

void bxAcceptor::accept(Visitor&) {}

ObjectImpl::~ObjectImpl() = default;

void ObjectImpl::getProperties(QList<bxObject>&) {}

void ObjectImpl::changed()
{
    if (m_flags & (ofReleased | ofChanged | ofIgnoreChanges))
        return;
    m_flags |= ofChanged;
    // The controller keeps a counted handle until its flush completes.
    bxChangesController::instance()->addChanged(bxObject(this));
}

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

void ObjectImpl::remove(const bxObject&) {}

void ObjectImpl::remove() {}

bxObject ObjectImpl::clone()
{
    return bxObject();
}

void ObjectImpl::writeXml(XmlNode, XMLWriterHelper&, StorageInfo&) {}

bool ObjectImpl::readXml(const QDomElement&, StorageInfo&)
{
    return true;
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

void ObjectImpl::removeChild(const bxObject&) {}

bool ObjectImpl::isEqual(const bxObject& other) const
{
    const int otherKind = other.impl() ? other.impl()->type() : -1;
    return otherKind == type();
}

void ObjectImpl::setFlag(quint8 flag, bool on)
{
    if (on)
        m_flags |= flag;
    else
        m_flags &= quint8(~flag);
}

void ObjectImpl::depended(ObjectImpl* other)
{
    // The two lists mirror each other; both are looked up, never scanned.
    if (!other || other->isReleased() || m_dependencies.contains(other))
        return;
    other->m_dependents.append(this);
    m_dependencies.append(other);
}

void ObjectImpl::independed(ObjectImpl* other)
{
    if (!other || other->isReleased())
        return;
    other->m_dependents.remove(this);
    m_dependencies.remove(other);
}

void ObjectImpl::independedAll()
{
    // Each removal changes only the other object's list, so the own lists are
    // walked in place.
    m_dependencies.forEach([this](ObjectImpl* o) { o->m_dependents.remove(this); });
    m_dependencies.clear();
    m_dependents.forEach([this](ObjectImpl* o) { o->m_dependencies.remove(this); });
    m_dependents.clear();
}
