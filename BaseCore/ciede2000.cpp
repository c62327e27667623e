#include "ciede2000.h"

#include <cmath>

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;
constexpr double kPow25To7 = 6103515625.0;

double radians(double degrees)
{
    return degrees * kPi / 180.0;
}

// Hue in radians within 0 to 2 pi; 0 for a neutral colour.
double hue(double b, double aPrime)
{
    if (aPrime == 0 && b == 0)
        return 0.0;
    double h = std::atan2(b, aPrime);
    if (h < 0)
        h += kTwoPi;
    return h;
}
} // namespace

double CIEDE2000::CIEDE2000(const LAB& lab1, const LAB& lab2)
{
    const double c1 = std::sqrt(lab1.a * lab1.a + lab1.b * lab1.b);
    const double c2 = std::sqrt(lab2.a * lab2.a + lab2.b * lab2.b);
    const double cMean = (c1 + c2) / 2.0;
    const double cMean7 = std::pow(cMean, 7.0);
    const double g = 0.5 * (1.0 - std::sqrt(cMean7 / (cMean7 + kPow25To7)));

    const double a1p = (1.0 + g) * lab1.a;
    const double a2p = (1.0 + g) * lab2.a;
    const double c1p = std::sqrt(a1p * a1p + lab1.b * lab1.b);
    const double c2p = std::sqrt(a2p * a2p + lab2.b * lab2.b);
    const double h1p = hue(lab1.b, a1p);
    const double h2p = hue(lab2.b, a2p);

    const double deltaLp = lab2.l - lab1.l;
    const double deltaCp = c2p - c1p;
    const double cProduct = c1p * c2p;
    double deltahp = 0.0;
    if (cProduct != 0) {
        deltahp = h2p - h1p;
        if (deltahp < -kPi)
            deltahp += kTwoPi;
        else if (deltahp > kPi)
            deltahp -= kTwoPi;
    }
    const double deltaHp = 2.0 * std::sqrt(cProduct) * std::sin(deltahp / 2.0);

    const double lMean = (lab1.l + lab2.l) / 2.0;
    const double cpMean = (c1p + c2p) / 2.0;
    double hpMean = h1p + h2p;
    if (cProduct != 0) {
        if (std::fabs(h1p - h2p) <= kPi)
            hpMean /= 2.0;
        else if (hpMean < kTwoPi)
            hpMean = (hpMean + kTwoPi) / 2.0;
        else
            hpMean = (hpMean - kTwoPi) / 2.0;
    }

    const double t = 1.0 - 0.17 * std::cos(hpMean - radians(30.0)) + 0.24 * std::cos(2.0 * hpMean)
        + 0.32 * std::cos(3.0 * hpMean + radians(6.0)) - 0.20 * std::cos(4.0 * hpMean - radians(63.0));
    const double deltaTheta = radians(30.0) * std::exp(-std::pow((hpMean - radians(275.0)) / radians(25.0), 2.0));
    const double cpMean7 = std::pow(cpMean, 7.0);
    const double rc = 2.0 * std::sqrt(cpMean7 / (cpMean7 + kPow25To7));
    const double lOffset = (lMean - 50.0) * (lMean - 50.0);
    const double sl = 1.0 + 0.015 * lOffset / std::sqrt(20.0 + lOffset);
    const double sc = 1.0 + 0.045 * cpMean;
    const double sh = 1.0 + 0.015 * cpMean * t;
    const double rt = -std::sin(2.0 * deltaTheta) * rc;

    const double termL = deltaLp / sl;
    const double termC = deltaCp / sc;
    const double termH = deltaHp / sh;
    return std::sqrt(termL * termL + termC * termC + termH * termH + rt * termC * termH);
}

std::ostream& operator<<(std::ostream& s, const CIEDE2000::LAB& labColor)
{
    return s << "CIELAB(" << labColor.l << "," << labColor.a << "," << labColor.b << ")";
}
