#include "lmpath.h"
#include "lmpathtext.h"
#include "vxcurve.h"
#include "vxcurvelocation.h"
#include "vxpath.h"
#include "vxsegment.h"
#include "xpath.h"

#include <gtest/gtest.h>

#include <QPainterPath>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace {

using namespace graphics_test;

using XPathPtr = std::unique_ptr<XPath>;

vxPath* polygonPath(const QVector<vxPoint>& points, bool closed = true)
{
    vxPath* p = new vxPath(nullptr, closed);
    for (const vxPoint& q : points)
        p->addSegment(new vxSegment(q.x, q.y));
    return p;
}

vxPath* squarePath(double x, double y, double size, bool clockwise = true)
{
    QVector<vxPoint> pts { { x, y }, { x + size, y }, { x + size, y + size }, { x, y + size } };
    if (!clockwise)
        std::reverse(pts.begin(), pts.end());
    return polygonPath(pts);
}

XPathPtr compoundOf(std::initializer_list<vxPath*> children)
{
    XPathPtr compound(new XPath());
    for (vxPath* child : children) {
        // Keep the orientation as built.
        child->addFlags(child->isClockwise() ? vxPath::FlagClockwise : vxPath::FlagCounterClockwise);
        compound->addChild(child);
    }
    return compound;
}

// A point on a path's outline, away from its corners.
vxPoint pointOnOutline(vxPath* path)
{
    return path->getFirstCurve()->getPointAtTime(0.5);
}

// The area a compound path covers under the even-odd rule, for children
// that do not cross: each child's area counts positive or negative by how
// many other children enclose it.
double shapeArea(XPath* compound)
{
    double area = 0;
    const vxStyle evenOdd;
    for (vxPath* child : compound->m_children) {
        const vxPoint probe = pointOnOutline(child);
        int depth = 0;
        for (vxPath* other : compound->m_children) {
            if (other != child && other->contains(probe, evenOdd))
                ++depth;
        }
        const double a = std::abs(child->getArea(false, true));
        area += depth % 2 ? -a : a;
    }
    return area;
}

// The same for Qt's polygons: each polygon counted by its nesting depth.
double polygonArea(const QPolygonF& p)
{
    double a = 0;
    for (int i = 0; i < p.size(); ++i) {
        const QPointF& u = p[i];
        const QPointF& v = p[(i + 1) % p.size()];
        a += u.x() * v.y() - v.x() * u.y();
    }
    return std::abs(a) / 2;
}

double painterArea(const QPainterPath& path)
{
    const QList<QPolygonF> polygons = path.toSubpathPolygons();
    double area = 0;
    for (int i = 0; i < polygons.size(); ++i) {
        const QPolygonF& p = polygons[i];
        if (p.size() < 3)
            continue;
        // A point inside the polygon, next to its first edge.
        const QPointF a = p[0], b = p[1];
        const QPointF mid = (a + b) / 2;
        int depth = 0;
        for (int j = 0; j < polygons.size(); ++j) {
            if (j != i && polygons[j].containsPoint(mid, Qt::OddEvenFill))
                ++depth;
        }
        area += depth % 2 ? -polygonArea(p) : polygonArea(p);
    }
    return area;
}

struct Areas
{
    double a, b, united, intersected, subtracted, excluded;
};

Areas booleanAreas(LMPath a, LMPath b)
{
    XPath xa, xb;
    a.toXPath(xa, 0);
    b.toXPath(xb, 0);
    XPathPtr u(xa.unite(&xb)), i(xa.intersect(&xb)), s(xa.subtract(&xb)), e(xa.exclude(&xb));
    return { shapeArea(&xa), shapeArea(&xb), shapeArea(u.get()), shapeArea(i.get()), shapeArea(s.get()),
        shapeArea(e.get()) };
}

TEST(Boolean, TwoSquaresByOperation)
{
    for (bool clockwiseB : { true, false }) {
        XPathPtr a = compoundOf({ squarePath(0, 0, 10) });
        XPathPtr b = compoundOf({ squarePath(5, 5, 10, clockwiseB) });
        XPathPtr united(a->unite(b.get()));
        XPathPtr intersected(a->intersect(b.get()));
        XPathPtr subtracted(a->subtract(b.get()));
        XPathPtr excluded(a->exclude(b.get()));
        ASSERT_TRUE(united && intersected && subtracted && excluded);
        EXPECT_EQ(united->m_children.size(), 1);
        EXPECT_EQ(united->m_children[0]->m_segments.size(), 8);
        EXPECT_NEAR(shapeArea(united.get()), 175, 1e-9) << clockwiseB;
        EXPECT_EQ(intersected->m_children.size(), 1);
        EXPECT_NEAR(shapeArea(intersected.get()), 25, 1e-9);
        const vxRect box = intersected->getBounds(vxBoundOpt(), vxStyle(), nullptr);
        EXPECT_NEAR(box.x, 5, 1e-9);
        EXPECT_NEAR(box.width, 5, 1e-9);
        EXPECT_EQ(subtracted->m_children.size(), 1);
        EXPECT_EQ(subtracted->m_children[0]->m_segments.size(), 6);
        EXPECT_NEAR(shapeArea(subtracted.get()), 75, 1e-9);
        EXPECT_EQ(excluded->m_children.size(), 2);
        EXPECT_NEAR(shapeArea(excluded.get()), 150, 1e-9);
        // The operands are unchanged.
        EXPECT_EQ(a->m_children[0]->m_segments.size(), 4);
        EXPECT_EQ(b->m_children[0]->m_segments.size(), 4);
        EXPECT_EQ(b->m_children[0]->isClockwise(), clockwiseB);
    }
}

TEST(Boolean, DisjointSquares)
{
    XPathPtr a = compoundOf({ squarePath(0, 0, 10) });
    XPathPtr b = compoundOf({ squarePath(20, 0, 10) });
    XPathPtr united(a->unite(b.get()));
    XPathPtr intersected(a->intersect(b.get()));
    XPathPtr subtracted(a->subtract(b.get()));
    EXPECT_EQ(united->m_children.size(), 2);
    EXPECT_NEAR(shapeArea(united.get()), 200, 1e-9);
    EXPECT_TRUE(intersected->m_children.isEmpty());
    ASSERT_EQ(subtracted->m_children.size(), 1);
    EXPECT_NEAR(shapeArea(subtracted.get()), 100, 1e-9);
}

TEST(Boolean, IdenticalSquaresGiveOneCopyOrNothing)
{
    XPathPtr a = compoundOf({ squarePath(0, 0, 10) });
    XPathPtr b = compoundOf({ squarePath(0, 0, 10) });
    XPathPtr united(a->unite(b.get()));
    XPathPtr intersected(a->intersect(b.get()));
    XPathPtr subtracted(a->subtract(b.get()));
    XPathPtr excluded(a->exclude(b.get()));
    EXPECT_EQ(united->m_children.size(), 1);
    EXPECT_NEAR(shapeArea(united.get()), 100, 1e-9);
    EXPECT_EQ(intersected->m_children.size(), 1);
    EXPECT_NEAR(shapeArea(intersected.get()), 100, 1e-9);
    EXPECT_TRUE(subtracted->m_children.isEmpty());
    EXPECT_TRUE(excluded->m_children.isEmpty());
}

TEST(Boolean, HoleCutOutOfASquare)
{
    XPathPtr a = compoundOf({ squarePath(0, 0, 30) });
    XPathPtr b = compoundOf({ squarePath(10, 10, 10) });
    XPathPtr subtracted(a->subtract(b.get()));
    ASSERT_EQ(subtracted->m_children.size(), 2);
    EXPECT_NEAR(shapeArea(subtracted.get()), 800, 1e-9);
    // Canonical orientation: the hole runs against the outline.
    EXPECT_NE(subtracted->m_children[0]->isClockwise(), subtracted->m_children[1]->isClockwise());
    vxStyle nonZero;
    nonZero.evenOdd = false;
    EXPECT_FALSE(subtracted->contains(vxPoint(15, 15), nonZero));
    EXPECT_TRUE(subtracted->contains(vxPoint(5, 15), nonZero));
}

TEST(Boolean, OpenLineCutBySquare)
{
    XPathPtr line = compoundOf({ polygonPath({ { -10, 5 }, { 20, 5 } }, false) });
    XPathPtr square = compoundOf({ squarePath(0, 0, 10) });
    XPathPtr inside(line->intersect(square.get()));
    ASSERT_TRUE(inside);
    ASSERT_EQ(inside->m_children.size(), 1);
    const vxPath* part = inside->m_children[0];
    ASSERT_EQ(part->m_segments.size(), 2);
    EXPECT_NEAR(part->m_segments[0]->point.x, 0, 1e-9);
    EXPECT_NEAR(part->m_segments[1]->point.x, 10, 1e-9);

    XPathPtr outside(line->subtract(square.get()));
    ASSERT_TRUE(outside);
    ASSERT_EQ(outside->m_children.size(), 2);
    EXPECT_NEAR(outside->m_children[0]->m_segments[0]->point.x, -10, 1e-9);
    EXPECT_NEAR(outside->m_children[0]->m_segments.last()->point.x, 0, 1e-9);
    EXPECT_NEAR(outside->m_children[1]->m_segments[0]->point.x, 10, 1e-9);
    EXPECT_NEAR(outside->m_children[1]->m_segments.last()->point.x, 20, 1e-9);

    EXPECT_EQ(XPathPtr(line->unite(square.get())), nullptr);
    EXPECT_EQ(XPathPtr(line->exclude(square.get())), nullptr);
    XPathPtr otherLine = compoundOf({ polygonPath({ { 0, 0 }, { 10, 10 } }, false) });
    EXPECT_EQ(XPathPtr(line->intersect(otherLine.get())), nullptr);
}

TEST(Boolean, SelfCrossingSubtrahendAddsNothing)
{
    // A figure eight apart from the square: its traced loops must still be
    // known as the subtrahend's and left out.
    XPathPtr a = compoundOf({ squarePath(0, 0, 10) });
    XPathPtr eight = compoundOf({ polygonPath({ { 20, 0 }, { 40, 20 }, { 40, 0 }, { 20, 20 } }) });
    XPathPtr subtracted(a->subtract(eight.get()));
    ASSERT_EQ(subtracted->m_children.size(), 1);
    EXPECT_NEAR(shapeArea(subtracted.get()), 100, 1e-9);
    // Overlapping the square, the eight's left loop is cut out of it.
    XPathPtr overlapping = compoundOf({ polygonPath({ { 5, 2 }, { 25, 8 }, { 25, 2 }, { 5, 8 } }) });
    XPathPtr cut(a->subtract(overlapping.get()));
    // The left loop is the triangle (5, 2), (15, 5), (5, 8); inside the
    // square lies its part up to x = 10, a trapezoid of sides 6 and 3.
    EXPECT_NEAR(shapeArea(cut.get()), 100 - (6 + 3) / 2.0 * 5, 1e-9);
}

TEST(Boolean, OutlinesThatOnlyTouch)
{
    struct Case
    {
        QRectF a, b;
        double united, intersected, subtracted;
    } cases[] = {
        // Touching at one corner: the middle of A's outline lies on B.
        { { 20, 10, 10, 10 }, { 30, 20, 10, 30 }, 400, 0, 100 },
        { { 50, 0, 30, 10 }, { 30, 10, 20, 40 }, 1100, 0, 300 },
        // Sharing an edge.
        { { 0, 0, 10, 10 }, { 10, 0, 10, 30 }, 400, 0, 100 },
        // B inside A, sharing two edges at A's corner.
        { { 20, 40, 50, 30 }, { 20, 40, 40, 20 }, 1500, 800, 700 },
        // Overlapping along part of an edge.
        { { 10, 0, 40, 10 }, { 40, 0, 50, 40 }, 2300, 100, 300 },
    };
    for (const Case& c : cases) {
        LMPath a, b;
        a.addRect(c.a);
        b.addRect(c.b);
        const Areas areas = booleanAreas(a, b);
        EXPECT_NEAR(areas.united, c.united, 1e-9)
            << testing::PrintToString(c.a) << testing::PrintToString(c.b);
        EXPECT_NEAR(areas.intersected, c.intersected, 1e-9)
            << testing::PrintToString(c.a) << testing::PrintToString(c.b);
        EXPECT_NEAR(areas.subtracted, c.subtracted, 1e-9)
            << testing::PrintToString(c.a) << testing::PrintToString(c.b);
    }
}

TEST(Boolean, SameOutlineFromAnotherCornerIsOneOutline)
{
    XPathPtr a = compoundOf({ polygonPath({ { 40, 30 }, { 50, 30 }, { 40, 0 } }) });
    XPathPtr b = compoundOf({ polygonPath({ { 50, 30 }, { 40, 0 }, { 40, 30 } }) });
    XPathPtr united(a->unite(b.get()));
    XPathPtr intersected(a->intersect(b.get()));
    XPathPtr subtracted(a->subtract(b.get()));
    EXPECT_NEAR(shapeArea(united.get()), 150, 1e-9);
    EXPECT_NEAR(shapeArea(intersected.get()), 150, 1e-9);
    EXPECT_TRUE(subtracted->m_children.isEmpty());
}

// Compares a result with the rule it must follow, point by point on a grid
// (even-odd insideness of the operands as drawn).
int wrongSamples(XPath* a, XPath* b, XPath* result, bool (*rule)(bool, bool))
{
    const vxStyle evenOdd;
    int wrong = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            const vxPoint p(x + 0.37, y + 0.61);
            wrong += result->contains(p, evenOdd) != rule(a->contains(p, evenOdd), b->contains(p, evenOdd));
        }
    }
    return wrong;
}

TEST(Boolean, OperandsMadeOfOverlappingRectangles)
{
    struct Case
    {
        QVector<QRectF> a, b;
    } cases[] = {
        // The larger loop of B comes out of the tracing counter-clockwise.
        { { { 20, 50, 40, 10 } }, { { 20, 40, 10, 40 }, { 20, 40, 40, 10 } } },
        { { { 0, 0, 20, 20 }, { 10, 10, 20, 20 } }, { { 40, 40, 10, 10 } } },
        { { { 0, 0, 20, 20 }, { 10, 10, 20, 20 } }, { { 5, 5, 20, 20 } } },
    };
    for (const Case& c : cases) {
        LMPath la, lb;
        for (const QRectF& r : c.a)
            la.addRect(r);
        for (const QRectF& r : c.b)
            lb.addRect(r);
        XPath a, b;
        la.toXPath(a, 0);
        lb.toXPath(b, 0);
        XPathPtr united(a.unite(&b)), intersected(a.intersect(&b)), subtracted(a.subtract(&b));
        EXPECT_EQ(wrongSamples(&a, &b, united.get(), [](bool p, bool q) { return p || q; }), 0);
        EXPECT_EQ(wrongSamples(&a, &b, intersected.get(), [](bool p, bool q) { return p && q; }), 0);
        EXPECT_EQ(wrongSamples(&a, &b, subtracted.get(), [](bool p, bool q) { return p && !q; }), 0);
    }
}

TEST(Boolean, DivideCoversThePath)
{
    XPathPtr a = compoundOf({ squarePath(0, 0, 10) });
    XPathPtr b = compoundOf({ squarePath(5, 5, 10) });
    const QList<XPath*> parts = a->divide(b.get());
    ASSERT_EQ(parts.size(), 2);
    XPathPtr outside(parts[0]), inside(parts[1]);
    EXPECT_NEAR(shapeArea(outside.get()) + shapeArea(inside.get()), 100, 1e-9);
}

TEST(Boolean, PathAgainstItself)
{
    XPathPtr a = compoundOf({ squarePath(0, 0, 10) });
    XPathPtr united(a->unite(nullptr));
    ASSERT_EQ(united->m_children.size(), 1);
    EXPECT_NEAR(shapeArea(united.get()), 100, 1e-9);
    XPathPtr same(a->unite(a.get()));
    EXPECT_NEAR(shapeArea(same.get()), 100, 1e-9);
}

TEST(ResolveCrossings, SimpleChildIsLeftAlone)
{
    XPathPtr a = compoundOf({ squarePath(0, 0, 10) });
    vxPath* before = a->m_children[0];
    a->resolveCrossings();
    ASSERT_EQ(a->m_children.size(), 1);
    EXPECT_EQ(a->m_children[0], before);
    EXPECT_EQ(before->m_refCount, 1);
}

TEST(ResolveCrossings, ChildrenAreOrderedAndHolesOriented)
{
    // The smaller first and counter-clockwise, the larger clockwise.
    XPathPtr a = compoundOf({ squarePath(50, 50, 10, false), squarePath(0, 0, 30) });
    a->resolveCrossings();
    ASSERT_EQ(a->m_children.size(), 2);
    EXPECT_EQ(a->m_children[0]->m_segments[0]->point.x, 0);
    EXPECT_TRUE(a->m_children[0]->isClockwise());
    EXPECT_TRUE(a->m_children[1]->isClockwise());

    // Nested, both clockwise, even-odd: the inner one becomes a hole.
    XPathPtr nested = compoundOf({ squarePath(0, 0, 30), squarePath(10, 10, 10) });
    nested->resolveCrossings();
    ASSERT_EQ(nested->m_children.size(), 2);
    EXPECT_FALSE(nested->m_children[1]->isClockwise());
}

TEST(ResolveCrossings, NonZeroRuleDropsInnerPathsOfTheSameDirection)
{
    for (bool sameDirection : { true, false }) {
        XPathPtr nested = compoundOf({ squarePath(0, 0, 30), squarePath(10, 10, 10, sameDirection) });
        nested->m_isEvenOdd = false;
        nested->resolveCrossings();
        EXPECT_EQ(nested->m_children.size(), sameDirection ? 1 : 2);
    }
}

TEST(ResolveCrossings, FigureEightBecomesTwoLoops)
{
    XPathPtr eight = compoundOf({ polygonPath({ { 0, 0 }, { 20, 20 }, { 20, 0 }, { 0, 20 } }) });
    eight->resolveCrossings();
    ASSERT_EQ(eight->m_children.size(), 2);
    for (vxPath* loop : eight->m_children) {
        EXPECT_TRUE(loop->isClosed());
        EXPECT_EQ(loop->m_segments.size(), 3);
        EXPECT_NEAR(std::abs(loop->getArea(false, true)), 100, 1e-9);
    }
}

TEST(ResolveCrossings, DoubledBackEdgeIsRemoved)
{
    // A square whose right edge runs down and back up before going on.
    XPathPtr doubled
        = compoundOf({ polygonPath({ { 0, 0 }, { 10, 0 }, { 10, 10 }, { 10, 5 }, { 10, 10 }, { 0, 10 } }) });
    doubled->resolveCrossings();
    ASSERT_EQ(doubled->m_children.size(), 1);
    EXPECT_NEAR(std::abs(doubled->m_children[0]->getArea(false, true)), 100, 1e-9);
    EXPECT_LT(doubled->m_children[0]->m_segments.size(), 6);
}

TEST(ResolveCrossings, OverlapsAndCrossingsInOnePath)
{
    // A figure eight whose bottom edge also runs back over itself: the
    // crossing must still be resolved after the overlap is removed.
    XPathPtr both
        = compoundOf({ polygonPath({ { 0, 0 }, { 20, 20 }, { 20, 0 }, { 0, 20 }, { 10, 20 }, { 0, 20 } }) });
    both->resolveCrossings();
    EXPECT_EQ(both->m_children.size(), 2);
    double area = 0;
    for (vxPath* loop : both->m_children)
        area += std::abs(loop->getArea(false, true));
    EXPECT_NEAR(area, 200, 1e-9);
}

// One closed curve outline, crossing itself, drawn seven times over: every
// meeting place is shared by dozens of locations. Dividing it used to
// re-walk the chain of locations at a place for every location linked
// there, which took seconds; these are the results it gave then.
LMPath outlineDrawnSevenTimes()
{
    const LMPath once = elementList({ { 0, 80.641217044356608, -191.85358000511783 },
        { 2, -193.27020502622514, -108.39508118800289 }, { 3, 150, 50 }, { 3, 197.8408797583931, 51.062998223634935 },
        { 2, 125, 175 }, { 3, 100, 85.771722637645325 }, { 3, 25, 25 }, { 2, -34.181440117328805, 125 },
        { 3, 200, -35.089799717999313 }, { 3, -68.842207398553768, 50 }, { 1, 150, 75 },
        { 2, 139.58542091989858, -17.395939982680488 }, { 3, 179.40710712314569, 149.10255393973415 },
        { 3, 50, 50 }, { 1, 80.641217044356608, -191.85358000511783 }, { 4, 80.641217044356608, -191.85358000511783 } });
    LMPath outline;
    for (int i = 0; i < 7; ++i)
        outline.m_elements += once.m_elements;
    return outline;
}

struct Outcome
{
    int children;
    int elements;
    double signedArea;
    double area;
};

Outcome outcomeOf(XPath& compound)
{
    Outcome outcome { int(compound.m_children.size()), 0, 0, 0 };
    for (vxPath* child : compound.m_children) {
        const double a = child->getArea(false, true);
        outcome.signedArea += a;
        outcome.area += std::abs(a);
    }
    LMPath back;
    back.fromXPath(compound, 0, -1);
    outcome.elements = back.m_elements.size();
    return outcome;
}

TEST(Boolean, OutlineMeetingItselfManyTimesAtOnePlace)
{
    const LMPath outline = outlineDrawnSevenTimes();
    ASSERT_EQ(outline.m_elements.size(), 112);
    LMPath square;
    square.addRect(QRectF(0, 0, 100, 100));

    struct Case
    {
        const char* name;
        int operation; // -1: resolveCrossings alone
        Outcome expected;
    };
    const Case cases[] = {
        { "resolveCrossings", -1, { 6, 110, 22358.960053053142, 22358.960053053142 } },
        { "unite", 0, { 3, 73, -5982.4502792777985, 29107.329403856082 } },
        { "intersect", 1, { 6, 73, 1107.3589982520853, 4165.1312123069638 } },
        { "subtract", 2, { 4, 71, 4931.0502838321136, 18193.82884074617 } },
    };
    for (const Case& c : cases) {
        XPath x, y;
        LMPath p = outline, q = square;
        p.toXPath(x, 0);
        q.toXPath(y, 0);
        XPathPtr result;
        if (c.operation < 0)
            x.resolveCrossings();
        else
            result.reset(c.operation == 0 ? x.unite(&y) : c.operation == 1 ? x.intersect(&y) : x.subtract(&y));
        ASSERT_TRUE(c.operation < 0 || result) << c.name;
        const Outcome got = outcomeOf(c.operation < 0 ? x : *result);
        EXPECT_EQ(got.children, c.expected.children) << c.name;
        EXPECT_EQ(got.elements, c.expected.elements) << c.name;
        EXPECT_NEAR(got.signedArea, c.expected.signedArea, 1e-6) << c.name;
        EXPECT_NEAR(got.area, c.expected.area, 1e-6) << c.name;
    }
}

LMPath randomPolygon(QRandomGenerator& random, double cx, double cy, double r)
{
    // Star-shaped round its centre (no gap between corners reaches half a
    // turn), so never self-crossing.
    const int n = 4 + int(random.bounded(9));
    QVector<double> angles;
    for (int i = 0; i < n; ++i)
        angles << 2 * M_PI * (i + 0.8 * random.bounded(1.0)) / n;
    LMPath p;
    for (int i = 0; i < n; ++i) {
        const double radius = r * (0.3 + random.bounded(0.7));
        const QPointF q(cx + radius * std::cos(angles[i]), cy + radius * std::sin(angles[i]));
        i == 0 ? p.moveTo(q) : p.lineTo(q);
    }
    p.closeSubpath();
    return p;
}

LMPath randomBlob(QRandomGenerator& random, double cx, double cy, double r)
{
    // Smoothing can overshoot into a small loop; such an outline's area is
    // not the plain sum this test relies on, so draw again.
    while (true) {
        LMPath p = randomPolygon(random, cx, cy, r);
        p.smooth(4);
        XPath compound;
        p.toXPath(compound, 0);
        const QList<vxCurveLocation*> loops = compound.getIntersections(nullptr, nullptr);
        const bool simple = loops.isEmpty();
        vxCurveLocation::releaseAll(loops);
        if (simple)
            return p;
    }
}

void checkAgainstQt(const LMPath& a, const LMPath& b, const Areas& areas, double tolerance, int round)
{
    QPainterPath qa, qb;
    a.toPainterPath(qa);
    b.toPainterPath(qb);
    EXPECT_NEAR(areas.united, painterArea(qa.united(qb)), tolerance) << round;
    EXPECT_NEAR(areas.intersected, painterArea(qa.intersected(qb)), tolerance) << round;
    EXPECT_NEAR(areas.subtracted, painterArea(qa.subtracted(qb)), tolerance) << round;
}

TEST(BooleanProperties, RandomPolygons)
{
    QRandomGenerator random(31);
    for (int round = 0; round < 150; ++round) {
        const LMPath a = randomPolygon(random, 100, 100, 80);
        const LMPath b = randomPolygon(random, 100 + random.bounded(80.0), 100 + random.bounded(80.0), 80);
        const Areas areas = booleanAreas(a, b);
        const double scale = areas.a + areas.b;
        EXPECT_NEAR(areas.united + areas.intersected, areas.a + areas.b, 1e-6 * scale) << round;
        EXPECT_NEAR(areas.subtracted, areas.a - areas.intersected, 1e-6 * scale) << round;
        EXPECT_NEAR(areas.excluded, areas.united - areas.intersected, 1e-6 * scale) << round;
        checkAgainstQt(a, b, areas, 1e-6 * scale, round);
    }
}

TEST(BooleanProperties, RandomCurvedOutlines)
{
    QRandomGenerator random(97);
    for (int round = 0; round < 100; ++round) {
        const LMPath a = randomBlob(random, 100, 100, 80);
        const LMPath b = randomBlob(random, 100 + random.bounded(80.0), 100 + random.bounded(80.0), 80);
        const Areas areas = booleanAreas(a, b);
        const double scale = areas.a + areas.b;
        EXPECT_NEAR(areas.united + areas.intersected, areas.a + areas.b, 1e-6 * scale) << round;
        EXPECT_NEAR(areas.subtracted, areas.a - areas.intersected, 1e-6 * scale) << round;
        // Qt flattens curves: its areas are close, not exact.
        checkAgainstQt(a, b, areas, 2e-3 * scale, round);
    }
}

TEST(LMPathBoolean, RectanglesCombine)
{
    LMPath a;
    a.addRect(QRectF(0, 0, 10, 10));
    LMPath b;
    b.addRect(QRectF(5, 5, 10, 10));
    LMPath united = a, intersected = a, subtracted = a;
    united.unite(b);
    intersected.intersect(b);
    subtracted.subtract(b);
    EXPECT_EQ(pathText(intersected), "M 10 5 L 10 10 L 5 10 L 5 5 L 10 5 Z");
    EXPECT_EQ(united.m_elements.size(), 10);
    EXPECT_EQ(subtracted.m_elements.size(), 8);
    EXPECT_EQ(b.m_elements.size(), 6);

    // An open outline against an open one gives no result: unchanged.
    LMPath line = polyline({ { 0, 0 }, { 10, 10 } });
    LMPath other = polyline({ { 0, 10 }, { 10, 0 } });
    line.intersect(other);
    EXPECT_EQ(pathText(line), "M 0 0 L 10 10");
}

// Outlines holding coordinates that are not finite or that overflow every
// product made from them. A boolean used to drop such an operand without a
// word (a unite with a square gave the square alone, an intersect the
// whole square), and a curve outline of that kind against a circle of a
// few hundred lines ran for more than half a minute.
TEST(LMPathBoolean, UnusableCoordinatesLeaveThePathAsItIs)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    LMPath square;
    square.addRect(QRectF(50, 50, 100, 100));
    for (double v : { nan, inf, -inf, 1e300, 1e16 }) {
        LMPath quad = elementList({ { 0, 0, 0 }, { 1, 100, 0 }, { 1, 100, v }, { 1, 0, 100 }, { 4, 0, 0 } });
        const QString before = pathText(quad);
        for (int operation = 0; operation < 3; ++operation) {
            LMPath a = quad;
            LMPath b = square;
            if (operation == 0)
                a.unite(b);
            else if (operation == 1)
                a.intersect(b);
            else
                a.subtract(b);
            EXPECT_EQ(pathText(a), before) << v << " operation " << operation;
            LMPath c = square;
            LMPath d = quad;
            c.subtract(d);
            EXPECT_EQ(pathText(c), pathText(square)) << v;
        }
        LMPath a = quad;
        LMPath b = square;
        EXPECT_TRUE(a.crossPoints(b).isEmpty()) << v;
        QPointF point;
        EXPECT_FALSE(b.dividePath(a, point, true)) << v;
        EXPECT_EQ(b.getIntersectionAtAngle(QPointF(v, 100), 45), QPointF(0, 0)) << v;
    }
    // The same outline within range still combines.
    LMPath quad = elementList({ { 0, 0, 0 }, { 1, 100, 0 }, { 1, 100, 1e6 }, { 1, 0, 100 }, { 4, 0, 0 } });
    LMPath b = square;
    EXPECT_FALSE(quad.crossPoints(b).isEmpty());

    // Curves with infinite, missing and huge handles against a fine circle.
    LMPath curves = elementList({ { 0, 25, 175 }, { 2, -84.904079441602903, -1e15 },
        { 3, -181.33450757700797, -169.79934109602959 }, { 3, 0, -109.93832373895987 }, { 2, 1e15, nan },
        { 3, 0, -166.5700297761968 }, { 3, 6.7643142303450645, 200 }, { 1, 100, 75 },
        { 2, 43.75007426136483, -125.73891712406891 }, { 3, -1e15, -1e300 }, { 3, 82.146752834139193, -inf },
        { 2, -56.450940554394407, 10.172412114427715 }, { 3, 17.92681768889156, 110.86530176722874 },
        { 3, 200, 108.71322610919651 }, { 4, 25, 175 } });
    LMPath circle;
    circle.moveTo(180, 0);
    for (int i = 1; i < 700; ++i)
        circle.lineTo(100 + 80 * std::cos(i * 2 * M_PI / 700), 80 * std::sin(i * 2 * M_PI / 700));
    circle.closeSubpath();
    LMPath c = curves;
    LMPath d = circle;
    c.unite(d);
    EXPECT_EQ(pathText(c), pathText(curves));
}

} // namespace
