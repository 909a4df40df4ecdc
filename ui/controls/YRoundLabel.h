#pragma once

// A pill-shaped text label of the canvas's floating bars. With actions
// attached it becomes a drop-down: a press shows a menu of them and the
// chosen action's text becomes the label text. Its text cross-fades from
// the inactive colour (opacity 0) to the active one (opacity 1).

#include "ui/controls/YCanvasWidget.h"

#include <QLabel>

class YRoundLabel : public YCanvasWidget {
    Q_OBJECT
    Q_PROPERTY(int height READ labelHeight WRITE setHeight)
    Q_PROPERTY(QString text READ text WRITE setText)
    Q_PROPERTY(QBrush hoverTextColor READ hoverTextColor WRITE setHoverTextColor)
    Q_PROPERTY(QColor pressedTextColor READ pressedTextColor WRITE setPressedTextColor)
    Q_PROPERTY(QColor inactiveTextColor READ inactiveTextColor WRITE setInactiveTextColor)
    Q_PROPERTY(bool hasArrow READ hasArrow WRITE setHasArrow)
public:
    static constexpr int defaultTextFlags = Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine;

    YRoundLabel(int height, bool hasArrow, QWidget* parent = nullptr);
    YRoundLabel(int height, const QString& text, bool hasArrow, QWidget* parent = nullptr);

    int labelHeight() const { return m_height; }
    void setHeight(int h);
    QString text() const { return m_text; }
    bool hasArrow() const { return m_hasArrow; }
    void setHasArrow(bool on);
    QBrush hoverTextColor() const { return m_hoverTextColor; }
    void setHoverTextColor(const QBrush& b);
    QColor pressedTextColor() const { return m_pressedTextColor; }
    void setPressedTextColor(const QColor& c);
    QColor inactiveTextColor() const { return m_inactiveTextColor; }
    void setInactiveTextColor(const QColor& c);
    int textFlags() const { return m_textFlags; }
    void setTextFlags(int flags);
    bool takesActionText() const { return m_takesActionText; }
    void setTakesActionText(bool on) { m_takesActionText = on; }

    // The label receives the mouse exactly while it has actions.
    void addAction(QAction* a);
    void addActions(const QList<QAction*>& list);
    void insertAction(QAction* before, QAction* a);
    void insertActions(QAction* before, const QList<QAction*>& list);
    void removeAction(QAction* a);

    QSize sizeHint() const override { return labelSize(); }
    QSize minimumSizeHint() const override { return labelSize(); }
    virtual QSize labelSize() const;
    // Size 8 below 14 pixels, else height - 7 up to 12.
    void adjustFont(QFont& f) override;
    QPainterPath shapePath() const override;

public slots:
    void setText(const QString& text);
    void onActionChanged() {}

signals:
    void actionActivated(QAction* action);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void applyDefaultStyle();
    void watch(QAction* a);

    int m_height;
    int m_textFlags = defaultTextFlags;
    QString m_text;
    QBrush m_hoverTextColor;
    QColor m_pressedTextColor{100, 100, 100, 255};
    QColor m_inactiveTextColor{157, 157, 157, 128};
    bool m_hasArrow;
    bool m_takesActionText = true;
};

// A plain pill-shaped badge with centred text.
class YRoundedLabel : public QLabel {
    Q_OBJECT
public:
    explicit YRoundedLabel(QWidget* parent = nullptr);

    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor& c);
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& c);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QColor m_textColor{Qt::white};
    QColor m_backgroundColor{QStringLiteral("#b9b8c1")};
};
