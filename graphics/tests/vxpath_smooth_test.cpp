#include "lmpath.h"
#include "lmpathtext.h"
#include "pathfixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace graphics_test;

void expectPoint(const vxPoint& actual, const vxPoint& expected, double tol = 1e-9)
{
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
}

TEST(PathSmoothing, OpenPolylineBecomesTwoCurvesThroughTheSamePoints)
{
    LMPath p = polyline({ { 0, 0 }, { 100, 0 }, { 100, 100 } });
    p.smooth(4);
    // The system of two rows: 2 P0 + P1 = K0 + 2 K1 and
    // 2 P0 + 7 P1 = 8 K1 + K2, so P1 = (700, 100) / 6, P0 = (125, -25) / 3,
    // and the end's control point P2 = (3 K2 - P1) / 2.
    EXPECT_EQ(pathText(p), "M 0 0 C 41.67 -8.33 83.33 -16.67 100 0 C 116.67 16.67 108.33 58.33 100 100");
    // Mirror-image handles at the middle point.
    const LMPath::LMElement& in = p.m_elements[2];
    const LMPath::LMElement& out = p.m_elements[4];
    EXPECT_NEAR(in.x - 100, -(out.x - 100), 1e-9);
    EXPECT_NEAR(in.y, -out.y, 1e-9);
}

TEST(PathSmoothing, SingleLineHasNothingToSolve)
{
    LMPath p = polyline({ { 0, 0 }, { 100, 0 } });
    p.smooth(4);
    EXPECT_EQ(pathText(p), "M 0 0 L 100 0");
    p.smooth(3);
    EXPECT_EQ(pathText(p), "M 0 0 L 100 0");
}

TEST(PathSmoothing, ClosedSquareIsSmoothedWholeWithoutASeam)
{
    PathPtr square = makePath({ { 0, 0 }, { 100, 0 }, { 100, 100 }, { 0, 100 } }, true);
    square->smooth(4, 0.5, 0, -1);
    for (int i = 0; i < 4; ++i) {
        const vxSegment* s = square->m_segments[i];
        EXPECT_FALSE(s->handleIn.isZero()) << i;
        EXPECT_FALSE(s->handleOut.isZero()) << i;
        expectPoint(s->handleIn, s->handleOut.negate());
    }
    // The padding stands in for the periodic system, so the square's
    // symmetry holds nearly: handles of about one length, the one at
    // (0, 0) running close to the diagonal's normal.
    const double len = square->m_segments[0]->handleOut.getLength();
    for (int i = 1; i < 4; ++i)
        EXPECT_NEAR(square->m_segments[i]->handleOut.getLength(), len, 0.1);
    EXPECT_NEAR(square->m_segments[0]->handleOut.x, -square->m_segments[0]->handleOut.y, 0.2);
    EXPECT_GT(square->m_segments[0]->handleOut.x, 0);

    // A closed triangle works as well (padded by three on each side).
    PathPtr triangle = makePath({ { 0, 0 }, { 100, 0 }, { 50, 80 } }, true);
    triangle->smooth(3, 0.5, 0, -1);
    for (const vxSegment* s : triangle->m_segments)
        EXPECT_TRUE(s->hasHandles());
}

TEST(PathSmoothing, PartialRunKeepsTheOuterHandlesOfItsEnds)
{
    PathPtr p = makePath({ { 0, 0 }, { 10, 10 }, { 20, 0 }, { 30, 10 }, { 40, 0 } });
    p->m_segments[1]->handleIn = vxPoint(-1, 2);
    p->m_segments[3]->handleOut = vxPoint(3, 4);
    for (int type : { 1, 2, 3, 4 }) {
        p->smooth(type, -1, 1, 3);
        expectPoint(p->m_segments[1]->handleIn, vxPoint(-1, 2));
        expectPoint(p->m_segments[3]->handleOut, vxPoint(3, 4));
        EXPECT_FALSE(p->m_segments[2]->handleIn.isZero()) << type;
        EXPECT_TRUE(p->m_segments[0]->handleOut.isZero()) << type;
        EXPECT_TRUE(p->m_segments[4]->handleIn.isZero()) << type;
    }
}

TEST(PathSmoothing, GeometricHandlesRunAlongTheNeighbourChord)
{
    PathPtr p = makePath({ { 0, 0 }, { 30, 40 }, { 130, 40 } });
    vxSegment* s = p->m_segments[1];
    s->smooth(false, false, 2, -1);
    // d1 = 50, d2 = 100; k = 0.4 · 50 / 150; V = P0 - P2 = (-130, -40).
    const double k = 0.4 * 50 / 150;
    expectPoint(s->handleIn, vxPoint(-130 * k, -40 * k));
    expectPoint(s->handleOut, vxPoint(-130 * (k - 0.4), -40 * (k - 0.4)));

    // The first point of an open path has no previous point: nothing.
    vxSegment* first = p->m_segments[0];
    first->smooth(false, false, 2, -1);
    EXPECT_FALSE(first->hasHandles());
}

TEST(PathSmoothing, CoincidentNeighboursGiveZeroHandles)
{
    // Type 2 with both neighbours on the point: no division by zero.
    PathPtr p = makePath({ { 5, 5 }, { 5, 5 }, { 5, 5 } });
    vxSegment* s = p->m_segments[1];
    s->handleIn = vxPoint(1, 1);
    s->smooth(false, false, 2, -1);
    expectPoint(s->handleIn, vxPoint(0, 0), 0);
    expectPoint(s->handleOut, vxPoint(0, 0), 0);
    EXPECT_FALSE(std::isnan(s->handleIn.x));

    // Type 1 with the previous point on the segment's own point.
    PathPtr q = makePath({ { 0, 0 }, { 0, 0 }, { 10, 0 } });
    vxSegment* t = q->m_segments[1];
    t->smooth(false, false, 1, -1);
    expectPoint(t->handleIn, vxPoint(0, 0));
    expectPoint(t->handleOut, vxPoint(0, 0));
}

TEST(PathSmoothing, CatmullRomOnEvenlySpacedPoints)
{
    // With equal distances type 1 is the uniform Catmull-Rom spline: the
    // handles are a sixth of the neighbour chord.
    PathPtr p = makePath({ { 0, 0 }, { 10, 0 }, { 20, 0 } });
    vxSegment* s = p->m_segments[1];
    s->smooth(false, false, 1, -1);
    expectPoint(s->handleIn, vxPoint(-20.0 / 6, 0));
    expectPoint(s->handleOut, vxPoint(20.0 / 6, 0));
}

TEST(PathSmoothing, OtherTypesChangeNothing)
{
    for (int type : { 0, 5, -1 }) {
        LMPath p = polyline({ { 0, 0 }, { 100, 0 }, { 100, 100 } });
        p.smooth(type);
        EXPECT_EQ(pathText(p), "M 0 0 L 100 0 L 100 100") << type;
    }
}

} // namespace
