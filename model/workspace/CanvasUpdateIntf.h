#pragma once

// What the changes controller asks of the canvases of the workspace. The
// canvas layer implements both interfaces and hands the host to the
// controller (bxChangesController::setCanvasHost); the model only holds them.

#include <QList>

class CanvasUpdateIntf {
public:
    virtual ~CanvasUpdateIntf() = default;
    // Gathers the rectangles of the changed objects shown on the canvas.
    virtual void collectChangedRects() = 0;
    // Recomputes the visible rectangle of the canvas.
    virtual void updateViewRect() = 0;
    // Repaints what was collected or recomputed.
    virtual void updateViewport() = 0;
};

class CanvasHostIntf {
public:
    virtual ~CanvasHostIntf() = default;
    // The canvas the user works in, or nullptr.
    virtual CanvasUpdateIntf* activeCanvas() const = 0;
    // Every canvas of the workspace, in the workspace's order.
    virtual QList<CanvasUpdateIntf*> canvases() const = 0;
};
