#pragma once

// Process-wide glyph bookkeeping of the main thread: the registry that maps
// an engine glyph id to its one application glyph (a counted handle, so a
// registered glyph lives until its entry goes).

#include "model/core/Object.h"

#include <QHash>

QHash<quint32, bxObject>& glyphRegistry();
