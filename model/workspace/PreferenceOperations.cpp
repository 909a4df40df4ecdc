// Operations of the preferences beyond one key: the text-block alignment
// switch, values derived for the autotracer and node interpolation, Unicode
// labels, the window state and the per-user folders.

#include "model/workspace/PreferenceForms.h"
#include "model/workspace/Preferences.h"

#include <QDir>
#include <QStandardPaths>

void bxPreferences::setEnabledHorizontalTextBlockAlignment(bool enabled)
{
    if (enabled)
        return;
    PreferenceForms::writeKey(QStringLiteral("horiz_text_block_align"), false);
    announce(QStringLiteral("horiz_text_block_align"));
}

QString bxPreferences::unicode2text(uint codePoint)
{
    const QString text = QString::number(codePoint, 16).rightJustified(4, QLatin1Char('0'));
    return fontUnicodeUppercase() ? text.toUpper() : text;
}

double bxPreferences::options2tracer_precision()
{
    return (100.0 - operationsTracePrecision()) / 10.0;
}

double bxPreferences::tracer2options_precision(double curveFit)
{
    return 100.0 - 10.0 * curveFit;
}

int bxPreferences::options2tracer_smoothness()
{
    return int(operationsTraceSmoothness() / 10.0 + 0.5);
}

double bxPreferences::tracer2options_smoothness(int straightenAngle)
{
    return straightenAngle * 10.0;
}

bool bxPreferences::doInterpolate()
{
    return editorInterpolate() != editorInterpolateModifier();
}

void bxPreferences::saveWindowState(const QByteArray& geometry, const QByteArray& state, QSettings& store)
{
    store.setValue(QStringLiteral("__geo_data"), QString::fromLatin1(geometry.toHex()));
    store.setValue(QStringLiteral("__state_data"), QString::fromLatin1(state.toHex()));
}

bool bxPreferences::restoreWindowState(QSettings& store, QByteArray& geometry, QByteArray& state)
{
    geometry = QByteArray::fromHex(store.value(QStringLiteral("__geo_data")).toString().toLatin1());
    state = QByteArray::fromHex(store.value(QStringLiteral("__state_data")).toString().toLatin1());
    return !geometry.isEmpty() || !state.isEmpty();
}

namespace {

// The folder under the per-user data location, made when missing; empty
// when it cannot be made.
QString userDataFolder(const QString& tail)
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        return QString();
    const QString path = base + tail;
    if (!QDir(path).exists() && !QDir().mkpath(path))
        return QString();
    return path;
}

} // namespace

QString bxPreferences::sketchboardFilePath()
{
    const QString folder = userDataFolder(QStringLiteral("/Braxel/Braxel"));
    return folder.isEmpty() ? QString() : QDir(folder).absoluteFilePath(QStringLiteral("sketchboard.tqc"));
}

QString bxPreferences::autosaveFolder()
{
    return userDataFolder(QStringLiteral("/Braxel/Braxel/Autosave"));
}
