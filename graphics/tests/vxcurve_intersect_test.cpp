#include "vxcurve.h"
#include "vxcurvelocation.h"
#include "vxsegment.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// A free-standing curve, released with its holder.
struct CurveDeleter
{
    void operator()(vxCurve* c) const { c->release(); }
};
using CurvePtr = std::unique_ptr<vxCurve, CurveDeleter>;

CurvePtr curve(const QVector<double>& v)
{
    CurvePtr c(new vxCurve(v, nullptr));
    c->addRef();
    return c;
}

// A straight curve with its handles at the thirds.
QVector<double> line(double x0, double y0, double x3, double y3)
{
    return { x0, y0, x0 + (x3 - x0) / 3, y0 + (y3 - y0) / 3, x0 + 2 * (x3 - x0) / 3, y0 + 2 * (y3 - y0) / 3,
        x3, y3 };
}

// The pairs of one search, given back when the test ends.
struct Found
{
    QList<vxCurveLocation*> list;
    ~Found() { vxCurveLocation::releaseAll(list); }
};

Found intersect(vxCurve* a, vxCurve* b, opParam param = opParam())
{
    Found found;
    vxCurve::getIntersections(
        a->getValues(), b ? b->getValues() : QVector<double>(), a, b, found.list, param);
    return found;
}

TEST(CurveIntersections, BoundsTestLetsCurvesWithin2e7Through)
{
    CurvePtr a = curve(line(0, 0, 10, 0));
    const double x1 = 10 + 1e-7, x3 = 10 + 3e-7;
    CurvePtr near = curve({ x1, 0, 12, 3, 12, 7, x1, 10 });
    CurvePtr far = curve({ x3, 0, 12, 3, 12, 7, x3, 10 });
    // 1e-7 apart: no crossing, but the ends are within 2e-7 of each other.
    Found f1 = intersect(a.get(), near.get());
    ASSERT_EQ(f1.list.size(), 1);
    EXPECT_EQ(f1.list[0]->m_time, 1);
    EXPECT_EQ(f1.list[0]->m_intersection->m_time, 0);
    EXPECT_TRUE(intersect(a.get(), far.get()).list.isEmpty());
}

TEST(CurveIntersections, IdenticalStraightCurvesOverlapAtBothEnds)
{
    const QVector<double> v = line(0, 0, 10, 0);
    const QVector<QPair<double, double>> o = vxCurve::getOverlaps(v, v);
    ASSERT_EQ(o.size(), 2);
    EXPECT_EQ(o[0], qMakePair(0.0, 0.0));
    EXPECT_EQ(o[1], qMakePair(1.0, 1.0));
    CurvePtr a = curve(v);
    CurvePtr b = curve(v);
    Found f = intersect(a.get(), b.get());
    ASSERT_EQ(f.list.size(), 2);
    for (vxCurveLocation* l : f.list) {
        EXPECT_TRUE(l->m_overlap);
        EXPECT_TRUE(l->m_intersection->m_overlap);
    }
}

TEST(CurveIntersections, CrossingLinesMeetAtTheirMiddles)
{
    CurvePtr a = curve(line(0, 0, 10, 0));
    CurvePtr b = curve(line(5, -5, 5, 5));
    Found f = intersect(a.get(), b.get());
    ASSERT_EQ(f.list.size(), 1);
    vxCurveLocation* l = f.list[0];
    EXPECT_EQ(l->m_curve, a.get());
    EXPECT_NEAR(l->m_time, 0.5, 1e-12);
    EXPECT_NEAR(l->m_intersection->m_time, 0.5, 1e-12);
    EXPECT_NEAR(l->getPoint().x, 5, 1e-12);
    EXPECT_NEAR(l->getPoint().y, 0, 1e-12);
    EXPECT_FALSE(l->m_overlap);
}

TEST(CurveIntersections, JointOfNeighboursIsExcludedOnlyWhenAsked)
{
    CurvePtr a = curve(line(0, 0, 10, 0));
    CurvePtr b = curve(line(10, 0, 10, 10));
    opParam exclude;
    exclude.excludeEnd = true;
    EXPECT_TRUE(intersect(a.get(), b.get(), exclude).list.isEmpty());
    Found f = intersect(a.get(), b.get());
    ASSERT_EQ(f.list.size(), 1);
    EXPECT_EQ(f.list[0]->m_time, 1);
    EXPECT_EQ(f.list[0]->m_intersection->m_time, 0);
}

TEST(CurveIntersections, OverlapAtAJointIsKeptDespiteTheExclusions)
{
    QList<vxCurveLocation*> list;
    CurvePtr a = curve(line(0, 0, 10, 0));
    CurvePtr b = curve(line(10, 0, 20, 0));
    opParam param;
    param.excludeStart = true;
    param.excludeEnd = true;
    vxCurve::addLocation(list, param, a->getValues(), a.get(), 1, vxPoint(kNaN, kNaN), b->getValues(),
        b.get(), 0, vxPoint(kNaN, kNaN), true);
    EXPECT_EQ(list.size(), 1);
    vxCurve::addLocation(list, param, a->getValues(), a.get(), 1, vxPoint(kNaN, kNaN), b->getValues(),
        b.get(), 0, vxPoint(kNaN, kNaN), false);
    EXPECT_EQ(list.size(), 1);
    vxCurveLocation::releaseAll(list);
}

TEST(CurveIntersections, IncludeFunctionCanRefuse)
{
    CurvePtr a = curve(line(0, 0, 10, 0));
    CurvePtr b = curve(line(5, -5, 5, 5));
    opParam param;
    int asked = 0;
    param.include = [&asked](vxCurveLocation* l) {
        ++asked;
        EXPECT_NE(l->m_intersection, nullptr);
        return false;
    };
    // Both refused locations are destroyed (the leak checker holds us to it).
    EXPECT_TRUE(intersect(a.get(), b.get(), param).list.isEmpty());
    EXPECT_EQ(asked, 1);
}

TEST(CurveIntersections, LoopCurveMeetsItselfOnce)
{
    CurvePtr loop = curve({ 0, 0, 12, 10, -2, 10, 10, 0 });
    Found f = intersect(loop.get(), nullptr);
    ASSERT_EQ(f.list.size(), 1);
    vxCurveLocation* l = f.list[0];
    vxCurveLocation* other = l->m_intersection;
    EXPECT_EQ(l->m_curve, loop.get());
    EXPECT_EQ(other->m_curve, loop.get());
    EXPECT_LT(std::min(l->m_time, other->m_time), 0.5);
    EXPECT_GT(std::max(l->m_time, other->m_time), 0.5);
    EXPECT_LT(l->getPoint().getDistance(other->getPoint(), false), 2e-7);
    // The two times give the same point on the whole curve.
    const vxPoint p1 = vxCurve::getPoint(loop->getValues(), l->m_time);
    const vxPoint p2 = vxCurve::getPoint(loop->getValues(), other->m_time);
    EXPECT_LT(p1.getDistance(p2, false), 2e-7);

    CurvePtr arch = curve({ 0, 0, 0, 10, 10, 10, 10, 0 });
    EXPECT_TRUE(intersect(arch.get(), nullptr).list.isEmpty());
    QList<vxCurveLocation*> none;
    opParam param;
    EXPECT_TRUE(vxCurve::getSelfIntersection(arch->getValues(), nullptr, none, param).isEmpty());
}

TEST(CurveIntersections, TwoCurvesCrossingOnceTransversally)
{
    CurvePtr a = curve({ 0, 0, 30, 60, 70, -60, 100, 0 });
    CurvePtr b = curve({ 50, -50, 80, 0, 20, 10, 50, 50 });
    Found f = intersect(a.get(), b.get());
    ASSERT_EQ(f.list.size(), 1);
    EXPECT_LT(f.list[0]->getPoint().getDistance(f.list[0]->m_intersection->getPoint(), false), 2e-7);
}

TEST(BezierClipping, ConvexHullsOfDistanceCurves)
{
    const vxPoint P0(0, 0), P3(1, 0);
    QVector<QVector<vxPoint>> hull;
    vxCurve::getConvexHull(hull, 0, 1, 1, 0);
    ASSERT_EQ(hull.size(), 2);
    EXPECT_EQ(hull[0].size(), 4);
    EXPECT_EQ(hull[1].size(), 2);

    hull.clear();
    vxCurve::getConvexHull(hull, 0, 1, -1, 0);
    ASSERT_EQ(hull.size(), 2);
    ASSERT_EQ(hull[0].size(), 3);
    EXPECT_EQ(hull[0][1].y, 1);
    ASSERT_EQ(hull[1].size(), 3);
    EXPECT_EQ(hull[1][1].y, -1);

    hull.clear();
    vxCurve::getConvexHull(hull, 0, -1, -1, 0);
    ASSERT_EQ(hull.size(), 2);
    EXPECT_EQ(hull[0].size(), 2);
    EXPECT_EQ(hull[1].size(), 4);
}

TEST(BezierClipping, ClippingTheHullAgainstABand)
{
    const QVector<vxPoint> rising { { 0, -2 }, { 1, 2 } };
    EXPECT_EQ(vxCurve::clipConvexHullPart(rising, true, 0), 0.5);
    EXPECT_EQ(vxCurve::clipConvexHullPart({ { 0, -2 }, { 1, 0 } }, true, 0), 1);
    EXPECT_TRUE(std::isnan(vxCurve::clipConvexHullPart({ { 0, -2 }, { 1, 0 } }, true, 3)));
    EXPECT_TRUE(std::isnan(vxCurve::clipConvexHullPart({ { 0, -2 } }, true, 0)));
    // A hull that starts inside the band answers its first point's x.
    const QVector<vxPoint> top { { 0, 0.5 }, { 1, 3 } };
    const QVector<vxPoint> bottom { { 0, 0.5 }, { 1, 0 } };
    EXPECT_EQ(vxCurve::clipConvexHull(top, bottom, 0, 1), 0);
    const QVector<vxPoint> topReversed { { 1, 0.5 }, { 0, 3 } };
    const QVector<vxPoint> bottomReversed { { 1, 0.5 }, { 0, 0 } };
    EXPECT_EQ(vxCurve::clipConvexHull(topReversed, bottomReversed, 0, 1), 1);
}

TEST(BezierClipping, FirstClipMissingTheBandEndsAfterOneCall)
{
    // Curve 1 lies wholly above curve 2's fat line.
    const QVector<double> v1 { 0, 10, 30, 20, 70, 20, 100, 10 };
    const QVector<double> v2 { 0, 0, 30, 1, 70, 1, 100, 0 };
    QList<vxCurveLocation*> list;
    opParam param;
    EXPECT_EQ(
        vxCurve::addCurveIntersections(v1, v2, nullptr, nullptr, list, param, 0, 1, 0, 1, false, 0, 0), 1);
    EXPECT_TRUE(list.isEmpty());
}

// A brute-force oracle: both curves are halved, larger box first, until
// the boxes of their control points are tiny; the leaves that still meet
// mark the meeting places.
struct Oracle
{
    std::vector<vxPoint> hits;
    int leaves = 0;
    bool gaveUp = false;

    static void box(const double* v, double* lo, double* hi)
    {
        lo[0] = std::min({ v[0], v[2], v[4], v[6] });
        hi[0] = std::max({ v[0], v[2], v[4], v[6] });
        lo[1] = std::min({ v[1], v[3], v[5], v[7] });
        hi[1] = std::max({ v[1], v[3], v[5], v[7] });
    }

    void run(const double* a, const double* b, int depth)
    {
        if (gaveUp)
            return;
        double alo[2], ahi[2], blo[2], bhi[2];
        box(a, alo, ahi);
        box(b, blo, bhi);
        for (int k = 0; k < 2; ++k) {
            if (ahi[k] < blo[k] - 1e-12 || bhi[k] < alo[k] - 1e-12)
                return;
        }
        const double sa = std::max(ahi[0] - alo[0], ahi[1] - alo[1]);
        const double sb = std::max(bhi[0] - blo[0], bhi[1] - blo[1]);
        if ((sa < 1e-10 && sb < 1e-10) || depth > 90) {
            hits.push_back(vxPoint((alo[0] + ahi[0]) / 2, (alo[1] + ahi[1]) / 2));
            if (++leaves > 2000)
                gaveUp = true;
            return;
        }
        double l[8], r[8];
        if (sa >= sb) {
            vxCurve::_subdivide(a, 0.5, l, r);
            run(l, b, depth + 1);
            run(r, b, depth + 1);
        } else {
            vxCurve::_subdivide(b, 0.5, l, r);
            run(a, l, depth + 1);
            run(a, r, depth + 1);
        }
    }

    // The meeting places, hits closer than 1e-6 taken as one.
    std::vector<vxPoint> places() const
    {
        std::vector<vxPoint> out;
        for (const vxPoint& h : hits) {
            bool known = false;
            for (const vxPoint& p : out)
                known = known || p.getDistance(h, false) < 1e-6;
            if (!known)
                out.push_back(h);
        }
        return out;
    }
};

QVector<double> randomCurve(QRandomGenerator& random)
{
    QVector<double> v(8);
    for (double& c : v)
        c = random.bounded(100.0);
    return v;
}

// The smallest angle between the curves' tangents at a meeting place, as
// the sine: tangential meetings are left out of the comparison.
double crossingSine(const QVector<double>& a, const QVector<double>& b, const vxPoint& p)
{
    const vxPoint ta = vxCurve::getTangent(a, vxCurve::getNearestTime(a, p));
    const vxPoint tb = vxCurve::getTangent(b, vxCurve::getNearestTime(b, p));
    return std::abs(ta.cross(tb));
}

TEST(CurveIntersections, AgreeWithSubdivisionOracleOnRandomPairs)
{
    QRandomGenerator random(2024);
    int compared = 0;
    int places = 0;
    for (int round = 0; round < 2500; ++round) {
        const QVector<double> va = randomCurve(random);
        const QVector<double> vb = randomCurve(random);
        Oracle oracle;
        oracle.run(va.constData(), vb.constData(), 0);
        if (oracle.gaveUp)
            continue;
        const std::vector<vxPoint> expected = oracle.places();
        bool tangential = false;
        for (const vxPoint& p : expected)
            tangential = tangential || crossingSine(va, vb, p) < 1e-3;
        if (tangential)
            continue;
        CurvePtr a = curve(va);
        CurvePtr b = curve(vb);
        Found f = intersect(a.get(), b.get());
        ++compared;
        places += int(expected.size());
        ASSERT_EQ(f.list.size(), int(expected.size())) << "round " << round;
        for (vxCurveLocation* l : f.list) {
            const vxPoint p = l->getPoint();
            // Both locations name the same place, on their own curves.
            EXPECT_LT(p.getDistance(l->m_intersection->getPoint(), false), 2e-7) << round;
            EXPECT_LT(vxCurve::getPoint(va, l->m_time).getDistance(p, false), 1e-9) << round;
            double best = 1e9;
            for (const vxPoint& q : expected)
                best = std::min(best, q.getDistance(p, false));
            EXPECT_LT(best, 2e-7) << "round " << round;
        }
    }
    EXPECT_GT(compared, 2000);
    EXPECT_GT(places, 1000);
}

TEST(CurveIntersections, SelfLoopsAgreeWithTheOracle)
{
    QRandomGenerator random(77);
    int loops = 0;
    for (int round = 0; round < 1500; ++round) {
        const QVector<double> v = randomCurve(random);
        // The oracle on pieces of the curve that are not neighbours.
        const int n = 16;
        std::vector<vxPoint> expected;
        bool gaveUp = false;
        for (int i = 0; i < n && !gaveUp; ++i) {
            for (int j = i + 2; j < n && !gaveUp; ++j) {
                const QVector<double> pi = vxCurve::getPart(v, double(i) / n, double(i + 1) / n);
                const QVector<double> pj = vxCurve::getPart(v, double(j) / n, double(j + 1) / n);
                Oracle oracle;
                oracle.run(pi.constData(), pj.constData(), 0);
                gaveUp = oracle.gaveUp;
                for (const vxPoint& p : oracle.places()) {
                    bool known = false;
                    for (const vxPoint& q : expected)
                        known = known || q.getDistance(p, false) < 1e-6;
                    if (!known)
                        expected.push_back(p);
                }
            }
        }
        if (gaveUp || expected.size() > 1)
            continue;
        CurvePtr c = curve(v);
        Found f = intersect(c.get(), nullptr);
        // A loop small enough to fit into two neighbouring pieces is beyond
        // this oracle.
        if (f.list.size() == 1 && std::abs(f.list[0]->m_time - f.list[0]->m_intersection->m_time) < 2.0 / n)
            continue;
        ASSERT_EQ(f.list.size(), int(expected.size()))
            << "round " << round << " " << (f.list.isEmpty() ? 0.0 : f.list[0]->m_time) << " "
            << (f.list.isEmpty() ? 0.0 : f.list[0]->m_intersection->m_time);
        if (expected.empty())
            continue;
        ++loops;
        vxCurveLocation* l = f.list[0];
        EXPECT_LT(l->getPoint().getDistance(expected[0], false), 2e-7) << round;
        EXPECT_LT(l->m_intersection->getPoint().getDistance(expected[0], false), 2e-7) << round;
        EXPECT_GT(std::abs(l->m_time - l->m_intersection->m_time), 1.0 / n) << round;
    }
    EXPECT_GT(loops, 50);
}

TEST(CurveIntersections, PartsOfOneCurveOverlapWhereTheyCoincide)
{
    QRandomGenerator random(5);
    for (int round = 0; round < 300; ++round) {
        const QVector<double> v = randomCurve(random);
        double a = random.bounded(0.4), b = 0.6 + random.bounded(0.4);
        const bool backwards = random.bounded(2) == 1;
        const QVector<double> part = backwards ? vxCurve::getPart(v, b, a) : vxCurve::getPart(v, a, b);
        CurvePtr c1 = curve(v);
        CurvePtr c2 = curve(part);
        Found f = intersect(c1.get(), c2.get());
        ASSERT_EQ(f.list.size(), 2) << round;
        QVector<double> times;
        for (vxCurveLocation* l : f.list) {
            EXPECT_TRUE(l->m_overlap);
            times << (l->m_curve == c1.get() ? l->m_time : l->m_intersection->m_time);
        }
        std::sort(times.begin(), times.end());
        EXPECT_NEAR(times[0], a, 1e-6) << round;
        EXPECT_NEAR(times[1], b, 1e-6) << round;
    }
}

} // namespace
