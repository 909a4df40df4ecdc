#pragma once

#include <QMainWindow>

// The editor's top-level window. Docks, menus and documents are added to it
// as the interface grows; for now it is the frame the application runs in.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);

protected:
    // The geometry and dock state come back when the window is first shown
    // and are stored when it closes.
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool m_stateRestored = false;
};
