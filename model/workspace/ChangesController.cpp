#include "model/workspace/ChangesController.h"

#include "model/core/ObjectImpl.h"

bxChangesController* bxChangesController::instance()
{
    static bxChangesController* controller = new bxChangesController;
    return controller;
}

void bxChangesController::addChanged(const bxObject& object)
{
    m_queue.append(object);
}

void bxChangesController::removePropertyAfterFlush(const QString& name, const bxObject& object)
{
    m_propertyRemovals.append(qMakePair(name, object));
}

void bxChangesController::processQueue()
{
    // The queue grows at its end while it is walked; an index walk reaches
    // the new entries without re-scanning.
    for (int i = 0; i < m_queue.size(); ++i) {
        const bxObject object = m_queue.at(i);
        ObjectImpl* impl = object.impl();
        if (!impl || impl->isReleased() || impl->refCount() == 0 || impl->testFlag(ofIgnoreChanges))
            continue;
        const int kind = impl->type();
        if (kind != 3 && impl->isValid()) {
            if (m_inEditAction && impl->testFlag(ofSlowUpdate)) {
                if (!m_deferredKeys.contains(impl)) {
                    m_deferredKeys.insert(impl);
                    m_deferred.append(object);
                }
                continue;
            }
            if (kind == 0)
                continue;  // a plain object ends the chain
            impl->update();
        }
        // Nothing below runs a hook, so the list taken after the update is the
        // one to walk (a shared copy, no per-entry search); the queue holds
        // each dependent it marks.
        const QList<ObjectImpl*> dependents = impl->dependents();
        for (ObjectImpl* dependent : dependents) {
            if (dependent->flags() & (ofReleased | ofChanged | ofIgnoreChanges))
                continue;
            if (dependent->refCount() == 0)
                continue;
            dependent->setFlag(ofChanged);
            m_queue.append(bxObject(dependent));
        }
    }
}

void bxChangesController::completeFlush()
{
    QList<bxObject> queue;
    queue.swap(m_queue);
    for (const bxObject& object : qAsConst(queue)) {
        if (object.impl())
            object.impl()->setFlag(ofChanged, false);
    }
    QList<QPair<QString, bxObject>> removals;
    removals.swap(m_propertyRemovals);
    for (auto& removal : removals)
        removal.second.removeProperty(removal.first);
}

void bxChangesController::flushChanges(bool complete)
{
    if (m_busy)
        return;
    m_busy = true;
    processQueue();
    if (complete)
        completeFlush();
    m_busy = false;
}

void bxChangesController::flushChangesAndComplete()
{
    if (!m_busy) {
        m_busy = true;
        processQueue();
        completeFlush();
        m_busy = false;
    }
    completeFlush();
}

void bxChangesController::flushChangesAndUpdateCanvas()
{
    if (m_busy)
        return;
    m_busy = true;
    processQueue();
    if (CanvasUpdateIntf* canvas = m_canvasHost ? m_canvasHost->activeCanvas() : nullptr) {
        canvas->collectChangedRects();
        canvas->updateViewport();
    }
    completeFlush();
    m_busy = false;
}

void bxChangesController::flushChangesAndUpdateAllCanvases()
{
    if (m_busy)
        return;
    flushChanges(true);
    if (m_canvasHost) {
        for (CanvasUpdateIntf* canvas : m_canvasHost->canvases()) {
            canvas->updateViewRect();
            canvas->updateViewport();
        }
    }
    // No completion here: it would clear the reports made while the canvases
    // refreshed without running their update hooks, leaving stale derived
    // state. The flush below processes and completes them.
    flushChangesAndUpdateCanvas();
}

bool bxChangesController::connectHub(QObject* hub)
{
    if (!hub)
        return false;
    const bool started = connect(hub, SIGNAL(editActionStarted()), this, SLOT(_edit_action_started()));
    const bool finished = connect(hub, SIGNAL(editActionFinished()), this, SLOT(_edit_action_finished()));
    return started && finished;
}

void bxChangesController::_edit_action_started()
{
    m_inEditAction = true;
}

void bxChangesController::_edit_action_finished()
{
    m_inEditAction = false;
    if (m_deferred.isEmpty())
        return;
    QList<bxObject> deferred;
    deferred.swap(m_deferred);
    m_deferredKeys.clear();
    for (bxObject& object : deferred)
        object.changed();
    // One processing pass with the canvas step: processing the queue before
    // it as well would update every held-back object twice.
    flushChangesAndUpdateCanvas();
}
