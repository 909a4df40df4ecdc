#pragma once

// Small labels of the panels: a rounded tag with a close button, a title
// that works as a hyperlink, and a frame that reports the pointer's global
// positions so an owner can drag something through it.

#include "ui/controls/YHoveredWidget.h"

#include <QBrush>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPainterPath>

class HoverPoll;

class YTagLabel : public YHoveredWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
    Q_PROPERTY(QBrush textColor READ textColor WRITE setTextColor)
    Q_PROPERTY(QBrush frameColor READ frameColor WRITE setFrameColor)
    Q_PROPERTY(QBrush bodyColor READ bodyColor WRITE setBodyColor)
    Q_PROPERTY(QImage closeButtonIcon READ closeButtonIcon WRITE setCloseButtonIcon)
    Q_PROPERTY(QImage closeButtonHoveredIcon READ closeButtonHoveredIcon WRITE setCloseButtonHoveredIcon)
    Q_PROPERTY(QImage closeButtonPressedIcon READ closeButtonPressedIcon WRITE setCloseButtonPressedIcon)
    Q_PROPERTY(int cornerRadius READ cornerRadius WRITE setCornerRadius)
public:
    explicit YTagLabel(QWidget* parent = nullptr);
    explicit YTagLabel(const QString& text, QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& t);
    QBrush textColor() const { return m_textColor; }
    void setTextColor(const QBrush& b);
    QBrush frameColor() const { return m_frameColor; }
    void setFrameColor(const QBrush& b);
    QBrush bodyColor() const { return m_bodyColor; }
    void setBodyColor(const QBrush& b);
    QImage closeButtonIcon() const { return m_closeIcon; }
    void setCloseButtonIcon(const QImage& i);
    QImage closeButtonHoveredIcon() const { return m_closeHoveredIcon; }
    void setCloseButtonHoveredIcon(const QImage& i);
    QImage closeButtonPressedIcon() const { return m_closePressedIcon; }
    void setCloseButtonPressedIcon(const QImage& i);
    int cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(int r);

    // The picture the close button shows in the current state.
    QImage currentCloseIcon() const;
    QRectF closeButtonRect() const;
    bool isCloseHovered() const { return m_closeHovered; }
    bool isClosePressed() const { return m_closePressed; }

    QSize sizeHint() const override { return tagSize(); }
    QSize minimumSizeHint() const override { return tagSize(); }
    bool isHoverPoint(const QPoint& p) const override;
    virtual QSize tagSize() const;
    virtual QPainterPath shapePath() const;

signals:
    void closeButtonPressed();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    QString m_text;
    QBrush m_textColor{QColor(0, 0, 0, 255)};
    QBrush m_frameColor{QColor(128, 128, 128, 128)};
    QBrush m_bodyColor{QColor(242, 242, 242, 255)};
    QImage m_closeIcon;
    QImage m_closeHoveredIcon;
    QImage m_closePressedIcon;
    int m_cornerRadius = 10;
    bool m_closeHovered = false;
    bool m_closePressed = false;
};

// A title label that works as a hyperlink: with a link set it underlines
// while the pointer is over it and a press opens the link.
class YTitleLabel : public QLabel {
    Q_OBJECT
public:
    explicit YTitleLabel(QWidget* parent = nullptr);

    QFont titleFont() const { return m_titleFont; }
    void setTitleFont(const QFont& f);
    QString link() const { return m_link; }
    void setLink(const QString& link);
    bool isHovered() const;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    QFont m_titleFont;
    QString m_link;
    HoverPoll* m_hover;
};

// Reports presses, moves and releases with the pointer's global position.
class YTransparentLabel : public QFrame {
    Q_OBJECT
public:
    explicit YTransparentLabel(QWidget* parent = nullptr);

signals:
    void mPress(const QPoint& globalPos);
    void mMove(const QPoint& globalPos);
    void mRelease(const QPoint& globalPos);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
};
