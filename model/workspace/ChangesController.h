#pragma once

// bxChangesController: the process-wide collector of changed objects.
// ObjectImpl::changed queues an object once (its ofChanged bit stops a
// second queuing); a flush updates each queued object and spreads the change
// to its dependents, each object being updated at most once per flush.
//
// Canvases and the event hub live in higher layers: the canvases are reached
// through CanvasHostIntf, and the hub's editActionStarted() /
// editActionFinished() signals are connected by name (connectHub).

#include "model/core/Object.h"
#include "model/workspace/CanvasUpdateIntf.h"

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
    // Processes, lets the active canvas collect and repaint its changed
    // parts, then completes; does nothing while a flush runs.
    void flushChangesAndUpdateCanvas();
    // Processes and completes, refreshes every canvas, then performs
    // flushChangesAndUpdateCanvas. Reports made while the canvases refresh
    // stay queued for that last step, so their update hooks still run.
    void flushChangesAndUpdateAllCanvases();
    // Clears ofChanged of every queued object, empties the queue and runs the
    // property removals in the order they were asked for.
    void completeFlush();

    // The workspace's canvases (nullptr: none); not owned.
    void setCanvasHost(CanvasHostIntf* host) { m_canvasHost = host; }
    CanvasHostIntf* canvasHost() const { return m_canvasHost; }
    // Connects the hub's editActionStarted() and editActionFinished()
    // signals to the two slots below (by signature, so that the model need
    // not know the hub's class). Returns false when the hub lacks them.
    bool connectHub(QObject* hub);

    bool isBusy() const { return m_busy; }
    bool inEditAction() const { return m_inEditAction; }
    int queuedCount() const { return m_queue.size(); }

public slots:
    // During an edit action objects with ofSlowUpdate are held back.
    void _edit_action_started();
    // Queues the held-back objects again, processes them once and repaints
    // the active canvas.
    void _edit_action_finished();

private:
    bxChangesController() = default;
    void processQueue();

    QList<bxObject> m_queue;
    QList<bxObject> m_deferred;
    QSet<const void*> m_deferredKeys;
    QList<QPair<QString, bxObject>> m_propertyRemovals;
    CanvasHostIntf* m_canvasHost = nullptr;
    bool m_inEditAction = false;
    bool m_busy = false;
};
