#include "pathfixtures.h"
#include "vxcurvelocation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace graphics_test;

const double kNaN = std::numeric_limits<double>::quiet_NaN();

struct LocationDeleter
{
    void operator()(vxCurveLocation* l) const { l->release(); }
};
using LocationPtr = std::unique_ptr<vxCurveLocation, LocationDeleter>;

LocationPtr at(vxCurve* curve, double t)
{
    return LocationPtr(new vxCurveLocation(curve, t, vxPoint(kNaN, kNaN), false, 0));
}

TEST(vxCurveLocation, TimeNearTheEndMovesToTheNextCurve)
{
    PathPtr p = makePath({ vxPoint(0, 0), vxPoint(10, 0), vxPoint(10, 10) });
    const QList<vxCurve*> c = p->getCurves();
    LocationPtr moved = at(c[0], 0.9999999);
    EXPECT_EQ(moved->m_curve, c[1]);
    EXPECT_EQ(moved->m_time, 0);
    EXPECT_EQ(moved->getPoint().x, 10);
    EXPECT_EQ(moved->getPoint().y, 0);
    LocationPtr stays = at(c[1], 0.9999999);
    EXPECT_EQ(stays->m_curve, c[1]);
    EXPECT_EQ(stays->m_time, 0.9999999);
}

TEST(vxCurveLocation, ReferenceCounting)
{
    PathPtr p = makePath({ vxPoint(0, 0), vxPoint(10, 0) });
    vxCurve* c = p->getFirstCurve();
    (new vxCurveLocation(c, 0.5, vxPoint(kNaN, kNaN)))->release();
    vxCurveLocation* once = new vxCurveLocation(c, 0.5, vxPoint(kNaN, kNaN));
    once->addRef();
    once->release(); // destroyed: count was 1
    vxCurveLocation* twice = new vxCurveLocation(c, 0.5, vxPoint(kNaN, kNaN));
    twice->addRef();
    twice->addRef();
    twice->release();
    EXPECT_EQ(twice->m_refCount, 1);
    twice->release();
}

TEST(vxCurveLocation, SegmentIsTheNearerEnd)
{
    PathPtr p = makePath({ vxPoint(0, 0), vxPoint(10, 0) });
    vxCurve* c = p->getFirstCurve();
    EXPECT_EQ(at(c, 0.3)->getSegment(), c->segment1());
    EXPECT_EQ(at(c, 0.5)->getSegment(), c->segment2());
    EXPECT_EQ(at(c, 0.7)->getSegment(), c->segment2());
    EXPECT_EQ(at(c, 0)->getSegment(), c->segment1());
    LocationPtr off(new vxCurveLocation(c, -100, vxPoint(5, 5)));
    EXPECT_EQ(off->getTime(), -100);
    EXPECT_EQ(off->getSegment(), nullptr);
    EXPECT_EQ(off->getCurveOffset(), 0);
}

TEST(vxCurveLocation, TimeAndOffsetAreComputedFromThePoint)
{
    PathPtr p = makePath({ vxPoint(0, 0), vxPoint(10, 0), vxPoint(10, 10) });
    vxCurve* second = p->getCurves()[1];
    LocationPtr l(new vxCurveLocation(second, -100, vxPoint(10, 4)));
    // A curve without handles is not linear: 4 of 10 lies at 3t² − 2t³ = 0.4.
    const double t = l->getTime();
    EXPECT_NEAR(3 * t * t - 2 * t * t * t, 0.4, 1e-12);
    EXPECT_NEAR(l->getOffset(), 14, 1e-12);
    EXPECT_NEAR(l->getCurveOffset(), 4, 1e-12);
    EXPECT_EQ(l->m_offset, l->getOffset());
}

TEST(vxCurveLocation, EqualsAcrossTheClosingPoint)
{
    PathPtr p = makePath({ vxPoint(0, 0), vxPoint(10, 0), vxPoint(10, 10), vxPoint(0, 10) }, true);
    vxSegment* s0 = p->m_segments[0];
    LocationPtr a = at(p->getFirstCurve(), 0);
    LocationPtr b = at(p->getFirstCurve(), 0.5);
    b->setSegmentPrev(s0);
    EXPECT_EQ(b->m_curve, p->getLastCurve());
    EXPECT_EQ(b->m_time, 1);
    EXPECT_TRUE(a->equals(b.get(), false));
    EXPECT_EQ(a->m_offset, -1); // decided by position, offsets never computed
    EXPECT_EQ(b->m_offset, -1);
    EXPECT_FALSE(a->equals(nullptr, false));
    LocationPtr c = at(p->getFirstCurve(), 0.5);
    EXPECT_FALSE(a->equals(c.get(), true));
}

TEST(vxCurveLocation, EqualsIsDecidedByPartnersUnlessIgnored)
{
    PathPtr p = makePath({ vxPoint(0, 0), vxPoint(10, 0) });
    PathPtr q = makePath({ vxPoint(5, -5), vxPoint(5, 5) });
    LocationPtr a = at(p->getFirstCurve(), 0.5);
    LocationPtr b = at(p->getFirstCurve(), 0.5);
    LocationPtr pa = at(q->getFirstCurve(), 0.5);
    a->m_intersection = pa.get();
    pa->m_intersection = a.get();
    EXPECT_TRUE(a->equals(b.get(), true));
    EXPECT_FALSE(a->equals(b.get(), false));
    EXPECT_FALSE(b->equals(a.get(), false));
    LocationPtr pb = at(q->getFirstCurve(), 0.5);
    b->m_intersection = pb.get();
    pb->m_intersection = b.get();
    EXPECT_TRUE(a->equals(b.get(), false));
}

// An intersection pair at (x, 0) of the line path p and a vertical path.
struct Pair
{
    vxCurveLocation* on;
    vxCurveLocation* partner;
};

Pair makePair(vxCurve* a, double ta, vxCurve* b, double tb)
{
    Pair pair { new vxCurveLocation(a, ta, vxPoint(kNaN, kNaN)), new vxCurveLocation(b, tb, vxPoint(kNaN, kNaN)) };
    pair.on->m_intersection = pair.partner;
    pair.partner->m_intersection = pair.on;
    return pair;
}

TEST(vxCurveLocation, InsertSortsAndKeepsEqualKeysInOrder)
{
    PathPtr p = makePath({ vxPoint(0, 0), vxPoint(10, 0), vxPoint(20, 0) });
    PathPtr q = makePath({ vxPoint(0, -5), vxPoint(0, 5) });
    const QList<vxCurve*> c = p->getCurves();
    QList<vxCurveLocation*> list;
    vxCurveLocation* l3 = new vxCurveLocation(c[1], 0.5, vxPoint(kNaN, kNaN));
    vxCurveLocation* l1 = new vxCurveLocation(c[0], 0.2, vxPoint(kNaN, kNaN));
    vxCurveLocation* l2 = new vxCurveLocation(c[0], 0.7, vxPoint(kNaN, kNaN));
    vxCurveLocation* l2b = new vxCurveLocation(c[0], 0.7, vxPoint(kNaN, kNaN));
    vxCurveLocation* other = new vxCurveLocation(q->getFirstCurve(), 0.5, vxPoint(kNaN, kNaN));
    EXPECT_EQ(vxCurveLocation::insert(list, nullptr, false), nullptr);
    for (vxCurveLocation* l : { other, l3, l1, l2, l2b })
        EXPECT_EQ(vxCurveLocation::insert(list, l, false), l);
    EXPECT_EQ(list, (QList<vxCurveLocation*> { l1, l2, l2b, l3, other }));
    for (vxCurveLocation* l : list)
        l->release();
}

TEST(vxCurveLocation, InsertWithMergeReturnsTheListedEntryAndFreesTheOfferedPair)
{
    PathPtr p = makePath({ vxPoint(0, 0), vxPoint(10, 0) });
    PathPtr q = makePath({ vxPoint(5, -5), vxPoint(5, 5) });
    vxCurve* line = p->getFirstCurve();
    vxCurve* cross = q->getFirstCurve();
    QList<vxCurveLocation*> list;
    Pair first = makePair(line, 0.5, cross, 0.5);
    EXPECT_EQ(vxCurveLocation::insert(list, first.on, true), first.on);

    Pair dup = makePair(line, 0.5, cross, 0.5);
    dup.on->m_overlap = true;
    // The duplicate pair is merged away; it must not leak (checked under
    // LeakSanitizer) and the listed entry and its partner become overlaps.
    EXPECT_EQ(vxCurveLocation::insert(list, dup.on, true), first.on);
    EXPECT_EQ(list.size(), 1);
    EXPECT_TRUE(first.on->m_overlap);
    EXPECT_TRUE(first.partner->m_overlap);

    // A held location is the holder's to release: merging leaves it alone.
    Pair held = makePair(line, 0.5, cross, 0.5);
    held.on->addRef();
    EXPECT_EQ(vxCurveLocation::insert(list, held.on, true), first.on);
    EXPECT_EQ(held.on->m_intersection, held.partner);
    held.partner->release();
    EXPECT_EQ(held.on->m_intersection, nullptr); // the partner unlinked itself
    held.on->release();

    const QList<vxCurveLocation*> expanded = vxCurveLocation::expand(list);
    EXPECT_EQ(expanded.size(), 2);
    first.partner->release();
    first.on->release();
}

TEST(vxCurveLocation, ExpandAddsPartnersInOrder)
{
    PathPtr p = makePath({ vxPoint(0, 0), vxPoint(30, 0) });
    PathPtr q = makePath({ vxPoint(0, -5), vxPoint(30, 5) });
    QList<vxCurveLocation*> list;
    Pair a = makePair(p->getFirstCurve(), 0.2, q->getFirstCurve(), 0.9);
    Pair b = makePair(p->getFirstCurve(), 0.6, q->getFirstCurve(), 0.1);
    vxCurveLocation::insert(list, b.on, false);
    vxCurveLocation::insert(list, a.on, false);
    const QList<vxCurveLocation*> all = vxCurveLocation::expand(list);
    EXPECT_EQ(all, (QList<vxCurveLocation*> { a.on, b.on, b.partner, a.partner }));
    for (vxCurveLocation* l : all)
        l->release();
}

TEST(vxCurveLocation, CrossingAndTouching)
{
    PathPtr h = makePath({ vxPoint(0, 0), vxPoint(10, 0) });
    PathPtr v = makePath({ vxPoint(5, -5), vxPoint(5, 5) });
    Pair x = makePair(h->getFirstCurve(), 0.5, v->getFirstCurve(), 0.5);
    EXPECT_TRUE(x.on->isCrossing());
    EXPECT_FALSE(x.on->isTouching());
    x.on->release();
    x.partner->release();

    // A path arriving from above the line and leaving below it crosses; a V
    // whose tip rests on the line only touches.
    PathPtr through = makePath({ vxPoint(3, -5), vxPoint(5, 0), vxPoint(7, 5) });
    Pair c = makePair(h->getFirstCurve(), 0.5, through->getCurves()[1], 0);
    EXPECT_TRUE(c.on->isCrossing());
    c.on->release();
    c.partner->release();
    PathPtr vee = makePath({ vxPoint(3, -5), vxPoint(5, 0), vxPoint(7, -5) });
    Pair t = makePair(h->getFirstCurve(), 0.5, vee->getCurves()[1], 0);
    EXPECT_FALSE(t.on->isCrossing());
    t.on->release();
    t.partner->release();

    // No curve before the start of an open path.
    Pair start = makePair(h->getFirstCurve(), 0, v->getFirstCurve(), 0.5);
    EXPECT_FALSE(start.on->isCrossing());
    start.on->release();
    start.partner->release();

    // Parallel straight curves that do not meet touch.
    PathPtr parallel = makePath({ vxPoint(0, 1), vxPoint(10, 1) });
    Pair par = makePair(h->getFirstCurve(), 0.5, parallel->getFirstCurve(), 0.5);
    EXPECT_TRUE(par.on->isTouching());
    par.on->release();
    par.partner->release();

    LocationPtr alone = at(h->getFirstCurve(), 0.5);
    EXPECT_FALSE(alone->isCrossing());
    EXPECT_FALSE(alone->isTouching());
}

TEST(vxCurveLocation, SegmentLocations)
{
    PathPtr p = makePath({ vxPoint(0, 0), vxPoint(10, 0), vxPoint(20, 0) });
    const QList<vxCurve*> c = p->getCurves();
    LocationPtr s2(p->m_segments[2]->getLocation());
    EXPECT_EQ(s2->getCurve(), c[1]);
    EXPECT_EQ(s2->getTime(), 1);
    LocationPtr s1(p->m_segments[1]->getLocation());
    EXPECT_EQ(s1->getCurve(), c[1]);
    EXPECT_EQ(s1->getTime(), 0);
    vxSegment loose(1, 1);
    EXPECT_EQ(loose.getLocation(), nullptr);
}

TEST(vxCurveLocation, CurveQueries)
{
    vxCurve linear(linearValues());
    EXPECT_EQ(linear.getLocationOf(vxPoint(5, 1)), nullptr);
    LocationPtr on(linear.getLocationOf(vxPoint(5, 0)));
    ASSERT_TRUE(on);
    EXPECT_NEAR(on->getTime(), 0.5, 1e-12);
    LocationPtr nearest(linear.getNearestLocation(vxPoint(5, 3)));
    EXPECT_NEAR(nearest->getTime(), 0.5, 1e-12);
    EXPECT_NEAR(nearest->m_distance, 3, 1e-12);
}

TEST(vxCurveLocation, DivideMovesTheLocationOntoTheNewSegment)
{
    PathPtr p = makePath({ vxPoint(0, 0), vxPoint(10, 0) });
    LocationPtr l = at(p->getFirstCurve(), 0.5);
    vxCurve* next = l->divide();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(p->m_segments.size(), 3);
    EXPECT_EQ(l->getSegment(), p->m_segments[1]);
    EXPECT_EQ(l->getCurve(), next);
    EXPECT_EQ(l->getTime(), 0);
}

TEST(vxCurveLocation, GetCurveFindsACurveAgainFromSegments)
{
    PathPtr p = makePath({ vxPoint(0, 0), vxPoint(10, 0) });
    LocationPtr l(new vxCurveLocation(nullptr, -100, vxPoint(4, 0)));
    EXPECT_EQ(l->getCurve(), nullptr);
    EXPECT_EQ(l->toString().contains(QStringLiteral("index: -1")), true);
    l->m_segment1 = p->m_segments[0];
    EXPECT_EQ(l->getCurve(), p->getFirstCurve());
    EXPECT_NEAR(l->getCurve()->getPointAtTime(l->getTime()).x, 4, 1e-12);
    EXPECT_EQ(l->segmentM(), p->m_segments[0]);
}

} // namespace
