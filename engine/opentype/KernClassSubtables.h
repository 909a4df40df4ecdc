#pragma once

#include "engine/opentype/GlyphIndexMap.h"

#include <cstddef>

namespace ot {
class ByteReader;
}
namespace sx {
class Kerning;
}

namespace otl {

// Class kerning subtables of the 'kern' table, read straight into a font's
// kerning: every non-empty class becomes a kerning group named after its key
// glyph (made unique against the font's groups and the subtable's own
// names), every non-zero class value a group pair. Reads are bounded by the
// subtable; damage throws ot::Exception.

// Format 2: `subtable` spans the whole subtable, header included; offsets
// count from its start. A rowWidth of 0 is malformed.
struct KernTableFormat2Impl {
    static void read(ot::ByteReader subtable, size_t headerSize, sx::Kerning& kerning, const GlyphIdMap& map);
};

// Format 3 (compact classes): `in` is positioned after the subtable header
// and ends with the subtable.
struct KernTableFormat3Impl {
    static void read(ot::ByteReader& in, sx::Kerning& kerning, const GlyphIdMap& map);
};

}  // namespace otl
