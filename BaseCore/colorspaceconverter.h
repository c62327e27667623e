#pragma once

#include "lmbase_global.h"

// A conversion writes its three results through the first three pointers and
// reads its three inputs, each triple in the order of the space's name. RGB
// components are 0 to 1, hues are degrees.
using ColorConversion = void (*)(double*, double*, double*, double, double, double);

// One or two conversions run in a row; 0 stages copies the colour.
struct colortransform
{
    int NumStages = 0;
    ColorConversion Fun[2] = {nullptr, nullptr};
};

// Conversions between RGB and fourteen other colour spaces, and their
// composition by name ("lab<-hsv", "rgb->hsv").
class LMBASE_EXPORT ColorSpaceConverter
{
public:
    ColorSpaceConverter() = delete;

    static void Rgb2Yuv(double* y, double* u, double* v, double r, double g, double b);
    static void Yuv2Rgb(double* r, double* g, double* b, double y, double u, double v);
    static void Rgb2Ycbcr(double* y, double* cb, double* cr, double r, double g, double b);
    static void Ycbcr2Rgb(double* r, double* g, double* b, double y, double cb, double cr);
    static void Rgb2Jpegycbcr(double* y, double* cb, double* cr, double r, double g, double b);
    static void Jpegycbcr2Rgb(double* r, double* g, double* b, double y, double cb, double cr);
    static void Rgb2Ypbpr(double* y, double* pb, double* pr, double r, double g, double b);
    static void Ypbpr2Rgb(double* r, double* g, double* b, double y, double pb, double pr);
    static void Rgb2Ydbdr(double* y, double* db, double* dr, double r, double g, double b);
    static void Ydbdr2Rgb(double* r, double* g, double* b, double y, double db, double dr);
    static void Rgb2Yiq(double* y, double* i, double* q, double r, double g, double b);
    static void Yiq2Rgb(double* r, double* g, double* b, double y, double i, double q);
    static void Rgb2Hsv(double* h, double* s, double* v, double r, double g, double b);
    static void Hsv2Rgb(double* r, double* g, double* b, double h, double s, double v);
    static void Rgb2Hsl(double* h, double* s, double* l, double r, double g, double b);
    static void Hsl2Rgb(double* r, double* g, double* b, double h, double s, double l);
    static void Rgb2Hsi(double* h, double* s, double* i, double r, double g, double b);
    static void Hsi2Rgb(double* r, double* g, double* b, double h, double s, double i);
    static void Rgb2Xyz(double* x, double* y, double* z, double r, double g, double b);
    static void Xyz2Rgb(double* r, double* g, double* b, double x, double y, double z);
    static void Xyz2Lab(double* l, double* a, double* b, double x, double y, double z);
    static void Lab2Xyz(double* x, double* y, double* z, double l, double a, double b);
    static void Xyz2Luv(double* l, double* u, double* v, double x, double y, double z);
    static void Luv2Xyz(double* x, double* y, double* z, double l, double u, double v);
    static void Xyz2Lch(double* l, double* c, double* h, double x, double y, double z);
    static void Lch2Xyz(double* x, double* y, double* z, double l, double c, double h);
    static void Xyz2Cat02lms(double* l, double* m, double* s, double x, double y, double z);
    static void Cat02lms2Xyz(double* x, double* y, double* z, double l, double m, double s);
    static void Rgb2Lab(double* l, double* a, double* b, double r, double g, double bl);
    static void Lab2Rgb(double* r, double* g, double* b, double l, double a, double bl);
    static void Rgb2Luv(double* l, double* u, double* v, double r, double g, double b);
    static void Luv2Rgb(double* r, double* g, double* b, double l, double u, double v);
    static void Rgb2Lch(double* l, double* c, double* h, double r, double g, double b);
    static void Lch2Rgb(double* r, double* g, double* b, double l, double c, double h);
    static void Rgb2Cat02lms(double* l, double* m, double* s, double r, double g, double b);
    static void Cat02lms2Rgb(double* r, double* g, double* b, double l, double m, double s);

    // 1 on success, 0 when a space name is unknown or no composition exists.
    static int GetColorTransform(colortransform* transform, const char* text);
    static void ApplyColorTransform(colortransform transform, double* out0, double* out1, double* out2, double in0,
                                    double in1, double in2);
};
