#pragma once

// bxGlyph: the value handle of a glyph (kind 62). It adds methods only; the
// state lives in GlyphImpl.

#include "model/core/Object.h"

#include <QRectF>
#include <QTransform>

namespace sx {
class FontFace;
class Glyph;
}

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

    // Engine side and boxes (GlyphOutlines.cpp); a null or released handle
    // answers null, empty or false and ignores the setter.
    void setSxPackage(sx::FontFace* package);
    sx::Glyph* sxGlyph(bool withData) const;
    QRectF bodyRect() const;
    QRectF inkBox(const QTransform& tx = QTransform()) const;
    bool hasBody() const;
};
