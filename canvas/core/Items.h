#pragma once

// bxItems: the process-wide hub of model and canvas events. Windows, panels
// and tools listen here. The model cannot include the canvas, so it
// announces through bxItemsNotices, which this hub relays. Clients send
// their command requests here; the history controller, which listens, runs
// the command before the emission returns.
//
// Main thread only.

#include "model/core/ItemsNotices.h"

#include <QObject>
#include <QString>

class bxItems : public QObject {
    Q_OBJECT
public:
    // Made on first use; lives until the process ends.
    static bxItems* instance();
    // Whether the hub was made; callers that must not make it test this.
    static bool exists();

    // Reports progress of an engine operation to the progress display.
    static void processProgress(int value);

signals:
    // Relayed from the model.
    void kerningChanged(int packageId, const sx::KerningObjectPair* pair, double value);
    void kerningPairsChanged(int packageId, const sx::Kerning::PairMap& pairs);
    void kerningDeleted(int packageId, const sx::KerningObjectPair& pair);
    void featuresChanged(int packageId);
    void glyphsUpdated(int packageId, const QList<bxObject>& glyphs);

    // Requests: record the command in the target's history (or, plain, in
    // the history of each object the command names) and run it.
    void executeObjectCommandRequest(const QString& undoText, const bxObject& target, const bxObject& command);
    void executeCommandRequest(const QString& undoText, const bxObject& command);
    // Emitted by clients after a command request.
    void changesApplied();

    // The package's values or content changed; the second value is 0 from
    // the package's own reports.
    void glyphUpdated(int packageId, int value);
    void signalPackageUpdated(int packageId, int value);
    void signalPackageContentUpdated(int packageId, int value);

    // The application's progress display.
    void signalProgressShow(bool show);
    void signalProgressRange(int maximum);
    void signalProgressMessage(const QString& message);
    void signalProgressValue(int value);

private:
    bxItems();
};
