#include "colorspaceconverter.h"

#include <QtGlobal>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegPerRad = 180.0 / kPi;

// D65 white.
constexpr double kWhiteX = 0.950456;
constexpr double kWhiteZ = 1.088754;
constexpr double kWhiteU = 0.19783940212891712;
constexpr double kWhiteV = 0.46834220078579497;

struct Matrix3
{
    double m[3][3];

    void apply(double* o0, double* o1, double* o2, double a, double b, double c) const
    {
        *o0 = m[0][0] * a + m[0][1] * b + m[0][2] * c;
        *o1 = m[1][0] * a + m[1][1] * b + m[1][2] * c;
        *o2 = m[2][0] * a + m[2][1] * b + m[2][2] * c;
    }

    Matrix3 inverse() const
    {
        const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1])
            - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) + m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
        Matrix3 r{};
        r.m[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) / det;
        r.m[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) / det;
        r.m[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / det;
        r.m[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) / det;
        r.m[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / det;
        r.m[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) / det;
        r.m[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) / det;
        r.m[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) / det;
        r.m[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / det;
        return r;
    }
};

// ITU-R BT.601 luma with each space's chroma rows.
constexpr Matrix3 kYuv{{{0.299, 0.587, 0.114}, {-0.147, -0.289, 0.436}, {0.615, -0.515, -0.100}}};
constexpr Matrix3 kYcbcr{{{65.481, 128.553, 24.966}, {-37.797, -74.203, 112.0}, {112.0, -93.786, -18.214}}};
constexpr Matrix3 kYpbpr{{{0.299, 0.587, 0.114}, {-0.1687367, -0.331264, 0.5}, {0.5, -0.418688, -0.081312}}};
constexpr Matrix3 kYdbdr{{{0.299, 0.587, 0.114}, {-0.450, -0.883, 1.333}, {-1.333, 1.116, 0.217}}};
constexpr Matrix3 kYiq{{{0.299, 0.587, 0.114}, {0.595716, -0.274453, -0.321263}, {0.211456, -0.522591, 0.311135}}};
constexpr Matrix3 kCat02{{{0.7328, 0.4296, -0.1624}, {-0.7036, 1.6975, 0.0061}, {0.0030, 0.0136, 0.9834}}};
constexpr Matrix3 kRgbToXyz{{{0.41239558896741424, 0.3575834307637148, 0.18049264738170157},
                             {0.21258623078559555, 0.7151703037034108, 0.07220049864333623},
                             {0.019297215491746945, 0.11918386458084854, 0.9504971251315798}}};
constexpr Matrix3 kXyzToRgb{{{3.2406, -1.5372, -0.4986}, {-0.9689, 1.8758, 0.0415}, {0.0557, -0.2040, 1.0570}}};

const Matrix3& inverseOf(const Matrix3& forward)
{
    // Computed once per matrix, in double precision, so a round trip is exact
    // up to rounding.
    static const Matrix3 yuv = kYuv.inverse();
    static const Matrix3 ycbcr = kYcbcr.inverse();
    static const Matrix3 ypbpr = kYpbpr.inverse();
    static const Matrix3 ydbdr = kYdbdr.inverse();
    static const Matrix3 yiq = kYiq.inverse();
    static const Matrix3 cat02 = kCat02.inverse();
    if (&forward == &kYuv)
        return yuv;
    if (&forward == &kYcbcr)
        return ycbcr;
    if (&forward == &kYpbpr)
        return ypbpr;
    if (&forward == &kYdbdr)
        return ydbdr;
    if (&forward == &kYiq)
        return yiq;
    return cat02;
}

double labF(double t)
{
    return t >= 0.008856451679035631 ? std::pow(t, 0.333333333333333) : 7.787037037037037 * t + 0.13793103448275862;
}

double labFInverse(double t)
{
    return t >= 0.20689655172413793 ? t * t * t : 0.12841854934601665 * (t - 0.13793103448275862);
}

double linearise(double t)
{
    return t <= 0.0404482362771076 ? t / 12.92 : std::pow((t + 0.055) / 1.055, 2.4);
}

double compand(double t)
{
    return t <= 0.0031306684425005883 ? 12.92 * t : 1.055 * std::pow(t, 1.0 / 2.4) - 0.055;
}

double hueDegrees(double y, double x)
{
    double h = std::atan2(y, x) * kDegPerRad;
    if (h < 0)
        h += 360.0;
    return h;
}

// Hue sector of the hexcone spaces, in sixths of a turn.
double hexconeHue(double r, double g, double b, double max, double d)
{
    double h;
    if (max == r)
        h = (g - b) / d + (g < b ? 6.0 : 0.0);
    else if (max == g)
        h = 2.0 + (b - r) / d;
    else
        h = 4.0 + (r - g) / d;
    return 60.0 * h;
}

void hexconeToRgb(double* r, double* g, double* b, double h, double d, double m)
{
    h = h - 360.0 * std::floor(h / 360.0);
    h /= 60.0;
    const double x = d * (1.0 - std::fabs(h - 2.0 * std::floor(h / 2.0) - 1.0));
    double rr = 0, gg = 0, bb = 0;
    if (!std::isfinite(h)) {
        *r = *g = *b = 0;
        return;
    }
    switch (int(h)) {
    case 0: rr = d; gg = x; bb = 0; break;
    case 1: rr = x; gg = d; bb = 0; break;
    case 2: rr = 0; gg = d; bb = x; break;
    case 3: rr = 0; gg = x; bb = d; break;
    case 4: rr = x; gg = 0; bb = d; break;
    case 5: rr = d; gg = 0; bb = x; break;
    default: *r = *g = *b = 0; return;
    }
    *r = rr + m;
    *g = gg + m;
    *b = bb + m;
}

enum Space
{
    Unknown = 0,
    RGB = 1,
    YUV,
    YCBCR,
    JPEGYCBCR,
    YPBPR,
    YDBDR,
    YIQ,
    HSV,
    HSL,
    HSI,
    XYZ,
    LAB,
    LUV,
    LCH,
    CAT02LMS
};

int spaceNumber(const char* name)
{
    static const struct
    {
        const char* name;
        int space;
    } kNames[] = {
        {"", RGB},           {"rgb", RGB},       {"yuv", YUV},   {"ycbcr", YCBCR}, {"jpegycbcr", JPEGYCBCR},
        {"ypbpr", YPBPR},    {"ydbdr", YDBDR},   {"yiq", YIQ},   {"hsv", HSV},     {"hsb", HSV},
        {"hsl", HSL},        {"hls", HSL},       {"hsi", HSI},   {"xyz", XYZ},     {"ciexyz", XYZ},
        {"lab", LAB},        {"cielab", LAB},    {"luv", LUV},   {"cieluv", LUV},  {"lch", LCH},
        {"cielch", LCH},     {"cat02lms", CAT02LMS}, {"ciecat02lms", CAT02LMS},
    };
    for (const auto& entry : kNames) {
        if (std::strcmp(entry.name, name) == 0)
            return entry.space;
    }
    return Unknown;
}

struct TransformPair
{
    int space[2];
    ColorConversion forward;
    ColorConversion inverse;
};

using C = ColorSpaceConverter;
// The order decides which composition is found first.
const TransformPair kPairs[] = {
    {{RGB, YUV}, C::Rgb2Yuv, C::Yuv2Rgb},
    {{RGB, YCBCR}, C::Rgb2Ycbcr, C::Ycbcr2Rgb},
    {{RGB, JPEGYCBCR}, C::Rgb2Jpegycbcr, C::Jpegycbcr2Rgb},
    {{RGB, YPBPR}, C::Rgb2Ypbpr, C::Ypbpr2Rgb},
    {{RGB, YDBDR}, C::Rgb2Ydbdr, C::Ydbdr2Rgb},
    {{RGB, YIQ}, C::Rgb2Yiq, C::Yiq2Rgb},
    {{RGB, HSV}, C::Rgb2Hsv, C::Hsv2Rgb},
    {{RGB, HSL}, C::Rgb2Hsl, C::Hsl2Rgb},
    {{RGB, HSI}, C::Rgb2Hsi, C::Hsi2Rgb},
    {{RGB, XYZ}, C::Rgb2Xyz, C::Xyz2Rgb},
    {{XYZ, LAB}, C::Xyz2Lab, C::Lab2Xyz},
    {{XYZ, LUV}, C::Xyz2Luv, C::Luv2Xyz},
    {{XYZ, LCH}, C::Xyz2Lch, C::Lch2Xyz},
    {{XYZ, CAT02LMS}, C::Xyz2Cat02lms, C::Cat02lms2Xyz},
    {{RGB, LAB}, C::Rgb2Lab, C::Lab2Rgb},
    {{RGB, LUV}, C::Rgb2Luv, C::Luv2Rgb},
    {{RGB, LCH}, C::Rgb2Lch, C::Lch2Rgb},
    {{RGB, CAT02LMS}, C::Rgb2Cat02lms, C::Cat02lms2Rgb},
};
constexpr int kPairCount = int(sizeof(kPairs) / sizeof(kPairs[0]));

} // namespace

void ColorSpaceConverter::Rgb2Yuv(double* y, double* u, double* v, double r, double g, double b)
{
    kYuv.apply(y, u, v, r, g, b);
}

void ColorSpaceConverter::Yuv2Rgb(double* r, double* g, double* b, double y, double u, double v)
{
    inverseOf(kYuv).apply(r, g, b, y, u, v);
}

void ColorSpaceConverter::Rgb2Ycbcr(double* y, double* cb, double* cr, double r, double g, double b)
{
    kYcbcr.apply(y, cb, cr, r, g, b);
    *y += 16.0;
    *cb += 128.0;
    *cr += 128.0;
}

void ColorSpaceConverter::Ycbcr2Rgb(double* r, double* g, double* b, double y, double cb, double cr)
{
    inverseOf(kYcbcr).apply(r, g, b, y - 16.0, cb - 128.0, cr - 128.0);
}

void ColorSpaceConverter::Rgb2Jpegycbcr(double* y, double* cb, double* cr, double r, double g, double b)
{
    Rgb2Ypbpr(y, cb, cr, r, g, b);
    *cb += 0.5;
    *cr += 0.5;
}

void ColorSpaceConverter::Jpegycbcr2Rgb(double* r, double* g, double* b, double y, double cb, double cr)
{
    Ypbpr2Rgb(r, g, b, y, cb - 0.5, cr - 0.5);
}

void ColorSpaceConverter::Rgb2Ypbpr(double* y, double* pb, double* pr, double r, double g, double b)
{
    kYpbpr.apply(y, pb, pr, r, g, b);
}

void ColorSpaceConverter::Ypbpr2Rgb(double* r, double* g, double* b, double y, double pb, double pr)
{
    inverseOf(kYpbpr).apply(r, g, b, y, pb, pr);
}

void ColorSpaceConverter::Rgb2Ydbdr(double* y, double* db, double* dr, double r, double g, double b)
{
    kYdbdr.apply(y, db, dr, r, g, b);
}

void ColorSpaceConverter::Ydbdr2Rgb(double* r, double* g, double* b, double y, double db, double dr)
{
    inverseOf(kYdbdr).apply(r, g, b, y, db, dr);
}

void ColorSpaceConverter::Rgb2Yiq(double* y, double* i, double* q, double r, double g, double b)
{
    kYiq.apply(y, i, q, r, g, b);
}

void ColorSpaceConverter::Yiq2Rgb(double* r, double* g, double* b, double y, double i, double q)
{
    inverseOf(kYiq).apply(r, g, b, y, i, q);
}

void ColorSpaceConverter::Rgb2Hsv(double* h, double* s, double* v, double r, double g, double b)
{
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    const double d = max - min;
    *v = max;
    if (d > 0) {
        *s = d / max;
        *h = hexconeHue(r, g, b, max, d);
    } else {
        *h = *s = 0;
    }
}

void ColorSpaceConverter::Hsv2Rgb(double* r, double* g, double* b, double h, double s, double v)
{
    const double d = s * v;
    hexconeToRgb(r, g, b, h, d, v - d);
}

void ColorSpaceConverter::Rgb2Hsl(double* h, double* s, double* l, double r, double g, double b)
{
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    const double d = max - min;
    *l = (max + min) / 2.0;
    if (d > 0) {
        *s = *l <= 0.5 ? d / (2.0 * *l) : d / (2.0 - 2.0 * *l);
        *h = hexconeHue(r, g, b, max, d);
    } else {
        *h = *s = 0;
    }
}

void ColorSpaceConverter::Hsl2Rgb(double* r, double* g, double* b, double h, double s, double l)
{
    const double d = (l <= 0.5 ? 2.0 * l : 2.0 - 2.0 * l) * s;
    hexconeToRgb(r, g, b, h, d, l - d / 2.0);
}

void ColorSpaceConverter::Rgb2Hsi(double* h, double* s, double* i, double r, double g, double b)
{
    const double min = std::min({r, g, b});
    *i = (r + g + b) / 3.0;
    if (*i > 0) {
        *s = 1.0 - min / *i;
        *h = hueDegrees(0.866025403784439 * (g - b), (2.0 * r - g - b) / 2.0);
    } else {
        *h = *s = 0;
    }
}

void ColorSpaceConverter::Hsi2Rgb(double* r, double* g, double* b, double h, double s, double i)
{
    h = h - 360.0 * std::floor(h / 360.0);
    auto rising = [&](double hue) {
        const double rad = hue / kDegPerRad;
        return i * (1.0 + s * std::cos(rad) / std::cos(60.0 / kDegPerRad - rad));
    };
    if (h < 120.0) {
        *b = i * (1.0 - s);
        *r = rising(h);
        *g = 3.0 * i - *r - *b;
    } else if (h < 240.0) {
        h -= 120.0;
        *r = i * (1.0 - s);
        *g = rising(h);
        *b = 3.0 * i - *r - *g;
    } else {
        h -= 240.0;
        *g = i * (1.0 - s);
        *b = rising(h);
        *r = 3.0 * i - *g - *b;
    }
}

void ColorSpaceConverter::Rgb2Xyz(double* x, double* y, double* z, double r, double g, double b)
{
    kRgbToXyz.apply(x, y, z, linearise(r), linearise(g), linearise(b));
}

void ColorSpaceConverter::Xyz2Rgb(double* r, double* g, double* b, double x, double y, double z)
{
    double rr, gg, bb;
    kXyzToRgb.apply(&rr, &gg, &bb, x, y, z);
    // Out of gamut: lift all three by the most negative one rather than clip.
    const double min = std::min({rr, gg, bb});
    if (min < 0) {
        rr -= min;
        gg -= min;
        bb -= min;
    }
    *r = compand(rr);
    *g = compand(gg);
    *b = compand(bb);
}

void ColorSpaceConverter::Xyz2Lab(double* l, double* a, double* b, double x, double y, double z)
{
    const double fx = labF(x / kWhiteX);
    const double fy = labF(y);
    const double fz = labF(z / kWhiteZ);
    *l = 116.0 * fy - 16.0;
    *a = 500.0 * (fx - fy);
    *b = 200.0 * (fy - fz);
}

void ColorSpaceConverter::Lab2Xyz(double* x, double* y, double* z, double l, double a, double b)
{
    const double fy = (l + 16.0) / 116.0;
    const double fx = fy + a / 500.0;
    const double fz = fy - b / 200.0;
    *x = kWhiteX * labFInverse(fx);
    *y = labFInverse(fy);
    *z = kWhiteZ * labFInverse(fz);
}

void ColorSpaceConverter::Xyz2Luv(double* l, double* u, double* v, double x, double y, double z)
{
    const double d = x + 15.0 * y + 3.0 * z;
    const double up = d > 0 ? 4.0 * x / d : 0.0;
    const double vp = d > 0 ? 9.0 * y / d : 0.0;
    *l = 116.0 * labF(y) - 16.0;
    *u = 13.0 * *l * (up - kWhiteU);
    *v = 13.0 * *l * (vp - kWhiteV);
}

void ColorSpaceConverter::Luv2Xyz(double* x, double* y, double* z, double l, double u, double v)
{
    *y = labFInverse((l + 16.0) / 116.0);
    if (l != 0) {
        u /= l;
        v /= l;
    }
    const double up = u / 13.0 + kWhiteU;
    const double vp = v / 13.0 + kWhiteV;
    *x = *y * 9.0 * up / (4.0 * vp);
    *z = *y * ((3.0 - 0.75 * up) / vp - 5.0);
}

void ColorSpaceConverter::Xyz2Lch(double* l, double* c, double* h, double x, double y, double z)
{
    double a, b;
    Xyz2Lab(l, &a, &b, x, y, z);
    *c = std::sqrt(a * a + b * b);
    *h = hueDegrees(b, a);
}

void ColorSpaceConverter::Lch2Xyz(double* x, double* y, double* z, double l, double c, double h)
{
    const double rad = h / kDegPerRad;
    Lab2Xyz(x, y, z, l, c * std::cos(rad), c * std::sin(rad));
}

void ColorSpaceConverter::Xyz2Cat02lms(double* l, double* m, double* s, double x, double y, double z)
{
    kCat02.apply(l, m, s, x, y, z);
}

void ColorSpaceConverter::Cat02lms2Xyz(double* x, double* y, double* z, double l, double m, double s)
{
    inverseOf(kCat02).apply(x, y, z, l, m, s);
}

namespace {
template <void (*First)(double*, double*, double*, double, double, double),
          void (*Second)(double*, double*, double*, double, double, double)>
void through(double* o0, double* o1, double* o2, double i0, double i1, double i2)
{
    double t0, t1, t2;
    First(&t0, &t1, &t2, i0, i1, i2);
    Second(o0, o1, o2, t0, t1, t2);
}
} // namespace

void ColorSpaceConverter::Rgb2Lab(double* l, double* a, double* b, double r, double g, double bl)
{
    through<Rgb2Xyz, Xyz2Lab>(l, a, b, r, g, bl);
}

void ColorSpaceConverter::Lab2Rgb(double* r, double* g, double* b, double l, double a, double bl)
{
    through<Lab2Xyz, Xyz2Rgb>(r, g, b, l, a, bl);
}

void ColorSpaceConverter::Rgb2Luv(double* l, double* u, double* v, double r, double g, double b)
{
    through<Rgb2Xyz, Xyz2Luv>(l, u, v, r, g, b);
}

void ColorSpaceConverter::Luv2Rgb(double* r, double* g, double* b, double l, double u, double v)
{
    through<Luv2Xyz, Xyz2Rgb>(r, g, b, l, u, v);
}

void ColorSpaceConverter::Rgb2Lch(double* l, double* c, double* h, double r, double g, double b)
{
    through<Rgb2Xyz, Xyz2Lch>(l, c, h, r, g, b);
}

void ColorSpaceConverter::Lch2Rgb(double* r, double* g, double* b, double l, double c, double h)
{
    through<Lch2Xyz, Xyz2Rgb>(r, g, b, l, c, h);
}

void ColorSpaceConverter::Rgb2Cat02lms(double* l, double* m, double* s, double r, double g, double b)
{
    through<Rgb2Xyz, Xyz2Cat02lms>(l, m, s, r, g, b);
}

void ColorSpaceConverter::Cat02lms2Rgb(double* r, double* g, double* b, double l, double m, double s)
{
    through<Cat02lms2Xyz, Xyz2Rgb>(r, g, b, l, m, s);
}

int ColorSpaceConverter::GetColorTransform(colortransform* transform, const char* text)
{
    if (!transform)
        return 0;
    *transform = colortransform();
    if (!text)
        return 0;

    constexpr int kMaxName = 15;
    char left[kMaxName + 1] = {};
    char right[kMaxName + 1] = {};
    int leftLength = 0;
    int rightLength = 0;
    char arrow = 0;
    for (const char* p = text; *p; ++p) {
        const char c = *p;
        if (c == ' ' || c == '\t' || c == '-' || c == '=')
            continue;
        if (!arrow && (c == '<' || c == '>')) {
            arrow = c;
            continue;
        }
        const char lower = char(std::tolower(static_cast<unsigned char>(c)));
        if (!arrow) {
            if (leftLength < kMaxName)
                left[leftLength++] = lower;
        } else if (rightLength < kMaxName) {
            right[rightLength++] = lower;
        }
    }
    const int leftSpace = spaceNumber(left);
    const int rightSpace = spaceNumber(right);
    if (leftSpace == Unknown || rightSpace == Unknown)
        return 0;
    const int source = arrow == '>' ? leftSpace : rightSpace;
    const int target = arrow == '>' ? rightSpace : leftSpace;

    if (source == target)
        return 1;

    for (const TransformPair& pair : kPairs) {
        if (pair.space[0] == source && pair.space[1] == target) {
            transform->NumStages = 1;
            transform->Fun[0] = pair.forward;
            return 1;
        }
        if (pair.space[0] == target && pair.space[1] == source) {
            transform->NumStages = 1;
            transform->Fun[0] = pair.inverse;
            return 1;
        }
    }

    for (int i = 1; i < kPairCount; ++i) {
        const TransformPair& outer = kPairs[i];
        for (int j = 0; j < i; ++j) {
            const TransformPair& inner = kPairs[j];
            if (inner.space[0] != outer.space[0])
                continue;
            if (outer.space[1] == source && inner.space[1] == target) {
                transform->NumStages = 2;
                transform->Fun[0] = outer.inverse;
                transform->Fun[1] = inner.forward;
                return 1;
            }
            if (outer.space[1] == target && inner.space[1] == source) {
                transform->NumStages = 2;
                transform->Fun[0] = inner.inverse;
                transform->Fun[1] = outer.forward;
                return 1;
            }
        }
    }
    return 0;
}

void ColorSpaceConverter::ApplyColorTransform(colortransform transform, double* out0, double* out1, double* out2,
                                              double in0, double in1, double in2)
{
    switch (transform.NumStages) {
    case 2: {
        double t0, t1, t2;
        transform.Fun[0](&t0, &t1, &t2, in0, in1, in2);
        transform.Fun[1](out0, out1, out2, t0, t1, t2);
        break;
    }
    case 1:
        transform.Fun[0](out0, out1, out2, in0, in1, in2);
        break;
    default:
        *out0 = in0;
        *out1 = in1;
        *out2 = in2;
        break;
    }
}
