#pragma once

// A clickable widget that paints a framed body: a one-pixel frame stroked
// at the frame opacity and a body filled at the widget's opacity. While it
// is not displayed it swallows presses, releases, double clicks and the
// wheel; showing it fades the frame in, hiding it fades the body and then
// the frame out.

#include "ui/controls/YClickableWidget.h"

#include <QBrush>
#include <QColor>
#include <QPainterPath>
#include <QVariantAnimation>

class QPainter;

class YCanvasWidget : public YClickableWidget {
    Q_OBJECT
    Q_PROPERTY(QColor frameColor READ frameColor WRITE setFrameColor)
    Q_PROPERTY(QColor bodyColor READ bodyColor WRITE setBodyColor)
    Q_PROPERTY(QColor pressedColor READ pressedColor WRITE setPressedColor)
    Q_PROPERTY(QBrush hoverColor READ hoverColor WRITE setHoverColor)
public:
    // Drives a canvas widget's frame opacity.
    class YBorderAnimation : public QVariantAnimation {
    public:
        explicit YBorderAnimation(YCanvasWidget* w);

    protected:
        void updateCurrentValue(const QVariant& v) override;

    private:
        YCanvasWidget* m_widget;
    };

    static constexpr int frameFadeMs = 100;

    explicit YCanvasWidget(QWidget* parent = nullptr);

    qreal frameOpacity() const { return m_frameOpacity; }
    void setFrameOpacity(qreal x);
    QColor frameColor() const { return m_frameColor; }
    void setFrameColor(const QColor& c);
    QColor bodyColor() const { return m_bodyColor; }
    void setBodyColor(const QColor& c);
    QColor pressedColor() const { return m_pressedColor; }
    void setPressedColor(const QColor& c);
    QBrush hoverColor() const { return m_hoverColor; }
    void setHoverColor(const QBrush& b);
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor& c);

    void setDisplayed(bool on) override;
    bool isHoverPoint(const QPoint& p) const override;

    // Sets a copy of the font, sized by adjustFont, as the widget's font.
    virtual void applyFont(const QFont& f);
    virtual QPainterPath shapePath() const;
    // Point size height - 7 above 12 pixels, else 7, in the interface scale.
    virtual void adjustFont(QFont& f);

    // The text size of a control of the given height: height - 7 from
    // `from` pixels up, else 7.
    static double heightFontSize(int height, int from);

public slots:
    void onBodyAnimationFinished();

protected:
    // Strokes the path with the frame colour at the frame opacity.
    void paintFrame(QPainter& painter, const QPainterPath& path) const;
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    qreal m_frameOpacity = 1.0;
    QColor m_frameColor{157, 157, 157, 80};
    QColor m_bodyColor{180, 180, 180, 255};
    QColor m_pressedColor{64, 64, 64, 255};
    QColor m_textColor{Qt::white};
    QBrush m_hoverColor{QColor(180, 180, 180, 255)};
};
