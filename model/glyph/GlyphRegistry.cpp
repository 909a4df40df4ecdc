#include "model/glyph/GlyphRegistry.h"

QHash<quint32, bxObject>& glyphRegistry()
{
    // Kept for the life of the process: never destroyed at exit, so glyphs
    // deleted late cannot reach a registry that is already gone.
    static auto* registry = new QHash<quint32, bxObject>;
    return *registry;
}

QSet<quint32>& updatedGlyphIds()
{
    static auto* ids = new QSet<quint32>;
    return *ids;
}
