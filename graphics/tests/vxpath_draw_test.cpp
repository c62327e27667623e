#include "pathfixtures.h"
#include "vxbezier.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace graphics_test;

void expectPoint(const vxPoint& p, double x, double y, double tol = 1e-9)
{
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
}

TEST(vxPathDraw, MoveToReplacesALoneSegment)
{
    PathPtr p = makePath({});
    p->moveTo(1, 1);
    EXPECT_EQ(p->m_segments.size(), 1);
    p->moveTo(2, 2);
    ASSERT_EQ(p->m_segments.size(), 1);
    EXPECT_EQ(p->m_segments[0]->point.x, 2);
    p->lineTo(5, 5);
    p->moveTo(9, 9);
    EXPECT_EQ(p->m_segments.size(), 2);
}

TEST(vxPathDraw, CubicAndQuadraticHandles)
{
    PathPtr p = makePath({});
    p->moveTo(0, 0);
    p->cubicCurveTo(vxPoint(10, 0), vxPoint(20, 10), vxPoint(20, 20));
    expectPoint(p->m_segments[0]->handleOut, 10, 0);
    expectPoint(p->m_segments[1]->handleIn, 0, -10);
    expectPoint(p->m_segments[1]->handleOut, 0, 0);

    PathPtr q = makePath({});
    q->moveTo(0, 0);
    q->quadraticCurveTo(vxPoint(10, 0), vxPoint(10, 10));
    expectPoint(q->m_segments[0]->handleOut, 20.0 / 3, 0, 1e-12);
    expectPoint(q->m_segments[1]->handleIn, 0, -20.0 / 3, 1e-12);

    PathPtr empty = makePath({});
    empty->cubicCurveTo(vxPoint(1, 1), vxPoint(2, 2), vxPoint(3, 3));
    empty->quadraticCurveTo(vxPoint(1, 1), vxPoint(2, 2));
    empty->lineBy(vxPoint(1, 1));
    EXPECT_TRUE(empty->isEmpty());
}

TEST(vxPathDraw, RelativeForms)
{
    PathPtr p = makePath({ vxPoint(10, 10) });
    p->lineBy(vxPoint(5, 0));
    expectPoint(p->m_segments[1]->point, 15, 10);
    p->cubicCurveBy(vxPoint(1, 0), vxPoint(2, 1), vxPoint(3, 3));
    expectPoint(p->m_segments[2]->point, 18, 13);
    expectPoint(p->m_segments[1]->handleOut, 1, 0);
}

TEST(vxPathDraw, LengthsOpenAndClosed)
{
    PathPtr p = makePath({ vxPoint(0, 0), vxPoint(30, 0), vxPoint(30, 40) });
    EXPECT_DOUBLE_EQ(p->getLength(), 70);
    PathPtr c = makePath({ vxPoint(0, 0), vxPoint(30, 0), vxPoint(30, 40) }, true);
    EXPECT_DOUBLE_EQ(c->getLength(), 120);
    EXPECT_EQ(makePath({ vxPoint(1, 1) })->getLength(), 0);
}

TEST(vxPathDraw, CurveAtOffset)
{
    PathPtr p = makePath({ vxPoint(0, 0), vxPoint(30, 0), vxPoint(30, 40) });
    const QList<vxCurve*> c = p->getCurves();
    double offset = 30;
    EXPECT_EQ(p->getCurveAtOff(offset), c[1]);
    EXPECT_EQ(offset, 0);
    offset = 70;
    EXPECT_EQ(p->getCurveAtOff(offset), nullptr);
    offset = 75;
    EXPECT_EQ(p->getCurveAtOff(offset), c[1]);
    EXPECT_EQ(offset, 5);
    offset = 12;
    EXPECT_EQ(makePath({})->getCurveAtOff(offset), nullptr);
    EXPECT_EQ(offset, 12);
}

TEST(vxPathDraw, SvgArcHalfCircles)
{
    PathPtr cw = makePath({ vxPoint(0, 0) });
    cw->arcTo(vxPoint(10, 0), vxSize(5, 5), 0, true, false);
    ASSERT_EQ(cw->m_segments.size(), 3);
    expectPoint(cw->m_segments[1]->point, 5, -5);
    expectPoint(cw->m_segments[2]->point, 10, 0);

    PathPtr ccw = makePath({ vxPoint(0, 0) });
    ccw->arcTo(vxPoint(10, 0), vxSize(5, 5), 0, false, false);
    ASSERT_EQ(ccw->m_segments.size(), 3);
    expectPoint(ccw->m_segments[1]->point, 5, 5);
}

TEST(vxPathDraw, SvgArcScalesRadiiUpAndHandlesDegenerateInput)
{
    PathPtr p = makePath({ vxPoint(0, 0) });
    p->arcTo(vxPoint(10, 0), vxSize(1, 1), 0, true, false);
    ASSERT_EQ(p->m_segments.size(), 3);
    expectPoint(p->m_segments[1]->point, 5, -5);

    PathPtr line = makePath({ vxPoint(0, 0) });
    line->arcTo(vxPoint(10, 0), vxSize(0, 5), 0, true, false);
    ASSERT_EQ(line->m_segments.size(), 2);
    EXPECT_FALSE(line->hasHandles());

    PathPtr same = makePath({ vxPoint(3, 3) });
    same->arcTo(vxPoint(3, 3), vxSize(5, 5), 0, true, true);
    EXPECT_EQ(same->m_segments.size(), 1);

    PathPtr empty = makePath({});
    empty->arcTo(vxPoint(3, 3), vxSize(5, 5), 0, true, true);
    EXPECT_TRUE(empty->isEmpty());
}

// A quarter arc must have the standard handle length (4/3)·tan(22.5°) of
// its radius; tan(inc/4) alone made quarter arcs visibly flat.
TEST(vxPathDraw, SvgArcQuarterCircleStaysOnTheCircle)
{
    PathPtr p = makePath({ vxPoint(100, 0) });
    p->arcTo(vxPoint(0, 100), vxSize(100, 100), 0, true, false);
    ASSERT_EQ(p->m_segments.size(), 2);
    EXPECT_NEAR(p->m_segments[0]->handleOut.getLength(), 100 * 4.0 / 3 * std::tan(M_PI / 8), 1e-9);
    const QVector<double> v = vxCurve::getValues(p->m_segments[0], p->m_segments[1], nullptr);
    for (double t = 0; t <= 1; t += 0.0625)
        EXPECT_NEAR(vxCurve::getPoint(v, t).getLength(), 100, 0.03) << t;
    // The length is that of a quarter circle to the approximation's error
    // (the standard curve is 0.014 % long); the short handles were 0.3 % short.
    EXPECT_NEAR(p->getLength(), M_PI * 50, 0.03);
}

TEST(vxPathDraw, SvgArcRotatedEllipse)
{
    PathPtr p = makePath({ vxPoint(0, 0) });
    p->arcTo(vxPoint(20, 0), vxSize(10, 5), 0, true, true);
    // A large clockwise half of an ellipse 20 wide passes through its top.
    bool top = false;
    for (vxSegment* s : p->m_segments)
        top = top || (std::abs(s->point.x - 10) < 1e-9 && std::abs(s->point.y + 5) < 1e-9);
    EXPECT_TRUE(top);
}

TEST(vxPathDraw, EllipseIsOpenAndStartsAtAngleZero)
{
    PathPtr p = makePath({});
    p->ellipse(vxRect(0, 0, 20, 10));
    ASSERT_EQ(p->m_segments.size(), 5);
    EXPECT_FALSE(p->m_closed);
    expectPoint(p->m_segments[0]->point, 20, 5);
    expectPoint(p->m_segments[4]->point, 20, 5);
    expectPoint(p->m_segments[1]->point, 10, 10); // clockwise on screen: bottom first

    PathPtr lone = makePath({ vxPoint(-1, -1) });
    lone->ellipse(vxRect(0, 0, 20, 10));
    EXPECT_EQ(lone->m_segments[0]->point.x, 20);
    PathPtr none = makePath({});
    none->ellipse(vxRect(0, 0, 0, 10));
    EXPECT_TRUE(none->isEmpty());
}

TEST(vxPathDraw, ArcInRectangleJoinsWithALine)
{
    PathPtr p = makePath({ vxPoint(0, 0) });
    p->arcTo2(vxRect(0, 0, 100, 100), 0, 90);
    ASSERT_EQ(p->m_segments.size(), 3);
    expectPoint(p->m_segments[1]->point, 100, 50);
    expectPoint(p->m_segments[2]->point, 50, 100);

    PathPtr near = makePath({ vxPoint(100.05, 50) });
    near->arcTo2(vxRect(0, 0, 100, 100), 0, 90);
    EXPECT_EQ(near->m_segments.size(), 2);
    PathPtr none = makePath({});
    none->arcTo2(vxRect(0, 0, 100, -1), 0, 90);
    EXPECT_TRUE(none->isEmpty());
}

} // namespace
