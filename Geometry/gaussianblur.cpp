#include "gaussianblur.h"

#include <QVector>

#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

namespace {

constexpr unsigned int kMaxRadius = 254;

template <size_t... I>
constexpr std::array<int, sizeof...(I)> squares(std::index_sequence<I...>)
{
    return {{int((I + 1) * (I + 1))...}};
}

// One line (a row or a column) of n pixels, `step` bytes apart, blurred in
// place with running sums: per byte channel the weighted total, the plain
// sum of the taps from the trailing end to the centre, and the plain sum of
// the taps after it. `ring` holds the 2r + 1 pixels under the kernel.
//
// The sums are unsigned and may wrap in between; every value written is the
// exact weighted sum, which the caller has made sure fits in Sum.
template <typename Sum>
void blurLine(uchar* line, int n, ptrdiff_t step, int r, Sum b, Sum divisor, uint32_t* ring)
{
    const int ringSize = 2 * r + 1;
    const auto pixel = [line, step](int i) {
        uint32_t v;
        std::memcpy(&v, line + ptrdiff_t(i) * step, 4);
        return v;
    };
    const auto byteOf = [](uint32_t v, int c) { return Sum((v >> (8 * c)) & 0xFFu); };

    Sum total[4] = {0, 0, 0, 0};
    Sum trailing[4] = {0, 0, 0, 0};
    Sum leading[4] = {0, 0, 0, 0};

    const uint32_t first = pixel(0);
    for (int i = 0; i <= r; ++i) {
        ring[i] = first;
        const Sum weight = b + Sum(i) + 1;
        for (int c = 0; c < 4; ++c) {
            total[c] += weight * byteOf(first, c);
            trailing[c] += byteOf(first, c);
        }
    }
    for (int i = 1; i <= r; ++i) {
        const uint32_t p = pixel(i < n ? i : n - 1);
        ring[r + i] = p;
        const Sum weight = b + Sum(r) + 1 - Sum(i);
        for (int c = 0; c < 4; ++c) {
            total[c] += weight * byteOf(p, c);
            leading[c] += byteOf(p, c);
        }
    }

    int centre = r;
    for (int x = 0; x < n; ++x) {
        uchar* out = line + ptrdiff_t(x) * step;
        for (int c = 0; c < 4; ++c)
            out[c] = uchar(total[c] / divisor);
        if (x == n - 1)
            break;

        int leavingSlot = centre + r + 1;
        if (leavingSlot >= ringSize)
            leavingSlot -= ringSize;
        const uint32_t leaving = ring[leavingSlot];
        const int enteringIndex = x + r + 1;
        const uint32_t entering = pixel(enteringIndex < n ? enteringIndex : n - 1);
        ring[leavingSlot] = entering;

        if (++centre == ringSize)
            centre = 0;
        const uint32_t now = ring[centre];
        for (int c = 0; c < 4; ++c) {
            const Sum in = byteOf(entering, c);
            const Sum outgoing = byteOf(leaving, c);
            leading[c] += in;
            total[c] = total[c] - trailing[c] + leading[c] + in * b - outgoing * b;
            const Sum mid = byteOf(now, c);
            trailing[c] = trailing[c] - outgoing + mid;
            leading[c] -= mid;
        }
    }
}

template <typename Sum>
void blurPasses(QImage& image, int r, Sum b, Sum divisor)
{
    const int width = image.width();
    const int height = image.height();
    const ptrdiff_t stride = image.bytesPerLine();
    uchar* bits = image.bits();
    QVector<uint32_t> ring(2 * r + 1);

    for (int y = 0; y < height; ++y)
        blurLine<Sum>(bits + y * stride, width, 4, r, b, divisor, ring.data());
    for (int x = 0; x < width; ++x)
        blurLine<Sum>(bits + ptrdiff_t(x) * 4, height, stride, r, b, divisor, ring.data());
}

} // namespace

const std::array<int, 255> GaussianBlur::g_gus_blur_scale = squares(std::make_index_sequence<255>());

void GaussianBlur::blurImage(QImage& image, unsigned int radius, unsigned int baseWeight)
{
    if (image.isNull() || radius == 0)
        return;
    if (image.depth() != 32)
        image = image.convertToFormat(QImage::Format_ARGB32);
    const int r = int(radius < kMaxRadius ? radius : kMaxRadius);

    // D = (r + 1)^2 + (2r + 1) b. Thirty-two bits hold every sum while
    // 255 D does; larger base weights take 64-bit sums rather than wrap.
    const uint64_t divisor = uint64_t(g_gus_blur_scale[r]) + uint64_t(2 * r + 1) * baseWeight;
    if (divisor * 255u <= std::numeric_limits<uint32_t>::max())
        blurPasses<uint32_t>(image, r, baseWeight, uint32_t(divisor));
    else
        blurPasses<uint64_t>(image, r, baseWeight, divisor);
}

QPixmap GaussianBlur::blurBitmap(QImage image, unsigned int radius, unsigned int baseWeight)
{
    if (image.isNull())
        return QPixmap();
    if (radius == 0)
        return QPixmap::fromImage(image);
    blurImage(image, radius, baseWeight);
    return QPixmap::fromImage(image);
}
