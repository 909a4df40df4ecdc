#pragma once

#include <QObject>

class QMouseEvent;

// An application-wide event filter through which a widget follows the mouse
// while a drag or resize runs. A mouse event that is still accepted after
// the signal is consumed; one that a receiver marks ignored goes on.
class YMouseHandler : public QObject {
    Q_OBJECT
public:
    explicit YMouseHandler(QObject* parent);
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Installing twice installs once.
    void installOnApplication(QObject* object = nullptr);
    void removeFromApplication(QObject* object = nullptr);

signals:
    void mouseMove(QMouseEvent* event);
    void mousePress(QMouseEvent* event);
    void mouseRelease(QMouseEvent* event);
};
