#include "model/core/FontMetrics.h"

#include "engine/opentype/GlyphNameTable.h"
#include "model/package/Package.h"

void FontMetrics::init(double u)
{
    upm = u;
    ascender = 0.75 * u;
    descender = -0.25 * u;
    xHeight = 0.5 * u;
    capsHeight = 0.7 * u;
    lineGap = 0;
}

FontMetrics::FontMetrics(const PackageMaster* master)
{
    if (!master)
        return;
    ascender = master->ascender;
    descender = master->descender;
    xHeight = master->xHeight;
    capsHeight = master->capsHeight;
    lineGap = master->lineGap;
}

FontMetrics::FontMetrics(const bxPackage& package, const QString& layerName)
{
    PackageImpl* p = package.packageImpl();
    if (!p)
        return;
    const double units = p->upm();
    int end = layerName.size();
    for (const QChar stop : {QLatin1Char(':'), QLatin1Char('#'), QLatin1Char('@')}) {
        const int at = layerName.indexOf(stop);
        if (at >= 0 && at < end)
            end = at;
    }
    const QString masterName = layerName.left(end);
    const PackageMaster* master = masterName.isEmpty() ? nullptr : p->findMaster(masterName);
    *this = FontMetrics(master ? master : p->currentMaster());
    upm = units;
}

GlyphComponent::GlyphComponent(const QString& glyphName)
    : name_id(otl::GlyphNameTable::idOf(glyphName.toStdString()))
{
}

const QStringList& styleLinkNames()
{
    static const QStringList names = {QStringLiteral("Regular"), QStringLiteral("Italic"),
                                      QStringLiteral("Bold"), QStringLiteral("Bold Italic")};
    return names;
}

QString styleLinkName(int index)
{
    const QStringList& names = styleLinkNames();
    return index >= 0 && index < names.size() ? names.at(index) : QString();
}
