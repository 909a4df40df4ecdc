#pragma once

// bxObject: the value handle of every application-model object. It refers to
// a reference-counted ObjectImpl; copying a handle shares the object, and the
// last counted handle that lets go deletes it. A released object stays in
// memory while handles refer to it but reads as null everywhere.
//
// Derived handles (bxGlyph, bxLayer ...) add methods only, never data.
// Every operation on a null handle does nothing and answers false, 0, an
// empty string or a null handle.

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSet>
#include <QString>
#include <QTransform>
#include <QVariant>

class ObjectImpl;
class HistObjectImpl;
class Visitor;
struct bxHistoryState;

class bxObject {
public:
    bxObject() = default;
    // A counted copy, also of a weak handle.
    bxObject(const bxObject& other);
    explicit bxObject(ObjectImpl* impl);
    virtual ~bxObject();

    // The destination keeps its own weak flag.
    bxObject& operator=(const bxObject& other);

    // Counts the new implementation up, then the old one down (neither for a
    // weak handle).
    void assignImpl(const bxObject& other);
    // Stores the pointer and counts it up (unless weak) without counting the
    // previous implementation down; for handles that are still null.
    void setImplPointer(ObjectImpl* impl);
    // Drops this handle's count and clears it.
    void reset();
    // A weak handle holds no count; making the only counted handle weak
    // leaves the object allocated at count 0.
    void setWeak(bool weak);
    bool isWeak() const { return (m_handleFlags & WeakHandle) != 0; }

    bool operator==(const bxObject& other) const { return m_impl == other.m_impl; }
    bool operator!=(const bxObject& other) const { return m_impl != other.m_impl; }
    bool isImpl(const ObjectImpl* impl) const { return m_impl == impl; }
    bool isNotImpl(const ObjectImpl* impl) const { return m_impl != impl; }

    ObjectImpl* impl() const { return m_impl; }
    // No implementation, or the implementation is released.
    bool isNull() const;
    bool isValid() const { return !isNull(); }
    int refCnt() const;
    // The scripting interface's type number of the base handle.
    virtual int instanceType() const { return 5; }

    // The object's kind id; 0 for a null handle.
    int type() const;
    QString name() const;
    void setName(const QString& name);
    void changed();
    bool isChanged() const;
    bool changesBlocked() const;
    void setChangesBlocked(bool blocked);
    // Releases a valid object; nothing for one already released.
    void release();
    void remove();
    void remove(const bxObject& child);
    void removeChild(const bxObject& child);
    bxObject clone() const;
    bool isEqual(const bxObject& other) const;
    void getProperties(QList<bxObject>& list) const;
    // The visitor walk; 0 for a null or released object.
    int accept(Visitor& visitor) const;

    // State flags (bxObjectFlags).
    bool testFlag(quint8 flag) const;
    void setFlag(quint8 flag, bool on = true);
    void clearFlag(quint8 flag) { setFlag(flag, false); }
    void clearFlags();

    // Dependencies: this object becomes a dependent of `other`.
    void depended(const bxObject& other) const;
    void independed(const bxObject& other) const;
    void independedAll() const;

    // Property table.
    bool hasProperty(const QString& name) const;
    void setProperty(const QString& name, const QVariant& value);
    void setProperty(const QString& name, const bxObject& value);
    void setProperty(const QString& name, const QTransform& value);
    void setProperty(const QString& name, const QPointF& value);
    void setProperty(const QString& name, const QRectF& value);
    void setProperty(const QString& name, quint32 value);
    void setProperty(const QString& name, quint64 value);
    // Plain int and double values (no ambiguity between the unsigned setters).
    void setProperty(const QString& name, int value) { setPropertyInt(name, value); }
    void setProperty(const QString& name, double value) { setPropertyFloat(name, value); }
    // Texts are stored as strings.
    void setProperty(const QString& name, const QString& value) { setProperty(name, QVariant(value)); }
    void setProperty(const QString& name, const char* value) { setProperty(name, QVariant(QString::fromUtf8(value))); }
    void setPropertyInt(const QString& name, int value);
    void setPropertyFloat(const QString& name, double value);
    // true stores the int 1; false removes the entry.
    void setPropertyFlag(const QString& name, bool flag);
    bool getProperty(const QString& name, QVariant& value) const;
    bool getProperty(const QString& name, bxObject& value) const;
    bool getProperty(const QString& name, QTransform& value) const;
    bool getProperty(const QString& name, QPointF& value) const;
    bool getProperty(const QString& name, QRectF& value) const;
    bool getProperty(const QString& name, QString& value) const;
    bool getProperty(const QString& name, quint32& value, quint32 def) const;
    bool getProperty(const QString& name, quint64& value, quint64 def) const;
    bool getPropertyInt(const QString& name, int& value, int def) const;
    bool getPropertyFloat(const QString& name, double& value, double def) const;
    // Absent: stores the default and answers false; present: stores and
    // answers whether the int value is non-zero.
    bool getPropertyBool(const QString& name, bool& value, bool def) const;
    bool testPropertyFlag(const QString& name) const;
    // Removes every entry of the name; a value that held the last count of
    // this very object is dropped before the object goes.
    void removeProperty(const QString& name);

    // Undo history of history-capable objects (HistObjectImpl); a null
    // handle or an object without history answers 0 or false.
    bool isHistoryCapable() const;
    void checkInitHistoryState(int index) const;
    void createHistoryState(int index) const;
    void storeCommandHistoryState(int index, const bxObject& command) const;
    bool restoreHistoryState(int index) const;
    void clearAboveHistory(int index) const;
    int getValidHistoryIx(int index) const;
    bool hasHistoryState(int index) const;
    QSet<int> historyStates(bool acceptedState) const;
    void acceptHistoryState() const;
    bool currentHistoryState(bxHistoryState& state) const;
    bool historyState(int index, bxHistoryState& state) const;
    bool reloadCurrentState() const;
    bool hasHistoryChanges() const;
    int historyIndex() const;
    int firstHistoryIndex() const;
    bool hasHistory() const;

    // A null handle for a null or released object, else its clone().
    static bxObject cloneObject(const bxObject& object);
    // Asks the object factory (bxModel::createObject) for an empty object of
    // the kind; `out` is a null handle for an unknown kind.
    static bool createObject(int kind, bxObject& out);
    // Membership of an object id in the process-wide id set (which no model
    // operation fills).
    static bool haveObject(quint64 id);
    static QSet<quint64>& objectIds();

private:
    enum : quint8 { WeakHandle = 0x40 };
    HistObjectImpl* hist() const;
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

// Registers bxObject with Qt's meta-type system under the name "bxObject"
// (once; later calls do nothing).
void registerObjectMetaType();
