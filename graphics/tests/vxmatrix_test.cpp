#include "vxline.h"
#include "vxmatrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

void expectPoint(const vxPoint& p, double x, double y, double tol = 1e-12)
{
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
}

TEST(vxMatrix, RotateNinetyMapsXToY)
{
    vxMatrix m;
    m.rotate(90);
    EXPECT_NEAR(m.a, 0, 1e-16);
    EXPECT_DOUBLE_EQ(m.b, 1);
    EXPECT_DOUBLE_EQ(m.c, -1);
    expectPoint(m.transformPoint(vxPoint(1, 0)), 0, 1);
}

TEST(vxMatrix, LastStepActsFirst)
{
    vxMatrix m;
    m.scale(2, 2);
    m.translate(10, 0);
    expectPoint(m.transformPoint(vxPoint(0, 0)), 20, 0);
}

TEST(vxMatrix, ScaleAboutCenterKeepsCenterAndShear)
{
    vxMatrix m;
    const vxPoint center(5, 5);
    m.scale(2, 2, &center);
    expectPoint(m.transformPoint(center), 5, 5);
    vxMatrix s;
    s.shear(1, 0);
    expectPoint(s.transformPoint(vxPoint(0, 1)), 1, 1);
}

TEST(vxMatrix, AppendAppliesArgumentFirstPrependAfter)
{
    vxMatrix base;
    base.rotate(30);
    base.translate(3, 4);
    vxMatrix m;
    m.scale(2, 3);
    m.translate(1, -1);
    const vxPoint p(7, -2);

    vxMatrix appended = base;
    appended.append(m);
    const vxPoint expectedAppend = base.transformPoint(m.transformPoint(p));
    expectPoint(appended.transformPoint(p), expectedAppend.x, expectedAppend.y);

    vxMatrix prepended = base;
    prepended.prepend(m);
    const vxPoint expectedPrepend = m.transformPoint(base.transformPoint(p));
    expectPoint(prepended.transformPoint(p), expectedPrepend.x, expectedPrepend.y);
}

TEST(vxMatrix, InvertAndItsGuards)
{
    vxMatrix m(2, 0, 0, 4, 10, 20);
    vxMatrix inv = m;
    inv.invert();
    expectPoint(inv.transformPoint(m.transformPoint(vxPoint(3, 5))), 3, 5);
    expectPoint(m.inverseTransform(vxPoint(16, 40)), 3, 5);

    vxMatrix bad(1, 0, 0, 1, 0, std::numeric_limits<double>::infinity());
    bad.invert();
    EXPECT_EQ(bad.a, 1);
    EXPECT_TRUE(std::isinf(bad.ty));
    EXPECT_FALSE(vxMatrix(0, 0, 0, 0, 0, 0).isInvertible());
    EXPECT_TRUE(vxMatrix().isIdentity());
    EXPECT_FALSE(vxMatrix()._orNullIfIdentity());
}

TEST(vxMatrix, TransformBoundsOfRotatedRect)
{
    vxMatrix m;
    m.rotate(90);
    const vxRect r = m.transformBounds(vxRect(0, 0, 10, 20));
    EXPECT_NEAR(r.x, -20, 1e-12);
    EXPECT_NEAR(r.y, 0, 1e-12);
    EXPECT_NEAR(r.width, 20, 1e-12);
    EXPECT_NEAR(r.height, 10, 1e-12);
}

TEST(vxMatrix, TransformCoordsNeverWritesPastTheArray)
{
    vxMatrix m(1, 0, 0, 1, 1, 1);
    QVector<double> coords { 0, 0, 1, 1 };
    m.transformCoords(coords, 5);
    ASSERT_EQ(coords.size(), 4);
    EXPECT_EQ(coords[3], 2);
}

TEST(vxLine, SegmentsMeetingAtAnEndCross)
{
    const vxLine a(0, 0, 10, 0, false);
    const vxLine b(10, -5, 10, 5, false);
    expectPoint(a.intersect(b, false), 10, 0);
    const vxLine c(10 + 1e-9, -5, 10 + 1e-9, 5, false);
    EXPECT_TRUE(a.intersect(c, false).isNaN());
    expectPoint(a.intersect(c, true), 10 + 1e-9, 0);
    EXPECT_TRUE(a.intersect(vxLine(0, 1, 10, 1, false), true).isNaN());
}

TEST(vxLine, SideOnTheExtension)
{
    const vxLine l(0, 0, 10, 0, false);
    EXPECT_EQ(l.getSide(vxPoint(15, 0), false), 1);
    EXPECT_EQ(l.getSide(vxPoint(-5, 0), false), -1);
    EXPECT_EQ(l.getSide(vxPoint(5, 0), false), 0);
    EXPECT_EQ(l.getSide(vxPoint(15, 0), true), 0);
    EXPECT_EQ(l.getSide(vxPoint(5, 1), true), -1);
    EXPECT_EQ(l.getSide(vxPoint(5, -1), true), 1);
}

TEST(vxLine, DistancesIncludingZeroVector)
{
    EXPECT_EQ(vxLine(0, 0, 0, 0, true).getDistance(vxPoint(3, 4)), 3);
    EXPECT_DOUBLE_EQ(vxLine(0, 0, 1, 1, true).getDistance(vxPoint(1, 0)), std::sqrt(0.5));
    // The axis-parallel shortcuts agree with the general formula's sign.
    EXPECT_EQ(vxLine::getSignedDistance(0, 0, 0, 5, 2, 1, true), 2);
    EXPECT_EQ(vxLine::getSignedDistance(0, 0, 5, 0, 2, 1, true), -1);
    EXPECT_DOUBLE_EQ(vxLine::getSignedDistance(0, 0, 5, 5e-300, 2, 1, true), -1);
}

TEST(vxLine, CollinearAndOrthogonal)
{
    EXPECT_TRUE(vxLine(0, 0, 2, 2, true).isCollinear(vxLine(5, 0, -1, -1, true)));
    EXPECT_TRUE(vxLine(0, 0, 2, 2, true).isOrthogonal(vxLine(5, 0, -1, 1, true)));
}

} // namespace
