#pragma once

// Process-wide glyph bookkeeping of the main thread: the registry that maps
// an engine glyph id to its one application glyph (a counted handle, so a
// registered glyph lives until its entry goes).

#include "model/core/Object.h"

#include <QHash>
#include <QSet>

QHash<quint32, bxObject>& glyphRegistry();

// Ids of the engine glyphs whose outline data a change flush dropped; the
// history controller takes them. At most kUpdatedGlyphIdsLimit are kept.
constexpr int kUpdatedGlyphIdsLimit = 40;
QSet<quint32>& updatedGlyphIds();
