#pragma once

// A hovered widget that turns presses and releases over its hover points
// into signals, and into its actions: with none it toggles (when
// checkable) and emits `clicked`; with one it triggers it or opens its
// menu; with several it opens a menu of them centred on the widget.

#include "ui/controls/YHoveredWidget.h"

class QMenu;

class YClickableWidget : public YHoveredWidget {
    Q_OBJECT
public:
    explicit YClickableWidget(QWidget* parent = nullptr);

    bool isPressed() const { return m_pressed; }
    bool activateOnPress() const { return m_activateOnPress; }
    void setActivateOnPress(bool on) { m_activateOnPress = on; }
    bool isCheckable() const { return m_checkable; }
    void setCheckable(bool on) { m_checkable = on; }
    bool isChecked() const { return m_checked; }

    // What a release over a hover point does.
    void activate();

public slots:
    void setChecked(bool checked);

signals:
    void pressed();
    void released();
    void clicked(bool checked = false);
    void toggled(bool checked);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void setPressedState(bool on) { m_pressed = on; }
    // Runs a menu with its top at the widget's top edge, centred on it.
    void showCentredMenu(QMenu* menu);

private:
    bool m_pressed = false;
    bool m_activateOnPress = false;
    bool m_checkable = false;
    bool m_checked = false;
};
