#include "model/shape/MonoImage.h"

#include "model/shape/ShapeDataImpl.h"
#include "model/shape/ShapeImpl.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Set bits of every value of a nibble.
const int kNibbleBits[16] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};

} // namespace

double monoImageDifference(const QImage& a, const QImage& b, const QRect& ra, const QRect& rb, bool stretch)
{
    if (a.format() != QImage::Format_Mono || b.format() != QImage::Format_Mono)
        return -1.0;
    if (!stretch && (std::abs(ra.width() - rb.width()) > 2 || std::abs(ra.height() - rb.height()) > 2))
        return -1.0;
    // Never read past either image.
    const int w = std::min({std::max(ra.width(), rb.width()), a.width(), b.width()});
    const int h = std::min({std::max(ra.height(), rb.height()), a.height(), b.height()});
    if (w <= 0 || h <= 0)
        return -1.0;
    const int rowBytes = (w + 7) / 8;
    long long count = 0;
    for (int y = 0; y < h; ++y) {
        const uchar* pa = a.constScanLine(y);
        const uchar* pb = b.constScanLine(y);
        for (int x = 0; x < rowBytes; ++x) {
            const uchar d = pa[x] ^ pb[x];
            count += kNibbleBits[d & 0xF] + kNibbleBits[d >> 4];
        }
    }
    return double(count) / (double(h) * double(w));
}

bool ShapeImpl::renderMono(QImage& image, QRect& rect, bool stretch)
{
    if (image.isNull() || !dataPtr)
        return false;
    dataPtr->ensurePaths();
    const QPainterPath& path = dataPtr->closedPath;
    const QRectF r = path.boundingRect();
    if (r.width() <= 0 || r.height() <= 0)
        return false;
    double sx = image.width() / r.width();
    double sy = image.height() / r.height();
    if (!stretch)
        sx = sy = std::min(sx, sy);
    // Drawn in full colour, then thresholded into one bit per pixel.
    QImage canvas(image.size(), QImage::Format_RGB32);
    canvas.fill(Qt::black);
    QPainter painter(&canvas);
    painter.scale(sx, sy);
    painter.translate(-r.topLeft());
    painter.fillPath(path, QBrush(Qt::white));
    painter.end();
    image = canvas.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither | Qt::MonoOnly);
    rect = QRect(0, 0, int(std::ceil(r.width() * sx)), int(std::ceil(r.height() * sy)));
    return true;
}

double ShapeImpl::compareWithImage(const QImage& image, const QRect& rect, bool stretch)
{
    if (image.isNull())
        return -1.0;
    QImage rendered(image.width(), image.height(), QImage::Format_Mono);
    QRect renderedRect;
    if (!renderMono(rendered, renderedRect, stretch))
        return -1.0;
    return monoImageDifference(rendered, image, renderedRect, rect, stretch);
}

double ShapeImpl::compareWithShape(ShapeImpl& other, int size, bool stretch)
{
    if (size <= 0 || size > 4096)
        return -1.0;
    QImage otherImage(size, size, QImage::Format_Mono);
    QRect otherRect;
    if (!other.renderMono(otherImage, otherRect, stretch))
        return -1.0;
    QImage thisImage(size, size, QImage::Format_Mono);
    QRect thisRect;
    if (!renderMono(thisImage, thisRect, stretch))
        return -1.0;
    return monoImageDifference(thisImage, otherImage, thisRect, otherRect, stretch);
}
