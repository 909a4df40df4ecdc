#pragma once

// bxGlyph: the value handle of a glyph (kind 62). It adds methods only; the
// state lives in GlyphImpl.

#include "model/core/Object.h"

class GlyphImpl;

class bxGlyph : public bxObject {
public:
    bxGlyph() = default;
    bxGlyph(const bxGlyph& other) = default;
    // A handle to the object when it is a glyph; a null handle otherwise.
    explicit bxGlyph(const bxObject& object);
    explicit bxGlyph(GlyphImpl* impl);
    bxGlyph& operator=(const bxGlyph& other) = default;

    // A new glyph with an empty name and no engine glyph.
    static bxGlyph create(const QString& name = QString());

    // Null for a null or released handle.
    GlyphImpl* glyphImpl() const;
};
