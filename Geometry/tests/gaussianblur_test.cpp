#include "gaussianblur.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

QImage imageOf(int width, int height, const std::vector<QRgb>& pixels)
{
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, pixels[size_t(y * width + x)]);
    return image;
}

QImage randomImage(int width, int height, quint32 seed)
{
    QRandomGenerator random(seed);
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, random.generate());
    return image;
}

// The blur written straight from its definition: the weighted sum of the
// clamped neighbours, cut by the weight total, rows first, then columns.
QImage referenceBlur(QImage image, int radius, int base)
{
    const int r = std::min(radius, 254);
    const long long divisor = (r + 1LL) * (r + 1LL) + (2LL * r + 1) * base;
    const auto pass = [&](bool rows) {
        const QImage source = image.copy();
        const int lines = rows ? image.height() : image.width();
        const int n = rows ? image.width() : image.height();
        for (int line = 0; line < lines; ++line) {
            for (int i = 0; i < n; ++i) {
                for (int c = 0; c < 4; ++c) {
                    long long sum = 0;
                    for (int k = -r; k <= r; ++k) {
                        const int j = std::clamp(i + k, 0, n - 1);
                        const uchar* p
                            = rows ? source.constScanLine(line) + j * 4 : source.constScanLine(j) + line * 4;
                        sum += (base + r + 1 - std::abs(k)) * p[c];
                    }
                    uchar* out = rows ? image.scanLine(line) + i * 4 : image.scanLine(i) + line * 4;
                    out[c] = uchar(sum / divisor);
                }
            }
        }
    };
    pass(true);
    pass(false);
    return image;
}

// Blurred in place: a pixmap would premultiply the colours, and the
// comparisons here are exact.
QImage blurred(QImage image, unsigned radius, unsigned base)
{
    GaussianBlur::blurImage(image, radius, base);
    return image;
}

} // namespace

TEST(GaussianBlur, ScaleTableHoldsSquares)
{
    EXPECT_EQ(GaussianBlur::g_gus_blur_scale[0], 1);
    EXPECT_EQ(GaussianBlur::g_gus_blur_scale[1], 4);
    EXPECT_EQ(GaussianBlur::g_gus_blur_scale[254], 65025);
}

TEST(GaussianBlur, RowExampleWithRadiusOneAndBaseFive)
{
    // Weights 6, 7, 6 and D = 19; one channel only.
    const QImage row = imageOf(5, 1, { 0, 0, 190, 0, 0 });
    const QImage out = blurred(row, 1, 5);
    const int expected[] = { 0, 60, 70, 60, 0 };
    for (int x = 0; x < 5; ++x)
        EXPECT_EQ(qBlue(out.pixel(x, 0)), expected[x]) << x;
}

TEST(GaussianBlur, SingleColourStaysUnchanged)
{
    QImage image(37, 23, QImage::Format_ARGB32);
    image.fill(QColor(12, 200, 77, 140));
    for (unsigned radius : { 1u, 5u, 20u, 254u })
        for (unsigned base : { 0u, 5u, 1000u })
            EXPECT_EQ(blurred(image, radius, base), image) << radius << " " << base;
}

TEST(GaussianBlur, MatchesTheDefinitionOnRandomImages)
{
    struct Case
    {
        int width, height;
        unsigned radius, base;
    } cases[] = {
        { 17, 11, 1, 5 },
        { 17, 11, 3, 0 },
        { 9, 30, 8, 5 },
        { 40, 40, 20, 5 },
        { 5, 7, 12, 2 },
        // A base weight whose sums no longer fit 32 bits.
        { 12, 9, 10, 3000000 },
    };
    quint32 seed = 7;
    for (const Case& c : cases) {
        const QImage image = randomImage(c.width, c.height, ++seed);
        EXPECT_EQ(blurred(image, c.radius, c.base), referenceBlur(image, int(c.radius), int(c.base)))
            << c.width << "x" << c.height << " r" << c.radius << " b" << c.base;
    }
}

TEST(GaussianBlur, RadiusAbove254BlursLike254)
{
    const QImage image = randomImage(300, 3, 42);
    EXPECT_EQ(blurred(image, 300, 5), blurred(image, 254, 5));
}

TEST(GaussianBlur, OnePixelLinesAreLeftAlongThatAxis)
{
    const QImage column = randomImage(1, 20, 3);
    const QImage rowOnly = referenceBlur(column, 0, 0); // identity
    EXPECT_EQ(rowOnly, column);
    // One pixel wide: only the column pass changes anything, and a single
    // column blurred equals the column blur of the definition.
    EXPECT_EQ(blurred(column, 4, 5), referenceBlur(column, 4, 5));
    const QImage row = randomImage(20, 1, 4);
    EXPECT_EQ(blurred(row, 4, 5), referenceBlur(row, 4, 5));
}

TEST(GaussianBlur, BrightFirstPixelDominatesTheLeftEdge)
{
    const QImage row = imageOf(6, 1, { 0xFF0000FF, 0, 0, 0, 0, 0 });
    const QImage out = blurred(row, 2, 0);
    // Weights 1, 2, 3 on the repeated first pixel: 6 of D = 9.
    EXPECT_EQ(qBlue(out.pixel(0, 0)), 255 * 6 / 9);
    EXPECT_EQ(qAlpha(out.pixel(0, 0)), 255 * 6 / 9);
    EXPECT_GT(qBlue(out.pixel(0, 0)), qBlue(out.pixel(1, 0)));
}

TEST(GaussianBlur, BitmapIsTheBlurredImage)
{
    QImage opaque = randomImage(24, 16, 5);
    opaque.fill(QColor(0, 0, 0));
    for (int x = 4; x < 12; ++x)
        opaque.setPixel(x, 8, qRgb(255, 128, 0));
    const QImage viaPixmap
        = GaussianBlur::blurBitmap(opaque, 3, 5).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(viaPixmap, blurred(opaque, 3, 5));
}

TEST(GaussianBlur, RadiusZeroAndNullImages)
{
    const QImage image = randomImage(8, 8, 9);
    EXPECT_EQ(blurred(image, 0, 5), image);
    QImage opaque(8, 8, QImage::Format_RGB32);
    opaque.fill(QColor(1, 2, 3));
    EXPECT_EQ(GaussianBlur::blurBitmap(opaque, 0, 5).toImage().convertToFormat(QImage::Format_RGB32), opaque);
    EXPECT_TRUE(GaussianBlur::blurBitmap(QImage(), 5, 5).isNull());
}

TEST(GaussianBlur, CallersImageIsNotChanged)
{
    const QImage image = randomImage(16, 16, 11);
    const QImage copy = image.copy();
    GaussianBlur::blurBitmap(image, 3, 5);
    EXPECT_EQ(image, copy);
}

TEST(GaussianBlur, OtherFormatsAreConvertedFirst)
{
    QImage rgb888(10, 10, QImage::Format_RGB888);
    rgb888.fill(QColor(10, 20, 30));
    const QImage out = GaussianBlur::blurBitmap(rgb888, 3, 5).toImage();
    EXPECT_EQ(out.pixel(5, 5), qRgba(10, 20, 30, 255));
    EXPECT_EQ(out.size(), QSize(10, 10));
}
