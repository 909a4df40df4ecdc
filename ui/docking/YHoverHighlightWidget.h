#pragma once

#include <QVariant>
#include <QWidget>

class QTimer;

// A widget tinted blue while the cursor is over it or while its owner shows
// it as pressed; transparent otherwise. A timer re-checks the cursor every
// 500 ms while hovered, so a missed leave event ends the tint.
class YHoverHighlightWidget : public QWidget {
    Q_OBJECT
public:
    explicit YHoverHighlightWidget(QWidget* parent);

    bool hovered = false;
    bool highlighted = false;
    QTimer* hoverTimer;

    void setHighlighted(bool on);
    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void doTimerTick();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void setHovered(bool on);
};

// The resize cursor for a set of Qt::Edge bits.
Qt::CursorShape resizeCursorForEdges(int edges);

// A thin handle on a border that its owner drags to resize; it only reports
// presses.
class YGripper : public YHoverHighlightWidget {
    Q_OBJECT
public:
    YGripper(QWidget* parent, int edges);
    YGripper(QWidget* parent, int edges, const QVariant& value);

    int edges() const { return edgeSet; }
    QVariant value() const { return data; }

signals:
    void mousePressed(QPoint globalPos, QWidget* source);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    int edgeSet;
    QVariant data;
};
