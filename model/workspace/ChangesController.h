#pragma once

// bxChangesController: the process-wide collector of changed objects.
// ObjectImpl::changed queues an object once (its ofChanged bit stops a
// second queuing); a flush updates each queued object and spreads the change
// to its dependents, each object being updated at most once per flush.
//
// Canvas repainting and the event hub's edit-action signals belong to later
// layers: the canvas flushes here only process and complete, and edit
// actions are announced by calling editActionStarted / editActionFinished.

#include "model/core/Object.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QString>

class bxChangesController : public QObject {
    Q_OBJECT
public:
    // Created on first use and kept until the process ends.
    static bxChangesController* instance();

    // Appends the object to the queue (ObjectImpl::changed calls it after
    // setting the object's ofChanged bit).
    void addChanged(const bxObject& object);
    // Removes the named property from the object when the flush completes.
    void removePropertyAfterFlush(const QString& name, const bxObject& object);

    // Processes the queue unless a flush is running; completes it when asked.
    void flushChanges(bool complete = true);
    // Processes the queue unless a flush is running, then completes it.
    void flushChangesAndComplete();
    // Processes and completes; the active canvas repaints its changed parts
    // once canvases exist.
    void flushChangesAndUpdateCanvas();
    void flushChangesAndUpdateAllCanvases();
    // Clears ofChanged of every queued object, empties the queue and runs the
    // property removals in the order they were asked for.
    void completeFlush();

    bool isBusy() const { return m_busy; }
    bool inEditAction() const { return m_inEditAction; }
    int queuedCount() const { return m_queue.size(); }

public slots:
    // During an edit action objects with ofSlowUpdate are held back.
    void editActionStarted();
    // Queues the held-back objects again and flushes.
    void editActionFinished();

private:
    bxChangesController() = default;
    void processQueue();

    QList<bxObject> m_queue;
    QList<bxObject> m_deferred;
    QSet<const void*> m_deferredKeys;
    QList<QPair<QString, bxObject>> m_propertyRemovals;
    bool m_inEditAction = false;
    bool m_busy = false;
};
