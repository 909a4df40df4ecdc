#pragma once

// ContourNotifier: the Qt side of a contour. Canvas items that hold a contour
// connect to contourRemoved and drop the contour when it fires; the contour
// removal of the model producers emits it after taking the contour out of
// its shape.

#include <QObject>

class bxContour;

class ContourNotifier : public QObject {
    Q_OBJECT
public:
    ContourNotifier() = default;

signals:
    void contourRemoved(const bxContour& contour);
};
