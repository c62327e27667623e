#include "gaussianblur.h"

#include <QVector>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

// The four byte channels of a pixel are unrolled so that their sums live in
// registers.
#if defined(__GNUC__) && !defined(__clang__)
#define LM_UNROLL_CHANNELS _Pragma("GCC unroll 4")
#else
#define LM_UNROLL_CHANNELS
#endif

namespace {

constexpr unsigned int kMaxRadius = 254;

template <size_t... I> constexpr std::array<int, sizeof...(I)> squares(std::index_sequence<I...>)
{
    return { { int((I + 1) * (I + 1))... } };
}

// floor(n / d) for every 32-bit n without a division instruction
// (Granlund and Montgomery, "Division by invariant integers using
// multiplication", figure 4.1). Dividing is most of the blur's cost
// otherwise.
class Divider32
{
public:
    explicit Divider32(uint32_t d)
    {
        int l = 0;
        while ((uint64_t(1) << l) < d)
            ++l;
        m_multiplier = uint32_t(((uint64_t(1) << 32) * ((uint64_t(1) << l) - d)) / d + 1);
        m_shift1 = l < 1 ? l : 1;
        m_shift2 = l > 1 ? l - 1 : 0;
    }
    uint32_t operator()(uint32_t n) const
    {
        const uint32_t t = uint32_t((uint64_t(m_multiplier) * n) >> 32);
        return (t + ((n - t) >> m_shift1)) >> m_shift2;
    }

private:
    uint32_t m_multiplier;
    int m_shift1;
    int m_shift2;
};

// Wide sums divide plainly.
class Divider64
{
public:
    explicit Divider64(uint64_t d)
        : m_divisor(d)
    {
    }
    uint64_t operator()(uint64_t n) const { return n / m_divisor; }

private:
    uint64_t m_divisor;
};

// One line (a row or a column) of n pixels, `step` bytes apart, blurred in
// place with running sums: per byte channel the weighted total, the plain
// sum of the taps from the trailing end to the centre, and the plain sum of
// the taps after it. `ring` holds the 2r + 1 pixels under the kernel.
//
// The sums are unsigned and may wrap in between; every value written is the
// exact weighted sum, which the caller has made sure fits in Sum.
template <typename Sum, typename Divider>
void blurLine(uchar* line, int n, ptrdiff_t step, int r, Sum b, const Divider divide, uint32_t* ring)
{
    const int ringSize = 2 * r + 1;
    const auto pixel = [line, step](int i) {
        uint32_t v;
        std::memcpy(&v, line + ptrdiff_t(i) * step, 4);
        return v;
    };
    const auto byteOf = [](uint32_t v, int c) { return Sum((v >> (8 * c)) & 0xFFu); };

    Sum total[4] = { 0, 0, 0, 0 };
    Sum trailing[4] = { 0, 0, 0, 0 };
    Sum leading[4] = { 0, 0, 0, 0 };

    const uint32_t first = pixel(0);
    for (int i = 0; i <= r; ++i) {
        ring[i] = first;
        const Sum weight = b + Sum(i) + 1;
        LM_UNROLL_CHANNELS
        for (int c = 0; c < 4; ++c) {
            total[c] += weight * byteOf(first, c);
            trailing[c] += byteOf(first, c);
        }
    }
    for (int i = 1; i <= r; ++i) {
        const uint32_t p = pixel(i < n ? i : n - 1);
        ring[r + i] = p;
        const Sum weight = b + Sum(r) + 1 - Sum(i);
        LM_UNROLL_CHANNELS
        for (int c = 0; c < 4; ++c) {
            total[c] += weight * byteOf(p, c);
            leading[c] += byteOf(p, c);
        }
    }

    int centre = r;
    for (int x = 0; x < n; ++x) {
        // One store per pixel: byte stores may alias anything and would make
        // the compiler reload every value after each of them.
        uint32_t result = 0;
        LM_UNROLL_CHANNELS
        for (int c = 0; c < 4; ++c)
            result |= uint32_t(divide(total[c]) & 0xFFu) << (8 * c);
        std::memcpy(line + ptrdiff_t(x) * step, &result, 4);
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
        LM_UNROLL_CHANNELS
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

template <typename Sum, typename Divider> void blurPasses(QImage& image, int r, Sum b, const Divider& divide)
{
    const int width = image.width();
    const int height = image.height();
    const ptrdiff_t stride = image.bytesPerLine();
    uchar* bits = image.bits();
    QVector<uint32_t> ring(2 * r + 1);

    for (int y = 0; y < height; ++y)
        blurLine<Sum>(bits + y * stride, width, 4, r, b, divide, ring.data());

    // Walking a column touches one cache line per row, and rows a power of
    // two apart share cache sets; columns are therefore copied out a strip
    // at a time (one cache line of each row), blurred as contiguous lines
    // and copied back.
    constexpr int kStrip = 16;
    QVector<uint32_t> strip(kStrip * height);
    for (int x0 = 0; x0 < width; x0 += kStrip) {
        const int columns = std::min(kStrip, width - x0);
        for (int y = 0; y < height; ++y) {
            const uchar* row = bits + y * stride + ptrdiff_t(x0) * 4;
            for (int c = 0; c < columns; ++c)
                std::memcpy(&strip[c * height + y], row + c * 4, 4);
        }
        for (int c = 0; c < columns; ++c)
            blurLine<Sum>(reinterpret_cast<uchar*>(&strip[c * height]), height, 4, r, b, divide, ring.data());
        for (int y = 0; y < height; ++y) {
            uchar* row = bits + y * stride + ptrdiff_t(x0) * 4;
            for (int c = 0; c < columns; ++c)
                std::memcpy(row + c * 4, &strip[c * height + y], 4);
        }
    }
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
        blurPasses<uint32_t>(image, r, baseWeight, Divider32(uint32_t(divisor)));
    else
        blurPasses<uint64_t>(image, r, baseWeight, Divider64(divisor));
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
