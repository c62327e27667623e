#include "lmpath.h"
#include "lmpathtext.h"
#include "pathfixtures.h"
#include "vxmono.h"
#include "xpath.h"

#include <gtest/gtest.h>

#include <QPainterPath>
#include <QRandomGenerator>

#include <cmath>

namespace {

using namespace graphics_test;

// Pieces of a set of paths, deleted with the holder.
struct Pieces
{
    QList<vxMono*> list;
    ~Pieces() { qDeleteAll(list); }
};

vxPath* polygon(std::initializer_list<vxPoint> points, bool closed = true)
{
    vxPath* p = new vxPath(nullptr, closed);
    for (const vxPoint& q : points)
        p->addSegment(new vxSegment(q.x, q.y));
    return p;
}

// A compound path of the given children, kept in the order given (no
// reorientation: the children carry recorded orientations).
void addKeepingOrientation(XPath& compound, vxPath* path)
{
    path->addFlags(path->isClockwise() ? vxPath::FlagClockwise : vxPath::FlagCounterClockwise);
    compound.addChild(path);
}

vxWinding windingOf(XPath& compound, const vxPoint& p, bool horizontal = false)
{
    Pieces pieces { compound.getMonoCurves() };
    return XPath::getWinding(p, pieces.list, horizontal);
}

TEST(Winding, SquareInsideOutsideAndOnItsEdges)
{
    XPath compound;
    addKeepingOrientation(compound, polygon({ { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } }));
    const struct
    {
        vxPoint point;
        bool horizontal;
        int winding;
        bool contour;
    } cases[] = {
        { { 5, 5 }, false, 1, false },
        { { 15, 5 }, false, 0, false },
        // On the left edge only the right edge counts.
        { { 0, 5 }, false, 1, true },
        // On the top edge (a horizontal piece).
        { { 5, 0 }, false, 1, true },
        // Nothing above, the inside below.
        { { 5, 0 }, true, 1, true },
    };
    for (const auto& c : cases) {
        const vxWinding w = windingOf(compound, c.point, c.horizontal);
        EXPECT_EQ(w.winding, c.winding) << c.point.x << "," << c.point.y << " " << c.horizontal;
        EXPECT_EQ(w.contour, c.contour) << c.point.x << "," << c.point.y << " " << c.horizontal;
    }
}

TEST(Winding, NestedSquaresAddOrCancel)
{
    for (bool sameDirection : { true, false }) {
        XPath compound;
        addKeepingOrientation(compound, polygon({ { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } }));
        vxPath* inner = sameDirection ? polygon({ { 3, 3 }, { 7, 3 }, { 7, 7 }, { 3, 7 } })
                                      : polygon({ { 3, 7 }, { 7, 7 }, { 7, 3 }, { 3, 3 } });
        addKeepingOrientation(compound, inner);
        EXPECT_EQ(compound.getWinding(vxPoint(5, 5), false), sameDirection ? 2 : 0);
        EXPECT_EQ(compound.getWinding(vxPoint(1, 5), false), 1);
        // Even-odd: the middle is a hole either way; non-zero fills it only
        // when both run the same way.
        vxStyle evenOdd;
        vxStyle nonZero;
        nonZero.evenOdd = false;
        EXPECT_FALSE(compound.contains(vxPoint(5, 5), evenOdd));
        EXPECT_EQ(compound.contains(vxPoint(5, 5), nonZero), sameDirection);
        EXPECT_TRUE(compound.contains(vxPoint(1, 5), evenOdd));
    }
}

TEST(Winding, VertexOnTheRayIsCountedOnce)
{
    XPath compound;
    addKeepingOrientation(compound, polygon({ { 0, 0 }, { 2, 5 }, { 0, 10 }, { 10, 10 }, { 10, 0 } }));
    const vxWinding w = windingOf(compound, vxPoint(5, 5));
    EXPECT_EQ(w.winding, 1);
    EXPECT_FALSE(w.contour);
}

TEST(Winding, OpenPathIsClosedByAStraightPiece)
{
    XPath compound;
    compound.addChild(polygon({ { 0, 0 }, { 10, 0 }, { 5, 10 } }, false));
    EXPECT_EQ(compound.getWinding(vxPoint(5, 3), false), 1);
    EXPECT_EQ(compound.getWinding(vxPoint(5, -3), false), 0);
}

TEST(Winding, CurvesAreCutAtTheirVerticalExtrema)
{
    const struct
    {
        QVector<double> values;
        int pieces;
    } cases[] = {
        { { 0, 0, 10, -10, 20, -10, 30, 0 }, 2 }, // one extremum
        { { 0, 0, 10, -20, 20, 20, 30, 0 }, 3 }, // two
        { { 0, 0, 0, 0, 30, 30, 30, 30 }, 1 }, // straight
        { { 0, 0, 10, 5, 20, 10, 30, 20 }, 1 }, // already monotone
        { { 5, 5, 5, 5, 5, 5, 5, 5 }, 0 }, // no length
    };
    for (const auto& c : cases) {
        PathPtr path(new vxPath(nullptr, false));
        path->addRef();
        const QVector<double>& v = c.values;
        path->addSegment(
            new vxSegment(vxPoint(v[0], v[1]), vxPoint(0, 0), vxPoint(v[2] - v[0], v[3] - v[1])));
        path->addSegment(
            new vxSegment(vxPoint(v[6], v[7]), vxPoint(v[4] - v[6], v[5] - v[7]), vxPoint(0, 0)));
        Pieces pieces { path->getMonoCurves() };
        // The open path adds its straight closing piece (none when it has no
        // length).
        const int closing = (v[0] == v[6] && v[1] == v[7]) ? 0 : 1;
        EXPECT_EQ(pieces.list.size(), c.pieces + closing) << c.pieces;
        for (int i = 0; i + 1 < c.pieces; ++i) {
            // The pieces join where they were cut, and each is monotone in y.
            EXPECT_EQ(pieces.list[i]->values[6], pieces.list[i + 1]->values[0]);
            const QVector<double>& m = pieces.list[i]->values;
            const double sign = m[7] >= m[1] ? 1 : -1;
            double y = m[1];
            for (int k = 1; k <= 50; ++k) {
                const double next = vxCurve::getPoint(m, k / 50.0).y;
                EXPECT_GE(sign * (next - y), -1e-9);
                y = next;
            }
        }
    }
}

TEST(Winding, HorizontalPiecesHaveNoWindingAndAreNeverTheLink)
{
    PathPtr path = makePath({ { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } }, true);
    Pieces pieces { path->getMonoCurves() };
    ASSERT_EQ(pieces.list.size(), 4);
    EXPECT_EQ(pieces.list[0]->winding, 0);
    EXPECT_EQ(pieces.list[1]->winding, 1);
    EXPECT_EQ(pieces.list[2]->winding, 0);
    EXPECT_EQ(pieces.list[3]->winding, -1);
    // The first piece links to the last one that is not horizontal.
    EXPECT_EQ(pieces.list[0]->link, pieces.list[3]);
    EXPECT_EQ(pieces.list[1]->link, nullptr);
}

TEST(Winding, ContainsAgreesWithQtOnRandomCurvedOutlines)
{
    QRandomGenerator random(11);
    int disagreements = 0;
    int samples = 0;
    for (int round = 0; round < 40; ++round) {
        LMPath p;
        p.moveTo(QPointF(random.bounded(100.0), random.bounded(100.0)));
        const int n = 2 + int(random.bounded(5));
        for (int i = 0; i < n; ++i) {
            p.cubicTo(QPointF(random.bounded(100.0), random.bounded(100.0)),
                QPointF(random.bounded(100.0), random.bounded(100.0)),
                QPointF(random.bounded(100.0), random.bounded(100.0)));
        }
        p.closeSubpath();
        QPainterPath qt;
        p.toPainterPath(qt);
        qt.setFillRule(Qt::OddEvenFill);
        XPath compound;
        p.toXPath(compound, 0);
        const vxStyle evenOdd;
        for (int k = 0; k < 200; ++k) {
            const QPointF q(random.bounded(100.0), random.bounded(100.0));
            // Points next to the outline may go either way.
            if (compound.getNearestPoint(vxPoint(q)).getDistance(vxPoint(q), false) < 0.05)
                continue;
            ++samples;
            disagreements += compound.contains(vxPoint(q), evenOdd) != qt.contains(q);
        }
    }
    EXPECT_GT(samples, 7000);
    EXPECT_EQ(disagreements, 0);
}

TEST(Winding, InteriorPointOfAnLShape)
{
    // The centre of the bounds, (5, 5), lies outside the L.
    PathPtr path = makePath({ { 0, 0 }, { 2, 0 }, { 2, 8 }, { 10, 8 }, { 10, 10 }, { 0, 10 } }, true);
    vxStyle style;
    ASSERT_FALSE(path->contains(vxPoint(5, 5), style));
    const vxPoint p = path->getInteriorPoint(true);
    EXPECT_EQ(p.y, 5);
    EXPECT_NEAR(p.x, 1, 1e-9);
    EXPECT_TRUE(path->contains(p, style));

    // A convex outline answers its centre.
    PathPtr square = makePath({ { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } }, true);
    const vxPoint c = square->getInteriorPoint(false);
    EXPECT_EQ(c.x, 5);
    EXPECT_EQ(c.y, 5);
}

TEST(Winding, DoubleLoopIsOutsideUnderEvenOddInsideUnderNonZero)
{
    PathPtr twice = makePath(
        { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 }, { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } }, true);
    vxStyle evenOdd;
    vxStyle nonZero;
    nonZero.evenOdd = false;
    EXPECT_FALSE(twice->contains(vxPoint(5, 5), evenOdd));
    EXPECT_TRUE(twice->contains(vxPoint(5, 5), nonZero));
    PathPtr square = makePath({ { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } }, true);
    EXPECT_TRUE(square->contains(vxPoint(5, 5), evenOdd));
    EXPECT_TRUE(square->contains(vxPoint(5, 5), nonZero));
    // Outside the handle bounds: false at once.
    EXPECT_FALSE(square->contains(vxPoint(50, 5), nonZero));
}

TEST(HitTest, StrokeOfAStraightOpenPath)
{
    XPath compound;
    compound.addChild(polygon({ { 0, 0 }, { 100, 0 } }, false));
    vxStyle style;
    style.strokeWidth = 4;
    vxHitOpt options;
    options.tolerance = 1;
    options.stroke = true;
    // Half the pen width plus the tolerance: 3.
    const vxHitResult hit = compound.hitTest(vxPoint(50, 2.5), style, options);
    EXPECT_EQ(hit.type, vxHitResult::Stroke);
    EXPECT_EQ(hit.path, compound.getFirstChild());
    EXPECT_EQ(hit.item, &compound);
    EXPECT_NEAR(hit.point.x, 50, 1e-9);
    EXPECT_NEAR(hit.point.y, 0, 1e-9);
    EXPECT_EQ(compound.hitTest(vxPoint(50, 3.5), style, options).type, vxHitResult::None);
}

TEST(HitTest, CapsAndJoinsDecideAtTheAnchors)
{
    vxStyle style;
    style.strokeWidth = 10;
    vxHitOpt options;
    options.tolerance = 0.5;
    options.stroke = true;
    const struct
    {
        int cap, join;
        vxPoint point;
        bool hit;
    } cases[] = {
        // Beyond the end of the line: a butt cap stops there, a square cap
        // reaches 5 further, a round one 5 round the end.
        { vxCapButt, vxJoinBevel, { -3, 0 }, false },
        { vxCapButt, vxJoinBevel, { -0.3, 2 }, true },
        { vxCapSquare, vxJoinBevel, { -4, 4 }, true },
        { vxCapSquare, vxJoinBevel, { -6, 0 }, false },
        { vxCapRound, vxJoinRound, { -4, 0 }, true },
        { vxCapRound, vxJoinRound, { -4, 4 }, false },
        // Outside the corner at (100, 0): the miter reaches the corner of
        // the pen outlines, a bevel cuts it off.
        { vxCapButt, vxJoinMiter, { 104, -4 }, true },
        { vxCapButt, vxJoinBevel, { 104, -4 }, false },
    };
    for (const auto& c : cases) {
        PathPtr path = makePath({ { 0, 0 }, { 100, 0 }, { 100, 100 } });
        vxStyle s = style;
        s.cap = c.cap;
        s.join = c.join;
        const vxHitResult hit = path->_hitTestSelf(c.point, options, s);
        EXPECT_EQ(hit.isHit(), c.hit)
            << "cap " << c.cap << " join " << c.join << " at " << c.point.x << "," << c.point.y;
    }
}

TEST(HitTest, FillAndOutlineOptions)
{
    XPath compound;
    compound.addChild(polygon({ { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } }));
    vxStyle style;
    // Fill only, no tolerance: no outline test at all.
    vxHitOpt fill;
    fill.fill = true;
    const vxHitResult inside = compound.hitTest(vxPoint(5, 5), style, fill);
    EXPECT_EQ(inside.type, vxHitResult::Fill);
    EXPECT_EQ(inside.item, &compound);
    EXPECT_EQ(compound.hitTest(vxPoint(15, 5), style, fill).type, vxHitResult::None);

    // The outline with a tolerance; the child reports type 3 and the point.
    vxHitOpt curves;
    curves.curves = true;
    curves.tolerance = 1;
    const vxHitResult edge = compound.hitTest(vxPoint(10.5, 5), style, curves);
    EXPECT_EQ(edge.type, vxHitResult::Curves);
    EXPECT_EQ(edge.path, compound.getFirstChild());
    EXPECT_NEAR(edge.point.x, 10, 1e-9);
    EXPECT_EQ(compound.hitTest(vxPoint(5, 5), style, curves).type, vxHitResult::None);

    // Stroke and fill together: a point well inside is a fill hit from the
    // child, with no outline point.
    vxHitOpt both;
    both.stroke = true;
    both.fill = true;
    both.tolerance = 1;
    const vxHitResult child = compound.getFirstChild()->_hitTestSelf(vxPoint(5, 5), both, style);
    EXPECT_EQ(child.type, vxHitResult::Fill);
    EXPECT_EQ(child.point.x, 0);
    EXPECT_EQ(child.point.y, 0);

    XPath empty;
    EXPECT_EQ(empty.hitTest(vxPoint(0, 0), style, fill).type, vxHitResult::None);
}

} // namespace
