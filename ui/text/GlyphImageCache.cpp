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

// Whether the glyph's look must be computed afresh for this request.
bool recomputedOnRequest(sx::FontFace* package, sx::Glyph* glyph)
{
    const bool instanceMaster = bxPackage::registered(package).master() == kInstanceMaster;
    if (!instanceMaster && !bxGlyph::hasInstance(glyph))
        return false;
    const bxGlyph app = glyphForSxGlyph(glyph, package);
    if (!app.isValid())
        return false;
    app.syncSxGlyph();
    const bool live = instanceMaster || showsLiveLayer(app);
    return live && app.updateInstanceLayer() == 2;
}

bool finiteBox(const QRectF& r)
{
    return std::isfinite(r.left()) && std::isfinite(r.top()) && std::isfinite(r.width())
           && std::isfinite(r.height());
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

} // namespace

QString glyphImageKey(quint32 packageId, quint32 glyphId, int size)
{
    return QString::asprintf("%.8x:%.8x-%d", packageId, glyphId, size);
}

GlyphImagePtr renderCacheImage(const GlyphRenderContext* context, sx::FontFace* package, sx::Glyph* glyph, int size,
                               double scale, const bxLayer* layerFilter, const bxShape* singleShape)
{
    if (!glyph || scale == 0 || !std::isfinite(scale))
        return nullptr;
    const sx::Font* font = package ? package->font : nullptr;
    if (font && !font->indexValid())
        font->rebuildGlyphIndex();

    const QTransform m(scale, 0, 0, -scale, 0, 0);
    QRectF box;
    double advance = 0;
    bxGlyph app;
    if (bxGlyph::hasInstance(glyph)) {
        app = glyphForSxGlyph(glyph, package);
        if (!app.isValid() || app.isSxDataPending())
            app = bxGlyph();
    }
    if (app.isValid()) {
        app.syncSxGlyph();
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
    if (!finiteBox(box) || box.isEmpty() || (box.width() < 0.001 && box.height() < 0.001))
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
    if (!glyph || !package || scale == 0)
        return nullptr;
    // A glyph without an id would share its key with every other one.
    if (glyph->id == 0)
        glyph->renewId();
    const bool recomputed = recomputedOnRequest(package, glyph);
    const QString key = glyphImageKey(quint32(package->serial), quint32(glyph->id), size);
    if (!recomputed) {
        if (GlyphImagePtr* cached = m_cache.object(key))
            return *cached;
    }
    GlyphImagePtr image = renderCacheImage(this, package, glyph, size, scale);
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
