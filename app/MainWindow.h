#pragma once

#include <QMainWindow>

// The editor's top-level window. Docks, menus and documents are added to it
// as the interface grows; for now it is the frame the application runs in.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
};
