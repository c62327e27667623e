#include "pathfixtures.h"
#include "vxmatrix.h"
#include "xpath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace graphics_test;

// The curve list must always match the segments: curve i from segment i to
// segment i + 1 (the closing one back to 0), each pointing at the path.
void expectConsistent(vxPath* path)
{
    const int n = path->m_segments.size();
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(path->m_segments[i]->m_index, i);
        EXPECT_EQ(path->m_segments[i]->m_path, path);
    }
    const QList<vxCurve*> curves = path->getCurves();
    ASSERT_EQ(curves.size(), path->_countCurves());
    for (int i = 0; i < curves.size(); ++i) {
        EXPECT_EQ(curves[i]->path(), path) << i;
        EXPECT_EQ(curves[i]->segment1(), path->m_segments[i]) << i;
        EXPECT_EQ(curves[i]->segment2(), path->m_segments[(i + 1) % n]) << i;
    }
}

TEST(vxPath, SerialNumbersCountUp)
{
    PathPtr a = makePath({});
    PathPtr b = makePath({});
    EXPECT_EQ(b->m_id, a->m_id + 1);
    vxPath* c = b->clone();
    EXPECT_EQ(c->m_id, b->m_id + 1);
    c->release();
}

TEST(vxPath, CurveListFollowsClosing)
{
    PathPtr p = makePath({ vxPoint(0, 0), vxPoint(10, 0), vxPoint(10, 10) });
    EXPECT_EQ(p->getCurves().size(), 2);
    p->setClosed(true);
    expectConsistent(p.get());
    EXPECT_EQ(p->getCurves().size(), 3);
    p->setClosed(false);
    expectConsistent(p.get());
    EXPECT_EQ(p->getCurves().size(), 2);
}

TEST(vxPath, AddingSegmentsKeepsCurvesInStep)
{
    PathPtr p = makePath({ vxPoint(0, 0), vxPoint(10, 0), vxPoint(10, 10) });
    const QList<vxCurve*> before = p->getCurves();
    p->addSegment(new vxSegment(0, 10));
    expectConsistent(p.get());
    EXPECT_EQ(p->getCurves()[0], before[0]); // existing curves are kept, not rebuilt
    p->insertSegment(0, new vxSegment(-5, -5));
    expectConsistent(p.get());
    EXPECT_EQ(p->getCurves()[1], before[0]);
    p->insertSegment(2, new vxSegment(5, -1));
    expectConsistent(p.get());

    PathPtr closed = makePath({ vxPoint(0, 0), vxPoint(10, 0), vxPoint(10, 10) }, true);
    closed->getCurves();
    closed->addSegment(new vxSegment(0, 10));
    expectConsistent(closed.get());
    closed->insertSegment(0, new vxSegment(-1, -1));
    expectConsistent(closed.get());
}

struct RemoveCase
{
    bool closed;
    int from, to;
    int result;
};

class RemoveSegments : public ::testing::TestWithParam<RemoveCase>
{
};

TEST_P(RemoveSegments, CurvesJoinAcrossTheGap)
{
    const RemoveCase& c = GetParam();
    PathPtr p = makePath({ vxPoint(0, 0), vxPoint(10, 0), vxPoint(20, 0), vxPoint(30, 0), vxPoint(40, 0) }, c.closed);
    p->getCurves();
    QList<vxSegment*> removed;
    QList<vxCurve*> curves;
    EXPECT_EQ(p->removeSegments(removed, curves, c.from, c.to, true), c.result);
    EXPECT_TRUE(removed.isEmpty());
    expectConsistent(p.get());
}

INSTANTIATE_TEST_SUITE_P(Cases, RemoveSegments,
                         ::testing::Values(RemoveCase { false, 2, 3, 1 }, RemoveCase { false, 4, 5, 1 },
                                           RemoveCase { false, 0, 1, 1 }, RemoveCase { false, 0, -1, 4 },
                                           RemoveCase { false, 1, 4, 3 }, RemoveCase { true, 0, 1, 1 },
                                           RemoveCase { true, 4, 5, 1 }, RemoveCase { true, 1, 3, 2 },
                                           RemoveCase { true, 0, 5, 5 }, RemoveCase { false, 3, 3, 0 }));

TEST(vxPath, RemovingTheFirstSegmentOfAClosedPathMovesTheClosingCurve)
{
    PathPtr p = makePath({ vxPoint(0, 0), vxPoint(10, 0), vxPoint(20, 0), vxPoint(30, 0), vxPoint(40, 0) }, true);
    vxSegment* s1 = p->m_segments[1];
    p->getCurves();
    EXPECT_TRUE(p->removeSegment(0));
    EXPECT_EQ(p->getLastCurve()->segment2(), s1);
}

TEST(vxPath, RemovedSegmentsCanBeKept)
{
    PathPtr p = makePath({ vxPoint(0, 0), vxPoint(10, 0), vxPoint(20, 0) });
    p->getCurves();
    QList<vxSegment*> removed;
    QList<vxCurve*> curves;
    EXPECT_EQ(p->removeSegments(removed, curves, 1, -1, false), 2);
    ASSERT_EQ(removed.size(), 2);
    EXPECT_EQ(removed[0]->m_path, nullptr);
    EXPECT_EQ(removed[0]->m_index, 0);
    for (vxCurve* c : curves)
        c->release();
    for (vxSegment* s : removed)
        s->release();
    expectConsistent(p.get());
}

TEST(vxPath, SegmentOfAnotherPathIsCloned)
{
    PathPtr a = makePath({ vxPoint(0, 0), vxPoint(10, 0) });
    PathPtr b = makePath({ vxPoint(5, 5) });
    vxSegment* added = b->addSegment(a->m_segments[1]);
    EXPECT_NE(added, a->m_segments[1]);
    EXPECT_EQ(a->m_segments.size(), 2);
    EXPECT_EQ(a->m_segments[1]->m_path, a.get());
    EXPECT_EQ(added->m_path, b.get());
}

TEST(vxPath, ReverseSwapsOrientationFlagsAndDropsTheCachedArea)
{
    PathPtr p = makePath({ vxPoint(0, 0), vxPoint(10, 0), vxPoint(10, 10), vxPoint(0, 10) }, true);
    EXPECT_DOUBLE_EQ(p->getArea(), 100);
    p->addFlags(vxPath::FlagClockwise);
    p->reverse();
    EXPECT_TRUE(p->isFlags(vxPath::FlagCounterClockwise));
    EXPECT_FALSE(p->isFlags(vxPath::FlagClockwise));
    EXPECT_FALSE(p->isClockwise());
    // A stale cache would still say +100.
    EXPECT_DOUBLE_EQ(p->getArea(), -100);
    expectConsistent(p.get());
}

TEST(vxPath, EditsDropCachedLengthAndArea)
{
    PathPtr p = makePath({ vxPoint(0, 0), vxPoint(30, 0), vxPoint(30, 40) });
    EXPECT_DOUBLE_EQ(p->getLength(), 70);
    p->addSegment(new vxSegment(0, 40));
    EXPECT_DOUBLE_EQ(p->getLength(), 100);
    p->removeSegment(3);
    EXPECT_DOUBLE_EQ(p->getLength(), 70);
    p->setClosed(true);
    EXPECT_DOUBLE_EQ(p->getLength(), 120);
    EXPECT_DOUBLE_EQ(p->getArea(), 600);
    p->m_segments[2]->setPoint(vxPoint(30, 80));
    EXPECT_DOUBLE_EQ(p->getLength(), 30 + 80 + std::hypot(30, 80));
    EXPECT_DOUBLE_EQ(p->getArea(), 1200);
    vxMatrix twice;
    twice.scale(2, 2);
    p->transformContent(&twice);
    EXPECT_DOUBLE_EQ(p->getLength(), 2 * (30 + 80 + std::hypot(30, 80)));
    EXPECT_DOUBLE_EQ(p->getArea(), 4800);
    p->m_segments[1]->setHandleOut(vxPoint(10, 0));
    const double curved = p->getLength();
    EXPECT_GT(curved, 2 * (30 + 80 + std::hypot(30, 80)));
    p->clearHandles();
    EXPECT_DOUBLE_EQ(p->getLength(), 2 * (30 + 80 + std::hypot(30, 80)));
}

TEST(vxPath, OrientationAndArea)
{
    PathPtr cw = makePath({ vxPoint(0, 0), vxPoint(10, 0), vxPoint(10, 10), vxPoint(0, 10) }, true);
    EXPECT_TRUE(cw->isClockwise());
    cw->setClockwise(false);
    EXPECT_FALSE(cw->isClockwise());
    EXPECT_EQ(cw->m_segments[1]->point.y, 10);
    cw->reorient();
    EXPECT_TRUE(cw->isClockwise());
    EXPECT_TRUE(cw->isFlags(vxPath::FlagClockwise));

    PathPtr open = makePath({ vxPoint(0, 0), vxPoint(10, 0), vxPoint(10, 10) });
    open->setClockwise(false);
    EXPECT_EQ(open->m_flags, 0u);
    EXPECT_EQ(open->m_segments[0]->point.x, 0);
    EXPECT_DOUBLE_EQ(open->getArea(false, true), 50);
}

TEST(vxPath, EqualsAndCloneAndAssign)
{
    PathPtr a = makePath({ vxPoint(0, 0), vxPoint(10, 0), vxPoint(10, 10) });
    PathPtr b = makePath({ vxPoint(0, 0), vxPoint(10, 0), vxPoint(10, 10) }, true);
    EXPECT_FALSE(a->equals(*b));
    b->setClosed(false);
    EXPECT_TRUE(a->equals(*b));
    vxPath* c = a->clone();
    EXPECT_TRUE(c->equals(*a));
    EXPECT_EQ(c->m_refCount, 0);
    EXPECT_EQ(c->m_segments[0]->m_path, c);
    EXPECT_EQ(c->m_segments[2]->m_index, 2);
    c->release();
    PathPtr d = makePath({});
    d->assign(*b);
    EXPECT_TRUE(d->equals(*b));
    d->assign(*b);
    EXPECT_EQ(d->m_segments.size(), 6);
    expectConsistent(d.get());
}

TEST(vxPath, SetSegmentsMayRepeatOwnSegments)
{
    PathPtr p = makePath({ vxPoint(0, 0), vxPoint(10, 0), vxPoint(10, 10) });
    p->getCurves();
    QList<vxSegment*> list = p->m_segments;
    list.removeLast();
    p->setSegments(list);
    ASSERT_EQ(p->m_segments.size(), 2);
    EXPECT_EQ(p->m_segments[1]->point.x, 10);
    expectConsistent(p.get());
}

TEST(vxPath, CurveRemoveMergesIntoTheNext)
{
    PathPtr p = makePath({ vxPoint(0, 0), vxPoint(10, 0), vxPoint(20, 0) });
    p->m_segments[1]->handleOut = vxPoint(3, 3);
    vxSegment* s3 = p->m_segments[2];
    EXPECT_TRUE(p->getFirstCurve()->remove());
    ASSERT_EQ(p->m_segments.size(), 2);
    EXPECT_EQ(p->m_segments[0]->handleOut.x, 3);
    EXPECT_EQ(p->m_segments[1], s3);
    expectConsistent(p.get());
    vxCurve loose(linearValues());
    EXPECT_FALSE(loose.remove());
}

TEST(vxPath, CurveNeighbours)
{
    PathPtr open = makePath({ vxPoint(0, 0), vxPoint(10, 0), vxPoint(20, 0) });
    vxCurve* last = open->getLastCurve();
    EXPECT_EQ(last->getNext(), nullptr);
    EXPECT_TRUE(last->isLast());
    EXPECT_EQ(open->getFirstCurve()->getPrevious(), nullptr);
    open->setClosed(true);
    EXPECT_EQ(open->getLastCurve()->getNext(), open->getFirstCurve());
    EXPECT_EQ(open->getFirstCurve()->getPrevious(), open->getLastCurve());
    vxCurve loose(linearValues());
    EXPECT_FALSE(loose.isLast());
    EXPECT_EQ(loose.getNext(), nullptr);
}

TEST(vxPath, Interpolate)
{
    PathPtr from = makePath({ vxPoint(0, 0), vxPoint(10, 0) }, true);
    PathPtr to = makePath({ vxPoint(10, 10), vxPoint(20, 10) }, true);
    PathPtr p = makePath({ vxPoint(1, 1), vxPoint(2, 2), vxPoint(3, 3) });
    p->interpolate(from.get(), to.get(), 0.5);
    ASSERT_EQ(p->m_segments.size(), 2);
    EXPECT_EQ(p->m_segments[1]->point.x, 15);
    EXPECT_TRUE(p->m_closed);
    expectConsistent(p.get());
    PathPtr other = makePath({ vxPoint(0, 0) });
    p->interpolate(from.get(), other.get(), 0.5);
    EXPECT_EQ(p->m_segments[1]->point.x, 15);
}

TEST(vxPath, ReduceRemovesZeroLengthAndCollinearCurves)
{
    PathPtr p = makePath({ vxPoint(0, 0), vxPoint(5, 0), vxPoint(10, 0), vxPoint(10, 0), vxPoint(10, 10) });
    p->reduce(false);
    EXPECT_EQ(p->m_segments.size(), 5);
    p->reduce(true);
    ASSERT_EQ(p->m_segments.size(), 3);
    EXPECT_EQ(p->m_segments[1]->point.x, 10);
    EXPECT_EQ(p->m_segments[1]->point.y, 0);
    expectConsistent(p.get());
}

} // namespace
