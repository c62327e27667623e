#pragma once

#include "lmgraphics_global.h"
#include "vxpoint.h"
#include "vxrect.h"

#include <QRectF>
#include <QVector>

#include <functional>

// The numerical tools of the Bézier layer: tolerances, Gauss–Legendre
// quadrature, a bracketed Newton root finder, robust quadratic and cubic
// solvers and one-dimensional noise. Stateless; every member is static.
class LMGRAPHICS_EXPORT vxNumeric
{
public:
    static constexpr double kZeroTolerance = 1e-12;
    static constexpr double kDirectionTolerance = 1e-7;
    static constexpr double kRoundingTolerance = 1.12e-16;
    static constexpr double kScaleLow = 1e-8;
    static constexpr double kScaleHigh = 1e8;
    static constexpr double kNewtonDamping = 1.0000000000000002;

    // Row n - 2 serves n-point quadrature (n = 2..16): the non-negative
    // nodes of [-1, 1] in increasing order (the centre node first for odd
    // n) and their weights; unused entries are 0.
    static const double abscissas[15][8];
    static const double weights[15][8];

    static double log2(double x);
    static double clamp(double value, double min, double max);

    static double integrate(const std::function<double(double)>& f, double a, double b, int n);
    static double findRoot(const std::function<double(double)>& f, const std::function<double(double)>& df,
                           double x, double a, double b, int n, double tolerance);

    // Real roots of a·x² + b·x + c, stored from roots[0] on (overwriting
    // what is there, appending past the end); -1 when every x solves it.
    // With min == max == 0 there is no range; otherwise roots must lie
    // within [min, max] up to 1e-12 and are clamped into it.
    static int solveQuadratic(double a, double b, double c, QVector<double>& roots, double min, double max);
    static int solveCubic(double a, double b, double c, double d, QVector<double>& roots, double min,
                          double max);
    static double getDiscriminant(double a, double b, double c);

    static double intNoise_1D(int n);
    static double smoothNoise_1D(double x);
    static double cosineInterpolate_1D(double a, double b, double x);
    static double cubicInterpolate_1D(double w0, double w1, double w2, double w3, double x);
    static double interpolateNoise_1D(double x);
    static double perlinNoise_1D(double x);

    // Where the ray from the centre of the ellipse inscribed in rect, at
    // `angle` degrees (positive towards +y), meets the ellipse.
    static vxPoint ellipsePoint(const vxRect& rect, double angle);
    static QPointF ellipsePoint(const QRectF& rect, double angle);
};
