#include "ui/text/GlyphImageCache.h"

#include "ui/docking/UiScale.h"
#include "ui/text/SxDrawer.h"

#include "engine/model/base/Matrix.h"
#include "engine/model/font/Font.h"
#include "engine/model/font/FontFace.h"
#include "engine/model/glyph/Glyph.h"
#include "model/core/Model.h"
#include "model/glyph/Glyph.h"
#include "model/glyph/GlyphImpl.h"
#include "model/geometry/RectGeometry.h"
#include "model/layer/Layer.h"
#include "model/package/Package.h"
#include "model/shape/Shape.h"

#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

namespace {

const QString kInstanceMaster = QStringLiteral("#instance");

// An active or visible non-service layer whose name holds a "#" shows a
// live interpolation.
bool showsLiveLayer(const bxGlyph& glyph)
{
    const bxLayer active = glyph.activeLayer();
    for (const bxLayer& layer : glyph.layers()) {
        if (!layer.isValid() || layer.isService() || !(layer == active || layer.isVisible()))
            continue;
        if (layer.name().contains(QLatin1Char('#')))
            return true;
    }
    return false;
}

// The application glyph a picture is drawn from: that of an engine glyph
// with application data whose engine data is loaded, brought in step once.
// Null otherwise: the engine glyph is drawn.
bxGlyph drawnApplicationGlyph(sx::FontFace* package, sx::Glyph* glyph)
{
    if (!bxGlyph::hasInstance(glyph))
        return bxGlyph();
    const bxGlyph app = glyphForSxGlyph(glyph, package);
    if (!app.isValid() || app.isSxDataPending())
        return bxGlyph();
    app.syncSxGlyph();
    return app;
}

// The application glyph of a cached engine glyph when a live instance could
// make its look change from request to request, null otherwise. Only an
// instance that is stale (1) or reports a change (2) can; the question needs
// neither the package's master nor bringing the glyph in step, so cached
// images are handed out without either.
bxGlyph liveInstanceGlyph(sx::FontFace* package, sx::Glyph* glyph)
{
    if (!bxGlyph::hasInstance(glyph))
        return bxGlyph();
    const bxGlyph app = glyphForSxGlyph(glyph, package);
    return app.previewState() != 0 ? app : bxGlyph();
}

// Brings the glyph in step once and tells whether its look is computed
// afresh for this request; app receives the glyph to draw from (null for
// the engine glyph). found is the application glyph when the caller already
// looked it up (null: looked up here when needed).
bool recomputedOnRequest(sx::FontFace* package, sx::Glyph* glyph, const bxGlyph& found, bxGlyph& app)
{
    const bool instanceMaster = bxPackage::registered(package).master() == kInstanceMaster;
    bool recomputed = false;
    bxGlyph held = found;
    if (instanceMaster || bxGlyph::hasInstance(glyph)) {
        if (!held.isValid())
            held = glyphForSxGlyph(glyph, package);
        if (held.isValid()) {
            held.syncSxGlyph();
            const bool live = instanceMaster || showsLiveLayer(held);
            recomputed = live && held.updateInstanceLayer() == 2;
        }
    }
    // Drawn from the application glyph only when it holds the engine
    // glyph's data (building it may have attached it just now).
    const bool drawn = bxGlyph::hasInstance(glyph) && held.isValid() && !held.isSxDataPending();
    app = drawn ? held : bxGlyph();
    return recomputed;
}

void paintItems(QPainter& painter, const GlyphRenderItems& items, const QTransform& device)
{
    for (const GlyphRenderItem& item : items) {
        painter.setOpacity(item.opacity);
        if (item.svgRenderer) {
            painter.setTransform(item.transform * device);
            item.svgRenderer->render(&painter, item.svgRenderer->viewBoxF());
        } else if (item.image.isNull()) {
            const QPen& pen = item.pen;
            const bool stroke = pen.widthF() != 0 && pen.style() != Qt::NoPen && pen.color().alpha() != 0;
            painter.setPen(stroke ? pen : QPen(Qt::NoPen));
            painter.setTransform(device);
            painter.setBrush(item.brush);
            painter.drawPath(item.transform.map(item.path));
        } else {
            painter.setTransform(item.transform * device);
            painter.setRenderHint(QPainter::SmoothPixmapTransform, item.image.format() == QImage::Format_ARGB32);
            painter.drawImage(QPointF(0, 0), item.image);
        }
    }
}


// renderCacheImage with the application glyph already found and brought in
// step (null: the engine glyph is drawn).
GlyphImagePtr renderImage(const GlyphRenderContext* context, sx::FontFace* package, sx::Glyph* glyph,
                          const bxGlyph& app, int size, double scale, const bxLayer* layerFilter,
                          const bxShape* singleShape)
{
    const sx::Font* font = package ? package->font : nullptr;
    if (font && !font->indexValid())
        font->rebuildGlyphIndex();

    const QTransform m(scale, 0, 0, -scale, 0, 0);
    QRectF box;
    double advance = 0;
    if (app.isValid()) {
        if (singleShape && singleShape->isValid()) {
            box = singleShape->inkBox(m);
            advance = box.width();
        } else if (layerFilter && layerFilter->isValid()) {
            box = layerFilter->inkBox(m);
            advance = layerFilter->advanceWidth() * scale;
        } else {
            box = app.inkBox(m);
            advance = app.advanceWidth() * scale;
            // The glyph's ink leaves out service layers; when they are drawn
            // the picture must hold them too.
            if (context && context->showServiceLayers) {
                for (const bxLayer& layer : app.layers()) {
                    if (layer.isValid() && layer.isVisibleA() && layer.isServiceMA())
                        box |= layer.inkBox(m);
                }
            }
        }
    } else {
        const sx::Matrix sxm(scale, 0, 0, -scale, 0, 0);
        const sx::Rect r = glyph->boundingBox(font ? font->glyphSource() : sx::GlyphsR(), sxm);
        if (r.isValid())
            box = QRectF(QPointF(r.xMin, r.yMin), QPointF(r.xMax, r.yMax));
        advance = glyph->getWidth() * scale;
    }

    auto record = std::make_shared<GlyphImage>();
    record->advance = advance;
    record->size = size;
    if (!isFiniteRect(box) || box.isEmpty() || (box.width() < 0.001 && box.height() < 0.001))
        return record;

    const double ratio = uiDevicePixelRatio();
    record->left = int(std::floor(box.left()));
    record->top = -int(std::floor(box.top()));
    const int width = int(std::min<double>(int(box.width() + 2) * ratio, kMaxGlyphImageSide));
    const int height = int(std::min<double>(int(box.height() + 2) * ratio, kMaxGlyphImageSide));
    QImage image(std::max(width, 1), std::max(height, 1), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return record;
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        // (Qt 5.15 draws every antialiased path at the quality the old
        // high-quality hint asked for.)
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        GlyphRenderItems items;
        glyphRenderItems(context, items, package, glyph, sx::Matrix(), layerFilter, singleShape);
        const QTransform device =
            m * QTransform::fromTranslate(-record->left, record->top) * QTransform::fromScale(ratio, ratio);
        paintItems(painter, items, device);
    }
    record->image = image;
    record->pixelRatio = ratio;
    return record;
}

} // namespace

QString glyphImageKey(quint32 packageId, quint32 glyphId, int size)
{
    // "%.8x:%.8x-%d" written by hand: the key is made on every request, and
    // the printf-style formatter costs more than the lookup it serves.
    static const char hex[] = "0123456789abcdef";
    char text[32];
    int n = 0;
    const auto putHex = [&](quint32 id) {
        for (int shift = 28; shift >= 0; shift -= 4)
            text[n++] = hex[(id >> shift) & 0xF];
    };
    putHex(packageId);
    text[n++] = ':';
    putHex(glyphId);
    text[n++] = '-';
    if (size < 0)
        text[n++] = '-';
    char reversed[12];
    int digits = 0;
    qint64 rest = size < 0 ? -qint64(size) : qint64(size);
    do {
        reversed[digits++] = char('0' + rest % 10);
        rest /= 10;
    } while (rest);
    while (digits)
        text[n++] = reversed[--digits];
    return QString::fromLatin1(text, n);
}

GlyphImagePtr renderCacheImage(const GlyphRenderContext* context, sx::FontFace* package, sx::Glyph* glyph, int size,
                               double scale, const bxLayer* layerFilter, const bxShape* singleShape)
{
    if (!glyph || scale == 0 || !std::isfinite(scale))
        return nullptr;
    return renderImage(context, package, glyph, drawnApplicationGlyph(package, glyph), size, scale, layerFilter,
                       singleShape);
}

GlyphImageCache::GlyphImageCache()
{
    m_cache.setMaxCost(kMaxCost);
}

GlyphImageCache& GlyphImageCache::instance()
{
    static GlyphImageCache cache;
    static const bool listening = [] {
        bxModel* model = bxModel::instance();
        QObject::connect(model, &bxModel::sxGlyphChanged, model,
                         [](unsigned long id) { cache.invalidateGlyph(quint32(id)); });
        QObject::connect(model, &bxModel::sxGlyphsChanged, model, [](const QSet<uint32_t>& ids) {
            for (uint32_t id : ids)
                cache.invalidateGlyph(id);
        });
        return true;
    }();
    Q_UNUSED(listening)
    return cache;
}

GlyphImagePtr GlyphImageCache::glyphImage(sx::FontFace* package, sx::Glyph* glyph, int size, double scale)
{
    if (!glyph || !package || scale == 0 || !std::isfinite(scale))
        return nullptr;
    // A glyph without an id would share its key with every other one.
    if (glyph->id == 0)
        glyph->renewId();
    // The key first: a cached image is handed out as it is unless a live
    // instance may have changed it. Edits of the glyph drop its images when
    // the model announces them, so they need no check; the package's master
    // matters only to a glyph whose instance is stale or current, which is
    // checked.
    const QString key = glyphImageKey(quint32(package->serial), quint32(glyph->id), size);
    GlyphImagePtr* cached = m_cache.object(key);
    bxGlyph live;
    if (cached) {
        live = liveInstanceGlyph(package, glyph);
        if (!live.isValid())
            return *cached;
    }
    bxGlyph app;
    const bool recomputed = recomputedOnRequest(package, glyph, live, app);
    if (cached && !recomputed)
        return *cached;
    GlyphImagePtr image = renderImage(this, package, glyph, app, size, scale, nullptr, nullptr);
    if (recomputed || !image) {
        m_cache.remove(key);
        return image;
    }
    m_cache.insert(key, new GlyphImagePtr(image), 1);
    return image;
}

void GlyphImageCache::invalidate(quint32 packageId, quint32 glyphId)
{
    const QString prefix = glyphId ? glyphImageKey(packageId, glyphId, 0).chopped(1)
                                   : QString::asprintf("%.8x:", packageId);
    // The cache's own keys: at most 5000, whatever was inserted before.
    const QList<QString> keys = m_cache.keys();
    for (const QString& key : keys) {
        if (key.startsWith(prefix))
            m_cache.remove(key);
    }
}

void GlyphImageCache::invalidateGlyph(quint32 glyphId)
{
    if (glyphId == 0) {
        clear();
        return;
    }
    // Keys are "pppppppp:gggggggg-size": the glyph part starts at 9.
    const QString part = QString::asprintf("%.8x-", glyphId);
    const QList<QString> keys = m_cache.keys();
    for (const QString& key : keys) {
        if (key.midRef(9, part.size()) == part)
            m_cache.remove(key);
    }
}

void GlyphImageCache::clear()
{
    m_cache.clear();
}
