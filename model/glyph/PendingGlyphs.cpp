#include "model/glyph/PendingGlyphs.h"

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

} // namespace PendingGlyphs
