#pragma once

// The flat horizontal slider of the panels for real values: a dotted line
// with a round handle, tick markers that the handle snaps to when they are
// clicked, an optional zero marker and an optional range whose two ends
// can be dragged. `editingStarted` and `editingFinished` frame one drag.

#include <QList>
#include <QWidget>

class HoverPoll;

class YSimpleSlider : public QWidget {
    Q_OBJECT
public:
    static constexpr int hoverPollMs = 500;

    explicit YSimpleSlider(QWidget* parent = nullptr);

    double minimum() const { return m_minimum; }
    double maximum() const { return m_maximum; }
    double value() const { return m_value; }
    double rangeMinimum() const { return m_rangeMinimum; }
    double rangeMaximum() const { return m_rangeMaximum; }
    double zero() const { return m_zero; }
    bool isHovered() const;
    bool isDragging() const { return m_dragging; }
    // The range end while one is dragged, else the value.
    double currentValue() const;

    // The horizontal position of a value and the value at a position. With
    // no range (minimum not below maximum) or no room, everything lies at
    // the low end and maps to the minimum.
    double valueToPosition(double v) const;
    double positionToValue(double x) const;

public slots:
    void setShowRange(bool b);
    void setRange(double rmin, double rmax);
    void setZero(double zero);
    void setTicks(const QList<double>& ticks);
    void getTicks(QList<double>& ticks) const;
    void addTick(double t);
    void setShowZero(bool b);
    // Clamped; reports a change.
    void setValue(double v);
    void setMinimum(double v);
    void setMaximum(double v);
    void setMinMax(double mn, double mx);
    void setHandleColor(const QColor& c);

signals:
    void editingStarted();
    void valueChanged(double value);
    void editingFinished();
    void rangeChanged();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    double lo() const;
    double hi() const;
    bool overMarker(const QPoint& p, double v) const;
    bool pressMarker(const QPoint& p, double v);
    void follow(const QPoint& p);
    void startDrag();

    double m_minimum = 0.0;
    double m_maximum = 100.0;
    double m_value = 0.0;
    double m_handleRadius = 5.5;
    HoverPoll* m_hover = nullptr;
    bool m_dragging = false;
    QColor m_handleColor{Qt::white};
    bool m_showZero = false;
    bool m_draggingRangeMinimum = false;
    bool m_draggingRangeMaximum = false;
    bool m_showRange = false;
    double m_rangeMinimum = 0.0;
    double m_rangeMaximum = 0.0;
    double m_zero = 0.0;
    QList<double> m_ticks;
};
