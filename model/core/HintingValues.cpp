#include "model/core/HintingValues.h"

#include "engine/model/font/FontHinting.h"
#include "engine/model/font/Stem.h"
#include "engine/model/font/Zone.h"
#include "model/geometry/NumberText.h"

#include <QStringList>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

std::map<int, int> toStdMap(const PpmOverrides& m)
{
    std::map<int, int> out;
    for (auto it = m.constBegin(); it != m.constEnd(); ++it)
        out.emplace(it.key(), it.value());
    return out;
}

PpmOverrides fromStdMap(const std::map<int, int>& m)
{
    PpmOverrides out;
    for (const auto& entry : m)
        out.insert(entry.first, entry.second);
    return out;
}

uint16_t clampU16(int v)
{
    return static_cast<uint16_t>(std::min(std::max(v, 0), 65535));
}

} // namespace

bool parseTags(const QString& text, QSet<QString>& tags)
{
    static const QRegularExpression separators(QStringLiteral("[ \\t\\r\\n;,]"));
    const QStringList parts = text.split(separators, QString::SkipEmptyParts);
    for (const QString& part : parts)
        tags.insert(part);
    return !parts.isEmpty();
}

QString joinTags(const QSet<QString>& tags)
{
    QStringList list;
    list.reserve(tags.size());
    for (const QString& t : tags)
        list.append(t);
    return list.join(QLatin1Char(','));
}

QString ppmText(const PpmOverrides& overrides)
{
    QString text;
    for (auto it = overrides.constBegin(); it != overrides.constEnd(); ++it)
        text += QStringLiteral(" %1 %2").arg(it.key()).arg(it.value());
    return text;
}

void setPpmText(PpmOverrides& overrides, const QString& text)
{
    overrides.clear();
    const QStringList tokens = text.simplified().split(QLatin1Char(' '), QString::SkipEmptyParts);
    for (int i = 0; i + 1 < tokens.size(); i += 2) {
        bool keyOk = false;
        bool valueOk = false;
        const int key = tokens.at(i).toInt(&keyOk);
        const int value = tokens.at(i + 1).toInt(&valueOk);
        if (!keyOk || !valueOk)
            break;
        overrides.insert(key, value);
    }
}

double nearestValue(double x)
{
    return x > 0 ? std::floor(x + 0.5) : std::ceil(x - 0.5);
}

bool bxZone::hasTags(QSet<QString>& set) const
{
    parseTags(tags, set);
    return !set.isEmpty();
}

void bxZone::toZone(const sx::Zone& zone, bool top)
{
    name = QString::fromStdString(zone.name);
    position = nearestValue(zone.position);
    width = nearestValue(zone.width);
    ppms = fromStdMap(zone.program);
    guaranteeName(top);
}

void bxZone::toSxZone(sx::Zone& zone, bool top) const
{
    zone.position = nearestValue(position);
    zone.width = nearestValue(width);
    zone.name = name.toStdString();
    zone.program = toStdMap(ppms);
    zone.top = top;
}

void bxZone::guaranteeName(bool top)
{
    if (!name.isEmpty())
        return;
    name = (top ? QStringLiteral("T: ") : QStringLiteral("B: ")) + formatNumber(position, 1);
}

void bxZone::transformZone(const QTransform& t)
{
    const QPointF p = t.map(QPointF(0, position));
    const QPointF q = t.map(QPointF(0, position + width));
    position = nearestValue(p.y());
    width = nearestValue(q.y() - position);
}

bool bxStem::hasTags(QSet<QString>& set) const
{
    parseTags(tags, set);
    return !set.isEmpty();
}

void bxStem::toStem(const sx::Stem& stem)
{
    name = QString::fromStdString(stem.name);
    value = stem.value;
    ppms = fromStdMap(stem.program);
    guaranteeName();
}

void bxStem::toSxStem(sx::Stem& stem) const
{
    stem.value = value;
    stem.name = name.toStdString();
    stem.program = toStdMap(ppms);
}

void bxStem::guaranteeName()
{
    if (name.isEmpty())
        name = formatNumber(value, 1);
}

void bxStem::transformStem(bool vertical, const QTransform& t)
{
    const QPointF p = t.map(QPointF(0, 0));
    const QPointF q = t.map(QPointF(value, value));
    value = nearestValue(vertical ? q.y() - p.y() : q.x() - p.x());
}

int bxStem::linear(double upm, int k) const
{
    static const double kPixels[kMaxPixelIndex + 1] = {0, 1.5, 2.5, 3.5, 4.5, 5.5};
    if (k < 0 || k > kMaxPixelIndex || value == 0)
        return 0;
    const double size = std::ceil(upm * kPixels[k] / value);
    // Thin stems give sizes far beyond the 16-bit range that the sizes are
    // exported in; NaN (a NaN width or units per em) counts as too large.
    if (!(size < 32767.0))
        return 32767;
    if (size < -32768.0)
        return -32768;
    return static_cast<int>(size);
}

int bxStem::ppm(double upm, int k) const
{
    if (k < 0 || k > kMaxPixelIndex)
        return 0;
    const auto it = ppms.constFind(k + 1);
    return it != ppms.constEnd() ? it.value() : linear(upm, k);
}

void bxHintingParameters::toHintingParameters(const sx::FontHinting& r)
{
    forceBold = r.forceBold;
    forceBoldTreshold = r.forceBoldTreshold;
    blueFuzz = r.blueFuzz;
    blueShift = r.blueShift;
    blueScale = r.blueScale;
    flex = r.flex;
    zonePPM = r.zonePPM;
    stemSnapLimit = r.stemSnapLimit;
    codePPM = r.codePPM;
    dropoutPPM = r.dropoutPPM;
    lowestRecPPEM = r.lowestRecPPEM;
    fontDirectionHint = r.fontDirectionHint;
    maxZones = r.maxp.maxZones;
    maxTwilightPoints = r.maxp.maxTwilightPoints;
    maxStorage = r.maxp.maxStorage;
    maxFunctionDefs = r.maxp.maxFunctionDefs;
    maxInstructionDefs = r.maxp.maxInstructionDefs;
    maxStackElements = r.maxp.maxStackElements;
}

void bxHintingParameters::toSxHintingParameters(sx::FontHinting& r) const
{
    r.forceBold = forceBold;
    r.forceBoldTreshold = forceBoldTreshold;
    r.blueFuzz = blueFuzz;
    r.blueShift = blueShift;
    r.blueScale = blueScale;
    r.flex = flex;
    r.zonePPM = zonePPM;
    r.stemSnapLimit = stemSnapLimit;
    r.codePPM = codePPM;
    r.dropoutPPM = dropoutPPM;
    r.lowestRecPPEM = lowestRecPPEM;
    r.fontDirectionHint = fontDirectionHint;
    r.maxp.maxZones = clampU16(maxZones);
    r.maxp.maxTwilightPoints = clampU16(maxTwilightPoints);
    r.maxp.maxStorage = clampU16(maxStorage);
    r.maxp.maxFunctionDefs = clampU16(maxFunctionDefs);
    r.maxp.maxInstructionDefs = clampU16(maxInstructionDefs);
    r.maxp.maxStackElements = clampU16(maxStackElements);
}
