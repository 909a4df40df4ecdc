#pragma once

// Hover tracking that survives missed leave events: follows the widget's
// own hover enter, leave and move events (never consuming them) and, while
// hovered, re-checks the cursor on a repeating timer.

#include <QObject>
#include <QTimer>

#include <functional>

class QWidget;

class HoverPoll : public QObject {
    Q_OBJECT
public:
    // `active` says whether hover changes count at all (always when empty).
    HoverPoll(QWidget* widget, int intervalMs, std::function<bool()> active = {});

    bool isHovered() const { return m_hovered; }
    const QTimer& timer() const { return m_timer; }

signals:
    void changed(bool hovered);

protected:
    bool eventFilter(QObject* obj, QEvent* e) override;

private slots:
    void doTimerTick();

private:
    void setHovered(bool on);

    QWidget* m_widget;
    QTimer m_timer;
    int m_interval;
    std::function<bool()> m_active;
    bool m_hovered = false;
};
