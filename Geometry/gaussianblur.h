#pragma once

#include "lmgeometry_global.h"

#include <QImage>
#include <QPixmap>

#include <array>

// A separable running-sum blur whose kernel is a triangle standing on a
// flat base: a fast approximation of a Gaussian whose cost does not grow
// with the radius. Item shadows are softened with it.
class LMGEOMETRY_EXPORT GaussianBlur
{
public:
    GaussianBlur() = delete;

    // Blurs a 32-bit image (4 bytes per pixel, every byte blurred on its
    // own) with radius 1..254 (larger radii count as 254) and the given base
    // weight. Images of other formats are converted to 32-bit ARGB first.
    static QPixmap blurBitmap(QImage image, unsigned int radius, unsigned int baseWeight);

    // The same blur in place, for callers that go on working on the image.
    static void blurImage(QImage& image, unsigned int radius, unsigned int baseWeight);

    // Entry i holds (i + 1)^2, the sum of the triangular part of the kernel
    // of radius i.
    static const std::array<int, 255> g_gus_blur_scale;
};
