#pragma once

// ObjectImpl: the reference-counted implementation behind every bxObject.
// It holds the name, the state flags, a property table, the dependency links
// and the bookkeeping of block writing (which write pass last wrote the
// object and under which number).

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

class BlockReader;
class BlockWriter;
class LegacyBlockReader;

// State flag bits of an object.
enum bxObjectFlags : quint8 {
    ofReleased = 1,
    ofChanged = 2,
    ofIgnoreChanges = 4,
    ofIgnore = 8,
    ofPassive = 16,
    ofSlowUpdate = 32,
    ofAnchored = 64,
    ofHistory = 128,
};

class ObjectImpl {
public:
    ObjectImpl() = default;
    ObjectImpl(const ObjectImpl&) = delete;
    ObjectImpl& operator=(const ObjectImpl&) = delete;
    virtual ~ObjectImpl();

    // The kind id; 0 for a plain object.
    virtual int type() const { return 0; }
    // Releases the object: every handle then reads it as null; properties are
    // dropped and dependency links cut. The object stays allocated while
    // handles count it.
    virtual void release();
    // Writes the object's own fields into the block its caller opened.
    virtual void write(BlockWriter& writer);
    // Reads the object's fields from the legacy binary stream up to their end
    // marker; true on success.
    virtual bool readBin(LegacyBlockReader& reader);
    // Reads the object's fields after the block header until the block's end;
    // false when the object refuses the data.
    virtual bool read(BlockReader& reader);
    // Called once, just before deletion.
    virtual void aboutToDelete() {}

    const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }

    quint8 flags() const { return m_flags; }
    bool testFlag(quint8 flag) const { return (m_flags & flag) != 0; }
    void setFlag(quint8 flag, bool on = true);
    bool isReleased() const { return testFlag(ofReleased); }

    int refCount() const { return m_refCount; }

    // Property table.
    bool hasProperty(const QString& name) const { return m_properties.contains(name); }
    // A null QVariant removes the entry.
    void setProperty(const QString& name, const QVariant& value);
    bool getProperty(const QString& name, QVariant& value) const;
    void removeProperty(const QString& name) { m_properties.remove(name); }

    // Dependencies: plain pointers, no counts.
    void depended(ObjectImpl* other);
    void independed(ObjectImpl* other);
    void independedAll();

    // Block-write bookkeeping: the stamp of the write pass that last wrote the
    // object in full and its number in that pass.
    quint32 writeStamp() const { return m_writeStamp; }
    int writeIndex() const { return m_writeIndex; }
    void setWritten(quint32 stamp, int index) { m_writeStamp = stamp; m_writeIndex = index; }

private:
    friend class bxObject;

    QList<ObjectImpl*> m_dependents;
    QList<ObjectImpl*> m_dependencies;
    QString m_name;
    int m_refCount = 0;
    quint32 m_writeStamp = 0;
    int m_writeIndex = -1;
    quint8 m_flags = 0;
    QHash<QString, QVariant> m_properties;
};
