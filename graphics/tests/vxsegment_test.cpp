#include "pathfixtures.h"
#include "vxcurvelocation.h"
#include "vxmatrix.h"

#include <gtest/gtest.h>

namespace {

using namespace graphics_test;

// Destruction itself is checked by the sanitizer runs (no leak, no double free).
TEST(vxSegment, ReferenceCounting)
{
    vxSegment* fresh = new vxSegment(1, 2);
    fresh->release(); // count 0: one release destroys it (checked by the sanitizer runs)

    vxSegment* twice = new vxSegment(1, 2);
    twice->addRef();
    twice->addRef();
    twice->release();
    EXPECT_EQ(twice->m_refCount, 1);
    twice->release();
}

TEST(vxSegment, CloneAndReversedStartFresh)
{
    PathPtr path = makePath({ vxPoint(0, 0), vxPoint(5, 5) });
    vxSegment* s = path->m_segments[1];
    s->handleIn = vxPoint(1, 0);
    s->handleOut = vxPoint(0, 2);
    s->winding = 3;
    vxSegment* copy = s->clone();
    EXPECT_EQ(copy->m_path, nullptr);
    EXPECT_EQ(copy->m_index, -1);
    EXPECT_EQ(copy->m_refCount, 0);
    EXPECT_EQ(copy->winding, -1);
    EXPECT_EQ(copy->handleOut.y, 2);
    copy->release();
    const vxSegment r = s->reversed();
    EXPECT_EQ(r.handleIn.y, 2);
    EXPECT_EQ(r.handleOut.x, 1);
    EXPECT_EQ(r.m_path, nullptr);
}

TEST(vxSegment, TinyHandlesCountAsZero)
{
    vxSegment s(vxPoint(1, 2), vxPoint(1e-13, 0), vxPoint(0, 0));
    EXPECT_FALSE(s.hasHandles());
    EXPECT_EQ(s.toString(), QStringLiteral("point: x: 1, y: 2, winding: -1, contour: 0, visited: 0 -1 0"));
    vxSegment h(vxPoint(1, 2), vxPoint(3, 0), vxPoint(0, 0));
    EXPECT_TRUE(h.hasHandles());
    EXPECT_EQ(h.toString(), QStringLiteral("point: x: 1, y: 2, handleIn: x: 3, y: 0, winding: -1, contour: 0, visited: 0 -1 0"));
}

TEST(vxSegment, SegsEqualsTolerance)
{
    vxSegment a(0, 0), b(0, 1e-12), c(0, 2e-12);
    EXPECT_TRUE(vxSegment::segsEquals({ &a }, { &b }));
    EXPECT_FALSE(vxSegment::segsEquals({ &a }, { &c }));
    EXPECT_TRUE(vxSegment::segsEquals({}, {}));
    EXPECT_FALSE(vxSegment::segsEquals({ &a }, {}));
}

TEST(vxSegment, TransformCoordinates)
{
    vxSegment s(vxPoint(1, 1), vxPoint(-1, 0), vxPoint(2, 0));
    QVector<double> coords(6);
    s.transformCoordinates(nullptr, coords, true);
    EXPECT_EQ(coords, (QVector<double> { 1, 1, 0, 1, 3, 1 }));
    EXPECT_EQ(s.point.x, 1);
    vxMatrix m;
    m.scale(2, 3);
    s.transformCoordinates(&m, coords, false);
    EXPECT_EQ(coords, (QVector<double> { 2, 3, 0, 3, 6, 3 }));
    EXPECT_EQ(s.point.x, 1);
    s.transform(&m);
    EXPECT_EQ(s.point.x, 2);
    EXPECT_EQ(s.point.y, 3);
    EXPECT_EQ(s.handleIn.x, -2);
    EXPECT_EQ(s.handleOut.x, 4);
}

TEST(vxSegment, Interpolate)
{
    vxSegment from(0, 0), to(vxPoint(4, 8), vxPoint(4, 0), vxPoint(0, 4));
    vxSegment s;
    s.interpolate(&from, &to, 0.25);
    EXPECT_EQ(s.point.x, 1);
    EXPECT_EQ(s.point.y, 2);
    EXPECT_EQ(s.handleIn.x, 1);
    EXPECT_EQ(s.handleOut.y, 1);
}

TEST(vxSegment, SetIntersectionKeepsTheSameLocationAlive)
{
    PathPtr path = makePath({ vxPoint(0, 0), vxPoint(10, 0) });
    vxSegment* s = path->m_segments[0];
    vxCurveLocation* location = s->getLocation();
    ASSERT_NE(location, nullptr);
    s->setIntersection(location);
    s->setIntersection(location);
    EXPECT_EQ(s->intersection(), location);
    EXPECT_EQ(location->m_refCount, 1);
    EXPECT_EQ(location->getTime(), 0);
    // The segment gives it up when it goes (the sanitizer checks for leaks).
}

TEST(vxSegment, NeighboursInOpenAndClosedPaths)
{
    PathPtr open = makePath({ vxPoint(0, 0), vxPoint(10, 0), vxPoint(10, 10) });
    const QList<vxCurve*> c = open->getCurves();
    ASSERT_EQ(c.size(), 2);
    vxSegment* s0 = open->m_segments[0];
    vxSegment* s1 = open->m_segments[1];
    vxSegment* s2 = open->m_segments[2];
    EXPECT_EQ(s0->getCurve(), c[0]);
    EXPECT_EQ(s1->getCurve(), c[1]);
    EXPECT_EQ(s2->getCurve(), c[1]);
    EXPECT_EQ(s1->getCurvePrev(), c[0]);
    EXPECT_EQ(s2->getNext(), nullptr);
    EXPECT_EQ(s0->getPrevious(), nullptr);
    EXPECT_TRUE(s0->isFirst());
    EXPECT_TRUE(s2->isLast());

    PathPtr closed = makePath({ vxPoint(0, 0), vxPoint(10, 0), vxPoint(10, 10) }, true);
    const QList<vxCurve*> d = closed->getCurves();
    ASSERT_EQ(d.size(), 3);
    EXPECT_EQ(closed->m_segments[2]->getCurve(), d[2]);
    EXPECT_EQ(closed->m_segments[0]->getCurvePrev(), d[2]);
    EXPECT_EQ(closed->m_segments[2]->getNext(), closed->m_segments[0]);
    EXPECT_EQ(closed->m_segments[0]->getPrevious(), closed->m_segments[2]);

    vxSegment loose(1, 1);
    EXPECT_EQ(loose.getCurve(), nullptr);
    EXPECT_FALSE(loose.remove());
    EXPECT_FALSE(loose.isFirst());
}

} // namespace
