#pragma once

// ObjectImpl: the reference-counted implementation behind every bxObject.
// It holds the name, the state flags, a property table, the dependency links
// and the bookkeeping of block writing (which write pass last wrote the
// object and under which number). Kinds derive from it and override the
// virtual operations; the order of the virtual operations is kept by every
// kind.

#include "model/core/DependencyList.h"
#include "model/formats/XMLWriterHelper.h"

#include <QHash>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTransform>
#include <QVariant>

class BlockReader;
class BlockWriter;
class LegacyBlockReader;
class QDomElement;
class StorageInfo;
class Visitor;
class bxObject;

// State flag bits of an object.
enum bxObjectFlags : quint8 {
    ofReleased = 1,       // every handle treats the object as null
    ofChanged = 2,        // a change is queued with the changes controller
    ofIgnoreChanges = 4,  // changes are blocked
    ofIgnore = 8,
    ofPassive = 16,
    ofSlowUpdate = 32,    // the update may wait until an edit action ends
    ofAnchored = 64,
    ofHistory = 128,      // the implementation keeps an undo history (HistObjectImpl)
};

// The one operation a visitor needs from a node of an object tree.
class bxAcceptor {
public:
    virtual ~bxAcceptor() = default;
    // Walks the object's children for a visitor; nothing without children.
    virtual void accept(Visitor& visitor);
};

class ObjectImpl : public bxAcceptor {
public:
    ObjectImpl() = default;
    ObjectImpl(const ObjectImpl&) = delete;
    ObjectImpl& operator=(const ObjectImpl&) = delete;
    ~ObjectImpl() override;

    // The kind id; 0 for a plain object.
    virtual int type() const { return 0; }
    // Recomputes derived state after a change.
    virtual bool update() { return true; }

    // Property table. Every setter stores a value of its own type; a null
    // QVariant and a null or released object remove the entry instead.
    virtual void setProperty(const QString& name, double value);
    virtual void setProperty(const QString& name, quint64 value);
    virtual void setProperty(const QString& name, quint32 value);
    virtual void setProperty(const QString& name, int value);
    virtual void setProperty(const QString& name, const QRectF& value);
    virtual void setProperty(const QString& name, const QString& value);
    virtual void setProperty(const QString& name, const QPointF& value);
    virtual void setProperty(const QString& name, const QTransform& value);
    virtual void setProperty(const QString& name, const QVariant& value);
    virtual void setProperty(const QString& name, const bxObject& value);
    // Getters with a default store the default and answer false when the
    // name is absent; otherwise they convert the stored value.
    virtual bool getProperty(const QString& name, double& value, double def) const;
    virtual bool getProperty(const QString& name, quint64& value, quint64 def) const;
    virtual bool getProperty(const QString& name, int& value, int def) const;
    virtual bool getProperty(const QString& name, quint32& value, quint32 def) const;
    // Getters without a default leave the value alone when the name is absent.
    virtual bool getProperty(const QString& name, QRectF& value) const;
    virtual bool getProperty(const QString& name, QString& value) const;
    virtual bool getProperty(const QString& name, QPointF& value) const;
    virtual bool getProperty(const QString& name, QTransform& value) const;
    virtual bool getProperty(const QString& name, QVariant& value) const;
    virtual bool getProperty(const QString& name, bxObject& value) const;
    // Appends the object's expression-bound property objects.
    virtual void getProperties(QList<bxObject>& list);

    // Queues the object with the changes controller, once until the flush.
    virtual void changed();
    virtual bool changesBlocked() const { return testFlag(ofIgnoreChanges); }
    virtual void setChangesBlocked(bool blocked) { setFlag(ofIgnoreChanges, blocked); }
    // Releases the object: every handle then reads it as null; properties are
    // dropped and dependency links cut. The object stays allocated while
    // handles count it.
    virtual void release();
    // False for an object that cannot be used (for example one that refers to
    // a released object).
    virtual bool isValid() const { return true; }
    virtual void remove(const bxObject& child);
    // Removes the object from its owner.
    virtual void remove();
    // An independent copy; a null handle in the base.
    virtual bxObject clone();
    // The kind's tag word ("object", "glyph", "layer" ...).
    virtual QString tag() const { return QStringLiteral("object"); }

    // The object's attributes and children in the XML folder package.
    virtual void writeXml(XmlNode element, XMLWriterHelper& doc, StorageInfo& storage);
    virtual bool readXml(const QDomElement& element, StorageInfo& storage);
    // Writes the object's own fields into the block its caller opened.
    virtual void write(BlockWriter& writer);
    // Reads the object's fields from the legacy binary stream.
    virtual bool readBin(LegacyBlockReader& reader);
    // Reads the object's fields after the block header until the block's end;
    // false when the object refuses the data.
    virtual bool read(BlockReader& reader);
    virtual void removeChild(const bxObject& child);
    // Structural equality; the base compares kind ids (a null other is -1).
    virtual bool isEqual(const bxObject& other) const;
    // Called once, just before deletion.
    virtual void aboutToDelete() {}

    const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }

    quint8 flags() const { return m_flags; }
    bool testFlag(quint8 flag) const { return (m_flags & flag) != 0; }
    void setFlag(quint8 flag, bool on = true);
    void clearFlags() { m_flags = 0; }
    bool isReleased() const { return testFlag(ofReleased); }

    int refCount() const { return m_refCount; }

    bool hasProperty(const QString& name) const { return m_properties.contains(name); }
    // Removes every entry of the name. Callers that may drop the last count
    // of this object through it go through bxObject::removeProperty.
    void removeProperty(const QString& name) { m_properties.remove(name); }
    int propertyCount() const { return m_properties.size(); }

    // Dependencies: plain pointers, no counts. depended(other) makes this
    // object a dependent of `other`.
    void depended(ObjectImpl* other);
    void independed(ObjectImpl* other);
    void independedAll();
    // The links in the order they were made (copies).
    QList<ObjectImpl*> dependents() const { return m_dependents.toList(); }
    QList<ObjectImpl*> dependencies() const { return m_dependencies.toList(); }
    bool hasDependent(ObjectImpl* other) const { return m_dependents.contains(other); }
    bool dependsOn(ObjectImpl* other) const { return m_dependencies.contains(other); }

    // Block-write bookkeeping: the id of the write pass that last wrote the
    // object in full and its number in that pass. Pass ids are 64-bit and
    // never repeat within a process.
    quint64 writeStamp() const { return m_writeStamp; }
    int writeIndex() const { return m_writeIndex; }
    void setWritten(quint64 stamp, int index) { m_writeStamp = stamp; m_writeIndex = index; }
    void setWriteIndex(int index) { m_writeIndex = index; }

private:
    friend class bxObject;

    DependencyList m_dependents;
    DependencyList m_dependencies;
    QString m_name;
    int m_refCount = 0;
    quint64 m_writeStamp = 0;
    int m_writeIndex = -1;
    quint8 m_flags = 0;
    QHash<QString, QVariant> m_properties;
};
