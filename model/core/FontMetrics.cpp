#include "model/core/FontMetrics.h"

#include "engine/opentype/GlyphNameTable.h"

void FontMetrics::init(double u)
{
    upm = u;
    ascender = 0.75 * u;
    descender = -0.25 * u;
    xHeight = 0.5 * u;
    capsHeight = 0.7 * u;
    lineGap = 0;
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
