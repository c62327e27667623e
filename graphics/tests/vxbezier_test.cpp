#include "vxbezier.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <cmath>

namespace {

const double kKappa = 0.55228474983;

void expectPoint(const vxPoint& p, double x, double y, double tol = 1e-9)
{
    EXPECT_NEAR(p.x, x, tol) << "y " << p.y;
    EXPECT_NEAR(p.y, y, tol) << "x " << p.x;
}

// Point of a cubic at t.
vxPoint at(const vxPoint& a, const vxPoint& b, const vxPoint& c, const vxPoint& d, double t)
{
    const double u = 1 - t;
    return a * (u * u * u) + b * (3 * u * u * t) + c * (3 * u * t * t) + d * (t * t * t);
}

TEST(vxBezier, FullTurnFromZeroIsTheQuadrantTable)
{
    QVector<vxPoint> v;
    const vxPoint start = vxBezier::arcToBezier(vxRect(0, 0, 100, 100), 0, 360, v);
    ASSERT_EQ(v.size(), 12);
    expectPoint(start, 100, 50, 0);
    // P11 first, P0 last: counter-clockwise on screen, through the top.
    expectPoint(v[0], 100, 50 - 50 * kKappa, 0);
    expectPoint(v[2], 50, 0, 0);
    expectPoint(v[11], 100, 50, 0);
    QVector<vxPoint> w;
    vxBezier::arcToBezier(vxRect(0, 0, 100, 100), 0, 720, w);
    ASSERT_EQ(w.size(), 12);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(w[i].x, v[i].x);
}

TEST(vxBezier, PositiveSweepRunsCounterClockwiseOnScreen)
{
    QVector<vxPoint> up;
    expectPoint(vxBezier::arcToBezier(vxRect(0, 0, 100, 100), 0, 90, up), 100, 50);
    ASSERT_EQ(up.size(), 3);
    expectPoint(up[0], 100, 50 - 50 * kKappa);
    expectPoint(up[2], 50, 0);

    QVector<vxPoint> down;
    vxBezier::arcToBezier(vxRect(0, 0, 100, 100), 0, -90, down);
    ASSERT_EQ(down.size(), 3);
    expectPoint(down[0], 100, 50 + 50 * kKappa);
    expectPoint(down[2], 50, 100);

    // 90 is the top of the ellipse.
    QVector<vxPoint> fromTop;
    expectPoint(vxBezier::arcToBezier(vxRect(0, 0, 100, 100), 90, 90, fromTop), 50, 0);
    ASSERT_EQ(fromTop.size(), 3);
    expectPoint(fromTop[2], 0, 50);
}

TEST(vxBezier, SplitQuadrantsAtFortyFive)
{
    EXPECT_NEAR(vxBezier::arcAngle(45), 0.5, 1e-13);
    EXPECT_EQ(vxBezier::arcAngle(0), 0);
    EXPECT_EQ(vxBezier::arcAngle(90), 1);
    QVector<vxPoint> v;
    const vxPoint start = vxBezier::arcToBezier(vxRect(0, 0, 100, 100), 45, 90, v);
    ASSERT_EQ(v.size(), 6);
    const double r = 50 / std::sqrt(2.0);
    expectPoint(start, 50 + r, 50 - r);
    expectPoint(v[2], 50, 0, 1e-6);
    expectPoint(v[5], 50 - r, 50 - r);
    // Every piece stays on the circle within the approximation's error.
    vxPoint from = start;
    for (int k = 0; k < 2; ++k) {
        for (double t = 0; t <= 1; t += 0.125) {
            const vxPoint p = at(from, v[3 * k], v[3 * k + 1], v[3 * k + 2], t);
            EXPECT_NEAR(std::hypot(p.x - 50, p.y - 50), 50, 0.02);
        }
        from = v[3 * k + 2];
    }
}

TEST(vxBezier, EmptySweepAndDegenerateInput)
{
    QVector<vxPoint> v;
    expectPoint(vxBezier::arcToBezier(vxRect(0, 0, 100, 100), 0, 0, v), 100, 50);
    EXPECT_TRUE(v.isEmpty());
    expectPoint(vxBezier::arcToBezier(vxRect(0, 0, 100, 100), 30, 0, v), 50 + 50 * std::cos(M_PI / 6),
                50 - 50 * std::sin(M_PI / 6));
    EXPECT_TRUE(v.isEmpty());
    expectPoint(vxBezier::arcToBezier(vxRect(0, 0, 0, 100), 0, 90, v), 0, 0, 0);
    EXPECT_TRUE(v.isEmpty());
}

TEST(vxBezier, NaNWarnsOnce)
{
    static int warnings = 0;
    static QString lastWarning;
    warnings = 0;
    const QtMessageHandler old = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& msg) {
        if (type == QtWarningMsg) {
            ++warnings;
            lastWarning = msg;
        }
    });
    QVector<vxPoint> v;
    const vxPoint p = vxBezier::arcToBezier(vxRect(0, 0, 100, 100), 0, NAN, v);
    qInstallMessageHandler(old);
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(lastWarning, QStringLiteral("Arc to bezier, adding arc where a parameter is NaN, results are undefined"));
    expectPoint(p, 0, 0, 0);
    EXPECT_TRUE(v.isEmpty());
}

TEST(vxBezier, StartOnAQuadrantBoundaryIsNotSplit)
{
    QVector<vxPoint> v;
    vxBezier::arcToBezier(vxRect(0, 0, 100, 100), 90, 45, v);
    ASSERT_EQ(v.size(), 3);
    // An unsplit quarter would have its first control point at P8.
    const double r = 50 / std::sqrt(2.0);
    expectPoint(v[2], 50 - r, 50 - r);
    EXPECT_NEAR(v[0].y, 0, 1e-12);
}

TEST(vxBezier, AppendsAfterWhatTheVectorHolds)
{
    QVector<vxPoint> v;
    vxBezier::arcToBezier(vxRect(0, 0, 100, 100), 0, 90, v);
    vxBezier::arcToBezier(vxRect(0, 0, 100, 100), 180, 90, v);
    ASSERT_EQ(v.size(), 6);
    expectPoint(v[2], 50, 0);
    expectPoint(v[5], 50, 100);

    QVector<QPointF> q { QPointF(-1, -1) };
    const QPointF s = vxBezier::arcToBezier(QRectF(0, 0, 100, 100), 0, 90, q);
    ASSERT_EQ(q.size(), 4);
    EXPECT_EQ(q[0], QPointF(-1, -1));
    EXPECT_NEAR(s.x(), 100, 1e-12);
}

TEST(vxBezier, IntervalsAndSplits)
{
    const vxBezier line = vxBezier::fromPoints(vxPoint(0, 0), vxPoint(1, 0), vxPoint(2, 0), vxPoint(3, 0));
    const vxBezier whole = line.bezierOnInterval(0, 1);
    EXPECT_EQ(whole.p2.x, 1);
    EXPECT_EQ(whole.p4.x, 3);
    const vxBezier mid = line.bezierOnInterval(0.25, 0.75);
    expectPoint(mid.p1, 0.75, 0, 1e-15);
    expectPoint(mid.p2, 1.25, 0, 1e-15);
    expectPoint(mid.p3, 1.75, 0, 1e-15);
    expectPoint(mid.p4, 2.25, 0, 1e-15);

    vxBezier c = line;
    c.parameterSplitLeft(0.5, nullptr);
    EXPECT_EQ(c.p1.x, 0);
    vxBezier left;
    c.parameterSplitLeft(0.5, &left);
    expectPoint(left.p4, 1.5, 0, 1e-15);
    expectPoint(c.p1, 1.5, 0, 1e-15);
    expectPoint(c.p4, 3, 0, 0);
}

} // namespace
