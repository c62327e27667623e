#include "vxnumeric.h"
#include "vxnumeric_p.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

const double vxNumeric::abscissas[15][8] = {
    { 0.5773502691896257, 0, 0, 0, 0, 0, 0, 0 },
    { 0, 0.7745966692414834, 0, 0, 0, 0, 0, 0 },
    { 0.33998104358485626, 0.8611363115940526, 0, 0, 0, 0, 0, 0 },
    { 0, 0.5384693101056831, 0.906179845938664, 0, 0, 0, 0, 0 },
    { 0.2386191860831969, 0.6612093864662645, 0.932469514203152, 0, 0, 0, 0, 0 },
    { 0, 0.4058451513773972, 0.7415311855993945, 0.9491079123427585, 0, 0, 0, 0 },
    { 0.1834346424956498, 0.525532409916329, 0.7966664774136267, 0.9602898564975363, 0, 0, 0, 0 },
    { 0, 0.3242534234038089, 0.6133714327005904, 0.8360311073266358, 0.9681602395076261, 0, 0, 0 },
    { 0.14887433898163122, 0.4333953941292472, 0.6794095682990244, 0.8650633666889845, 0.9739065285171717, 0,
      0, 0 },
    { 0, 0.26954315595234496, 0.5190961292068118, 0.7301520055740494, 0.8870625997680953, 0.978228658146057,
      0, 0 },
    { 0.1252334085114689, 0.3678314989981802, 0.5873179542866175, 0.7699026741943047, 0.9041172563704749,
      0.9815606342467192, 0, 0 },
    { 0, 0.2304583159551348, 0.44849275103644687, 0.6423493394403402, 0.8015780907333099, 0.9175983992229779,
      0.9841830547185881, 0 },
    { 0.10805494870734367, 0.31911236892788974, 0.5152486363581541, 0.6872929048116855, 0.827201315069765,
      0.9284348836635735, 0.9862838086968123, 0 },
    { 0, 0.20119409399743451, 0.3941513470775634, 0.5709721726085388, 0.7244177313601701, 0.8482065834104272,
      0.937273392400706, 0.9879925180204854 },
    { 0.09501250983763744, 0.2816035507792589, 0.45801677765722737, 0.6178762444026438, 0.755404408355003,
      0.8656312023878318, 0.9445750230732326, 0.9894009349916499 },
};

const double vxNumeric::weights[15][8] = {
    { 1, 0, 0, 0, 0, 0, 0, 0 },
    { 0.8888888888888888, 0.5555555555555556, 0, 0, 0, 0, 0, 0 },
    { 0.6521451548625461, 0.34785484513745385, 0, 0, 0, 0, 0, 0 },
    { 0.5688888888888889, 0.47862867049936647, 0.23692688505618908, 0, 0, 0, 0, 0 },
    { 0.46791393457269104, 0.3607615730481386, 0.17132449237917036, 0, 0, 0, 0, 0 },
    { 0.4179591836734694, 0.3818300505051189, 0.27970539148927664, 0.1294849661688697, 0, 0, 0, 0 },
    { 0.362683783378362, 0.31370664587788727, 0.22238103445337448, 0.10122853629037626, 0, 0, 0, 0 },
    { 0.3302393550012598, 0.31234707704000286, 0.26061069640293544, 0.1806481606948574, 0.08127438836157441, 0,
      0, 0 },
    { 0.29552422471475287, 0.26926671930999635, 0.21908636251598204, 0.1494513491505806, 0.06667134430868814,
      0, 0, 0 },
    { 0.2729250867779006, 0.26280454451024665, 0.23319376459199048, 0.18629021092773426, 0.1255803694649046,
      0.05566856711617366, 0, 0 },
    { 0.24914704581340277, 0.2334925365383548, 0.20316742672306592, 0.16007832854334622, 0.10693932599531843,
      0.04717533638651183, 0, 0 },
    { 0.2325515532308739, 0.22628318026289723, 0.2078160475368885, 0.17814598076194574, 0.13887351021978725,
      0.09212149983772845, 0.04048400476531588, 0 },
    { 0.2152638534631578, 0.2051984637212956, 0.18553839747793782, 0.15720316715819355, 0.12151857068790319,
      0.08015808715976021, 0.03511946033175186, 0 },
    { 0.2025782419255613, 0.19843148532711158, 0.1861610000155622, 0.16626920581699392, 0.13957067792615432,
      0.10715922046717194, 0.07036604748810812, 0.03075324199611727 },
    { 0.1894506104550685, 0.18260341504492358, 0.16915651939500254, 0.14959598881657674, 0.12462897125553388,
      0.09515851168249279, 0.062253523938647894, 0.027152459411754096 },
};

namespace {

const double kLn2 = 0.6931471805599453;
const double kPi = 3.141592653589793;

int roundHalfUp(double v)
{
    if (v >= 0)
        return int(v + 0.5);
    return int(v - int(v - 1) + 0.5) + int(v - 1);
}

// The power of two that brings a largest coefficient magnitude s into
// [1e-8, 1e8]; 0 when no rescaling is due.
double normalizationFactor(double s)
{
    // An infinite coefficient has no power of two to bring it into range
    // (and its exponent would not fit an int).
    if (s != 0 && std::isfinite(s) && (s < vxNumeric::kScaleLow || s > vxNumeric::kScaleHigh)) {
        const int e = roundHalfUp(std::log(s) / kLn2);
        return std::ldexp(1, -e);
    }
    return 0;
}

// Dekker's error term of the product x·y, factors split by Veltkamp.
double productError(double x, double y)
{
    const double split = 134217729; // 2^27 + 1
    const double xs = x * split;
    const double xh = (x - xs) + xs;
    const double xl = x - xh;
    const double ys = y * split;
    const double yh = (y - ys) + ys;
    const double yl = y - yh;
    return xl * yl + (xh * yl + xl * yh + (xh * yh - x * y));
}

bool acceptRoot(double& x, double min, double max)
{
    if (min == 0 && max == 0)
        return true;
    if (min - vxNumeric::kZeroTolerance < x && x < max + vxNumeric::kZeroTolerance) {
        x = x < min ? min : x > max ? max : x;
        return true;
    }
    return false;
}

// The whole part of x as the noise's 32-bit lattice index. Within the int
// range this is int(x); beyond it (offsets along huge outlines from damaged
// documents) the index wraps round as the noise's own arithmetic does,
// instead of an undefined conversion. NaN gives 0.
int latticeIndex(double x)
{
    const double whole = std::trunc(x);
    if (whole >= -2147483648.0 && whole <= 2147483647.0)
        return int(whole);
    if (!std::isfinite(whole))
        return 0;
    const double wrapped = std::fmod(whole, 4294967296.0);
    return int(uint32_t(int64_t(wrapped)));
}

void storeRoot(QVector<double>& roots, int k, double x)
{
    if (roots.size() > k)
        roots[k] = x;
    else
        roots.append(x);
}

} // namespace

double vxNumeric::log2(double x)
{
    return std::log(x) / kLn2;
}

double vxNumeric::clamp(double value, double min, double max)
{
    return value < min ? min : (max < value ? max : value);
}

double vxNumeric::integrate(const std::function<double(double)>& f, double a, double b, int n)
{
    return vxnumeric_detail::integrate(f, a, b, n);
}

double vxNumeric::findRoot(const std::function<double(double)>& f, const std::function<double(double)>& df,
                           double x, double a, double b, int n, double tolerance)
{
    return vxnumeric_detail::findRoot(f, df, x, a, b, n, tolerance);
}

double vxNumeric::getDiscriminant(double a, double b, double c)
{
    double D = b * b - a * c;
    const double E = b * b + a * c;
    if (E > 3 * std::abs(D))
        D += productError(b, b) - productError(a, c);
    return D;
}

int vxNumeric::solveQuadratic(double a, double b, double c, QVector<double>& roots, double min, double max)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    double first = nan;
    double second = nan;
    if (std::abs(a) < kZeroTolerance) {
        if (std::abs(b) < kZeroTolerance)
            return std::abs(c) < kZeroTolerance ? -1 : 0;
        first = -c / b;
    } else {
        b *= -0.5;
        double D = getDiscriminant(a, b, c);
        if (D != 0 && std::abs(D) < kRoundingTolerance) {
            const double f = normalizationFactor(std::max({ std::abs(b), std::abs(a), std::abs(c) }));
            if (f != 0) {
                a *= f;
                b *= f;
                c *= f;
                D = getDiscriminant(a, b, c);
            }
        }
        if (D >= -kRoundingTolerance) {
            const double Q = D < 0 ? 0 : std::sqrt(D);
            const double R = b + (b < 0 ? -Q : Q);
            if (R == 0) {
                first = c / a;
                second = -first;
            } else {
                first = R / a;
                second = c / R;
            }
        }
    }
    int count = 0;
    if (std::isfinite(first) && acceptRoot(first, min, max))
        storeRoot(roots, count++, first);
    if (std::isfinite(second) && second != first && acceptRoot(second, min, max))
        storeRoot(roots, count++, second);
    return count;
}

int vxNumeric::solveCubic(double a, double b, double c, double d, QVector<double>& roots, double min,
                          double max)
{
    const double f = normalizationFactor(std::max({ std::abs(a), std::abs(b), std::abs(c), std::abs(d) }));
    if (f != 0) {
        a *= f;
        b *= f;
        c *= f;
        d *= f;
    }

    double x;
    double qa = a, b1, c2;
    if (std::abs(a) < kZeroTolerance) {
        qa = b;
        b1 = c;
        c2 = d;
        x = std::numeric_limits<double>::infinity();
    } else if (std::abs(d) < kZeroTolerance) {
        b1 = b;
        c2 = c;
        x = 0;
    } else {
        // Start from the inflection point and run Newton towards the real
        // root on the far side, then deflate to a quadratic.
        x = -(b / a) / 3;
        b1 = a * x + b;
        c2 = b1 * x + c;
        double qd = (a * x + b1) * x + c2;
        double q = (c2 * x + d) / a;
        const double r = q < 0 ? -1 : 1;
        double t = std::pow(std::abs(q), 0.3333333333333333);
        const double td = -qd / a;
        if (td > 0)
            t = std::max(std::sqrt(td), t) * 1.324717957244746;
        double x0 = x - r * t;
        if (x0 != x) {
            double x1;
            do {
                x1 = x0;
                b1 = a * x1 + b;
                c2 = b1 * x1 + c;
                qd = (a * x1 + b1) * x1 + c2;
                q = c2 * x1 + d;
                x0 = qd == 0 ? x1 : x1 - q / qd / kNewtonDamping;
            } while (r * x0 > r * x1);
            x = x1;
            if (std::abs(a) * x * x > std::abs(d / x)) {
                c2 = -d / x;
                b1 = (c2 - c) / x;
            }
        }
    }

    const int n = solveQuadratic(qa, b1, c2, roots, min, max);
    if (!std::isfinite(x))
        return n;
    if (n == -1)
        return -1;
    if ((n >= 1 && x == roots[0]) || (n >= 2 && x == roots[1]))
        return n;
    if (acceptRoot(x, min, max)) {
        storeRoot(roots, n, x);
        return n + 1;
    }
    return n;
}

double vxNumeric::intNoise_1D(int n)
{
    // 32-bit arithmetic with wrap-around, done unsigned to stay defined.
    const uint32_t un = uint32_t(n);
    const uint32_t m = (un << 13) ^ un;
    const uint32_t k = (m * (m * m * 15731u + 789221u) + 1376312589u) & 0x7fffffffu;
    return 1.0 - double(k) * 9.313225746154785e-10;
}

double vxNumeric::smoothNoise_1D(double x)
{
    return intNoise_1D(latticeIndex(x));
}

double vxNumeric::cosineInterpolate_1D(double a, double b, double x)
{
    const double f = (1 - std::cos(x * 3.1415927)) * 0.5;
    return a * (1 - f) + b * f;
}

double vxNumeric::cubicInterpolate_1D(double w0, double w1, double w2, double w3, double x)
{
    const double P = (w3 - w2) - (w0 - w1);
    const double Q = (w0 - w1) - P;
    const double R = w2 - w0;
    return P * x * x * x + Q * x * x + R * x + w1;
}

double vxNumeric::interpolateNoise_1D(double x)
{
    const int i = latticeIndex(x);
    const double frac = x - std::trunc(x);
    // The next lattice point wraps round like the index itself.
    const int next = int(uint32_t(i) + 1u);
    return cosineInterpolate_1D(intNoise_1D(i), intNoise_1D(next), frac);
}

double vxNumeric::perlinNoise_1D(double x)
{
    double total = 0;
    for (int k = 0; k < 4; ++k)
        total += interpolateNoise_1D(x * std::ldexp(1, k)) * std::pow(0.1, k);
    return total;
}

vxPoint vxNumeric::ellipsePoint(const vxRect& rect, double angle)
{
    const double h = std::max(0.1, rect.height);
    if (angle > 360 || angle < -360) {
        // Whole turns come off in integers; angles beyond the integer range
        // (never a real drawing angle) are reduced without overflowing.
        if (std::abs(angle) < 2e9)
            angle -= int(angle / 360) * 360;
        else
            angle = std::fmod(angle, 360.0);
    }
    if (angle < -180)
        angle += 360;
    if (angle > 180)
        angle -= 360;
    const double r = angle * kPi / 180;
    double t = std::atan(std::tan(r) * rect.width / h);
    if (r < 0 && t > 0)
        t -= kPi;
    else if (r > 0 && t < 0)
        t += kPi;
    return vxPoint(rect.x + rect.width / 2 + std::cos(t) * rect.width / 2, rect.y + h / 2 + std::sin(t) * h / 2);
}

QPointF vxNumeric::ellipsePoint(const QRectF& rect, double angle)
{
    return ellipsePoint(vxRect(rect.x(), rect.y(), rect.width(), rect.height()), angle).toPt();
}
