#include "model/layer/LayerKinds.h"

#include "engine/fontinfo/StyleVocabulary.h"
#include "model/layer/LayerImpl.h"
#include "model/package/Package.h"

#include <QRegularExpression>

#include <cmath>

namespace {

bool onlySeparators(const std::string& text)
{
    return text.find_first_not_of(" \t-") == std::string::npos;
}

using Finder = int64_t (*)(const std::string&, uint64_t&, int32_t&);

// Removes the word the finder locates; its value goes to value when found.
void removeWord(std::string& text, Finder find, int* value)
{
    uint64_t length = 0;
    int32_t found = 0;
    const int64_t at = find(text, length, found);
    if (at < 0)
        return;
    text.erase(size_t(at), size_t(length));
    if (value)
        *value = found;
}

} // namespace

bool parseStyleName(const QString& text, int& weight, int& width)
{
    weight = 400;
    width = 5;
    std::string rest = text.toStdString();
    if (onlySeparators(rest))
        return true;
    removeWord(rest, &sx::findSlopeInStyleName, nullptr);
    if (onlySeparators(rest))
        return true;
    removeWord(rest, &sx::findWeightInStyleName, &weight);
    if (onlySeparators(rest))
        return true;
    removeWord(rest, &sx::findWidthInStyleName, &width);
    return onlySeparators(rest);
}

QString companionLayerName(const QString& name)
{
    QString rest = name.mid(4);
    if (rest.startsWith(QLatin1Char('.')))
        rest.remove(0, 1);
    return rest;
}

void stripNameSuffix(QString& name)
{
    static const QRegularExpression suffix(QStringLiteral("[\\#\\@]"));
    const int at = name.indexOf(suffix);
    if (at >= 0)
        name.truncate(at);
}

QString nameWithoutSuffix(const QString& name)
{
    QString copy = name;
    stripNameSuffix(copy);
    return copy;
}

QColor wireframeColorForIndex(int index)
{
    return LayerImpl::paletteColor(index);
}

void masterPositionFromName(const QString& layerName, const bxPackage& package, QMap<QString, double>& location)
{
    location.clear();
    if (layerName.isEmpty() || layerName.startsWith(QLatin1Char('#')))
        return;
    QString name = layerName;
    const int colon = name.indexOf(QLatin1Char(':'));
    if (colon >= 0) {
        static const QRegularExpression partSeparator(QStringLiteral(",|;|\\s+"));
        static const QRegularExpression relation(QStringLiteral("=|<|>"));
        const QStringList parts = name.mid(colon + 1).split(partSeparator, Qt::SkipEmptyParts);
        for (const QString& part : parts) {
            const int at = part.indexOf(relation);
            if (at <= 0)
                continue;
            const QString axis = part.left(at).toLower();
            // The package keeps no axis list yet, so with a package only the
            // weight and width names are known.
            const bool known = package.isNull() || axis == QLatin1String("wt") || axis == QLatin1String("wg")
                || axis == QLatin1String("wd");
            bool ok = false;
            const double value = part.mid(at + 1).toDouble(&ok);
            if (known && ok)
                location.insert(axis, value);
        }
        name.truncate(colon);
    }
    int weight = 400;
    int width = 5;
    if (!name.isEmpty() && parseStyleName(name, weight, width))
        location.insert(QStringLiteral("wt"), weight);
}

namespace {

QSet<QString> splitTags(const QString& text)
{
    static const QRegularExpression separator(QStringLiteral("[\\s\\t\\r\\n;,]"));
    const QStringList parts = text.split(separator, Qt::SkipEmptyParts);
    return QSet<QString>(parts.begin(), parts.end());
}

} // namespace

bool tagsMatch(const QSet<QString>& a, const QSet<QString>& b)
{
    const QString all = QStringLiteral("*");
    return a.isEmpty() || b.isEmpty() || a.contains(all) || b.contains(all) || a.intersects(b);
}

bool checkTags(const QSet<QString>& glyphTags, const QString& itemTags)
{
    if (itemTags.isEmpty())
        return true;
    return tagsMatch(glyphTags, splitTags(itemTags));
}

double snapAdvance(double value)
{
    const double nearest = std::round(value);
    return std::abs(value - nearest) <= 1e-5 ? nearest : value;
}

bool compareShapesByPosition(const bxShape& a, const bxShape& b)
{
    if (!a.hasBody())
        return false;
    if (!b.hasBody())
        return true;
    const QPointF ca = a.transform().map(a.boundingBox().center());
    const QPointF cb = b.transform().map(b.boundingBox().center());
    if (qAbs(ca.y() - cb.y()) < 200)
        return ca.x() < cb.x();
    if (ca.y() > 0 && cb.y() > 0)
        return ca.y() < cb.y();
    if (ca.y() < 0 && cb.y() < 0)
        return ca.y() > cb.y();
    return ca.y() > 0;
}
