#include "vxpoint.h"
#include "vxrect.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct AngleCase
{
    vxPoint p;
    double degrees;
};

class PointAngle : public ::testing::TestWithParam<AngleCase>
{
};

TEST_P(PointAngle, MeasuredFromXTowardsY)
{
    EXPECT_NEAR(GetParam().p.getAngle(), GetParam().degrees, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Cases, PointAngle,
                         ::testing::Values(AngleCase { vxPoint(0, 0), 0 }, AngleCase { vxPoint(1e-13, -1e-13), 0 },
                                           AngleCase { vxPoint(0, 1), 90 }, AngleCase { vxPoint(-1, 0), 180 },
                                           AngleCase { vxPoint(1, 1), 45 }, AngleCase { vxPoint(0, -1), -90 }));

TEST(vxPoint, AngleBetweenVectorsIsUnsignedDirectedAngleIsSigned)
{
    const vxPoint a(1, 0), b(0, -2);
    EXPECT_NEAR(a.getAngle(&b), 90, 1e-12);
    EXPECT_NEAR(a.getDirectedAngle(b), -90, 1e-12);
    EXPECT_TRUE(std::isnan(vxPoint(0, 0).getAngle(&b)));
}

TEST(vxPoint, RotationTurnsClockwiseOnScreen)
{
    // y points down, so +90 takes +x to +y (downwards on screen).
    const vxPoint r = vxPoint(1, 0).rotate(90);
    EXPECT_NEAR(r.x, 0, 1e-15);
    EXPECT_DOUBLE_EQ(r.y, 1);
    const vxPoint p(0.1, 0.7);
    const vxPoint same = p.rotate(0);
    EXPECT_EQ(same.x, p.x);
    EXPECT_EQ(same.y, p.y);
    const vxPoint center(10, 10);
    const vxPoint around = vxPoint(11, 10).rotate(90, &center);
    EXPECT_NEAR(around.x, 10, 1e-12);
    EXPECT_NEAR(around.y, 11, 1e-12);
}

TEST(vxPoint, ZeroVectorNormalisesToZeroButSetLengthGivesNaN)
{
    const vxPoint n = vxPoint(0, 0).normalize(1);
    EXPECT_EQ(n.x, 0);
    EXPECT_EQ(n.y, 0);
    vxPoint z(0, 0);
    z.setLength(1);
    EXPECT_TRUE(std::isnan(z.x) && std::isnan(z.y));
    vxPoint v(3, 4);
    v.setLength(10);
    EXPECT_DOUBLE_EQ(v.x, 6);
    EXPECT_DOUBLE_EQ(v.y, 8);
}

TEST(vxPoint, EqualsIsStrictIsCloseIsInclusive)
{
    EXPECT_FALSE(vxPoint(0, 0).equals(vxPoint(0.5, 0), 0.5));
    EXPECT_TRUE(vxPoint(0, 0).isClose(vxPoint(0.5, 0), 0.5));
    EXPECT_TRUE(vxPoint(0, 0).equals(vxPoint(0.4, -0.4), 0.5));
}

TEST(vxPoint, RoundsHalvesUpThroughIntegers)
{
    vxPoint p(2.5, -2.5);
    p.round();
    EXPECT_EQ(p.x, 3);
    EXPECT_EQ(p.y, -2);
    vxPoint q(-2.6, -0.4);
    q.round();
    EXPECT_EQ(q.x, -3);
    EXPECT_EQ(q.y, 0);
}

TEST(vxPoint, QuadrantsAndNaN)
{
    EXPECT_EQ(vxPoint(0, 0).getQuadrant(), 1);
    EXPECT_EQ(vxPoint(1, -1).getQuadrant(), 4);
    EXPECT_EQ(vxPoint(-1, 1).getQuadrant(), 2);
    EXPECT_EQ(vxPoint(-1, -1).getQuadrant(), 3);
    EXPECT_EQ(vxPoint(NAN, 1).getQuadrant(), 2);
}

TEST(vxPoint, NegateFlipsSignOfZero)
{
    const vxPoint n = vxPoint(0, 1).negate();
    EXPECT_TRUE(std::signbit(n.x));
    EXPECT_EQ(n.y, -1);
}

TEST(vxPoint, CollinearOrthogonalAndProject)
{
    EXPECT_TRUE(vxPoint(1, 1).isCollinear(vxPoint(-2, -2)));
    EXPECT_FALSE(vxPoint(1, 1).isCollinear(vxPoint(1, 1.001)));
    EXPECT_TRUE(vxPoint(1, 1).isOrthogonal(vxPoint(-1, 1)));
    vxPoint p(3, 4);
    p.project(vxPoint(2, 0));
    EXPECT_DOUBLE_EQ(p.x, 3);
    EXPECT_DOUBLE_EQ(p.y, 0);
    vxPoint q(3, 4);
    q.project(vxPoint(0, 0));
    EXPECT_EQ(q.x, 0);
    EXPECT_EQ(q.y, 0);
}

TEST(vxPoint, TextForm)
{
    EXPECT_EQ(vxPoint(1.5, -2).toString(), QStringLiteral("x: 1.5, y: -2"));
    EXPECT_EQ(vxRect(1, 2, 3, 4).toString(), QStringLiteral("x: 1, y: 2, width: 3, height: 4"));
}

TEST(vxRect, EdgesAreOutsideAndCornersTouch)
{
    const vxRect r(0, 0, 10, 10);
    EXPECT_FALSE(vxPoint(0, 5).isInside(r));
    EXPECT_FALSE(r.containsPt(vxPoint(10, 5)));
    EXPECT_TRUE(r.containsPt(vxPoint(5, 5)));
    const vxRect corner(10, 10, 5, 5);
    EXPECT_TRUE(r.touches(corner));
    EXPECT_FALSE(r.intersects(corner));
    EXPECT_TRUE(r.containsRect(vxRect(0, 0, 10, 10)));
}

TEST(vxRect, UniteIgnoresEmptyAndSetCenterIsConst)
{
    const vxRect r(0, 0, 10, 10);
    const vxRect u = r.unite(vxRect(100, 100, 0, 5));
    EXPECT_EQ(u.x, 0);
    EXPECT_EQ(u.width, 10);
    const vxRect u2 = vxRect(100, 100, 0, 5).unite(r);
    EXPECT_EQ(u2.x, 0);
    const vxRect both = r.unite(vxRect(20, -5, 5, 5));
    EXPECT_EQ(both.x, 0);
    EXPECT_EQ(both.y, -5);
    EXPECT_EQ(both.width, 25);
    EXPECT_EQ(both.height, 15);
    const vxRect moved = r.setCenter(vxPoint(0, 0));
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(moved.x, -5);
    EXPECT_EQ(moved.y, -5);
}

TEST(vxRect, TwoPointConstructorNormalises)
{
    const vxRect r(vxPoint(5, 1), vxPoint(2, 4));
    EXPECT_EQ(r.x, 2);
    EXPECT_EQ(r.y, 1);
    EXPECT_EQ(r.width, 3);
    EXPECT_EQ(r.height, 3);
}

TEST(vxRect, IntersectIsNotClampedAndIncludeCoversOrigin)
{
    const vxRect i = vxRect(0, 0, 10, 10).intersect(vxRect(20, 0, 10, 10));
    EXPECT_EQ(i.x, 20);
    EXPECT_EQ(i.width, -10);
    EXPECT_TRUE(i.isEmpty());
    const vxRect inc = vxRect().include(vxPoint(5, 7));
    EXPECT_EQ(inc.x, 0);
    EXPECT_EQ(inc.y, 0);
    EXPECT_EQ(inc.width, 5);
    EXPECT_EQ(inc.height, 7);
}

TEST(vxRect, ExpandAndAdjust)
{
    vxRect r(0, 0, 10, 10);
    r.expand(2, 4);
    EXPECT_EQ(r.x, -1);
    EXPECT_EQ(r.y, -2);
    EXPECT_EQ(r.width, 12);
    EXPECT_EQ(r.height, 14);
    r.adjust(1, 1, -1, -1);
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(r.width, 10);
}

} // namespace
