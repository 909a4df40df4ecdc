// Conversion of shapes and shape data to and from the engine's shape record.

#include "model/shape/ShapeEngine.h"

#include "model/contour/ContourEngine.h"
#include "model/core/ObjectBlocks.h"
#include "model/geometry/EngineMatrix.h"
#include "model/shape/ShapeDataImpl.h"
#include "model/shape/ShapeImpl.h"

#include "engine/model/glyph/Bitmap.h"
#include "engine/model/outline/Shape.h"

#include <QtGlobal>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

sx::Color toColor(const QColor& c)
{
    const QColor rgb = c.toRgb();
    return sx::Color(rgb.redF(), rgb.greenF(), rgb.blueF(), rgb.alphaF());
}

QColor fromColor(const sx::Color& c)
{
    QColor color;
    color.setRgbF(qBound(0.0, c.r, 1.0), qBound(0.0, c.g, 1.0), qBound(0.0, c.b, 1.0), qBound(0.0, c.a, 1.0));
    return color;
}

// Engine join codes: 0 bevel, 1 round, anything else miter.
int joinCode(Qt::PenJoinStyle join)
{
    switch (join) {
    case Qt::BevelJoin:
        return 0;
    case Qt::RoundJoin:
        return 1;
    default:
        return 2;
    }
}

Qt::PenJoinStyle joinStyle(int code)
{
    return code == 0 ? Qt::BevelJoin : code == 1 ? Qt::RoundJoin : Qt::MiterJoin;
}

// Engine cap codes: 1 square, 2 round, anything else flat.
int capCode(Qt::PenCapStyle cap)
{
    switch (cap) {
    case Qt::SquareCap:
        return 1;
    case Qt::RoundCap:
        return 2;
    default:
        return 0;
    }
}

Qt::PenCapStyle capStyle(int code)
{
    return code == 1 ? Qt::SquareCap : code == 2 ? Qt::RoundCap : Qt::FlatCap;
}

// Engine pictures keep ink as the colour 1 of 1-bit pictures and as the
// alpha of black in 8-bit ones.
QVector<QRgb> inkColorTable(int bitsPerPixel)
{
    if (bitsPerPixel == 1)
        return {qRgba(0, 0, 0, 0), qRgba(0, 0, 0, 255)};
    QVector<QRgb> ramp(256);
    for (int i = 0; i < 256; ++i)
        ramp[i] = qRgba(0, 0, 0, i);
    return ramp;
}

bool isInk(QRgb c)
{
    return qAlpha(c) >= 128 && qGray(c) < 128;
}

} // namespace

QImage pictureToImage(const sx::Bitmap& picture)
{
    if (picture.isEmpty() || picture.width <= 0 || picture.height <= 0 || picture.bytesPerLine <= 0)
        return QImage();
    QImage::Format format;
    switch (picture.bitsPerPixel) {
    case 32:
        format = QImage::Format_ARGB32;
        break;
    case 8:
        format = QImage::Format_Indexed8;
        break;
    case 1:
        format = QImage::Format_Mono;
        break;
    default:
        return QImage();
    }
    const qint64 need = qint64(picture.bytesPerLine) * picture.height;
    if (need > qint64(picture.dataSize))
        return QImage();
    QImage image(picture.width, picture.height, format);
    if (image.isNull())
        return QImage();
    const int rowBytes = qMin(image.bytesPerLine(), picture.bytesPerLine);
    for (int y = 0; y < picture.height; ++y)
        std::memcpy(image.scanLine(y), picture.data + qint64(y) * picture.bytesPerLine, size_t(rowBytes));
    if (format != QImage::Format_ARGB32)
        image.setColorTable(inkColorTable(picture.bitsPerPixel));
    return picture.bitsPerPixel == 32 ? image.rgbSwapped() : image;
}

void imageToPicture(const QImage& source, sx::Bitmap& picture)
{
    picture.clear();
    if (source.isNull())
        return;
    // Pictures of one and eight bits hold ink; images in those depths whose
    // colours say otherwise go as 32-bit pictures, so that they look the
    // same when read back. A 1-bit image with its ink at colour 0 is
    // inverted instead.
    QImage image = source;
    bool invert = false;
    if (image.depth() == 1) {
        image = image.convertToFormat(QImage::Format_Mono);
        const QVector<QRgb> table = image.colorTable();
        const bool inkAt1 = table.size() == 2 && isInk(table[1]) && !isInk(table[0]);
        invert = table.size() == 2 && isInk(table[0]) && !isInk(table[1]);
        if (!inkAt1 && !invert)
            image = image.convertToFormat(QImage::Format_ARGB32);
    } else if (image.depth() == 8 && image.colorTable() != inkColorTable(8)) {
        image = image.convertToFormat(QImage::Format_ARGB32);
    } else if (image.depth() != 8 && image.depth() != 32) {
        image = image.convertToFormat(QImage::Format_ARGB32);
    }
    if (image.depth() == 32)
        image = image.convertToFormat(QImage::Format_ARGB32).rgbSwapped();
    const qint64 size = qint64(image.bytesPerLine()) * image.height();
    auto* bytes = static_cast<uint8_t*>(std::malloc(size_t(size)));
    if (!bytes)
        return;
    for (int y = 0; y < image.height(); ++y) {
        uint8_t* row = bytes + qint64(y) * image.bytesPerLine();
        std::memcpy(row, image.constScanLine(y), size_t(image.bytesPerLine()));
        if (invert)
            for (int i = 0; i < image.bytesPerLine(); ++i)
                row[i] = uint8_t(~row[i]);
    }
    picture.adopt(image.width(), image.height(), image.bytesPerLine(), image.depth(), uint32_t(size), bytes);
}

double ShapeDataImpl::toSxShape(sx::Shape& shape) const
{
    // The engine record carries this data's identity (never a pointer back).
    shape.shapeValue = objectKey(bxObject(const_cast<ShapeDataImpl*>(this)));
    shape.name = name().toStdString();
    if (shapeType == ShapeContours) {
        shape.contours.clear();
        for (const bxContour& contour : contours) {
            if (contour.nodesCount() == 0)
                continue;
            sx::Contour out;
            contourToEngine(contour, out);
            shape.contours.push_back(std::move(out));
        }
    } else if (shapeType == ShapeImage) {
        if (svgSource.isEmpty()) {
            if (!image.isNull())
                imageToPicture(image, shape.picture);
        } else {
            shape.pictureBytes.assign(svgSource.constBegin(), svgSource.constEnd());
            const QRectF box = svgViewBox();
            shape.pictureRect = sx::Rect(box.left(), box.top(), box.right(), box.bottom());
        }
    }
    return 0.0;
}

void ShapeImpl::toSxShape(sx::Shape& shape) const
{
    const QTransform m = matrix();
    shape.opacity = opacity;
    shape.matrix = toEngineMatrix(m);
    shape.body = sx::Brush(sx::Brush::Solid, toColor(fillBrush.color()));
    const bool stroked = strokePen.style() != Qt::NoPen && strokePen.color() != QColor(Qt::transparent);
    if (stroked) {
        shape.pen = sx::Brush(sx::Brush::Solid, toColor(strokePen.color()));
        shape.pen.size = sx::Point(strokePen.widthF(), 0.0);
        shape.width = strokePen.widthF();
    } else {
        shape.pen = sx::Brush(sx::Brush::Empty, sx::Color(0, 0, 0, 0));
        shape.width = 0.0;
    }
    // The join and cap go along so that setStyleFromSx reads back the pen.
    shape.join_type = joinCode(strokePen.joinStyle());
    shape.cap_type = capCode(strokePen.capStyle());
    if (dataPtr)
        dataPtr->toSxShape(shape);
    shape.shapeFlag = contentLocked;
}

void ShapeImpl::copyContoursToSxShape(sx::Shape& shape) const
{
    if (excluded || !dataPtr)
        return;
    const QTransform m = matrix();
    for (const bxContour& contour : qAsConst(dataPtr->contours)) {
        sx::Contour out;
        contourToEngine(contour, out, m);
        shape.addContour(out);
    }
}

void ShapeImpl::setStyleFromSx(const sx::Shape& shape)
{
    opacity = shape.opacity;
    contentLocked = shape.shapeFlag;
    fillBrush = QBrush(fromColor(shape.body.solid), Qt::SolidPattern);
    brushIndex = -1;
    QPen pen(QBrush(QColor(0, 0, 0, 0)), 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    pen.setJoinStyle(joinStyle(shape.join_type));
    pen.setCapStyle(capStyle(shape.cap_type));
    pen.setMiterLimit(3);
    if (shape.pen.kind == sx::Brush::Empty) {
        pen.setStyle(Qt::NoPen);
    } else {
        const double width = std::hypot(shape.pen.size.x, shape.pen.size.y);
        pen.setWidthF(width);
        pen.setStyle(width != 0 ? Qt::SolidLine : Qt::NoPen);
        pen.setColor(fromColor(shape.pen.solid));
    }
    strokePen = pen;
    penIndex = -1;
}

void ShapeImpl::assignFromSxShape(const sx::Shape& shape)
{
    setMatrix(fromEngineMatrix(shape.matrix));
    setStyleFromSx(shape);
    if (!dataPtr)
        return;
    if (shape.picture.isEmpty() && !shape.hasImageBytes()) {
        dataPtr->shapeType = ShapeContours;
        dataPtr->setContoursFromSxShape(shape);
    } else if (shape.picture.isEmpty()) {
        const double offset = dataPtr->setSvg(
            QByteArray(reinterpret_cast<const char*>(shape.pictureBytes.data()), int(shape.pictureBytes.size())));
        if (offset != 0)
            setMatrix(matrix() * QTransform::fromTranslate(0, offset));
    } else {
        dataPtr->image = pictureToImage(shape.picture);
        dataPtr->shapeType = ShapeImage;
        dataPtr->resetGeometryCaches();
    }
    resetCaches();
}
