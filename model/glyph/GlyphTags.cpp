#include "model/glyph/GlyphImpl.h"

#include "engine/fontinfo/GlyphCase.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/model/names/GlyphNames.h"
#include "model/layer/Layer.h"

#include <unicode/uchar.h>
#include <unicode/uscript.h>

namespace {

// Letter-shape classes of the virtual tags: a glyph joins the class when
// one of its Unicode values is among the characters.
struct ShapeClass {
    const char* tag;
    const char16_t* characters;
};

const ShapeClass kShapeClasses[] = {
    {"asc", u"bdfhkl\u0431"},
    {"desc", u"jpqyg\u0440\u0443"},
    {"Tos", u"CGOQS\u0421\u0417\u041E\u042E\u042D"},
    {"tos", u"abcdeghmnopqrs\u0430\u0431\u0435\u0437\u043E\u0440\u0441\u0444\u044D\u044E"},
    {"Bos", u"CGJOQSU\u0417\u041E\u042E\u042D"},
    {"bos", u"abcdegopqstu\u0430\u0431\u0435\u0437\u043E\u0440\u0441\u0444\u044D\u044E"},
};

bool classHas(const char16_t* characters, const QSet<int>& values)
{
    for (const char16_t* c = characters; *c; ++c) {
        if (values.contains(int(*c)))
            return true;
    }
    return false;
}

} // namespace

void GlyphImpl::setTags(const QStringList& list)
{
    tags = QSet<QString>(list.begin(), list.end());
}

bool GlyphImpl::unicodes(QSet<int>& out, bool derive, int mode) const
{
    if (!m_sxGlyph)
        return false;
    if (!m_sxGlyph->unicodes.empty()) {
        for (int32_t u : m_sxGlyph->unicodes)
            out.insert(u);
        return true;
    }
    if (!derive)
        return false;
    const int32_t u = sx::glyphCodePoint(m_sxGlyph, mode == 1);
    if (u != -1)
        out.insert(u);
    return true;
}

bool GlyphImpl::virtualTags(QSet<QString>& out)
{
    if (!m_sxGlyph)
        return false;
    QSet<int> values;
    const bool hasValues = unicodes(values, true, 0);

    // The name's own value, else that of its part before the first ".".
    int32_t nameValue = -1;
    const std::string& name = m_sxGlyph->name;
    if (!name.empty()) {
        const sx::GlyphNames& names = sx::GlyphNames::global();
        nameValue = names.unicodeOf(name);
        const size_t dot = name.find('.');
        if (nameValue == -1 && dot != std::string::npos && dot > 0)
            nameValue = names.unicodeOf(name.substr(0, dot));
    }

    if (sx::isLowercaseGlyph(m_sxGlyph))
        out.insert(QStringLiteral("lc"));
    if (sx::isUppercaseGlyph(m_sxGlyph))
        out.insert(QStringLiteral("uc"));
    if (sx::isSmallCapGlyph(m_sxGlyph))
        out.insert(QStringLiteral("sc"));
    if (sx::isDigitGlyph(m_sxGlyph))
        out.insert(QStringLiteral("fig"));

    if (hasValues) {
        for (const ShapeClass& c : kShapeClasses) {
            if (classHas(c.characters, values))
                out.insert(QString::fromLatin1(c.tag));
        }
    }

    // Scripts: mode 1 also reads names with a suffix.
    unicodes(values, true, 1);
    if (nameValue != -1)
        values.insert(nameValue);
    for (int u : qAsConst(values)) {
        if (u < 0)
            continue;
        UErrorCode error = U_ZERO_ERROR;
        const UScriptCode script = uscript_getScript(UChar32(u), &error);
        if (U_FAILURE(error) || script <= USCRIPT_INHERITED)
            continue;  // Common and Inherited name no script
        if (const char* shortName = uscript_getShortName(script))
            out.insert(QString::fromLatin1(shortName).toLower());
    }

    if (m_activeLayer.isValid() && m_activeLayer.isAutoLayer())
        out.insert(QStringLiteral("auto"));
    return true;
}
