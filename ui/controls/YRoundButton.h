#pragma once

// A square icon button with slightly rounded corners. It mirrors a single
// attached action (icon, enabled, checkable, checked) and shows the menu
// picture when it carries a menu or several actions.

#include "ui/controls/YCanvasWidget.h"

#include <QIcon>

class YRoundButton : public YCanvasWidget {
    Q_OBJECT
    Q_PROPERTY(int height READ buttonHeight WRITE setHeight)
    Q_PROPERTY(QIcon icon READ icon WRITE setIcon)
public:
    static const char* const menuIconPath;

    YRoundButton(int height, const QIcon& icon, QWidget* parent = nullptr);
    YRoundButton(int height, const QString& iconFile, QWidget* parent = nullptr);
    explicit YRoundButton(QWidget* parent = nullptr);

    int buttonHeight() const { return m_height; }
    void setHeight(int h);
    QIcon icon() const { return m_icon; }
    void setIcon(const QIcon& icon);
    void setIcon(const QString& file);

    QSize sizeHint() const override { return buttonSize(); }
    QSize minimumSizeHint() const override { return buttonSize(); }
    virtual QSize buttonSize() const { return QSize(m_height, m_height); }
    QPainterPath shapePath() const override;

    // The corner radius of the rounded controls of a height.
    static int cornerRadius(int height) { return qMin(height / 3, 4); }

protected:
    void actionEvent(QActionEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    int m_height = 14;
    QIcon m_icon;
};
