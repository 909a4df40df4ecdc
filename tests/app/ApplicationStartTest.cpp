#include "app/ApplicationSetup.h"
#include "app/MainWindow.h"

#include <QApplication>
#include <QProcess>
#include <gtest/gtest.h>

TEST(ApplicationStart, SetupGivesOrganisationAndApplicationNames)
{
    braxel::setupApplication(*qApp);
    EXPECT_EQ(QCoreApplication::organizationName(), QStringLiteral("Braxel"));
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("braxel"));
}

TEST(ApplicationStart, MainWindowOpensEmpty)
{
    braxel::setupApplication(*qApp);
    MainWindow window;
    window.show();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("braxel"));
    EXPECT_EQ(window.centralWidget(), nullptr);
}

// The real executable, started offscreen, keeps running until it is closed.
TEST(ApplicationStart, ExecutableStaysUpUntilClosed)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(BRAXEL_BINARY_DIR "/app/braxel"), QStringList());
    ASSERT_TRUE(process.waitForStarted(10000)) << process.errorString().toStdString();
    EXPECT_FALSE(process.waitForFinished(1500)) << "braxel exited on its own: "
        << process.readAllStandardError().toStdString();
    EXPECT_EQ(process.state(), QProcess::Running);
    process.terminate();
    EXPECT_TRUE(process.waitForFinished(10000));
}

// Settings written by tests stay inside the build tree.
TEST(ApplicationStart, TestsKeepSettingsOutOfTheUsersHome)
{
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    ASSERT_FALSE(config.isEmpty());
    EXPECT_TRUE(config.startsWith(BRAXEL_TEST_HOME)) << config.constData();
}
