#pragma once

// Pictures of engine shapes as images and back.

#include <QImage>

namespace sx {
class Bitmap;
}

// A detached image of the picture: 32-bit pictures have red and blue
// swapped (the engine keeps BGRA order); 1-bit pictures become a two-colour
// image (0 transparent, 1 opaque black) and 8-bit ones an indexed image
// whose colour i is black with alpha i, both copied row by row. A null image
// for an empty or unusable picture and for other depths.
QImage pictureToImage(const sx::Bitmap& picture);
// The image as a picture: 32-bit images with red and blue swapped; 1-bit
// images with their ink at colour 1 and 8-bit images on the black alpha ramp
// copied byte for byte (a 1-bit image with ink at colour 0 inverted); any
// other image as a 32-bit picture, so that it reads back as it looked. An
// empty picture for a null image.
void imageToPicture(const QImage& image, sx::Bitmap& picture);
