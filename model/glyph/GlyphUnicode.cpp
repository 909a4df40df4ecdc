#include "model/glyph/Glyph.h"

#include "engine/fontinfo/GlyphCase.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/model/names/GlyphNames.h"
#include "model/glyph/GlyphImpl.h"
#include "model/glyph/OndrelData.h"
#include "model/workspace/Preferences.h"

#include <QFontMetrics>
#include <QRegularExpression>

#include <unicode/uchar.h>

namespace {

// A code point a placeholder may show: not 0, not private use, not -1 (and
// not beyond Unicode).
bool usable(quint32 u)
{
    return u != 0 && u != 0xFFFFFFFFu && (u < 0xE000 || u > 0xF8FF) && u <= 0x10FFFF;
}

quint32 nameValue(const QString& name)
{
    return quint32(sx::GlyphNames::global().unicodeOf(name.toStdString()));
}

struct Variant {
    const char* suffix;
    double scale;
    double shift;
    bool upper;
};

// The first row whose suffix equals the name's (letter case ignored) wins.
const Variant kVariants[] = {
    {"small", 0.7, 0, false},     {"c2sc", 0.7, 0, false},       {"sc", 0.7, 0, false},
    {"smcp", 0.7, 0, true},       {"numerator", 0.5, 0.25, false}, {"superior", 0.5, 0.3, false},
    {"denominator", 0.5, 0.3, false}, {"inferior", 0.5, -0.1, false},
};

QSet<int> glyphValues(const bxGlyph& glyph)
{
    QSet<int> values;
    if (GlyphImpl* g = glyph.glyphImpl())
        g->unicodes(values, true, 0);
    values.remove(-1);
    return values;
}

// The name up to its first "_" or "." starts with a letter of the case; an
// "afii" name of five or more characters has no case.
bool nameHasCase(const QString& name, bool upper)
{
    static const QRegularExpression cut(QStringLiteral("[_.]"));
    const QString base = name.left(name.indexOf(cut) < 0 ? name.size() : name.indexOf(cut));
    if (base.size() >= 5 && base.startsWith(QLatin1String("afii")))
        return false;
    if (base.isEmpty())
        return false;
    return upper ? base.at(0).isUpper() : base.at(0).isLower();
}

} // namespace

bool bxGlyph::collectSxUnicodes(sx::Glyph* sxGlyph, QSet<quint32>& out)
{
    out.clear();
    if (!sxGlyph)
        return false;
    if (hasInstance(sxGlyph)) {
        const auto* data = dynamic_cast<const OndrelData*>(sxGlyph->data(sx::dtOndrel));
        GlyphImpl* glyph = data ? data->glyph().glyphImpl() : nullptr;
        QSet<int> values;
        if (!glyph || !glyph->unicodes(values, bxPreferences::fontUnicodeName(), 1))
            return false;
        for (int u : qAsConst(values))
            out.insert(quint32(u));
        return !out.isEmpty();
    }
    if (!sxGlyph->unicodes.empty()) {
        for (int32_t u : sxGlyph->unicodes)
            out.insert(quint32(u));
    } else if (bxPreferences::fontUnicodeName()) {
        const int32_t u = sx::glyphCodePoint(sxGlyph, true);
        if (u != -1)
            out.insert(quint32(u));
    } else {
        return false;
    }
    return !out.isEmpty();
}

bool bxGlyph::getUnicodes(QSet<quint32>& out, bool useNames, bool cutAtDot) const
{
    GlyphImpl* g = glyphImpl();
    if (!g)
        return false;
    QSet<int> values;
    g->unicodes(values, useNames, cutAtDot ? 1 : 0);
    for (int u : qAsConst(values))
        out.insert(quint32(u));
    return !out.isEmpty();
}

QString bxGlyph::previewText(double& scale, double& shift) const
{
    GlyphImpl* g = glyphImpl();
    // The engine list's first value: a set's order would change between runs.
    const sx::Glyph* engine = g ? g->sxGlyphPtr() : nullptr;
    const quint32 u = engine && !engine->unicodes.empty() ? quint32(engine->unicodes.front()) : 0xFFFFFFFFu;
    return variantBaseAndScale(u, name(), scale, shift);
}

QString bxGlyph::variantBaseAndScale(quint32 u, const QString& name, double& scale, double& shift)
{
    const QFontMetrics metrics(bxPreferences::fontTemplate());
    scale = 1;
    shift = 0;
    const auto character = [&metrics](quint32 v) {
        return usable(v) && metrics.inFontUcs4(v) ? QString::fromUcs4(reinterpret_cast<const char32_t*>(&v), 1)
                                                  : QString();
    };
    if (!usable(u))
        u = nameValue(name);
    if (usable(u))
        return character(u);

    QString base = name;
    bool upper = false;
    const int dot = name.indexOf(QLatin1Char('.'));
    if (dot > 0) {
        const QString suffix = name.mid(dot + 1);
        if (!suffix.isEmpty()) {
            for (const Variant& v : kVariants) {
                if (suffix.compare(QLatin1String(v.suffix), Qt::CaseInsensitive) == 0) {
                    scale = v.scale;
                    shift = v.shift;
                    upper = v.upper;
                    break;
                }
            }
        }
        base = name.left(dot);
    }

    QStringList parts = base.split(QLatin1Char('_'));
    if (parts.size() < 2)
        parts = QStringList{base};
    QString text;
    for (const QString& part : qAsConst(parts)) {
        quint32 v = nameValue(part);
        if (v == 0)
            continue;
        if (upper && usable(v))
            v = quint32(u_toupper(UChar32(v)));
        text += character(v);
    }
    return text;
}

bool bxGlyph::isLowercase() const
{
    for (int u : glyphValues(*this)) {
        if (u >= 0 && u_isULowercase(UChar32(u)))
            return true;
    }
    return nameHasCase(name(), false);
}

bool bxGlyph::isUppercase() const
{
    for (int u : glyphValues(*this)) {
        if (u >= 0 && u_isUUppercase(UChar32(u)))
            return true;
    }
    const QString n = name();
    if (n.endsWith(QLatin1String(".case")) || n.endsWith(QLatin1String(".cap")))
        return true;
    return nameHasCase(n, true);
}

bool bxGlyph::isSmallCap() const
{
    const QString n = name();
    for (const char* end : {"small", ".smcp", ".sc"}) {
        if (n.endsWith(QLatin1String(end), Qt::CaseInsensitive))
            return true;
    }
    return false;
}
