#include "pathfixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace graphics_test;

const QVector<double> kArch { 0, 0, 0, 10, 10, 10, 10, 0 };

void expectPoint(const vxPoint& p, double x, double y, double tol = 1e-12)
{
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
}

TEST(vxCurve, EndPointsExactAndNaNOutsideTheTimeRange)
{
    const QVector<double> v { 0.1, 0.2, 3, 4, 5, 6, 7.3, 8.9 };
    const vxPoint p0 = vxCurve::getPoint(v, 0);
    const vxPoint p1 = vxCurve::getPoint(v, 1);
    EXPECT_EQ(p0.x, 0.1);
    EXPECT_EQ(p0.y, 0.2);
    EXPECT_EQ(p1.x, 7.3);
    EXPECT_EQ(p1.y, 8.9);
    EXPECT_TRUE(vxCurve::getPoint(v, -1e-9).isNaN());
    EXPECT_TRUE(vxCurve::getTangent(v, 1.0000001).isNaN());
    EXPECT_TRUE(std::isnan(vxCurve::getCurvature(v, 2)));
    // An array without eight numbers never reads out of bounds.
    EXPECT_TRUE(vxCurve::getPoint(QVector<double> { 1, 2 }, 0.5).isNaN());
}

TEST(vxCurve, ZeroHandleCurveIsStraightNotLinear)
{
    const QVector<double> v = straightValues();
    expectPoint(vxCurve::getTangent(v, 0), 1, 0);
    expectPoint(vxCurve::getTangent(v, 1), 1, 0);
    expectPoint(vxCurve::getNormal(v, 0.5), 0, -1);
    EXPECT_EQ(vxCurve::getCurvature(v, 0.5), 0);
    EXPECT_TRUE(vxCurve::isStraight(v));
    EXPECT_FALSE(vxCurve::isLinear(v));
    EXPECT_TRUE(vxCurve::isLinear(linearValues()));
    EXPECT_TRUE(vxCurve::isStraight(linearValues()));
    EXPECT_FALSE(vxCurve::isStraight(QVector<double> { 0, 0, 12, 0, 9, 0, 10, 0 }));
    EXPECT_FALSE(vxCurve::isStraight(kArch));

    vxCurve curve(v);
    EXPECT_TRUE(curve.isHorizontal());
    EXPECT_FALSE(curve.isVertical());
    EXPECT_FALSE(curve.hasHandles());
}

TEST(vxCurve, TinyHandleIsZero)
{
    const QVector<double> v { 0, 0, 1e-13, 0, 10, 0, 10, 0 };
    EXPECT_FALSE(vxCurve::hasHandles(v));
    expectPoint(vxCurve::getTangent(v, 0), 1, 0);
    EXPECT_TRUE(vxCurve::hasHandles(kArch));
}

TEST(vxCurve, TangentIsUnitInTheDirectionOfTravel)
{
    expectPoint(vxCurve::getTangent(kArch, 0), 0, 1);
    expectPoint(vxCurve::getTangent(kArch, 0.5), 1, 0);
    expectPoint(vxCurve::getTangent(kArch, 1), 0, -1);
    expectPoint(vxCurve::getWeightedTangent(kArch, 0), 0, 30);
    EXPECT_NEAR(vxCurve::getTangent(kArch, 0.3).getLength(), 1, 1e-15);
    // The arch turns counter-clockwise on screen (y down): negative curvature.
    EXPECT_LT(vxCurve::getCurvature(kArch, 0.5), 0);
}

TEST(vxCurve, BoundsAndArea)
{
    const vxRect b = vxCurve::getBounds(kArch);
    EXPECT_NEAR(b.x, 0, 1e-12);
    EXPECT_NEAR(b.y, 0, 1e-12);
    EXPECT_NEAR(b.width, 10, 1e-12);
    EXPECT_NEAR(b.height, 7.5, 1e-12);
    const vxRect s = vxCurve::getBounds(straightValues());
    EXPECT_EQ(s.width, 10);
    EXPECT_EQ(s.height, 0);
    EXPECT_EQ(vxCurve::getArea(straightValues()), 0);
    EXPECT_NEAR(vxCurve::getArea(kArch), -60, 1e-12);
}

TEST(vxCurve, AddBoundsMonotoneWithMargin)
{
    QVector<double> roots { 0, 0 };
    double min[2] = { 0, 0 }, max[2] = { 10, 0 };
    vxCurve::addBounds(0, 3, 7, 10, 0, 2, min, max, roots);
    EXPECT_EQ(min[0], 0);
    EXPECT_EQ(max[0], 10);
    double min2[2] = { 5, 0 }, max2[2] = { 6, 0 };
    vxCurve::addBounds(0, 3, 7, 10, 0, 2, min2, max2, roots);
    EXPECT_EQ(min2[0], -1);
    EXPECT_EQ(max2[0], 11);
    vxCurve::addBounds(0, 3, 7, 10, 0, 2, nullptr, max2, roots);
}

TEST(vxCurve, ReleaseOfANewCurveReleasesItsSegmentsOnce)
{
    vxSegment* a = new vxSegment(0, 0);
    vxSegment* b = new vxSegment(1, 0);
    a->addRef();
    b->addRef();
    vxCurve* curve = new vxCurve(nullptr, a, b);
    EXPECT_EQ(a->m_refCount, 2);
    curve->release();
    EXPECT_EQ(a->m_refCount, 1);
    EXPECT_EQ(b->m_refCount, 1);
    a->release();
    b->release();
}

struct LinearCase
{
    const char* what;
    double value;
    double expected;
};

class LinearCurve : public ::testing::TestWithParam<LinearCase>
{
};

TEST_P(LinearCurve, TimesAndLengths)
{
    EXPECT_NEAR(GetParam().value, GetParam().expected, 1e-10) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LinearCurve,
    ::testing::Values(LinearCase { "length 0..1", vxCurve::getLength(linearValues(), 0, 1), 10 },
                      LinearCase { "length .25..75", vxCurve::getLength(linearValues(), 0.25, 0.75), 5 },
                      LinearCase { "time at 2.5", vxCurve::getTimeAt(linearValues(), 2.5, -100), 0.25 },
                      LinearCase { "time at -2.5", vxCurve::getTimeAt(linearValues(), -2.5, -100), 0.75 },
                      LinearCase { "time at 10", vxCurve::getTimeAt(linearValues(), 10, -100), 1 },
                      LinearCase { "time beyond", vxCurve::getTimeAt(linearValues(), 11, -100), -100 },
                      LinearCase { "zero offset", vxCurve::getTimeAt(linearValues(), 0, 0.3), 0.3 },
                      LinearCase { "back from start", vxCurve::getTimeAt(linearValues(), -1, 0), -100 },
                      LinearCase { "from a start time", vxCurve::getTimeAt(linearValues(), 2.5, 0.5), 0.75 },
                      LinearCase { "time of (5,0)", vxCurve::getTimeOf(linearValues(), vxPoint(5, 0)), 0.5 },
                      LinearCase { "time of (5,1e-7)", vxCurve::getTimeOf(linearValues(), vxPoint(5, 1e-7)), 0.5 },
                      LinearCase { "time of (5,1)", vxCurve::getTimeOf(linearValues(), vxPoint(5, 1)), -100 },
                      LinearCase { "nearest (5,3)", vxCurve::getNearestTime(linearValues(), vxPoint(5, 3)), 0.5 },
                      LinearCase { "nearest (-4,0)", vxCurve::getNearestTime(linearValues(), vxPoint(-4, 0)), 0 },
                      LinearCase { "nearest (14,2)", vxCurve::getNearestTime(linearValues(), vxPoint(14, 2)), 1 },
                      LinearCase { "straight point at .25", vxCurve::getPoint(straightValues(), 0.25).x, 1.5625 },
                      LinearCase { "straight length .25..75", vxCurve::getLength(straightValues(), 0.25, 0.75),
                                   6.875 }));

TEST(vxCurve, Iterations)
{
    EXPECT_EQ(vxCurve::getIterations(0, 1), 16);
    EXPECT_EQ(vxCurve::getIterations(0, 0.05), 2);
    EXPECT_EQ(vxCurve::getIterations(0, 0.09), 3);
    EXPECT_EQ(vxCurve::getIterations(0.5, 0.5), 2);
    EXPECT_EQ(vxCurve::getIterations(0, std::nan("")), 2);
}

TEST(vxCurve, Parts)
{
    const QVector<double> mid = vxCurve::getPart(linearValues(), 0.25, 0.75);
    EXPECT_NEAR(mid[0], 2.5, 1e-12);
    EXPECT_NEAR(mid[6], 7.5, 1e-12);
    const QVector<double> back = vxCurve::getPart(linearValues(), 0.75, 0.25);
    EXPECT_NEAR(back[0], 7.5, 1e-12);
    EXPECT_NEAR(back[6], 2.5, 1e-12);
    EXPECT_EQ(vxCurve::getPart(linearValues(), 0, 1), linearValues());

    vxCurve arch(kArch);
    vxCurve* part = arch.getPart(0.5, 1);
    const vxPoint start = part->getPoint1();
    const vxPoint half = vxCurve::getPoint(kArch, 0.5);
    EXPECT_NEAR(start.x, half.x, 1e-12);
    EXPECT_NEAR(start.y, half.y, 1e-12);
    EXPECT_EQ(part->path(), nullptr);
    part->release();
}

TEST(vxCurve, TimeAtOffsetInvertsArcLength)
{
    for (double t : { 0.1, 0.33, 0.5, 0.8, 0.97 }) {
        const double offset = vxCurve::getLength(kArch, 0, t);
        EXPECT_NEAR(vxCurve::getTimeAt(kArch, offset, -100), t, 1e-9) << t;
        const double back = vxCurve::getLength(kArch, t, 1);
        EXPECT_NEAR(vxCurve::getTimeAt(kArch, -back, -100), t, 1e-9) << t;
    }
}

TEST(vxCurve, SolveCubicOfACoordinate)
{
    QVector<double> roots;
    EXPECT_EQ(vxCurve::solveCubic(kArch, 1, 20, roots, 0, 1), 0);
    EXPECT_TRUE(roots.isEmpty());
    ASSERT_EQ(vxCurve::solveCubic(kArch, 1, 7.5, roots, 0, 1), 1);
    EXPECT_NEAR(roots[0], 0.5, 1e-9);
    ASSERT_EQ(vxCurve::solveCubic(kArch, 0.9, 5, roots, 0, 1), 1);
    EXPECT_NEAR(roots[0], 0.5, 1e-9);
}

TEST(vxCurve, DivideFreeStanding)
{
    vxCurve* curve = new vxCurve(straightValues());
    EXPECT_EQ(curve->divideAtTime(3e-7, false), nullptr);
    EXPECT_EQ(curve->divideAtTime(0.9999999, false), nullptr);
    vxCurve* next = curve->divideAtTime(0.5, false);
    ASSERT_NE(next, nullptr);
    expectPoint(curve->getPoint2(), 5, 0);
    expectPoint(next->getPoint1(), 5, 0);
    expectPoint(next->getPoint2(), 10, 0);
    EXPECT_FALSE(curve->hasHandles());
    EXPECT_FALSE(next->hasHandles());
    EXPECT_EQ(curve->segment2(), next->segment1());
    next->release();
    curve->release();
}

TEST(vxCurve, DivideWithHandlesTracesTheOldCurve)
{
    vxCurve* curve = new vxCurve(kArch);
    vxCurve* next = curve->divideAtTime(0.5, false);
    ASSERT_NE(next, nullptr);
    for (double t : { 0.0, 0.25, 0.5, 0.75, 1.0 }) {
        const vxPoint a = curve->getPointAtTime(t);
        const vxPoint b = vxCurve::getPoint(kArch, t / 2);
        EXPECT_NEAR(a.x, b.x, 1e-12);
        EXPECT_NEAR(a.y, b.y, 1e-12);
        const vxPoint c = next->getPointAtTime(t);
        const vxPoint d = vxCurve::getPoint(kArch, 0.5 + t / 2);
        EXPECT_NEAR(c.x, d.x, 1e-12);
        EXPECT_NEAR(c.y, d.y, 1e-12);
    }
    next->release();
    curve->release();
}

TEST(vxCurve, CachedLengthIsMeasuredOnceAndClearedOnChange)
{
    vxCurve curve(kArch);
    EXPECT_EQ(curve.m_length, 0);
    const double length = curve.getLength();
    EXPECT_EQ(curve.m_length, length);
    curve.clearHandles();
    EXPECT_EQ(curve.m_length, 0);
    EXPECT_NEAR(curve.getLength(), std::sqrt(200.0) - std::sqrt(200.0) + 10, 1e-12);
}

TEST(vxCurve, TextForm)
{
    vxCurve curve(kArch);
    EXPECT_EQ(curve.toString(), QStringLiteral("point1: x: 0, y: 0 handle1: x: 0, y: 10 handle2: x: 0, y: 10 point2: x: 10, y: 0"));
    vxCurve flat(straightValues());
    EXPECT_EQ(flat.toString(), QStringLiteral("point1: x: 0, y: 0 point2: x: 10, y: 0"));
}

} // namespace
