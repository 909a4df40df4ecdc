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

void MainWindow::showEvent(QShowEvent* event)
{
    if (!m_stateRestored) {
        m_stateRestored = true;
        QSettings settings;
        QByteArray geometry, state;
        bxPreferences::restoreWindowState(settings, geometry, state);
        if (!geometry.isEmpty())
            restoreGeometry(geometry);
        if (!state.isEmpty())
            restoreState(state, 0);
    }
    QMainWindow::showEvent(event);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    QSettings settings;
    bxPreferences::saveWindowState(saveGeometry(), saveState(0), settings);
    QMainWindow::closeEvent(event);
}
