#include "app/MainWindow.h"

#include "ui/docking/UiScale.h"

#include <QCoreApplication>

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QCoreApplication::applicationName());
    resize(1200, 800);
    applyUiScale(this);
}
