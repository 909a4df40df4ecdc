#pragma once

// The properties processor evaluates the expressions bound to the number and
// point properties of one model object (a package, glyph or layer) and
// writes the results back into the owners' attributes. Processors are
// chained (layer -> glyph -> package): an expression may name any property
// collected by its own processor or by one further up the chain, and a name
// defined on several levels resolves to the entry furthest up.
//
// Evaluation uses one muParser object for the whole process; its variables
// are bound by address to the entries' value cells. There are two passes,
// y first, then x; in each a point property's name stands for its
// coordinate of that pass.
//
// Main thread only: the parser is shared without a lock.

#include "model/core/Notifier.h"
#include "model/core/Object.h"
#include "model/core/ObjectImpl.h"
#include "model/core/Property.h"

#include <QHash>
#include <QPointF>
#include <QString>
#include <QTransform>

#include <memory>

// One collected property.
struct PropertyEntry {
    enum Kind { Number = 0, Point = 1 };
    int kind = Number;
    bxProperty property;
    double value = 0;        // number entries
    QPointF point;           // point entries, in the processor's coordinates
    bool inEvaluation = false;
    bool changed = false;
    QTransform transform;    // point entries: owner coordinates -> processor's
};

using PropertiesMap = QHash<QString, PropertyEntry*>;

class PropertiesProcessorImpl : public ObjectImpl {
public:
    // Expression error codes besides the parser's own (0 and above).
    enum ErrorCode { ErrorCycle = -1, ErrorNotFound = -2, ErrorOther = -3 };

    PropertiesProcessorImpl();
    ~PropertiesProcessorImpl() override;

    // Nothing while "developer.no_parameters" is on; else refresh and two
    // evaluations.
    bool update() override;
    // Frees every entry, then the base release.
    void release() override;

    // Evaluates every expression and writes the changed values back.
    virtual bool process();
    // Fills the entries; each concrete processor collects its own objects.
    virtual void gatherProperties() = 0;
    // Runs after both passes, before the write-back.
    virtual void afterProcess() {}
    // Clears the marks and rereads properties with a pending change.
    virtual void refreshEntries();
    // Links the notifier with the properties that expressions name; without
    // cap, the bound properties also depend on the notifier.
    virtual void bindProperies(bool cap = false);
    virtual void processActive() {}
    // Some entry changed in the last evaluation; false while
    // "developer.no_parameters" is on.
    virtual bool hasChanges() const;
    virtual void unbindProperties();

    // Chains the processor under `top` (null: top of the chain) and collects.
    void prepareData(PropertiesProcessorImpl* top, const QTransform& transform);
    // The entries, gathered first when there are none.
    const PropertiesMap& properties();
    // Adds the number (210) and point (211) properties of the list; other
    // objects are skipped.
    void collectProperties(const QList<bxObject>& objects, const QTransform& transform);
    // This processor's entries united with those up the chain; a name resolves
    // to the entry furthest up.
    PropertiesMap variableMap() const;
    // The top processor while it lives; null otherwise.
    PropertiesProcessorImpl* topProcessor() const;
    const QTransform& transform() const { return m_transform; }
    const bxNotifier& notifier() const { return m_notifier; }
    // A readable list of the entries (for debugging).
    QString debugParams(const QString& title = QString()) const;

    static QString errorToStr(int code);

protected:
    void clearEntries();

    PropertiesMap m_entries;

private:
    bool evaluate(PropertyEntry* entry, bool yPass, const PropertiesMap& variables);
    bool evaluatePass(bool yPass, const PropertiesMap& variables);

    // The top processor is not counted: it usually owns this one's owner.
    // The token says whether it still lives, so a processor that outlives
    // its top (kept by the clipboard or an undo state) never reads freed
    // memory.
    PropertiesProcessorImpl* m_top = nullptr;
    std::weak_ptr<int> m_topAlive;
    std::shared_ptr<int> m_alive;
    QTransform m_transform;
    bxNotifier m_notifier;
};

// A processor that collects the expression-bound properties its owner hands
// out (getProperties). The owner usually holds the processor, so the link
// back is weak.
class OwnedPropertiesProcessorImpl : public PropertiesProcessorImpl {
public:
    void gatherProperties() override;
    // Releasing the processor forgets the owner; an owner releases its
    // processor before it goes.
    void release() override;
    void setOwner(ObjectImpl* owner);
    ObjectImpl* owner() const;

private:
    bxObject m_owner;
};

class bxPropertiesProcessor : public bxObject {
public:
    bxPropertiesProcessor() = default;
    bxPropertiesProcessor(const bxObject& other) : bxObject(other) {}

    // A processor object (kinds 212, 213, 214) or null.
    PropertiesProcessorImpl* processorImpl() const;

    void prepareData(const bxPropertiesProcessor& top, const QTransform& transform) const;
    PropertiesMap properties() const;
    bool process() const;
    void processActive() const;
    void bindProperies(bool cap = false) const;
    void unbindProperties() const;
    bool hasChanges() const;
    bxNotifier propertyNotifier() const;
    static QString errorToStr(int code) { return PropertiesProcessorImpl::errorToStr(code); }
};

// The expression of an entry for a pass: a point entry's y (yPass) or x
// expression, a number entry's one expression.
bxExpression entryExpression(const PropertyEntry& entry, bool yPass);
