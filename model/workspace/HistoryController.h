#pragma once

// bxHistoryController: records undoable commands in the histories of their
// targets and runs them. Each recorded step takes the next history index;
// undo and redo move a target's history back and forth over its states
// (HistObjectImpl), which takes the commands back and runs them again.
//
// The hub lives in the canvas, above the model: its command requests are
// connected by signature (connectHub). Main thread only.

#include "model/core/Object.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

class bxHistoryController : public QObject {
    Q_OBJECT
public:
    // Created on first use and kept until the process ends.
    static bxHistoryController* instance();

    // Connects the hub's executeObjectCommandRequest and
    // executeCommandRequest signals to the two slots below, once however
    // often asked; false when the hub lacks them (or is connected already).
    bool connectHub(QObject* hub);

    int historyIndex() const { return m_index; }
    // The recorded steps: history index and undo text, oldest first.
    const QList<QPair<int, QString>>& steps() const { return m_steps; }

public slots:
    // Raises the history index; when the target keeps history, records the
    // command there, which runs it once. A target without history records
    // nothing and the command does not run. A package target is marked
    // "__has_history_changes"; its glyphs are announced updated.
    void _execute_object_command(const QString& undoText, const bxObject& target, const bxObject& command);
    // Records the command on each object it names that keeps history, each
    // recording running it.
    void _execute_command(const QString& undoText, const bxObject& command);

signals:
    void historyChanged();

private:
    bxHistoryController() = default;
    void fileStep(const QString& undoText);

    int m_index = 0;
    QList<QPair<int, QString>> m_steps;
};
