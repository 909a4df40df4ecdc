#pragma once

// A pill-shaped integer slider in the canvas-widget style: a rounded track
// with evenly spaced dots, a small handle and, optionally, minus and plus
// buttons at the ends that step the value and repeat while held. Its size
// is fixed by the constructor.

#include "ui/controls/YCanvasWidget.h"

#include <QTimer>

class YRoundSlider : public YCanvasWidget {
    Q_OBJECT
    Q_PROPERTY(int width READ sliderWidth WRITE setWidth)
    Q_PROPERTY(int height READ sliderHeight WRITE setHeight)
    Q_PROPERTY(int value READ value WRITE setValue)
    Q_PROPERTY(int maximum READ maximum WRITE setMaximum)
    Q_PROPERTY(int minimum READ minimum WRITE setMinimum)
    Q_PROPERTY(int singleStep READ singleStep WRITE setSingleStep)
    Q_PROPERTY(bool invertedAppearance READ invertedAppearance WRITE setInvertedAppearance)
    Q_PROPERTY(QColor tickColor READ tickColor WRITE setTickColor)
public:
    enum Part { NoPart = 0, MinusButton = 1, PlusButton = 2, Track = 3, Handle = 4 };
    static constexpr int firstRepeatMs = 500;
    static constexpr int repeatMs = 100;

    YRoundSlider(Qt::Orientation orientation, int width, int height, bool buttons, QWidget* parent = nullptr);

    int sliderWidth() const { return m_width; }
    void setWidth(int w);
    int sliderHeight() const { return m_height; }
    void setHeight(int h);
    int value() const { return m_value; }
    int maximum() const { return m_maximum; }
    void setMaximum(int v);
    int minimum() const { return m_minimum; }
    void setMinimum(int v);
    int singleStep() const { return m_singleStep; }
    void setSingleStep(int v);
    bool invertedAppearance() const { return m_inverted; }
    void setInvertedAppearance(bool on);
    QColor tickColor() const { return m_tickColor; }
    void setTickColor(const QColor& c);
    Qt::Orientation orientation() const { return m_orientation; }

    qreal inset() const { return m_inset; }
    int handleLength() const { return m_handleLength; }
    QRect partRect(Part part) const;
    Part partAt(const QPoint& p) const;
    // Where a value lies along the track, and back. An empty span (maximum
    // not above minimum, or no usable length) maps everything to the
    // start and to the minimum.
    int valuePosition(int v) const;
    int positionValue(const QPoint& p) const;
    // The number of track dots for the current geometry.
    int dotCount() const;
    bool isDragging() const { return m_dragging; }

    QSize sizeHint() const override { return sliderSize(); }
    QSize minimumSizeHint() const override { return sliderSize(); }
    virtual QSize sliderSize() const { return QSize(m_width, m_height); }
    QPainterPath shapePath() const override;
    void adjustFont(QFont& f) override;

public slots:
    // Clamped into the range; emits nothing.
    void setValue(int v);

signals:
    void valueChanged(int value);

protected slots:
    void onTimeout();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    int thickness() const { return m_orientation == Qt::Horizontal ? m_height : m_width; }
    void computeGeometry();
    int trackLength() const;
    qreal usableLength() const { return trackLength() - 2 * m_inset; }
    // No range, or no room between the insets.
    bool emptySpan() const { return m_maximum <= m_minimum || usableLength() <= 1; }
    // Steps by the part's direction and reports the value.
    void step(Part part);
    void setStoredValue(int v);

    int m_value = 25;
    int m_maximum = 100;
    int m_minimum = 0;
    int m_singleStep = 10;
    bool m_inverted = false;
    QColor m_tickColor{157, 157, 157, 128};
    Qt::Orientation m_orientation;
    int m_width;
    int m_height;
    bool m_buttons;
    int m_hoverPart = NoPart;
    bool m_dragging = false;
    int m_pressedPart = NoPart;
    QTimer m_repeatTimer;
    qreal m_inset = 0;
    int m_handleLength = 0;
};
