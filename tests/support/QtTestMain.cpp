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

// Qt's platform plugins keep a few process-lifetime allocations that the
// leak checker of sanitizer builds would report; they are not ours.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libQt5Gui.so\n"
           "leak:libQt5Core.so\n"
           "leak:libQt5Widgets.so\n"
           "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n";
}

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
