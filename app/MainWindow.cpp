#include "app/MainWindow.h"

#include "model/workspace/Preferences.h"
#include "ui/docking/UiScale.h"

#include <QCoreApplication>
#include <QSettings>

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MainWindow"));
    QSettings settings;
    bxPreferences::load(settings);
    setWindowTitle(QCoreApplication::applicationName());
    resize(1200, 800);
    applyUiScale(this);
}
