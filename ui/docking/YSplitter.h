#pragma once

#include "ui/docking/YHoverHighlightWidget.h"

// A hover-highlighted bar between a dock's columns or panels; it only
// reports presses, the dock does the dragging.
class YSplitter : public YHoverHighlightWidget {
    Q_OBJECT
public:
    YSplitter(QWidget* parent, int orientation);
    int orientation;

signals:
    void mousePressed(QPoint globalPos, QWidget* source);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
