#include "app/ApplicationSetup.h"
#include "app/MainWindow.h"
#include "model/workspace/Preferences.h"

#include <QApplication>
#include <QSettings>
#include <gtest/gtest.h>

TEST(MainWindowPreferences, LoadsThePreferencesOfTheApplicationStore)
{
    braxel::setupApplication(*qApp);
    QSettings().setValue(QStringLiteral("zoom.size"), 777);
    {
        MainWindow window;
        EXPECT_EQ(bxPreferences::zoomSize(), 777);
    }
    QSettings().remove(QStringLiteral("zoom.size"));
    bxPreferences::setDefaults();
}

TEST(MainWindowPreferences, KeepsItsGeometryAcrossSessions)
{
    braxel::setupApplication(*qApp);
    {
        MainWindow window;
        window.show();
        window.resize(900, 640);
        window.close();
    }
    EXPECT_TRUE(QSettings().contains(QStringLiteral("__geo_data")));
    {
        MainWindow window;
        window.show();
        EXPECT_EQ(window.size(), QSize(900, 640));
    }
    QSettings().remove(QStringLiteral("__geo_data"));
    QSettings().remove(QStringLiteral("__state_data"));
}
