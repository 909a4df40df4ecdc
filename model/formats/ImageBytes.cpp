#include "model/formats/ImageBytes.h"

#include <QBuffer>
#include <QDataStream>
#include <QImage>
#include <QImageReader>
#include <QtEndian>

namespace imagebytes {

namespace {

constexpr char kPngSignature[] = "\x89PNG\r\n\x1a\n";
constexpr int kPngSignatureSize = 8;

// Reads exactly n bytes from the device onto out; false when fewer are left.
// A length beyond what the device holds is refused before anything is
// allocated for it.
bool take(QIODevice* device, qint64 n, QByteArray& out)
{
    if (n < 0 || (!device->isSequential() && n > device->bytesAvailable()))
        return false;
    while (n > 0) {
        const QByteArray got = device->read(qMin<qint64>(n, 1 << 20));
        if (got.isEmpty())
            return false;
        out.append(got);
        n -= got.size();
    }
    return true;
}

// The bytes of one PNG from the device, walked chunk by chunk to its IEND.
bool takePng(QIODevice* device, QByteArray& png)
{
    if (!take(device, kPngSignatureSize, png) || !png.startsWith(QByteArray(kPngSignature, kPngSignatureSize)))
        return false;
    for (;;) {
        const int head = png.size();
        if (!take(device, 8, png))
            return false;
        const quint32 length = qFromBigEndian<quint32>(png.constData() + head);
        const QByteArray type = png.mid(head + 4, 4);
        // Chunk data, then its CRC.
        if (length > 0x7FFFFFFFu || !take(device, qint64(length) + 4, png))
            return false;
        if (type == "IEND")
            return true;
    }
}

} // namespace

bool decode(const QByteArray& bytes, const char* format, QImage& image, QString& error)
{
    image = QImage();
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format ? QByteArray(format) : QByteArray());
    const QSize size = reader.size();
    if (size.width() > kMaxSide || size.height() > kMaxSide) {
        error = QStringLiteral("Image of %1 x %2 pixels exceeds the limit of %3 x %3; it is left out")
                    .arg(size.width())
                    .arg(size.height())
                    .arg(kMaxSide);
        return false;
    }
    if (!reader.read(&image)) {
        error = QStringLiteral("Unreadable image: %1").arg(reader.errorString());
        return false;
    }
    return true;
}

bool readStreamed(QDataStream& stream, QImage& image, QString& error)
{
    image = QImage();
    if (stream.version() >= 5) {
        qint32 marker = 0;
        stream >> marker;
        if (stream.status() != QDataStream::Ok) {
            error = QStringLiteral("Image record cut short");
            return false;
        }
        if (marker == 0)
            return true;  // a null image
    }
    QIODevice* device = stream.device();
    QByteArray png;
    if (!device || !takePng(device, png)) {
        stream.setStatus(QDataStream::ReadCorruptData);
        error = QStringLiteral("Image record is no complete PNG");
        return false;
    }
    return decode(png, "png", image, error);
}

} // namespace imagebytes
