#pragma once

// The engine glyph ids waiting for a change notice (main thread only). The
// object factory's glyph notices collect ids here and announce them in one
// batch once a burst of edits is over.

#include <QSet>

namespace PendingGlyphs {

void add(quint32 id);
// The ids, leaving the set empty.
QSet<quint32> take();
// The ids, left in place.
QSet<quint32> ids();
void clear();

} // namespace PendingGlyphs
