#include "ciede2000.h"
#include "colorhelper.h"
#include "colorspaceconverter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {
struct DePair
{
    double l1, a1, b1, l2, a2, b2, expected;
};

// The published CIEDE2000 test data (Sharma, Wu and Dalal, 2005).
const DePair kSharma[] = {
    {50.0000, 2.6772, -79.7751, 50.0000, 0.0000, -82.7485, 2.0425},
    {50.0000, 3.1571, -77.2803, 50.0000, 0.0000, -82.7485, 2.8615},
    {50.0000, 2.8361, -74.0200, 50.0000, 0.0000, -82.7485, 3.4412},
    {50.0000, -1.3802, -84.2814, 50.0000, 0.0000, -82.7485, 1.0000},
    {50.0000, -1.1848, -84.8006, 50.0000, 0.0000, -82.7485, 1.0000},
    {50.0000, -0.9009, -85.5211, 50.0000, 0.0000, -82.7485, 1.0000},
    {50.0000, 0.0000, 0.0000, 50.0000, -1.0000, 2.0000, 2.3669},
    {50.0000, -1.0000, 2.0000, 50.0000, 0.0000, 0.0000, 2.3669},
    {50.0000, 2.4900, -0.0010, 50.0000, -2.4900, 0.0009, 7.1792},
    {50.0000, 2.4900, -0.0010, 50.0000, -2.4900, 0.0010, 7.1792},
    {50.0000, 2.4900, -0.0010, 50.0000, -2.4900, 0.0011, 7.2195},
    {50.0000, 2.4900, -0.0010, 50.0000, -2.4900, 0.0012, 7.2195},
    {50.0000, -0.0010, 2.4900, 50.0000, 0.0009, -2.4900, 4.8045},
    {50.0000, -0.0010, 2.4900, 50.0000, 0.0010, -2.4900, 4.8045},
    {50.0000, -0.0010, 2.4900, 50.0000, 0.0011, -2.4900, 4.7461},
    {50.0000, 2.5000, 0.0000, 50.0000, 0.0000, -2.5000, 4.3065},
    {50.0000, 2.5000, 0.0000, 73.0000, 25.0000, -18.0000, 27.1492},
    {50.0000, 2.5000, 0.0000, 61.0000, -5.0000, 29.0000, 22.8977},
    {50.0000, 2.5000, 0.0000, 56.0000, -27.0000, -3.0000, 31.9030},
    {50.0000, 2.5000, 0.0000, 58.0000, 24.0000, 15.0000, 19.4535},
    {50.0000, 2.5000, 0.0000, 50.0000, 3.1736, 0.5854, 1.0000},
    {50.0000, 2.5000, 0.0000, 50.0000, 3.2972, 0.0000, 1.0000},
    {50.0000, 2.5000, 0.0000, 50.0000, 1.8634, 0.5757, 1.0000},
    {50.0000, 2.5000, 0.0000, 50.0000, 3.2592, 0.3350, 1.0000},
    {60.2574, -34.0099, 36.2677, 60.4626, -34.1751, 39.4387, 1.2644},
    {63.0109, -31.0961, -5.8663, 62.8187, -29.7946, -4.0864, 1.2630},
    {61.2901, 3.7196, -5.3901, 61.4292, 2.2480, -4.9620, 1.8731},
    {35.0831, -44.1164, 3.7933, 35.0232, -40.0716, 1.5901, 1.8645},
    {22.7233, 20.0904, -46.6940, 23.0331, 14.9730, -42.5619, 2.0373},
    {36.4612, 47.8580, 18.3852, 36.2715, 50.5065, 21.2231, 1.4146},
    {90.8027, -2.0831, 1.4410, 91.1528, -1.6435, 0.0447, 1.4441},
    {90.9257, -0.5406, -0.9208, 88.6381, -0.8985, -0.7239, 1.5381},
    {6.7747, -0.2908, -2.4247, 5.8714, -0.0985, -2.2286, 0.6377},
    {2.0776, 0.0795, -1.1350, 0.9033, -0.0636, -0.5514, 0.9082},
};

using Conversion = void (*)(double*, double*, double*, double, double, double);
} // namespace

TEST(CIEDE2000, PublishedPairs)
{
    for (const DePair& p : kSharma) {
        const double forward = CIEDE2000::CIEDE2000({p.l1, p.a1, p.b1}, {p.l2, p.a2, p.b2});
        const double backward = CIEDE2000::CIEDE2000({p.l2, p.a2, p.b2}, {p.l1, p.a1, p.b1});
        EXPECT_NEAR(forward, p.expected, 1e-4) << p.l1 << ' ' << p.a1 << ' ' << p.b1;
        EXPECT_NEAR(backward, forward, 1e-9);
    }
}

TEST(CIEDE2000, PrintsAsCielab)
{
    std::ostringstream out;
    out << CIEDE2000::LAB{50, 1, -2};
    EXPECT_EQ(out.str(), "CIELAB(50,1,-2)");
}

TEST(ColorHelper, ColorDiffAndGray)
{
    EXPECT_EQ(ColorHelper::colorDiff(QColor(12, 200, 99), QColor(12, 200, 99)), 0.0);
    EXPECT_NEAR(ColorHelper::colorDiff(Qt::white, Qt::black), 99.998, 1e-3);
    EXPECT_EQ(ColorHelper::colorDiff(QColor(), Qt::black), 0.0);
    EXPECT_EQ(ColorHelper::colorDiff(Qt::black, QColor()), 0.0);

    const QColor gray = ColorHelper::toGray(QColor::fromRgbF(1.0, 0.0, 0.0, 0.5));
    EXPECT_NEAR(gray.redF(), 0.299, 1e-4);
    EXPECT_NEAR(gray.greenF(), 0.299, 1e-4);
    EXPECT_NEAR(gray.alphaF(), 0.5, 1e-4);
}

struct RoundTrip
{
    const char* name;
    Conversion forward;
    Conversion inverse;
};

class ColorRoundTrip : public ::testing::TestWithParam<RoundTrip>
{
};

void PrintTo(const RoundTrip& c, std::ostream* os)
{
    *os << c.name;
}

// Every inverse undoes its forward conversion over the RGB cube.
TEST_P(ColorRoundTrip, InverseUndoesForward)
{
    const RoundTrip c = GetParam();
    for (double r = 0.05; r <= 1.0; r += 0.15) {
        for (double g = 0.0; g <= 1.0; g += 0.2) {
            for (double b = 0.1; b <= 1.0; b += 0.3) {
                double x, y, z, r2, g2, b2;
                c.forward(&x, &y, &z, r, g, b);
                c.inverse(&r2, &g2, &b2, x, y, z);
                EXPECT_NEAR(r2, r, 1e-6) << r << ' ' << g << ' ' << b;
                EXPECT_NEAR(g2, g, 1e-6);
                EXPECT_NEAR(b2, b, 1e-6);
            }
        }
    }
}

using CSC = ColorSpaceConverter;
INSTANTIATE_TEST_SUITE_P(
    Spaces, ColorRoundTrip,
    ::testing::Values(RoundTrip{"yuv", CSC::Rgb2Yuv, CSC::Yuv2Rgb}, RoundTrip{"ycbcr", CSC::Rgb2Ycbcr, CSC::Ycbcr2Rgb},
                      RoundTrip{"jpegycbcr", CSC::Rgb2Jpegycbcr, CSC::Jpegycbcr2Rgb},
                      RoundTrip{"ypbpr", CSC::Rgb2Ypbpr, CSC::Ypbpr2Rgb}, RoundTrip{"ydbdr", CSC::Rgb2Ydbdr, CSC::Ydbdr2Rgb},
                      RoundTrip{"yiq", CSC::Rgb2Yiq, CSC::Yiq2Rgb}, RoundTrip{"hsv", CSC::Rgb2Hsv, CSC::Hsv2Rgb},
                      RoundTrip{"hsl", CSC::Rgb2Hsl, CSC::Hsl2Rgb}, RoundTrip{"hsi", CSC::Rgb2Hsi, CSC::Hsi2Rgb},
                      RoundTrip{"lab", CSC::Rgb2Lab, CSC::Lab2Rgb}, RoundTrip{"luv", CSC::Rgb2Luv, CSC::Luv2Rgb},
                      RoundTrip{"lch", CSC::Rgb2Lch, CSC::Lch2Rgb}, RoundTrip{"cat02lms", CSC::Rgb2Cat02lms, CSC::Cat02lms2Rgb}),
    [](const ::testing::TestParamInfo<RoundTrip>& info) { return std::string(info.param.name); });

TEST(ColorSpaceConverter, KnownValues)
{
    double a, b, c;
    CSC::Rgb2Hsv(&a, &b, &c, 0.4, 0.4, 0.4);
    EXPECT_EQ(a, 0.0);
    EXPECT_EQ(b, 0.0);
    EXPECT_DOUBLE_EQ(c, 0.4);
    CSC::Rgb2Hsv(&a, &b, &c, 0.0, 0.0, 1.0);
    EXPECT_DOUBLE_EQ(a, 240.0);

    double r1, g1, b1, r2, g2, b2;
    CSC::Hsv2Rgb(&r1, &g1, &b1, -90, 1, 1);
    CSC::Hsv2Rgb(&r2, &g2, &b2, 270, 1, 1);
    EXPECT_DOUBLE_EQ(r1, r2);
    EXPECT_DOUBLE_EQ(g1, g2);
    EXPECT_DOUBLE_EQ(b1, b2);
    CSC::Hsv2Rgb(&r1, &g1, &b1, 720, 1, 1);
    EXPECT_DOUBLE_EQ(r1, 1.0);
    EXPECT_DOUBLE_EQ(g1, 0.0);
    CSC::Hsv2Rgb(&r1, &g1, &b1, std::nan(""), 1, 1);
    EXPECT_EQ(r1 + g1 + b1, 0.0);

    CSC::Rgb2Ycbcr(&a, &b, &c, 0, 0, 0);
    EXPECT_DOUBLE_EQ(a, 16.0);
    EXPECT_DOUBLE_EQ(b, 128.0);
    CSC::Rgb2Jpegycbcr(&a, &b, &c, 0, 0, 0);
    EXPECT_DOUBLE_EQ(b, 0.5);

    // Out of gamut: lifted by the most negative component, not clipped.
    double x, y, z;
    CSC::Xyz2Rgb(&x, &y, &z, 0.0, 0.0, 0.5);
    double lifted[3] = {3.2406 * 0 - 1.5372 * 0 - 0.4986 * 0.5, -0.9689 * 0 + 0.0415 * 0.5, 1.0570 * 0.5};
    const double minimum = lifted[0];
    EXPECT_NEAR(x, 0.0, 1e-12);
    EXPECT_NEAR(y, 1.055 * std::pow(lifted[1] - minimum, 1 / 2.4) - 0.055, 1e-12);
    EXPECT_NEAR(z, 1.055 * std::pow(lifted[2] - minimum, 1 / 2.4) - 0.055, 1e-12);

    CSC::Rgb2Lab(&a, &b, &c, 1, 1, 1);
    EXPECT_NEAR(a, 99.998, 1e-3);
}

// Every forward conversion at two colours, against the published formulas
// evaluated on their own; the round trips above cannot see a constant that
// is wrong in both directions.
TEST(ColorSpaceConverter, ForwardConversionsFollowThePublishedFormulas)
{
    struct Case
    {
        const char* name;
        Conversion forward;
        double in[3];
        double out[3];
    } cases[] = {
        { "yuv", CSC::Rgb2Yuv, { 0.2, 0.5, 0.8 }, { 0.44450000000000001, 0.1749, -0.21450000000000002 } },
        { "yuv", CSC::Rgb2Yuv, { 0.9, 0.3, 0.1 }, { 0.45660000000000001, -0.17539999999999997, 0.38900000000000001 } },
        { "ycbcr", CSC::Rgb2Ycbcr, { 0.2, 0.5, 0.8 }, { 113.3455, 172.9391, 88.9358 } },
        { "ycbcr", CSC::Rgb2Ycbcr, { 0.9, 0.3, 0.1 }, { 115.99539999999999, 82.921800000000005, 198.84280000000001 } },
        { "jpegycbcr", CSC::Rgb2Jpegycbcr, { 0.2, 0.5, 0.8 }, { 0.44450000000000001, 0.70062066000000001, 0.32560640000000002 } },
        { "jpegycbcr", CSC::Rgb2Jpegycbcr, { 0.9, 0.3, 0.1 }, { 0.45660000000000001, 0.29875776999999998, 0.81626240000000005 } },
        { "ypbpr", CSC::Rgb2Ypbpr, { 0.2, 0.5, 0.8 }, { 0.44450000000000001, 0.20062066000000001, -0.17439359999999998 } },
        { "ypbpr", CSC::Rgb2Ypbpr, { 0.9, 0.3, 0.1 }, { 0.45660000000000001, -0.20124223000000002, 0.3162624 } },
        { "ydbdr", CSC::Rgb2Ydbdr, { 0.2, 0.5, 0.8 }, { 0.44450000000000001, 0.53490000000000004, 0.46500000000000008 } },
        { "ydbdr", CSC::Rgb2Ydbdr, { 0.9, 0.3, 0.1 }, { 0.45660000000000001, -0.53659999999999997, -0.84319999999999995 } },
        { "yiq", CSC::Rgb2Yiq, { 0.2, 0.5, 0.8 }, { 0.44450000000000001, -0.2750937, 0.029903700000000005 } },
        { "yiq", CSC::Rgb2Yiq, { 0.9, 0.3, 0.1 }, { 0.45660000000000001, 0.42168220000000006, 0.064646600000000012 } },
        { "hsv", CSC::Rgb2Hsv, { 0.2, 0.5, 0.8 }, { 210, 0.75000000000000011, 0.80000000000000004 } },
        { "hsv", CSC::Rgb2Hsv, { 0.9, 0.3, 0.1 }, { 14.999999999999998, 0.88888888888888895, 0.90000000000000002 } },
        { "hsl", CSC::Rgb2Hsl, { 0.2, 0.5, 0.8 }, { 210, 0.60000000000000009, 0.5 } },
        { "hsl", CSC::Rgb2Hsl, { 0.9, 0.3, 0.1 }, { 14.999999999999998, 0.80000000000000004, 0.5 } },
        { "hsi", CSC::Rgb2Hsi, { 0.2, 0.5, 0.8 }, { 210.00000000000003, 0.59999999999999998, 0.5 } },
        { "hsi", CSC::Rgb2Hsi, { 0.9, 0.3, 0.1 }, { 13.89788624801399, 0.76923076923076916, 0.43333333333333335 } },
        { "xyz", CSC::Rgb2Xyz, { 0.2, 0.5, 0.8 }, { 0.19917621999729157, 0.20371011994987828, 0.60008522977413803 } },
        { "xyz", CSC::Rgb2Xyz, { 0.9, 0.3, 0.1 }, { 0.35272343827629132, 0.22049498999967151, 0.033450433323379943 } },
        { "lab", CSC::Rgb2Lab, { 0.2, 0.5, 0.8 }, { 52.254117755861841, 2.788937846240569, -46.300551388659052 } },
        { "lab", CSC::Rgb2Lab, { 0.9, 0.3, 0.1 }, { 54.079484399775779, 57.244471109413887, 58.186373947811084 } },
        { "luv", CSC::Rgb2Luv, { 0.2, 0.5, 0.8 }, { 52.254117755861841, -27.331584809247126, -71.774916106550606 } },
        { "luv", CSC::Rgb2Luv, { 0.9, 0.3, 0.1 }, { 54.079484399775779, 124.68186362342423, 41.737852266299932 } },
        { "lch", CSC::Rgb2Lch, { 0.2, 0.5, 0.8 }, { 52.254117755861841, 46.384471897436221, 273.4470761399964 } },
        { "lch", CSC::Rgb2Lch, { 0.9, 0.3, 0.1 }, { 54.079484399775779, 81.624650601341202, 45.467516802772401 } },
        { "cat02lms", CSC::Rgb2Cat02lms, { 0.2, 0.5, 0.8 }, { 0.13601636022916294, 0.20931806012644627, 0.5934918012511976 } },
        { "cat02lms", CSC::Rgb2Cat02lms, { 0.9, 0.3, 0.1 }, { 0.34776803290100827, 0.12631808199651645, 0.036952058309036244 } },
    };
    for (const Case& c : cases) {
        double out[3];
        c.forward(&out[0], &out[1], &out[2], c.in[0], c.in[1], c.in[2]);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(out[i], c.out[i], 1e-9 * std::max(1.0, std::fabs(c.out[i])))
                << c.name << " (" << c.in[0] << ", " << c.in[1] << ", " << c.in[2] << ") component " << i;
    }
}

TEST(ColorSpaceConverter, TransformsByName)
{
    colortransform t;
    ASSERT_EQ(CSC::GetColorTransform(&t, "hsv<-rgb"), 1);
    EXPECT_EQ(t.NumStages, 1);
    EXPECT_EQ(t.Fun[0], &CSC::Rgb2Hsv);
    for (const char* same : {"rgb->hsv", "HSV <= RGB", "hsv<-", "hsv"}) {
        colortransform other;
        ASSERT_EQ(CSC::GetColorTransform(&other, same), 1) << same;
        EXPECT_EQ(other.NumStages, 1) << same;
        EXPECT_EQ(other.Fun[0], &CSC::Rgb2Hsv) << same;
    }
    ASSERT_EQ(CSC::GetColorTransform(&t, "rgb<-hsv"), 1);
    EXPECT_EQ(t.Fun[0], &CSC::Hsv2Rgb);

    EXPECT_EQ(CSC::GetColorTransform(&t, "foo<-rgb"), 0);
    EXPECT_EQ(CSC::GetColorTransform(&t, "rgb->foo"), 0);
    EXPECT_EQ(t.NumStages, 0);

    ASSERT_EQ(CSC::GetColorTransform(&t, "rgb<-rgb"), 1);
    EXPECT_EQ(t.NumStages, 0);
    double a, b, c;
    CSC::ApplyColorTransform(t, &a, &b, &c, 0.1, 0.2, 0.3);
    EXPECT_EQ(a, 0.1);
    EXPECT_EQ(c, 0.3);

    ASSERT_EQ(CSC::GetColorTransform(&t, "lab<-hsv"), 1);
    EXPECT_EQ(t.NumStages, 2);
    EXPECT_EQ(t.Fun[0], &CSC::Hsv2Rgb);
    EXPECT_EQ(t.Fun[1], &CSC::Rgb2Lab);
    ASSERT_EQ(CSC::GetColorTransform(&t, "luv<-lab"), 1);
    EXPECT_EQ(t.Fun[0], &CSC::Lab2Xyz);
    EXPECT_EQ(t.Fun[1], &CSC::Xyz2Luv);

    // A composed transform gives what the two steps give by hand.
    ASSERT_EQ(CSC::GetColorTransform(&t, "lab<-hsv"), 1);
    double r, g, bl, l1, a1, b1, l2, a2, b2;
    CSC::ApplyColorTransform(t, &l1, &a1, &b1, 200, 0.5, 0.8);
    CSC::Hsv2Rgb(&r, &g, &bl, 200, 0.5, 0.8);
    CSC::Rgb2Lab(&l2, &a2, &b2, r, g, bl);
    EXPECT_DOUBLE_EQ(l1, l2);
    EXPECT_DOUBLE_EQ(b1, b2);

    ASSERT_EQ(CSC::GetColorTransform(&t, "jpegycbcr<-rgb"), 1);
    EXPECT_EQ(t.Fun[0], &CSC::Rgb2Jpegycbcr);
    ASSERT_EQ(CSC::GetColorTransform(&t, "ycbcr<-rgb"), 1);
    EXPECT_EQ(t.Fun[0], &CSC::Rgb2Ycbcr);
    EXPECT_EQ(CSC::GetColorTransform(nullptr, "rgb"), 0);
    EXPECT_EQ(CSC::GetColorTransform(&t, nullptr), 0);
}
