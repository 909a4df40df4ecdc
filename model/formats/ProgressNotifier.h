#pragma once

// ProgressNotifier: how long saves, loads and exports report their progress
// and learn that the user asked them to stop. The worker emits the signals
// (queued to the interface when it runs on a thread of its own) and polls
// isStopped(); the interface connects its stop button to stop().

#include <QObject>
#include <QString>

#include <atomic>

class ProgressNotifier : public QObject {
    Q_OBJECT
public:
    explicit ProgressNotifier(QObject* parent = nullptr);

    // Set by stop(); a run clears it when it starts. Safe to poll from the
    // worker thread while the main thread calls stop().
    bool isStopped() const { return m_stopped.load(); }
    void setStopped(bool stopped) { m_stopped.store(stopped); }

signals:
    void progressStarted(const QString& text);
    void progress(int percent);
    void progressFinished(bool ok);

public slots:
    void stop();

private:
    std::atomic<bool> m_stopped{false};
};
