#include "model/glyph/PendingGlyphs.h"

#include "model/glyph/Glyph.h"

namespace {

QSet<quint32>& pending()
{
    static QSet<quint32> ids;
    return ids;
}

} // namespace

namespace PendingGlyphs {

void add(quint32 id)
{
    pending().insert(id);
}

QSet<quint32> take()
{
    QSet<quint32> ids;
    ids.swap(pending());
    return ids;
}

QSet<quint32> ids()
{
    return pending();
}

void clear()
{
    pending().clear();
}

} // namespace PendingGlyphs

void bxGlyph::updateSxGlyph(quint32 sxGlyphId)
{
    PendingGlyphs::add(sxGlyphId);
}

QSet<quint32> bxGlyph::updatedSxGlyphs()
{
    return PendingGlyphs::ids();
}

void bxGlyph::clearUpdateSxGlyphs()
{
    PendingGlyphs::clear();
}
