#pragma once

// A container that paints a soft drop shadow under each of its child
// widgets, as if they were cards above it. The shadows are rendered into
// an image whenever the panel is resized or its layout changes; painting
// only draws that image.

#include <QColor>
#include <QPixmap>
#include <QPointF>
#include <QWidget>

class YShadowPanel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int cornerRadius READ cornerRadius WRITE setCornerRadius)
    Q_PROPERTY(qreal blurRadius READ blurRadius WRITE setBlurRadius)
    Q_PROPERTY(QColor color READ color WRITE setColor)
    Q_PROPERTY(QPointF offset READ offset WRITE setOffset)
public:
    explicit YShadowPanel(QWidget* parent = nullptr);

    // New values show at the next rebuild (resize or layout change).
    int cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(int r);
    qreal blurRadius() const { return m_blurRadius; }
    void setBlurRadius(qreal r);
    QColor color() const { return m_color; }
    void setColor(const QColor& c);
    QPointF offset() const { return m_offset; }
    void setOffset(const QPointF& o);

    const QPixmap& shadowImage() const { return m_shadow; }
    QPoint shadowPosition() const { return m_shadowPosition; }
    void rebuild();

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QPixmap m_shadow;
    QPoint m_shadowPosition;
    int m_cornerRadius = 8;
    qreal m_blurRadius = 7.0;
    QColor m_color{Qt::black};
    QPointF m_offset{0.0, 1.0};
};
