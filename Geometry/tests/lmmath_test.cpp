#include "lmmath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
void expectNear(const QPointF& actual, const QPointF& expected, double tolerance = 1e-9)
{
    EXPECT_NEAR(actual.x(), expected.x(), tolerance) << "x";
    EXPECT_NEAR(actual.y(), expected.y(), tolerance) << "y";
}
} // namespace

TEST(LMMath, NormalizeRectIsNeverEmpty)
{
    EXPECT_EQ(LMMath::lmNormalizeRect({ 5, 5 }, { 5, 9 }), QRectF(5, 5, 0.5, 4));
    EXPECT_EQ(LMMath::lmNormalizeRect({ 3, 8 }, { 1, 2 }), QRectF(1, 2, 2, 6));
    EXPECT_EQ(LMMath::lmNormalizeRect({ -4, 7 }, { -4, 7 }), QRectF(-4, 7, 0.5, 0.5));
}

TEST(LMMath, RectInDistance)
{
    struct Case
    {
        QRectF a, b;
        unsigned dist;
        bool expected;
    } cases[] = {
        { { 0, 0, 10, 10 }, { 0, 12, 10, 10 }, 5, true }, // gap 2
        { { 0, 0, 10, 10 }, { 0, 12, 10, 10 }, 2, false }, // 2 is not less than 2
        { { 0, 0, 10, 10 }, { 30, 12, 10, 10 }, 5, false }, // 20 apart horizontally
        { { 0, 12, 10, 10 }, { 0, 0, 10, 10 }, 5, true }, // b above a
        { { 0, 0, 10, 10 }, { 5, 8, 10, 10 }, 3, true }, // overlap by 2 vertically
        { { 0, 0, 100, 100 }, { 10, 40, 10, 10 }, 5, false }, // inside, edges far apart
    };
    for (const Case& c : cases)
        EXPECT_EQ(LMMath::lmIsRectFInDist(c.a, c.b, c.dist), c.expected)
            << ::testing::PrintToString(c.a) << " " << ::testing::PrintToString(c.b) << " " << c.dist;
}

TEST(LMMath, UnitVectors)
{
    EXPECT_TRUE(LMMath::lmIsUnitVector({ 0.6, 0.8 }));
    EXPECT_FALSE(LMMath::lmIsUnitVector({ 0.6, 0.9 }));
    expectNear(LMMath::lmUnitVector({ 3, 4 }), { 0.6, 0.8 });
    EXPECT_EQ(LMMath::lmUnitVector({ 0, 0 }), QPointF(0, 0));
    const QPointF nan = LMMath::lmUnitVector({ std::nan(""), 1 });
    EXPECT_TRUE(std::isnan(nan.x()));
}

TEST(LMMath, Determinant)
{
    double r1[] = { 2, 0, 1 };
    double r2[] = { 1, 3, 2 };
    double r3[] = { 1, 1, 1 };
    EXPECT_DOUBLE_EQ(LMMath::lmDeterminate(r1, r2, r3), 2 * (3 - 2) - 0 + 1 * (1 - 3));
}

TEST(LMMath, Directions)
{
    EXPECT_DOUBLE_EQ(LMMath::lmAtan({ 0, 0 }, { 1, 0 }), 180);
    EXPECT_DOUBLE_EQ(LMMath::lmAtan({ 0, 1 }, { 0, 0 }), 90);
    EXPECT_DOUBLE_EQ(LMMath::lmAtan({ 0, -1 }, { 0, 0 }), -90);
    EXPECT_DOUBLE_EQ(LMMath::lmAtan({ -1, -1 }, { 0, 0 }), -135);
    EXPECT_TRUE(std::isnan(LMMath::lmAtan({ 2, 2 }, { 2, 2 })));

    EXPECT_DOUBLE_EQ(LMMath::lmAtan2({ 0, -1 }, { 0, 0 }), 270);
    EXPECT_DOUBLE_EQ(LMMath::lmAtan2({ 0, 1 }, { 0, 0 }), 90);
    EXPECT_DOUBLE_EQ(LMMath::lmAtan2({ 0.05, 0.01 }, { 0, 0 }), 0);
    EXPECT_DOUBLE_EQ(LMMath::lmAtan2({ -0.05, 0.01 }, { 0, 0 }), 180);
    EXPECT_DOUBLE_EQ(LMMath::lmAtan2({ 1, -1 }, { 0, 0 }), 315);
    EXPECT_DOUBLE_EQ(LMMath::lmAtan2({ -1, -1 }, { 0, 0 }), 225);
}

TEST(LMMath, LineSide)
{
    EXPECT_EQ(LMMath::lmLineSide({ 0, 0 }, { 10, 0 }, { 5, 5 }), 1);
    EXPECT_EQ(LMMath::lmLineSide({ 0, 0 }, { 10, 0 }, { 5, -5 }), 2);
    EXPECT_EQ(LMMath::lmLineSide({ 0, 0 }, { 10, 0 }, { 5, 0.05 }), 4);
    EXPECT_EQ(LMMath::lmLineSide({ 10, 0 }, { 0, 0 }, { 5, 0 }), 3);
    EXPECT_EQ(LMMath::lmLineSide({ 10, 0 }, { 0, 0 }, { 15, 0 }), 4);
}

TEST(LMMath, ProjectionAndFoot)
{
    expectNear(LMMath::lmProjection({ 0, 0 }, { 3, 5 }, { 10, 0 }), { 3, 0 });
    expectNear(LMMath::lmProjection({ 0, 0 }, { 2, 0 }, { 1, 1 }), { 1, 1 });
    const QPointF degenerate = LMMath::lmProjection({ 1, 1 }, { 2, 2 }, { 1, 1 });
    EXPECT_TRUE(std::isnan(degenerate.x()));

    EXPECT_EQ(LMMath::lmUprightPoint({ 0, 0 }, { 0, 10 }, { 5, 5 }), QPointF(0, 5));
    EXPECT_EQ(LMMath::lmUprightPoint({ 0, 3 }, { 10, 3 }, { 5, 8 }), QPointF(5, 3));
    // A sloped line: single-precision coordinates.
    const QPointF foot = LMMath::lmUprightPoint({ 0, 0 }, { 3, 1 }, { 1, 2 });
    EXPECT_EQ(foot.x(), double(float(foot.x())));
    EXPECT_EQ(foot.y(), double(float(foot.y())));
    expectNear(foot, { 1.5, 0.5 }, 1e-6);
}

TEST(LMMath, TurnsAndAngles)
{
    EXPECT_EQ(LMMath::lmVectorDir({ 0, 0 }, { 10, 0 }, { 10, 10 }, 0.5), 1);
    EXPECT_EQ(LMMath::lmVectorDir({ 0, 0 }, { 10, 0 }, { 10, -10 }, 0.5), -1);
    EXPECT_EQ(LMMath::lmVectorDir({ 0, 0 }, { 10, 0 }, { 20, 0.01 }, 0.5), 0);

    EXPECT_EQ(LMMath::lmOrtTurnOrder({ 0, 0 }, { 10, 0 }, { 10, 10 }), 1);
    EXPECT_EQ(LMMath::lmOrtTurnOrder({ 0, 0 }, { 10, 0 }, { 10, -10 }), 2);
    EXPECT_EQ(LMMath::lmOrtTurnOrder({ 0, 0 }, { 5, 0 }, { 10, 0 }), 3);
    EXPECT_EQ(LMMath::lmOrtTurnOrder({ 0, 0 }, { 10, 0 }, { 5, 0 }), 0);
    EXPECT_EQ(LMMath::lmOrtTurnOrder({ 0, 0 }, { 0, -3 }, { 0, 5 }), 0);
    EXPECT_EQ(LMMath::lmOrtTurnOrder({ 0, 0 }, { 0, 3 }, { 0, 5 }), 3);

    const double d = LMMath::lmDegree({ 10, 0 }, { 0, 0 }, { 0, 10 });
    EXPECT_NEAR(std::fabs(d), 90, 1e-9);
    EXPECT_NEAR(LMMath::lmDegree({ 0, 10 }, { 0, 0 }, { 10, 0 }), -d, 1e-9);
    EXPECT_NEAR(LMMath::lmDegree({ 1, 1 }, { 0, 0 }, { 3, 3 }), 0, 1e-6);
    EXPECT_NEAR(LMMath::lmDegree({ 1, 1 }, { 0, 0 }, { -3, -3 }), 180, 1e-6);
    EXPECT_TRUE(std::isnan(LMMath::lmDegree({ 0, 0 }, { 0, 0 }, { 1, 0 })));
}

TEST(LMMath, EllipsePoint)
{
    const QRectF r(0, 0, 100, 50);
    expectNear(LMMath::lmEllipsePoint(r, 0), { 100, 25 });
    expectNear(LMMath::lmEllipsePoint(r, 90), { 50, 50 });
    expectNear(LMMath::lmEllipsePoint(r, 450), LMMath::lmEllipsePoint(r, 90));
    expectNear(LMMath::lmEllipsePoint(r, -90), { 50, 0 });
    expectNear(LMMath::lmEllipsePoint(r, 180), { 0, 25 });
    expectNear(LMMath::lmEllipsePoint(r, -270), { 50, 50 });
    // A flat rectangle counts as 0.1 high.
    expectNear(LMMath::lmEllipsePoint(QRectF(0, 0, 10, 0), 90), { 5, 0.1 });
}

TEST(LMMath, CrossPoints)
{
    QPointF out(-1, -1);
    EXPECT_EQ(LMMath::lmCrossPoint({ 0, 0 }, { 10, 0 }, { 5, -5 }, { 5, 5 }, out), 1);
    EXPECT_EQ(out, QPointF(5, 0));
    out = QPointF(-1, -1);
    EXPECT_EQ(LMMath::lmCrossPoint({ 0, 0 }, { 10, 0 }, { 0, 1 }, { 10, 1 }, out), 2);
    EXPECT_EQ(LMMath::lmCrossPoint({ 0, 0 }, { 10, 0 }, { 20, 0 }, { 30, 0 }, out), 0);
    EXPECT_EQ(out, QPointF(-1, -1));
    EXPECT_EQ(LMMath::lmCrossPoint({ 0, 0 }, { 1, 0 }, { 5, 5 }, { 5, 6 }, out), 1);
    EXPECT_EQ(out, QPointF(5, 0)) << "the crossing may lie outside both segments";

    out = QPointF(-1, -1);
    EXPECT_TRUE(LMMath::lmCrossPoint3({ 0, 0 }, { 10, 0 }, { 5, -5 }, { 5, 5 }, out, 5));
    EXPECT_EQ(out, QPointF(5, 0));
    out = QPointF(-1, -1);
    EXPECT_FALSE(LMMath::lmCrossPoint3({ 0, 0 }, { 10, 0 }, { 5, -5 }, { 5, 5 }, out, 6));
    EXPECT_FALSE(LMMath::lmCrossPoint3({ 0, 0 }, { 10, 0 }, { 12, -5 }, { 12, 5 }, out, 0));
    EXPECT_TRUE(LMMath::lmCrossPoint3({ 0, 0 }, { 10, 0 }, { 12, -5 }, { 12, 5 }, out, -3));
    EXPECT_EQ(out, QPointF(12, 0));
    EXPECT_FALSE(LMMath::lmCrossPoint3({ 0, 0 }, { 10, 0 }, { 0, 1 }, { 10, 1 }, out, 0));
}
