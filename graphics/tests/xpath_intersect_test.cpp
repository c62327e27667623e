#include "lmpath.h"
#include "lmpathtext.h"
#include "pathfixtures.h"
#include "vxcurvelocation.h"
#include "xpath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace graphics_test;

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// The pairs of one search, given back when the test ends.
struct Found
{
    QList<vxCurveLocation*> list;
    ~Found() { vxCurveLocation::releaseAll(list); }
};

void addPolygon(XPath& compound, std::initializer_list<vxPoint> points, bool closed = true)
{
    vxPath* p = new vxPath(nullptr, closed);
    for (const vxPoint& q : points)
        p->addSegment(new vxSegment(q.x, q.y));
    compound.addChild(p);
}

void addRect(XPath& compound, double x, double y, double w, double h)
{
    addPolygon(compound, { { x, y }, { x + w, y }, { x + w, y + h }, { x, y + h } });
}

// A regular polygon of n corners.
void addRegular(XPath& compound, double cx, double cy, double r, int n)
{
    vxPath* p = new vxPath(nullptr, true);
    for (int k = 0; k < n; ++k)
        p->addSegment(
            new vxSegment(cx + r * std::cos(2 * M_PI * k / n), cy + r * std::sin(2 * M_PI * k / n)));
    compound.addChild(p);
}

TEST(CompoundIntersections, DisjointBoxesAreNotSearchedTouchingOnesAre)
{
    XPath a, b, c;
    addRect(a, 0, 0, 10, 10);
    addRect(b, 20, 0, 10, 10);
    addRect(c, 10, 0, 10, 10);
    EXPECT_TRUE(Found { a.getIntersections(&b, nullptr) }.list.isEmpty());
    // Sharing an edge: the edge is an overlap.
    Found shared { a.getIntersections(&c, nullptr) };
    int overlaps = 0;
    for (vxCurveLocation* l : shared.list)
        overlaps += l->m_overlap;
    EXPECT_EQ(overlaps, 2);
}

TEST(CompoundIntersections, NeighbouringCurvesDoNotMeetAtTheirJoints)
{
    XPath square;
    addRect(square, 0, 0, 10, 10);
    EXPECT_TRUE(Found { square.getIntersections(nullptr, nullptr) }.list.isEmpty());
    // A closed path of one curve, start and end at one point.
    XPath drop;
    vxPath* p = new vxPath(nullptr, true);
    p->addSegment(new vxSegment(vxPoint(0, 0), vxPoint(-10, 20), vxPoint(10, 20)));
    drop.addChild(p);
    EXPECT_TRUE(Found { drop.getIntersections(nullptr, nullptr) }.list.isEmpty());
    // A figure eight crosses itself once.
    XPath eight;
    addPolygon(eight, { { 0, 0 }, { 10, 10 }, { 10, 0 }, { 0, 10 } });
    Found f { eight.getIntersections(nullptr, nullptr) };
    ASSERT_EQ(f.list.size(), 1);
    EXPECT_NEAR(f.list[0]->getPoint().x, 5, 1e-9);
    EXPECT_NEAR(f.list[0]->getPoint().y, 5, 1e-9);
}

TEST(CompoundIntersections, SelectionToolOptionNoLongerHidesCrossings)
{
    // Two hexagons (six curves each) that overlap: the class-wide option of
    // the selection tool must not change what is found.
    XPath a, b;
    addRegular(a, 0, 0, 50, 6);
    addRegular(b, 30, 10, 50, 6);
    Found plain { a.getCrossings(&b) };
    vxPath::m_isClloutOpt = true;
    Found withOption { a.getCrossings(&b) };
    vxPath::m_isClloutOpt = false;
    ASSERT_EQ(plain.list.size(), 2);
    ASSERT_EQ(withOption.list.size(), plain.list.size());
    for (int i = 0; i < plain.list.size(); ++i)
        EXPECT_LT(plain.list[i]->getPoint().getDistance(withOption.list[i]->getPoint(), false), 1e-12);
}

TEST(CompoundIntersections, CrossingsLeaveOutTouches)
{
    // A V whose tip touches a line, and a line crossing it.
    XPath v, touching, crossing;
    addPolygon(v, { { 0, 0 }, { 10, 10 }, { 20, 0 } }, false);
    addPolygon(touching, { { 0, 10 }, { 20, 10 } }, false);
    addPolygon(crossing, { { 0, 5 }, { 20, 5 } }, false);
    EXPECT_EQ(Found { v.getIntersections(&touching, nullptr) }.list.size(), 1);
    EXPECT_TRUE(Found { v.getCrossings(&touching) }.list.isEmpty());
    EXPECT_EQ(Found { v.getCrossings(&crossing) }.list.size(), 2);
}

// Locations made by hand on a line, with partners on a second path, held
// for the test by one reference each.
struct Division
{
    PathPtr line = makePath({ { 0, 0 }, { 100, 0 } });
    PathPtr other = makePath({ { 0, -10 }, { 0, 10 } });
    QList<vxCurveLocation*> held;

    vxCurveLocation* at(double t)
    {
        vxCurveLocation* l = new vxCurveLocation(line->getFirstCurve(), t, vxPoint(kNaN, kNaN));
        vxCurveLocation* p = new vxCurveLocation(other->getFirstCurve(), 0.5, vxPoint(kNaN, kNaN));
        l->m_intersection = p;
        p->m_intersection = l;
        l->addRef();
        p->addRef();
        held << l << p;
        return l;
    }

    ~Division()
    {
        for (vxCurveLocation* l : held)
            l->release();
    }
};

TEST(Division, LaterPlacesOnACurveAreCutFirst)
{
    Division d;
    vxCurveLocation* quarter = d.at(0.25);
    vxCurveLocation* threeQuarters = d.at(0.75);
    const QList<vxCurveLocation*> list { quarter, threeQuarters };
    EXPECT_EQ(XPath::divideLocations(list, 0), list);
    ASSERT_EQ(d.line->m_segments.size(), 4);
    // The line's handles are at the ends: time 0.25 is not a quarter of
    // the way, but the cut points are the curve's points at those times.
    const QVector<double> original { 0, 0, 0, 0, 100, 0, 100, 0 };
    EXPECT_NEAR(d.line->m_segments[1]->point.x, vxCurve::getPoint(original, 0.25).x, 1e-9);
    EXPECT_NEAR(d.line->m_segments[2]->point.x, vxCurve::getPoint(original, 0.75).x, 1e-9);
    EXPECT_EQ(quarter->segmentM(), d.line->m_segments[1]);
    EXPECT_EQ(threeQuarters->segmentM(), d.line->m_segments[2]);
    // Each new segment links the partner of its place.
    EXPECT_EQ(d.line->m_segments[1]->intersection(), quarter->m_intersection);
    // The divided straight curve stays without handles.
    for (const vxSegment* s : d.line->m_segments)
        EXPECT_FALSE(s->hasHandles());
}

TEST(Division, PlacesAtTheEndsTakeTheSegmentsThere)
{
    Division d;
    vxCurveLocation* start = d.at(3e-7);
    vxCurveLocation* end = d.at(0.9999997);
    XPath::divideLocations({ start, end }, 0);
    EXPECT_EQ(d.line->m_segments.size(), 2);
    EXPECT_EQ(start->segmentM(), d.line->m_segments[0]);
    EXPECT_EQ(end->segmentM(), d.line->m_segments[1]);
}

TEST(Division, OverlapModeKeepsTheInputWhenThereIsNoOverlap)
{
    Division d;
    const QList<vxCurveLocation*> list { d.at(0.5) };
    EXPECT_EQ(XPath::divideLocations(list, 1), list);
    EXPECT_EQ(d.line->m_segments.size(), 2);
    EXPECT_TRUE(XPath::divideLocations({}, 0).isEmpty());
}

TEST(Division, LinkingChains)
{
    Division d;
    vxCurveLocation* a = d.at(0.1);
    vxCurveLocation* b = d.at(0.2);
    vxCurveLocation* c = d.at(0.3);
    XPath::linkIntersections(a, a);
    EXPECT_EQ(a->m_next, nullptr);
    XPath::linkIntersections(a, c);
    XPath::linkIntersections(a, b);
    EXPECT_EQ(a->m_next, c);
    EXPECT_EQ(c->m_next, b);
    EXPECT_EQ(b->m_previous, c);
    // Already in the chain: nothing.
    XPath::linkIntersections(c, a);
    XPath::linkIntersections(a, b);
    EXPECT_EQ(b->m_next, nullptr);
    EXPECT_EQ(a->m_previous, nullptr);
}

LMPath rect(double x, double y, double w, double h)
{
    LMPath p;
    p.addRect(QRectF(x, y, w, h));
    return p;
}

TEST(LMPathCrossing, RectanglesOverlappingInACornerCrossTwice)
{
    LMPath a = rect(0, 0, 100, 100);
    LMPath b = rect(50, 50, 100, 100);
    QVector<QPointF> points = a.crossPoints(b);
    ASSERT_EQ(points.size(), 2);
    std::sort(points.begin(), points.end(), [](const QPointF& p, const QPointF& q) { return p.x() < q.x(); });
    EXPECT_NEAR(points[0].x(), 50, 1e-9);
    EXPECT_NEAR(points[0].y(), 100, 1e-9);
    EXPECT_NEAR(points[1].x(), 100, 1e-9);
    EXPECT_NEAR(points[1].y(), 50, 1e-9);

    LMPath far = rect(500, 500, 10, 10);
    // A leading line makes the cleaning visible.
    far.m_elements[0].type = LMPath::LineToElement;
    EXPECT_TRUE(a.crossPoints(far).isEmpty());
    EXPECT_EQ(far.m_elements[0].type, LMPath::MoveToElement);
    EXPECT_EQ(a.bestCrossPoint(far), QPointF(0, 0));
}

TEST(LMPathCrossing, ConnectorAgainstARoundedRectangle)
{
    LMPath shape = rect(0, 0, 200, 100);
    shape.setCornerRound(20);
    LMPath connector;
    connector.moveTo(QPointF(100, 50));
    connector.cubicTo(QPointF(200, 50), QPointF(250, 150), QPointF(350, 150));
    const QVector<QPointF> points = connector.crossPoints(shape);
    ASSERT_EQ(points.size(), 1);
    XPath a, b;
    connector.toXPath(a, 0);
    shape.toXPath(b, 0);
    Found f { a.getCrossings(&b) };
    ASSERT_EQ(f.list.size(), 1);
    EXPECT_EQ(f.list[0]->getPoint().toPt(), points[0]);
    // The place on the connector and the place on the outline agree.
    EXPECT_LT(f.list[0]->getPoint().getDistance(f.list[0]->m_intersection->getPoint(), false), 2e-7);
    EXPECT_LT(b.getNearestPoint(vxPoint(points[0])).getDistance(vxPoint(points[0]), false), 1e-5);
}

TEST(LMPathCrossing, SplitAtKeepsAStretch)
{
    struct Case
    {
        double start, end;
        bool result;
        const char* expected;
    } cases[] = {
        { 0.05, 10, false, "M 0 0 L 100 0" },
        { 10, 0.05, true, "M 10 0 L 100 0" },
        { 10, 20, true, "M 10 0 L 80 0" },
        { 10, 200, true, "M 10 0 L 100 0" },
        { 150, 0, false, "M 0 0 L 100 0" },
    };
    for (const Case& c : cases) {
        LMPath p = polyline({ { 0, 0 }, { 100, 0 } });
        EXPECT_EQ(p.splitAt(c.start, c.end), c.result) << c.start << " " << c.end;
        EXPECT_EQ(pathText(p), c.expected) << c.start << " " << c.end;
    }
}

TEST(LMPathCrossing, DividePathAtTheFirstCrossing)
{
    LMPath shape = rect(0, 0, 100, 100);
    for (bool keepFirst : { true, false }) {
        LMPath line = polyline({ { 50, 50 }, { 200, 50 } });
        QPointF point;
        EXPECT_TRUE(line.dividePath(shape, point, keepFirst));
        EXPECT_NEAR(point.x(), 100, 1e-9);
        EXPECT_NEAR(point.y(), 50, 1e-9);
        EXPECT_EQ(pathText(line), keepFirst ? "M 50 50 L 100 50" : "M 100 50 L 200 50");
    }
    LMPath miss = polyline({ { 300, 50 }, { 400, 50 } });
    QPointF untouched(-1, -1);
    EXPECT_FALSE(miss.dividePath(shape, untouched, true));
    EXPECT_EQ(untouched, QPointF(-1, -1));
}

TEST(LMPathCrossing, DividePathWithAClosedFirstSubpathKeepsTheOthers)
{
    LMPath shape = rect(0, 0, 100, 100);
    LMPath path = rect(50, 20, 100, 60);
    path.addPath(polyline({ { 300, 0 }, { 400, 0 } }), false);
    QPointF point;
    EXPECT_TRUE(path.dividePath(shape, point, true));
    EXPECT_EQ(pathText(path), "M 300 0 L 400 0");
}

TEST(LMPathCrossing, DividePathCutsTheSubpathThatCrosses)
{
    // The first subpath does not cross; the crossing on the second one
    // must cut the second one, not the first at the second's position.
    LMPath shape = rect(0, 0, 100, 100);
    LMPath path = polyline({ { 300, 300 }, { 400, 300 }, { 400, 400 } });
    path.addPath(polyline({ { 50, 50 }, { 200, 50 } }), false);
    QPointF point;
    EXPECT_TRUE(path.dividePath(shape, point, true));
    EXPECT_EQ(pathText(path), "M 300 300 L 400 300 L 400 400 M 50 50 L 100 50");
    LMPath again = polyline({ { 300, 300 }, { 400, 300 }, { 400, 400 } });
    again.addPath(polyline({ { 50, 50 }, { 200, 50 } }), false);
    EXPECT_TRUE(again.dividePath(shape, point, false));
    EXPECT_EQ(pathText(again), "M 100 50 L 200 50");
}

TEST(LMPathCrossing, CrossingAtTheVeryEndLeavesThePathWhole)
{
    LMPath shape = rect(0, 0, 100, 100);
    LMPath line = polyline({ { 50, 50 }, { 100, 50 } });
    QPointF point(-1, -1);
    EXPECT_FALSE(line.dividePath(shape, point, false));
    EXPECT_EQ(pathText(line), "M 50 50 L 100 50");
    EXPECT_EQ(point, QPointF(-1, -1));
}

TEST(LMPathCrossing, RayFromTheCentreMeetsTheOutline)
{
    LMPath r = rect(0, 0, 100, 50);
    const QPointF top = r.getIntersectionAtAngle(QPointF(50, 25), 0);
    EXPECT_NEAR(top.x(), 50, 1e-9);
    EXPECT_NEAR(top.y(), 0, 1e-9);
    const QPointF right = r.getIntersectionAtAngle(QPointF(50, 25), 90);
    EXPECT_NEAR(right.x(), 100, 1e-9);
    EXPECT_NEAR(right.y(), 25, 1e-9);
    // Of several crossings the farthest.
    LMPath two = rect(0, 0, 100, 50);
    two.addRect(QRectF(20, 10, 60, 30));
    const QPointF outer = two.getIntersectionAtAngle(QPointF(50, 25), 180);
    EXPECT_NEAR(outer.y(), 50, 1e-9);
    LMPath empty;
    EXPECT_EQ(empty.getIntersectionAtAngle(QPointF(5, 5), 30), QPointF(0, 0));
}

} // namespace
