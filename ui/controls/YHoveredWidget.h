#pragma once

// The base of the painted controls: tracks whether the pointer is over the
// widget and, for self-hovered widgets, fades `opacity` from the minimum to
// 1 in 100 ms when the pointer enters and back in 300 ms starting one
// second after it leaves (cancelled when it comes back first).

#include <QWidget>

class QTimer;

class YHoveredWidget : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool displayed READ isDisplayed WRITE setDisplayed)
    Q_PROPERTY(double opacity READ opacity WRITE setOpacity)
    Q_PROPERTY(bool hovered READ isHovered WRITE setHovered)
    Q_PROPERTY(bool ignoreHover READ ignoreHover WRITE setIgnoreHover)
    Q_PROPERTY(bool selfHovered READ selfHovered WRITE setSelfHovered)
public:
    static constexpr int fadeInMs = 100;
    static constexpr int fadeOutDelayMs = 1000;
    static constexpr int fadeOutMs = 300;

    explicit YHoveredWidget(QWidget* parent = nullptr);
    ~YHoveredWidget() override;

    bool isDisplayed() const { return m_displayed; }
    qreal opacity() const { return m_opacity; }
    qreal minimumOpacity() const { return m_minimumOpacity; }
    // The pending fade-out (running between leaving and the fade).
    const QTimer* fadeOutTimer() const { return m_fadeTimer; }

    virtual void setDisplayed(bool on);
    virtual void setOpacity(qreal x);
    virtual void setMinimumOpacity(qreal x);
    // The hit test of hover and clicks.
    virtual bool isHoverPoint(const QPoint& p) const;
    virtual bool isHovered() const { return m_hovered; }
    virtual void setHovered(bool on);
    virtual bool ignoreHover() const { return m_ignoreHover; }
    virtual void setIgnoreHover(bool on);
    virtual bool selfHovered() const { return m_selfHovered; }
    virtual void setSelfHovered(bool on);

    // Re-evaluates the hover state from the cursor position.
    void updateHoverFromCursor();

public slots:
    void onTimeout();

protected:
    void enterEvent(QEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    // The hover state decided from one point in widget coordinates.
    void trackHoverAt(const QPoint& p);
    // A fresh animation of `opacity`, released when it finishes.
    void animateOpacity(qreal from, qreal to, int ms);
    // Sets the stored flag without any side effect, for overriding setters.
    void storeDisplayed(bool on) { m_displayed = on; }

private:
    bool m_hovered = false;
    bool m_selfHovered = false;
    bool m_ignoreHover = false;
    qreal m_opacity = 0.0;
    bool m_displayed = false;
    QTimer* m_fadeTimer = nullptr;
    qreal m_minimumOpacity = 0.0;
};
