#pragma once

// bxObject: the value handle of every application-model object. It refers to
// a reference-counted ObjectImpl; copying a handle shares the object, and the
// last counted handle that lets go deletes it. A released object stays in
// memory while handles refer to it but reads as null everywhere.

#include <QString>
#include <QVariant>

class ObjectImpl;

class bxObject {
public:
    bxObject() = default;
    bxObject(const bxObject& other);
    explicit bxObject(ObjectImpl* impl);
    virtual ~bxObject();

    bxObject& operator=(const bxObject& other);

    // Counts the new implementation up, then the old one down (neither for a
    // weak handle).
    void assignImpl(const bxObject& other);
    // Drops this handle's count and clears it.
    void reset();
    // A weak handle holds no count; copying it gives a counted handle.
    void setWeak(bool weak);
    bool isWeak() const { return (m_handleFlags & WeakHandle) != 0; }

    bool operator==(const bxObject& other) const { return m_impl == other.m_impl; }
    bool operator!=(const bxObject& other) const { return m_impl != other.m_impl; }
    bool isImpl(const ObjectImpl* impl) const { return m_impl == impl; }

    ObjectImpl* impl() const { return m_impl; }
    // No implementation, or the implementation is released.
    bool isNull() const;
    bool isValid() const { return !isNull(); }
    int refCnt() const;

    // The object's kind id; 0 for a null handle.
    int type() const;
    QString name() const;
    void setName(const QString& name);
    // Releases a valid object; nothing for one already released.
    void release();

    // Property table; a null handle does nothing and answers false.
    bool hasProperty(const QString& name) const;
    bool getProperty(const QString& name, QVariant& value) const;
    bool getProperty(const QString& name, QString& value) const;
    bool getPropertyInt(const QString& name, int& value, int def) const;
    void setProperty(const QString& name, const QVariant& value);
    void setPropertyInt(const QString& name, int value);
    void setPropertyFlag(const QString& name, bool flag);
    void removeProperty(const QString& name);

    // Asks the object factory (bxModel::createObject) for an empty object of
    // the kind; `out` is a null handle for an unknown kind.
    static bool createObject(int kind, bxObject& out);

private:
    enum : quint8 { WeakHandle = 0x40 };
    void countUp() const;
    void countDown();

    quint8 m_handleFlags = 0;
    ObjectImpl* m_impl = nullptr;
};

// The null object, returned wherever no object exists.
class bxNull : public bxObject {
public:
    bxNull() = default;
};

Q_DECLARE_METATYPE(bxObject)
