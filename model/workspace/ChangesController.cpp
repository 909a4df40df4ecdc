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
    flushChanges(true);
}

void bxChangesController::flushChangesAndUpdateAllCanvases()
{
    if (m_busy)
        return;
    flushChanges(true);
    completeFlush();
    flushChangesAndUpdateCanvas();
}

void bxChangesController::editActionStarted()
{
    m_inEditAction = true;
}

void bxChangesController::editActionFinished()
{
    m_inEditAction = false;
    if (m_deferred.isEmpty())
        return;
    QList<bxObject> deferred;
    deferred.swap(m_deferred);
    m_deferredKeys.clear();
    for (bxObject& object : deferred)
        object.changed();
    if (m_busy)
        return;
    // One processing pass, then the canvas step; processing the same queue a
    // second time would update every held-back object twice.
    m_busy = true;
    processQueue();
    completeFlush();
    m_busy = false;
}
