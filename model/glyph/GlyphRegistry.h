#pragma once

// Process-wide glyph bookkeeping of the main thread: the registry that maps
// an engine glyph id to its one application glyph (a counted handle, so a
// registered glyph lives until its entry goes), and the set of engine glyph
// ids changed since the history controller last announced them.

#include "model/core/Object.h"

#include <QHash>
#include <QSet>

QHash<quint32, bxObject>& glyphRegistry();
QSet<int>& updatedGlyphIds();
