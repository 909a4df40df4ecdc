// Rendering a glyph into the picture of an engine image shape.

#include "ui/text/SxDrawer.h"
#include "ui/text/SxDrawerStyle.h"

#include "engine/model/font/Font.h"
#include "engine/model/font/FontFace.h"
#include "engine/model/font/Style.h"
#include "engine/model/glyph/Glyph.h"
#include "engine/model/outline/SarnixData.h"
#include "engine/model/outline/Shape.h"
#include "model/geometry/EngineMatrix.h"
#include "model/geometry/RectGeometry.h"
#include "model/glyph/Glyph.h"
#include "model/glyph/GlyphImpl.h"

#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstring>

namespace {

double unitsPerEm(const sx::FontFace* package)
{
    const double upm = package && package->style ? package->style->metrics.upm : 0;
    return upm > 0 ? upm : 1000.0;
}

// The ink box in pixels, y up: the application glyph's when there is one,
// else the engine glyph's with components.
QRectF inkBoxAt(const bxGlyph& app, const sx::FontFace* package, const sx::Glyph* glyph, double k)
{
    if (app.isValid())
        return app.inkBox(QTransform::fromScale(k, k));
    const sx::GlyphsR glyphs = package->font ? package->font->glyphSource() : sx::GlyphsR();
    const sx::Rect box = glyph->boundingBox(glyphs, sx::Matrix(k, 0, 0, k, 0, 0));
    if (!box.isValid())
        return QRectF();
    return QRectF(QPointF(box.xMin, box.yMin), QPointF(box.xMax, box.yMax));
}

} // namespace

bool drawGlyphImage(sx::Shape& shape, sx::FontFace* package, sx::Glyph* glyph, double size)
{
    if (!package || !glyph || !(size > 0) || !std::isfinite(size))
        return false;
    bxGlyph app;
    if (bxGlyph::hasInstance(glyph)) {
        app = glyphForSxGlyph(glyph, package);
        // Engine data not yet loaded into the layers is the only copy of the
        // outline: it is never overwritten from them.
        if (app.isValid() && !app.isSxDataPending()) {
            app.syncSxGlyph();
            sx::SarnixData* data = glyph->ensureSarnixData();
            data->layers.clear();
            app.glyphImpl()->fillSxData(data);
        } else {
            app = bxGlyph();
        }
    }
    if (!glyph->hasContent(true))
        return false;

    const double k = size / unitsPerEm(package);
    const QRectF box = inkBoxAt(app, package, glyph, k);
    if (!isFiniteRect(box))
        return false;
    const double w = box.width() > 0 ? box.width() : 0;
    const double h = box.height() > 0 ? box.height() : 0;
    const int width = int(std::min<double>(w + 3, kMaxGlyphImageSide));
    const int height = int(std::min<double>(h + 3, kMaxGlyphImageSide));

    QImage image(width, height, QImage::Format_ARGB32);
    if (image.isNull())
        return false;
    image.fill(Qt::transparent);
    const QTransform drawing(k, 0, 0, -k, 1 - box.left(), box.bottom() + 1);
    {
        QPainter painter(&image);
        // (Qt 5.15 draws every antialiased path at the quality the old
        // high-quality hint asked for.)
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        SxDrawerStyle style;
        style.reset();
        style.paintGlyph = true;
        style.noImageCache = true;
        SxDrawer drawer;
        drawer.painter = &painter;
        drawer.style = &style;
        drawer.setGlyph(package, glyph, nullptr);
        drawer.transform = drawing;
        drawer.drawGlyph();
    }

    const QImage swapped = image.rgbSwapped();
    shape.picture.create(width, height, 32);
    for (int y = 0; y < height; ++y)
        std::memcpy(shape.picture.row(y), swapped.constScanLine(y), size_t(width) * 4);
    shape.matrix = toEngineMatrix(drawing.inverted());
    return true;
}
