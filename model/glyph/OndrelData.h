#pragma once

// OndrelData: the engine glyph data of kind dtOndrel (5), by which an engine
// glyph carries the application glyph it stands for. The engine sees only
// the GlyphData operations; through getSarnixData it reaches outlines
// written from the application glyph's layers.
//
// It lives with the model (not the engine) because it holds a model glyph.
// The data owns its hold on that glyph: destroying the data releases the
// glyph (every handle to it then reads as null), so a copy clones the glyph
// rather than sharing it.

#include "engine/model/glyph/GlyphData.h"
#include "engine/model/base/Rect.h"
#include "model/glyph/Glyph.h"

namespace sx {
class FontFace;
}

class OndrelData : public sx::GlyphData {
public:
    // Reference count 1, status OK, no parent, an empty bounds record.
    explicit OndrelData(const bxGlyph& glyph = bxGlyph());
    // An independent copy holding a clone of the glyph, without a parent.
    OndrelData(const OndrelData& other);
    OndrelData& operator=(const OndrelData&) = delete;
    // Releases the held glyph when it is still live.
    ~OndrelData() override;

    sx::Object* clone() const override;
    int32_t kind() const override { return sx::dtOndrel; }
    // Refills the bounds record from the glyph's body rectangle.
    void updated() override;
    // The glyph is live and has a body; the flag is not used.
    bool hasBody(bool prepareExport) const override;
    void setParent(sx::Glyph* glyph) override { m_parent = glyph; }
    // The outline data of the glyph's engine glyph, written from its layers
    // when the engine glyph has none; null without a live glyph. As for every
    // kind whose answer is not itself, the caller owns one reference of the
    // result and releases it; the engine glyph keeps its own.
    sx::SarnixData* getSarnixData() override;

    // The glyph's ink box under the matrix (x0 left, y0 top, x1 right,
    // y1 bottom); the empty box without a live glyph or without ink.
    virtual sx::Rect glyphBounds(const sx::Matrix& matrix) const;

    // Holds the application glyph registered for the engine glyph (none for
    // a null one) and sets the status to OK.
    bool setGlyph(sx::Glyph* glyph);
    // A counted copy of the held handle.
    bxGlyph glyph() const { return m_glyph; }
    // The handle is set and its glyph not released.
    bool hasValidGlyph() const { return m_glyph.isValid(); }
    // The owning engine glyph as last given to setParent; not owned.
    sx::Glyph* parent() const { return m_parent; }
    // The record updated() fills; empty until then.
    const sx::Rect& bounds() const { return m_bounds; }

private:
    bxGlyph m_glyph;
    sx::Glyph* m_parent = nullptr;
    sx::Rect m_bounds;
};

// The engine glyph's OndrelData; made when it has none, holding the
// application glyph registered for it (created on first use) with the
// engine package, and attached to the engine glyph, which then holds its one
// reference. Null for a null engine glyph.
OndrelData* attachOndrelData(sx::Glyph* glyph, sx::FontFace* package);
