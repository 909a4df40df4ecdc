#pragma once

#include <QMainWindow>

// The base of the application's main window: building it brings the window
// manager and the panel manager into being; closing it closes the managed
// document windows.
class YMainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit YMainWindow(QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;
};

// Whether the widget or one of its ancestors is a dock, a panel, a panel
// widget or a tool bar: a press there belongs to the docking interface, not
// to a document.
bool isDockingWidget(QWidget* widget);
