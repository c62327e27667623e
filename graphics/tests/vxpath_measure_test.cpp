#include "lmpath.h"
#include "pathfixtures.h"
#include "vxcurvelocation.h"
#include "xpath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace graphics_test;

struct OffsetCase
{
    double offset;
    bool found;
    double x, y;
};

class LocationAt : public ::testing::TestWithParam<OffsetCase>
{
};

TEST_P(LocationAt, OnAnLShapedPath)
{
    PathPtr p = makePath({ vxPoint(0, 0), vxPoint(30, 0), vxPoint(30, 40) });
    vxCurveLocation* l = p->getLocationAt(GetParam().offset);
    ASSERT_EQ(l != nullptr, GetParam().found);
    if (!l)
        return;
    EXPECT_NEAR(l->getPoint().x, GetParam().x, 1e-9);
    EXPECT_NEAR(l->getPoint().y, GetParam().y, 1e-9);
    l->release();
}

INSTANTIATE_TEST_SUITE_P(Cases, LocationAt,
                         ::testing::Values(OffsetCase { 35, true, 30, 5 }, OffsetCase { -10, true, 30, 30 },
                                           OffsetCase { 70, true, 30, 40 }, OffsetCase { 70.5, false, 0, 0 },
                                           OffsetCase { -80, true, 20, 0 }, OffsetCase { 0, true, 0, 0 },
                                           OffsetCase { 30, true, 30, 0 }, OffsetCase { -200, false, 0, 0 }));

TEST(vxPathMeasure, EndOfTheLastCurveIsTimeOne)
{
    PathPtr p = makePath({ vxPoint(0, 0), vxPoint(30, 0), vxPoint(30, 40) });
    vxCurveLocation* l = p->getLocationAt(70);
    EXPECT_EQ(l->getCurve(), p->getLastCurve());
    EXPECT_EQ(l->getTime(), 1);
    l->release();
    EXPECT_EQ(makePath({ vxPoint(1, 1) })->getLocationAt(0), nullptr);
}

TEST(vxPathMeasure, OffsetsIntoLaterCurves)
{
    PathPtr p = makePath({ vxPoint(0, 0), vxPoint(10.5, 0), vxPoint(21, 0) });
    vxCurveLocation* l = p->getLocationAt(10.7);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->getCurve(), p->getLastCurve());
    EXPECT_NEAR(l->getCurveOffset(), 0.2, 1e-9);
    l->release();
}

TEST(vxPathMeasure, ValuesAtOffsets)
{
    PathPtr p = makePath({ vxPoint(0, 0), vxPoint(30, 0), vxPoint(30, 40) });
    EXPECT_NEAR(p->getPointAt(35).y, 5, 1e-9);
    const vxPoint t = p->getTangentAt(35);
    EXPECT_NEAR(t.x, 0, 1e-12);
    EXPECT_NEAR(t.y, 1, 1e-12);
    const vxPoint n = p->getNormalAt(10);
    EXPECT_NEAR(n.y, -1, 1e-12);
    EXPECT_EQ(p->getCurvatureAt(10), 0);
    EXPECT_TRUE(p->getPointAt(100).isNaN());
    EXPECT_TRUE(std::isnan(p->getCurvatureAt(100)));
    const vxPoint weighted = p->getWeightedTangentAt(10);
    EXPECT_GT(weighted.x, 1);
    EXPECT_EQ(weighted.y, 0);
    EXPECT_NEAR(p->getOffsetOf(vxPoint(30, 20)), 50, 1e-9);
    EXPECT_EQ(p->getOffsetOf(vxPoint(31, 20)), 0);
}

TEST(vxPathMeasure, NearestLocationPrefersTheEarlierCurveOnTies)
{
    PathPtr p = makePath({ vxPoint(0, 0), vxPoint(10, 0), vxPoint(10, 10), vxPoint(0, 10) });
    vxCurveLocation* l = p->getNearestLocation(vxPoint(5, 5));
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->getCurve(), p->getFirstCurve());
    EXPECT_NEAR(l->m_distance, 5, 1e-12);
    EXPECT_NEAR(l->getPoint().x, 5, 1e-12);
    l->release();
    EXPECT_EQ(makePath({})->getNearestLocation(vxPoint(1, 1)), nullptr);
}

// The length of a circle drawn as four curves agrees with a fine polyline
// through the same curves.
TEST(vxPathMeasure, CircleLengthMatchesAFinePolyline)
{
    LMPath circle;
    circle.ellipse(QRectF(0, 0, 200, 200));
    XPath compound;
    circle.toXPath(compound, 0);
    vxPath* p = compound.getFirstChild();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->m_closed);
    ASSERT_EQ(p->getCurves().size(), 4);
    double polyline = 0;
    for (vxCurve* c : p->getCurves()) {
        const QVector<double> v = c->getValues();
        vxPoint prev = vxCurve::getPoint(v, 0);
        const int steps = 200000;
        for (int i = 1; i <= steps; ++i) {
            const vxPoint q = vxCurve::getPoint(v, double(i) / steps);
            polyline += prev.getDistance(q, false);
            prev = q;
        }
    }
    EXPECT_NEAR(p->getLength(), polyline, 1e-6);
    EXPECT_NEAR(p->getLength(), 2 * M_PI * 100, 0.1);
}

TEST(vxPathMeasure, SplitAnOpenPath)
{
    PathPtr p = makePath({ vxPoint(0, 0), vxPoint(10, 0), vxPoint(20, 0), vxPoint(30, 0) });
    vxPath* rest = p->split(1, 0.5);
    ASSERT_NE(rest, nullptr);
    ASSERT_EQ(p->m_segments.size(), 3);
    EXPECT_EQ(p->m_segments[2]->point.x, 15);
    ASSERT_EQ(rest->m_segments.size(), 3);
    EXPECT_EQ(rest->m_segments[0]->point.x, 15);
    EXPECT_EQ(rest->m_segments[2]->point.x, 30);
    EXPECT_EQ(rest->m_segments[0]->m_path, rest);
    EXPECT_EQ(p->getCurves().size(), 2);
    EXPECT_EQ(rest->getCurves().size(), 2);
    rest->release();
    EXPECT_EQ(p->split(5, 0.5), nullptr);
    EXPECT_EQ(p->split(0, 1.5), nullptr);
}

TEST(vxPathMeasure, SplitAClosedPathOpensIt)
{
    PathPtr p = makePath({ vxPoint(0, 0), vxPoint(10, 0), vxPoint(10, 10), vxPoint(0, 10) }, true);
    EXPECT_EQ(p->splitAt(15), p.get());
    EXPECT_FALSE(p->m_closed);
    ASSERT_EQ(p->m_segments.size(), 6);
    EXPECT_NEAR(p->m_segments.first()->point.x, 10, 1e-12);
    EXPECT_NEAR(p->m_segments.first()->point.y, 5, 1e-9);
    EXPECT_NEAR(p->m_segments.last()->point.y, 5, 1e-9);
    EXPECT_NEAR(p->getLength(), 40, 1e-9);
    const QList<vxCurve*> curves = p->getCurves();
    ASSERT_EQ(curves.size(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(curves[i]->segment1(), p->m_segments[i]);
        EXPECT_EQ(curves[i]->segment2(), p->m_segments[i + 1]);
    }
}

TEST(vxPathMeasure, SplitAtAnotherPathsLocationIsRefused)
{
    PathPtr p = makePath({ vxPoint(0, 0), vxPoint(10, 0) });
    PathPtr q = makePath({ vxPoint(0, 5), vxPoint(10, 5) });
    vxCurveLocation* l = q->getLocationAt(5);
    EXPECT_EQ(p->splitAt(l), nullptr);
    l->release();
    EXPECT_EQ(p->splitAt(nullptr), nullptr);
    EXPECT_EQ(q->getFirstCurve()->splitAt(nullptr), nullptr);
}

TEST(vxPathMeasure, JoinAtMeetingEnds)
{
    PathPtr a = makePath({ vxPoint(0, 0), vxPoint(10, 0) });
    PathPtr b = makePath({ vxPoint(10, 0.5), vxPoint(20, 0) });
    b->m_segments[0]->handleOut = vxPoint(2, 2);
    EXPECT_EQ(a->join(b.get(), 1), a.get());
    ASSERT_EQ(a->m_segments.size(), 3);
    EXPECT_EQ(a->m_segments[1]->point.y, 0);
    EXPECT_EQ(a->m_segments[1]->handleOut.x, 2);
    EXPECT_EQ(b->m_segments.size(), 2); // the other path keeps its segments

    // Joining back to the start closes the path.
    PathPtr c = makePath({ vxPoint(20, 0), vxPoint(0, 0.5) });
    a->join(c.get(), 1);
    EXPECT_TRUE(a->m_closed);
    EXPECT_EQ(a->m_segments.size(), 3);

    // The other path reversed to fit at the front.
    PathPtr d = makePath({ vxPoint(0, 0), vxPoint(10, 0) });
    PathPtr e = makePath({ vxPoint(0, 10), vxPoint(0, 0) });
    d->join(e.get(), 1);
    ASSERT_EQ(d->m_segments.size(), 3);
    EXPECT_EQ(d->m_segments[0]->point.y, 10);

    PathPtr f = makePath({ vxPoint(0, 0), vxPoint(10, 0) });
    f->join(nullptr, 1);
    f->join(f.get(), 1);
    EXPECT_FALSE(f->m_closed);
    PathPtr empty = makePath({});
    f->join(empty.get(), 1);
    EXPECT_EQ(f->m_segments.size(), 2);
}

TEST(vxPathMeasure, JoinRemovesTheOtherFromItsCompound)
{
    XPath compound;
    vxPath* a = new vxPath(&compound, false);
    a->moveTo(0, 0);
    a->lineTo(10, 0);
    vxPath* b = new vxPath(&compound, false);
    b->moveTo(10, 0);
    b->lineTo(20, 0);
    compound.setChildren({ a, b });
    a->join(b, 0.5);
    ASSERT_EQ(compound.m_children.size(), 1);
    EXPECT_EQ(a->m_segments.size(), 3);
}

// What text on a path relies on: the length includes the closing curve,
// a location exists for every offset up to it and none beyond, and the
// curve's tangent there is a unit vector in the direction of travel.
TEST(vxPathMeasure, TextOnPathContract)
{
    LMPath outline;
    outline.addRect(QRectF(0, 0, 100, 50));
    XPath compound;
    outline.toXPath(compound, 0);
    vxPath* path = compound.getFirstChild();
    ASSERT_NE(path, nullptr);
    EXPECT_DOUBLE_EQ(path->getLength(), 300);
    struct Expect
    {
        double offset;
        QPointF point;
        double angle;
    };
    for (const Expect& e : { Expect { 10, QPointF(10, 0), 0 }, Expect { 125, QPointF(100, 25), 90 },
                             Expect { 200, QPointF(50, 50), 180 }, Expect { 290, QPointF(0, 10), -90 } }) {
        vxCurveLocation* l = path->getLocationAt(e.offset);
        ASSERT_NE(l, nullptr) << e.offset;
        EXPECT_NEAR(l->getPoint().toPt().x(), e.point.x(), 1e-9) << e.offset;
        EXPECT_NEAR(l->getPoint().toPt().y(), e.point.y(), 1e-9) << e.offset;
        vxCurve* curve = l->getCurve();
        ASSERT_NE(curve, nullptr);
        const double t = l->getTime();
        ASSERT_NE(t, -100);
        const vxPoint tangent = curve->getTangentAt(t, true);
        EXPECT_NEAR(tangent.getLength(), 1, 1e-12);
        EXPECT_NEAR(tangent.getAngle(), e.angle, 1e-9) << e.offset;
        l->release();
    }
    vxCurveLocation* end = path->getLocationAt(300);
    ASSERT_NE(end, nullptr);
    end->release();
    EXPECT_EQ(path->getLocationAt(300.5), nullptr);
}

TEST(vxPathMeasure, CompoundNearestAndSplit)
{
    XPath compound;
    vxPath* a = new vxPath(&compound, false);
    a->moveTo(0, 0);
    a->lineTo(10, 0);
    vxPath* b = new vxPath(&compound, false);
    b->moveTo(0, 10);
    b->lineTo(10, 10);
    compound.setChildren({ a, b });
    const vxPoint n = compound.getNearestPoint(vxPoint(5, 5));
    EXPECT_EQ(n.y, 0); // equal distance: the earlier child wins
    EXPECT_TRUE(XPath().getNearestPoint(vxPoint(1, 1)).isNaN());

    vxPath* tail = compound.splitAt(-1);
    ASSERT_NE(tail, nullptr);
    ASSERT_EQ(compound.m_children.size(), 3);
    EXPECT_EQ(compound.m_children[2], tail);
    EXPECT_NEAR(tail->m_segments[0]->point.x, 9, 1e-9);
    EXPECT_EQ(compound.splitAt(100), nullptr);
    vxPath* second = compound.splitAt(5);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(compound.m_children[1], second);
    EXPECT_NEAR(second->m_segments[0]->point.x, 5, 1e-9);
}

} // namespace
