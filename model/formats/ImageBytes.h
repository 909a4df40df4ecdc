#pragma once

// Images inside native files. A package stores an image as PNG bytes (in
// the binary forms behind a 32-bit marker that is 0 for a null image); the
// PNG header may declare any size, so every reader goes through here: the
// header is read first and an image beyond the limit is refused with a
// message instead of being decoded into gigabytes.

#include <QByteArray>
#include <QString>

class QDataStream;
class QImage;

namespace imagebytes {

// The largest width and height an image read from a file may have.
constexpr int kMaxSide = 16384;

// Decodes the bytes (format as QImageReader names it; empty: detected).
// False with a message when the header declares a side beyond kMaxSide or
// the bytes are no readable image; the image is then null.
bool decode(const QByteArray& bytes, const char* format, QImage& image, QString& error);

// The QDataStream form of an image (the marker, then PNG bytes) from the
// stream's current position. The PNG is taken chunk by chunk up to its end
// chunk, each length checked against the bytes left, so a refused image is
// still passed over and what follows it in the stream reads on. False with
// a message for a refused or unreadable image (the stream is then marked
// corrupt only when its bytes cannot be walked).
bool readStreamed(QDataStream& stream, QImage& image, QString& error);

} // namespace imagebytes
