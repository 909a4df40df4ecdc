#include "model/workspace/HistoryController.h"

#include "model/core/ItemsNotices.h"
#include "model/package/Command.h"
#include "model/package/Package.h"

bxHistoryController* bxHistoryController::instance()
{
    static bxHistoryController* controller = new bxHistoryController;
    return controller;
}

bool bxHistoryController::connectHub(QObject* hub)
{
    if (!hub)
        return false;
    const bool object = connect(hub, SIGNAL(executeObjectCommandRequest(QString, bxObject, bxObject)), this,
                                SLOT(_execute_object_command(QString, bxObject, bxObject)), Qt::UniqueConnection);
    const bool plain =
        connect(hub, SIGNAL(executeCommandRequest(QString, bxObject)), this, SLOT(_execute_command(QString, bxObject)), Qt::UniqueConnection);
    return object && plain;
}

void bxHistoryController::_execute_object_command(const QString& undoText, const bxObject& target,
                                                   const bxObject& command)
{
    const bxCommand cmd(command);
    if (cmd.isNull())
        return;
    ++m_index;
    target.storeCommandHistoryState(m_index, cmd);
    fileStep(undoText);
    bxPackage package(target);
    if (package.isValid()) {
        package.setProperty(QStringLiteral("__has_history_changes"), QVariant(true));
        bxItemsNotices::glyphsUpdated(package.sxId(), {});
    }
}

void bxHistoryController::_execute_command(const QString& undoText, const bxObject& command)
{
    const bxCommand cmd(command);
    if (cmd.isNull())
        return;
    ++m_index;
    for (const bxObject& object : cmd.impl()->affectedObjects())
        object.storeCommandHistoryState(m_index, cmd);
    fileStep(undoText);
}

void bxHistoryController::fileStep(const QString& undoText)
{
    m_steps.append({m_index, undoText});
    emit historyChanged();
}
