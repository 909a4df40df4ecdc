#pragma once

// A small floating strip of controls over the canvas: a rounded, tinted
// background holding its controls in a trim layout. The controls fade in
// when the pointer enters the strip and out one second after it leaves;
// mouse events on the strip itself also reach the widget underneath.

#include "ui/controls/YCanvasWidget.h"

class QBoxLayout;
class QTimer;

class YTrimPanel : public YCanvasWidget {
    Q_OBJECT
    Q_PROPERTY(QColor backColor READ backColor WRITE setBackColor)
public:
    static constexpr int childFadeMs = 100;

    explicit YTrimPanel(Qt::Orientation orientation, QWidget* parent = nullptr);

    Qt::Orientation orientation() const { return m_orientation; }
    // A YHTrimLayout when horizontal, else a YVTrimLayout.
    QBoxLayout* trimLayout() const { return m_layout; }
    const QTimer* fadeTimer() const { return m_fadeTimer; }

    void addWidget(QWidget* w, int priority);
    // A gap of that width (horizontal) or height (vertical).
    void addTrimSpacer(int size, int priority);
    void addStretch(int stretch = 0);
    void setScale(qreal x);

    QColor backColor() const { return m_backColor; }
    void setBackColor(const QColor& c);

    void setDisplayed(bool on) override;
    bool isHoverPoint(const QPoint& p) const override;
    void setHovered(bool on) override;
    void setIgnoreHover(bool on) override;

protected slots:
    void onTimeout();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    // Every widget of the layout, in layout order.
    QList<QWidget*> layoutWidgets() const;
    void fadeChildren(qreal from, qreal to);

    QBoxLayout* m_layout = nullptr;
    QTimer* m_fadeTimer = nullptr;
    Qt::Orientation m_orientation;
    QColor m_backColor{0, 0, 0, 0};
};
