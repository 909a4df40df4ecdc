#pragma once

// Kind ids of the shape, layer and glyph objects, for code below their
// folders that must recognise them (the object writers, the write
// preparation) without including them.

constexpr int kShapeKind = 59;
constexpr int kShapeDataKind = 60;
constexpr int kLayerKind = 61;
constexpr int kGlyphKind = 62;
