// gtest entry point for the Qt layers: one QApplication for the whole run,
// on the offscreen platform unless the caller chose another, with settings
// and runtime files kept in the build tree instead of the user's home.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

void useTestFolder(const char* variable, const QString& path)
{
    QDir().mkpath(path);
    qputenv(variable, QFile::encodeName(path));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QString home = QStringLiteral(BRAXEL_TEST_HOME);
    useTestFolder("XDG_CONFIG_HOME", home + QStringLiteral("/config"));
    useTestFolder("XDG_DATA_HOME", home + QStringLiteral("/data"));
    useTestFolder("XDG_CACHE_HOME", home + QStringLiteral("/cache"));
    useTestFolder("XDG_RUNTIME_DIR", home + QStringLiteral("/runtime"));
    QFile::setPermissions(home + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
