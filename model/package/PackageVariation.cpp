// The package's share of the variation: the current instance location and
// the packages that make up the variation with it.

#include "model/package/Package.h"

#include "engine/model/font/FontFace.h"
#include "model/layer/LayerKinds.h"

const mutatorNS::Location* bxPackage::currentInstance() const
{
    const PackageImpl* p = packageImpl();
    return p && p->currentInstance ? &*p->currentInstance : nullptr;
}

void bxPackage::setCurrentInstance(const mutatorNS::Location& location)
{
    if (PackageImpl* p = packageImpl())
        p->currentInstance = location;
}

void bxPackage::clearCurrentInstance()
{
    if (PackageImpl* p = packageImpl())
        p->currentInstance.reset();
}

QList<bxPackage> bxPackage::variationPackages() const
{
    QList<bxPackage> packages;
    if (const PackageImpl* p = packageImpl()) {
        for (qint32 serial : p->variationSerials) {
            const bxPackage package = registeredSerial(serial);
            if (package.isValid())
                packages.append(package);
        }
    }
    return packages;
}

void bxPackage::setVariationPackages(const QList<bxPackage>& packages)
{
    PackageImpl* p = packageImpl();
    if (!p)
        return;
    p->variationSerials.clear();
    for (const bxPackage& package : packages) {
        const qint32 serial = package.sxPackage() ? package.sxId() : 0;
        if (serial != 0 && !p->variationSerials.contains(serial))
            p->variationSerials.append(serial);
    }
}

void bxPackage::getMasterPosition(const QString& text, QMap<QString, double>& location) const
{
    location.clear();
    if (text.isEmpty())
        return;
    // Bare axis settings read like the settings part of a master layer name.
    const bool bareSettings = !text.contains(QLatin1Char(':')) && text.contains(QLatin1Char('='));
    masterPositionFromName(bareSettings ? QLatin1Char(':') + text : text, *this, location);
}
