#include "app/ApplicationSetup.h"

#include "app/KeychainSecretStore.h"
#include "model/workspace/Preferences.h"
#include "ui/docking/UiScale.h"

#include <QCoreApplication>
#include <QSettings>

#include <cmath>

namespace braxel {

void setupApplication(QCoreApplication& app)
{
    app.setOrganizationName(QString::fromLatin1(kOrganisationName));
    app.setApplicationName(QString::fromLatin1(kApplicationName));
    static KeychainSecretStore keyring(QString::fromLatin1(kApplicationName));
    bxPreferences::setSecretStore(&keyring);
}

void prepareInterfaceZoom()
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    const QSettings settings(QString::fromLatin1(kOrganisationName), QString::fromLatin1(kApplicationName));
    handZoomToQt(storedUiZoom(settings));
}

bool handZoomToQt(double zoom)
{
    if (!std::isfinite(zoom) || zoom < 1.0)
        return false;
    qputenv("QT_SCALE_FACTOR", QByteArray::number(zoom, 'g', 6));
    setUiScaleForcedOff(true);
    return true;
}

} // namespace braxel
