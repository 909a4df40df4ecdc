#pragma once

// Antialiased glyph pictures keyed by package, glyph and pixel size, in a
// least-recently-used cache of 5000 images. Glyph cells, glyph lists and
// the paragraph painter draw many small glyphs; each is rendered once per
// size and reused until evicted or invalidated. One process-wide cache
// serves the interface; a painter may make a private one for one paint.
//
// Images are handed out as shared values: a cached image stays valid for
// its holder after eviction, and an image rendered afresh (for a glyph whose
// look is recomputed on every request) needs no special release.

#include "ui/text/GlyphRenderItem.h"

#include <QCache>
#include <QImage>
#include <QString>

#include <memory>

class bxLayer;
class bxShape;

namespace sx {
class Glyph;
struct FontFace;
}

struct GlyphImage {
    int left = 0;             // x of the top-left pixel from the glyph origin, device pixels
    int top = 0;              // pixels from the top-left up to the origin (y down)
    double advance = 0;       // advance width in pixels
    int size = 0;             // the size the image was made for
    double pixelRatio = 1.0;  // the device pixel ratio it was rendered at; 1.0 without ink
    QImage image;             // transparent background; null without visible ink
};

using GlyphImagePtr = std::shared_ptr<const GlyphImage>;

class GlyphImageCache : public GlyphRenderContext {
public:
    static constexpr int kMaxCost = 5000;

    GlyphImageCache();

    // The process-wide cache. It drops the images of glyphs the model
    // announces as changed (all of them for a notice of every glyph).
    static GlyphImageCache& instance();

    // The image of the glyph at the size (scale: pixels per font unit), from
    // the cache or rendered and cached. A glyph whose look is recomputed on
    // every request (a live interpolated instance) is rendered afresh and
    // not cached. Null without package or glyph, or for a scale of 0.
    GlyphImagePtr glyphImage(sx::FontFace* package, sx::Glyph* glyph, int size, double scale);

    // Drops the images of one glyph of the package, or of all its glyphs
    // when glyphId is 0.
    void invalidate(quint32 packageId, quint32 glyphId);
    // Drops the images of an engine glyph in every package (engine glyph
    // ids are unique in the process); everything for 0.
    void invalidateGlyph(quint32 glyphId);
    void clear();

    int count() const { return m_cache.count(); }
    bool contains(const QString& key) const { return m_cache.contains(key); }

private:
    QCache<QString, GlyphImagePtr> m_cache;
};

// "%.8x:%.8x-%d": package id, glyph id (eight lower-case hexadecimal digits
// each) and size.
QString glyphImageKey(quint32 packageId, quint32 glyphId, int size);

// Renders one glyph, one of its layers or one shape. The context decides
// whether service layers are drawn (none for null). Null without glyph or
// for a scale of 0; a record with a null image when there is no ink, or
// when the ink box is not finite. Each side is capped at kMaxGlyphImageSide.
GlyphImagePtr renderCacheImage(const GlyphRenderContext* context, sx::FontFace* package, sx::Glyph* glyph, int size,
                               double scale, const bxLayer* layerFilter = nullptr,
                               const bxShape* singleShape = nullptr);
