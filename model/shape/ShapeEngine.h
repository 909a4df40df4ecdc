#pragma once

// Pictures of engine shapes as images and back.

#include <QImage>

namespace sx {
class Bitmap;
}

// A detached image of the picture: 32-bit pictures have red and blue
// swapped (the engine keeps BGRA order), 1-bit and 8-bit ones are copied
// row by row. A null image for an empty or unusable picture.
QImage pictureToImage(const sx::Bitmap& picture);
// The image as a picture: 32-bit images with red and blue swapped, other
// depths copied byte for byte with their width, height, row length and
// depth. An empty picture for a null image.
void imageToPicture(const QImage& image, sx::Bitmap& picture);
