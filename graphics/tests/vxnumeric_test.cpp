#include "vxnumeric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct QuadCase
{
    const char* name;
    double a, b, c, min, max;
    int count;
    std::vector<double> roots;
};

class SolveQuadratic : public ::testing::TestWithParam<QuadCase>
{
};

TEST_P(SolveQuadratic, Table)
{
    const QuadCase& q = GetParam();
    QVector<double> roots;
    const int n = vxNumeric::solveQuadratic(q.a, q.b, q.c, roots, q.min, q.max);
    ASSERT_EQ(n, q.count) << q.name;
    ASSERT_GE(roots.size(), int(q.roots.size()));
    for (size_t i = 0; i < q.roots.size(); ++i)
        EXPECT_NEAR(roots[int(i)], q.roots[i], 1e-12) << q.name << " root " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SolveQuadratic,
    ::testing::Values(QuadCase { "two roots, larger first", 1, -3, 2, 0, 0, 2, { 2, 1 } },
                      QuadCase { "range keeps one", 1, -3, 2, 0, 1.5, 1, { 1 } },
                      QuadCase { "double root once", 1, -2, 1, 0, 0, 1, { 1 } },
                      QuadCase { "every x", 0, 0, 0, 0, 0, -1, {} }, QuadCase { "no x", 0, 0, 1, 0, 0, 0, {} },
                      QuadCase { "negative discriminant", 1, 0, 1, 0, 0, 0, {} },
                      QuadCase { "tiny leading coefficient is linear", 1e-13, 1, -1, 0, 0, 1, { 1 } },
                      QuadCase { "root just below min is clamped", 1, -(2 - 1e-13), 0, 2, 3, 1, { 2 } },
                      QuadCase { "linear", 0, 2, -1, 0, 0, 1, { 0.5 } },
                      QuadCase { "rescaled tiny coefficients", 1e-11 * 1, 1e-11 * -3, 1e-11 * 2, 0, 0, 2,
                                 { 2, 1 } }),
    [](const ::testing::TestParamInfo<QuadCase>& info) {
        std::string s = info.param.name;
        for (char& ch : s)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return s;
    });

TEST(vxNumeric, RootsOverwriteWithoutShrinking)
{
    QVector<double> roots { 9, 9, 9, 9, 9 };
    EXPECT_EQ(vxNumeric::solveQuadratic(1, -3, 2, roots, 0, 0), 2);
    ASSERT_EQ(roots.size(), 5);
    EXPECT_DOUBLE_EQ(roots[0], 2);
    EXPECT_DOUBLE_EQ(roots[1], 1);
    EXPECT_EQ(roots[2], 9);
}

TEST(vxNumeric, RootBarelyBelowMinIsAcceptedAsMin)
{
    QVector<double> roots;
    // x - (0.5 - 1e-13) = 0 with range [0.5, 1]
    ASSERT_EQ(vxNumeric::solveQuadratic(0, 1, -(0.5 - 1e-13), roots, 0.5, 1), 1);
    EXPECT_EQ(roots[0], 0.5);
    roots.clear();
    EXPECT_EQ(vxNumeric::solveQuadratic(0, 1, -(0.5 - 1e-11), roots, 0.5, 1), 0);
}

TEST(vxNumeric, CubicThreeRootsInSearchOrder)
{
    QVector<double> roots;
    ASSERT_EQ(vxNumeric::solveCubic(1, -6, 11, -6, roots, 0, 0), 3);
    EXPECT_NEAR(roots[0], 3, 1e-12);
    EXPECT_NEAR(roots[1], 2, 1e-12);
    EXPECT_NEAR(roots[2], 1, 1e-12);
}

TEST(vxNumeric, CubicRescalesTinyCoefficients)
{
    const double f = std::ldexp(1, -40);
    QVector<double> roots;
    ASSERT_EQ(vxNumeric::solveCubic(1 * f, -6 * f, 11 * f, -6 * f, roots, 0, 0), 3);
    EXPECT_NEAR(roots[0], 3, 1e-12);
    EXPECT_NEAR(roots[1], 2, 1e-12);
    EXPECT_NEAR(roots[2], 1, 1e-12);
    // Huge coefficients are brought down the same way.
    roots.clear();
    const double g = std::ldexp(1, 40);
    ASSERT_EQ(vxNumeric::solveCubic(1 * g, -6 * g, 11 * g, -6 * g, roots, 0, 0), 3);
    EXPECT_NEAR(roots[2], 1, 1e-12);
}

TEST(vxNumeric, CubicDegenerateForms)
{
    QVector<double> roots;
    ASSERT_EQ(vxNumeric::solveCubic(1, 0, 0, 0, roots, 0, 0), 1);
    EXPECT_EQ(roots[0], 0);
    roots.clear();
    ASSERT_EQ(vxNumeric::solveCubic(0, 1, -3, 2, roots, 0, 0), 2);
    EXPECT_NEAR(roots[0], 2, 1e-12);
    EXPECT_NEAR(roots[1], 1, 1e-12);
    roots.clear();
    EXPECT_EQ(vxNumeric::solveCubic(0, 0, 0, 0, roots, 0, 0), -1);
    roots.clear();
    ASSERT_EQ(vxNumeric::solveCubic(1, -6, 11, -6, roots, 0, 1.5), 1);
    EXPECT_NEAR(roots[0], 1, 1e-12);
}

TEST(vxNumeric, CubicSingleRealRoot)
{
    QVector<double> roots;
    // (x - 2)(x² + 1)
    ASSERT_EQ(vxNumeric::solveCubic(1, -2, 1, -2, roots, 0, 0), 1);
    EXPECT_NEAR(roots[0], 2, 1e-12);
}

TEST(vxNumeric, DiscriminantIsCorrectedUnderCancellation)
{
    // b² and a·c agree to the last bits; the corrected value is exact.
    const double b = 1 + std::ldexp(1, -27);
    const double exact = std::ldexp(1, -54);
    EXPECT_EQ(vxNumeric::getDiscriminant(1, b, 1 + std::ldexp(1, -26)), exact);
}

TEST(vxNumeric, GaussLegendreIsExactForDegreeTwoNMinusOne)
{
    for (int n = 2; n <= 16; ++n) {
        const int degree = 2 * n - 1;
        const double value = vxNumeric::integrate([degree](double x) { return std::pow(x, degree) + std::pow(x, degree - 1); }, 0, 1, n);
        EXPECT_NEAR(value, 1.0 / (degree + 1) + 1.0 / degree, 1e-14) << n;
        // The weights of each rule sum to the interval length 2.
        double sum = n % 2 ? vxNumeric::weights[n - 2][0] : 0;
        for (int j = n % 2; j < (n + 1) / 2; ++j)
            sum += 2 * vxNumeric::weights[n - 2][j];
        EXPECT_NEAR(sum, 2, 1e-14) << n;
    }
    EXPECT_EQ(vxNumeric::abscissas[0][0], 0.5773502691896257);
    EXPECT_EQ(vxNumeric::weights[0][0], 1);
}

TEST(vxNumeric, IntegrateUsesTheCentreNodeOnce)
{
    int calls = 0;
    const double v = vxNumeric::integrate([&calls](double x) {
        ++calls;
        return x * x;
    }, 0, 1, 3);
    EXPECT_EQ(calls, 3);
    EXPECT_NEAR(v, 1.0 / 3, 1e-15);
    EXPECT_NEAR(vxNumeric::integrate([](double x) { return x * x; }, 0, 1, 2), 1.0 / 3, 1e-15);
}

TEST(vxNumeric, FindRoot)
{
    auto f = [](double x) { return x * x - 2; };
    auto df = [](double x) { return 2 * x; };
    EXPECT_NEAR(vxNumeric::findRoot(f, df, 1, 0, 2, 32, 1e-12), std::sqrt(2), 1e-12);
    EXPECT_EQ(vxNumeric::findRoot(f, df, 1.25, 0, 2, 0, 1e-12), 1.25);
    // A step that leaves the bracket falls back to bisection.
    EXPECT_NEAR(vxNumeric::findRoot(f, df, 0.01, 0, 2, 64, 1e-12), std::sqrt(2), 1e-12);
}

TEST(vxNumeric, NoiseIsPureAndBounded)
{
    EXPECT_DOUBLE_EQ(vxNumeric::intNoise_1D(0), 1 - 1376312589 * std::ldexp(1, -30));
    EXPECT_EQ(vxNumeric::perlinNoise_1D(3.7), vxNumeric::perlinNoise_1D(3.7));
    for (int i = -1000; i < 1000; ++i) {
        const double n = vxNumeric::intNoise_1D(i * 7919);
        EXPECT_GT(n, -1);
        EXPECT_LE(n, 1);
        EXPECT_LE(std::abs(vxNumeric::perlinNoise_1D(i * 0.37)), 1.1111111111111112);
    }
    EXPECT_EQ(vxNumeric::smoothNoise_1D(4.9), vxNumeric::intNoise_1D(4));
    EXPECT_DOUBLE_EQ(vxNumeric::cosineInterpolate_1D(2, 4, 0), 2);
    EXPECT_NEAR(vxNumeric::cosineInterpolate_1D(2, 4, 1), 4, 1e-12);
    EXPECT_DOUBLE_EQ(vxNumeric::cubicInterpolate_1D(0, 1, 2, 3, 0), 1);
    EXPECT_DOUBLE_EQ(vxNumeric::cubicInterpolate_1D(0, 1, 2, 3, 1), 2);
}

// The hand-drawn jitter samples the noise at offsets along an outline; a
// huge outline from a damaged document takes it past the int range, where
// the lattice index must wrap round (as the noise's 32-bit arithmetic does)
// instead of converting out of range.
TEST(vxNumeric, NoiseBeyondTheIntRangeWrapsRoundItsLattice)
{
    const double turn = 4294967296.0; // 2^32
    EXPECT_EQ(vxNumeric::interpolateNoise_1D(turn + 5.25), vxNumeric::interpolateNoise_1D(5.25));
    EXPECT_EQ(vxNumeric::interpolateNoise_1D(-turn - 5.25), vxNumeric::interpolateNoise_1D(-5.25));
    EXPECT_EQ(vxNumeric::smoothNoise_1D(3 * turn + 7.9), vxNumeric::intNoise_1D(7));
    // The last lattice cell of the int range runs into the first.
    EXPECT_EQ(vxNumeric::interpolateNoise_1D(2147483647.5),
              vxNumeric::cosineInterpolate_1D(vxNumeric::intNoise_1D(2147483647),
                                              vxNumeric::intNoise_1D(-2147483647 - 1), 0.5));
    for (double x : { 2.2e9, 1e10, -3e11, 1e15 + 0.5 })
        EXPECT_LE(std::abs(vxNumeric::perlinNoise_1D(x)), 1.1111111111111112) << x;
}

// Infinite coefficients have no power of two that rescales them; the
// solvers take them as they are and find nothing in range.
TEST(vxNumeric, InfiniteCoefficientsAreNotRescaled)
{
    const double inf = std::numeric_limits<double>::infinity();
    QVector<double> roots(3, 0);
    EXPECT_EQ(vxNumeric::solveQuadratic(inf, 1, 1, roots, 0, 1), 0);
    EXPECT_EQ(vxNumeric::solveCubic(inf, 1, 1, 1, roots, 0, 1), 0);
    EXPECT_EQ(vxNumeric::solveCubic(1, -inf, 1, 1, roots, 0, 1), 0);
    EXPECT_EQ(roots.size(), 3);
}

TEST(vxNumeric, EllipsePointPositiveAnglesTurnTowardsY)
{
    const QRectF r(0, 0, 100, 50);
    const QPointF p0 = vxNumeric::ellipsePoint(r, 0);
    EXPECT_NEAR(p0.x(), 100, 1e-12);
    EXPECT_NEAR(p0.y(), 25, 1e-12);
    const QPointF p90 = vxNumeric::ellipsePoint(r, 90);
    EXPECT_NEAR(p90.x(), 50, 1e-9);
    EXPECT_NEAR(p90.y(), 50, 1e-12);
    const QPointF p450 = vxNumeric::ellipsePoint(r, 450);
    EXPECT_NEAR(p450.x(), p90.x(), 1e-9);
    EXPECT_NEAR(p450.y(), p90.y(), 1e-12);
    const QPointF flat = vxNumeric::ellipsePoint(QRectF(0, 0, 100, 0), 90);
    EXPECT_NEAR(flat.y(), 0.1, 1e-12);
    // The ray at 45° meets a 2:1 ellipse where y/x of the offset is 1.
    const vxPoint p45 = vxNumeric::ellipsePoint(vxRect(0, 0, 100, 50), 45);
    EXPECT_NEAR(p45.x - 50, p45.y - 25, 1e-9);
    const vxPoint huge = vxNumeric::ellipsePoint(vxRect(0, 0, 100, 50), 1e300);
    EXPECT_FALSE(huge.isNaN());
}

TEST(vxNumeric, ClampAndLog2)
{
    EXPECT_EQ(vxNumeric::clamp(5, 0, 1), 1);
    EXPECT_EQ(vxNumeric::clamp(-5, 0, 1), 0);
    EXPECT_EQ(vxNumeric::clamp(0.5, 0, 1), 0.5);
    EXPECT_DOUBLE_EQ(vxNumeric::log2(8), 3);
}

} // namespace
