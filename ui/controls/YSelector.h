#pragma once

// A label that acts as a drop-down: its text is the current choice, drawn
// with a faint underline, and a click on the text pops up a menu of the
// label's actions (or of a menu given to it) just below the text. With no
// choices it acts as a link (`clicked`); with one a click triggers it.

#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QVariant>

class QAbstractButton;

class YSelector : public QLabel {
    Q_OBJECT
public:
    explicit YSelector(QWidget* parent = nullptr);
    explicit YSelector(const QString& text, QWidget* parent = nullptr);

    QVariant data() const { return m_data; }
    bool isUnderlined() const { return m_underlined; }
    double underlineOpacity() const { return m_underlineOpacity; }
    bool autoLabel() const { return m_autoLabel; }
    bool closeButton() const { return m_closeButton; }
    QMenu* menu() const { return m_menu; }
    QColor colorBg() const { return m_background; }
    // Where the text was last drawn: the clickable area.
    QRect textRect() const { return m_textRect; }

public slots:
    void checkAction(const QVariant& data, bool check);
    void checkAction(const QVariant& data);
    void setData(const QVariant& d);
    void setMenu(QMenu* menu);
    QAbstractButton* button() const;
    void setButton(QAbstractButton* button);
    void updateLabel();
    void clearActions();
    void setAutoLabel(bool on);
    void setCloseButton(bool on);
    void setEnabled(bool on);
    void exec();
    void setColorBg(const QColor& c);
    void setUnderlineOpacity(double v);
    void setUnderlined(bool b);

signals:
    void actionActivated(QAction* action);
    void closed(const QVariant& data);
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private slots:
    void doItemTriggered(QAction* a);

private:
    QRect measureText() const;

    QVariant m_data;
    bool m_underlined = true;
    double m_underlineOpacity = 0.4;
    bool m_autoLabel = true;
    bool m_closeButton = false;
    QPointer<QMenu> m_menu;
    QColor m_background;
    QRect m_textRect;
    QPointer<QAbstractButton> m_button;
};

// A menu that also triggers an action when the button is released over it
// after a press that happened elsewhere, so one press-drag-release chooses.
class YMenu : public QMenu {
    Q_OBJECT
public:
    explicit YMenu(QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    bool m_pressedInside = false;
};
