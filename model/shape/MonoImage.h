#pragma once

// Likeness of two one-bit renderings of outlines.

#include <QImage>
#include <QRect>

// The share of differing pixels between a and b within the larger of the two
// rectangles' sizes, clamped to both images: 0 for identical images. -1.0
// when either image is not QImage::Format_Mono, when without stretch the
// rectangles differ by more than 2 pixels in width or height, or when the
// compared area is empty.
double monoImageDifference(const QImage& a, const QImage& b, const QRect& ra, const QRect& rb, bool stretch);
