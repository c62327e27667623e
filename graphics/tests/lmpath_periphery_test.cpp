#include "lmpath.h"
#include "lmpathtext.h"
#include "pathfixtures.h"
#include "vxcurvelocation.h"
#include "vxpathfitter.h"
#include "vxpathit.h"
#include "xpath.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <cmath>
#include <limits>

namespace {

using namespace graphics_test;

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// ----- corner rounding on the element list ---------------------------------

TEST(CornerRound2, RectangleCutBackByHalfItsShortSide)
{
    LMPath p;
    p.addRect(QRectF(0, 0, 100, 40));
    p.setCornerRound2(30);
    // d = 20 at every corner: each short side is used up by its two arcs,
    // and the subpath starts and closes 20 along its first edge.
    EXPECT_EQ(pathText(p),
        "M 20 0 L 80 0 C 91.04 0 100 8.96 100 20 L 100 20 C 100 31.04 91.04 40 80 40 L 20 40 "
        "C 8.96 40 0 31.04 0 20 L 0 20 C 0 8.96 8.96 0 20 0 Z");
}

TEST(CornerRound2, RadiusIsTruncatedToAWholeNumber)
{
    LMPath a = polyline({ { 0, 0 }, { 100, 0 }, { 100, 100 } });
    LMPath b = a;
    a.setCornerRound2(7.9);
    b.setCornerRound2(7);
    EXPECT_EQ(pathText(a, 9), pathText(b, 9));
    EXPECT_EQ(pathText(b), "M 0 0 L 93 0 C 96.86 0 100 3.14 100 7 L 100 100");
    // Below 1 the cut is 0: a zero-size arc sits on the corner.
    LMPath c = polyline({ { 0, 0 }, { 100, 0 }, { 100, 100 } });
    c.setCornerRound2(0.5);
    EXPECT_EQ(pathText(c), "M 0 0 L 100 0 C 100 0 100 0 100 0 L 100 100");
}

TEST(CornerRound2, WhatIsLeftAlone)
{
    const struct
    {
        LMPath path;
        double radius;
        const char* expected;
    } cases[] = {
        { polyline({ { 0, 0 }, { 100, 0 }, { 100, 100 } }), 1e-12, "M 0 0 L 100 0 L 100 100" },
        { polyline({ { 0, 0 }, { 100, 0 }, { 100, 100 } }), 0, "M 0 0 L 100 0 L 100 100" },
        { polyline({ { 0, 0 }, { 100, 0 }, { 100, 100 } }), kNaN, "M 0 0 L 100 0 L 100 100" },
        // Straight on, and doubling back.
        { polyline({ { 0, 0 }, { 50, 0 }, { 100, 0 } }), 10, "M 0 0 L 50 0 L 100 0" },
        { polyline({ { 0, 0 }, { 100, 0 }, { 50, 0 } }), 10, "M 0 0 L 100 0 L 50 0" },
    };
    for (const auto& c : cases) {
        LMPath p = c.path;
        p.setCornerRound2(c.radius);
        EXPECT_EQ(pathText(p), c.expected) << c.radius;
    }
}

TEST(CornerRound2, LineAfterACloseWithoutAMoveIsDropped)
{
    LMPath p;
    p.addRect(QRectF(0, 0, 10, 10));
    LMPath::LMElement stray;
    stray.x = 50;
    stray.y = 50;
    stray.type = LMPath::LineToElement;
    p.m_elements.append(stray);
    p.setCornerRound2(2);
    EXPECT_EQ(p.m_elements.last().type, LMPath::CloseSubpathElement);
}

// Edges that follow a close, or come before any move-to, belong to no
// subpath: corners there must not cut back output that was never written
// (a cubic after a close used to index before the start of the output).
TEST(CornerRound2, EdgesOutsideASubpathAreDropped)
{
    using E = LMPath::LMElementType;
    auto list = [](std::initializer_list<std::pair<E, QPointF>> items) {
        LMPath p;
        for (const auto& item : items) {
            LMPath::LMElement e;
            e.x = item.second.x();
            e.y = item.second.y();
            e.type = item.first;
            p.m_elements.append(e);
        }
        return p;
    };
    const E M = LMPath::MoveToElement, L = LMPath::LineToElement, C = LMPath::CurveToElement,
            D = LMPath::CurveToDataElement, Z = LMPath::CloseSubpathElement;
    const struct
    {
        LMPath path;
        const char* expected;
    } cases[] = {
        { list({ { M, { 21, 13 } }, { Z, { 21, 13 } }, { C, { 37, 171 } }, { D, { 171, 37 } }, { D, { 47, 171 } },
              { L, { 69, 94 } } }),
            "M 21 13" },
        { list({ { M, { 0, 0 } }, { L, { 40, 0 } }, { L, { 40, 40 } }, { Z, { 0, 0 } }, { L, { 80, 80 } },
              { L, { 90, 20 } }, { C, { 95, 30 } }, { D, { 99, 40 } }, { D, { 120, 80 } } }),
            nullptr },
        { list({ { L, { 10, 10 } }, { L, { 50, 10 } }, { C, { 60, 20 } }, { D, { 70, 30 } }, { D, { 90, 90 } } }),
            "" },
    };
    for (const auto& c : cases) {
        LMPath p = c.path;
        p.setCornerRound2(5);
        if (c.expected) {
            EXPECT_EQ(pathText(p), c.expected);
        } else {
            // Only the closed triangle is left, ending in its close.
            ASSERT_FALSE(p.m_elements.isEmpty());
            EXPECT_EQ(p.m_elements.last().type, LMPath::CloseSubpathElement);
        }
    }
}

TEST(CornerRound2, CurvedSideIsCutAlongTheCurve)
{
    LMPath p;
    p.moveTo(QPointF(0, 0));
    p.lineTo(QPointF(100, 0));
    p.cubicTo(QPointF(100, 50), QPointF(150, 100), QPointF(200, 100));
    p.setCornerRound2(10);
    // move, line, arc (3), the rest of the cubic (3).
    ASSERT_EQ(p.m_elements.size(), 8);
    EXPECT_EQ(p.m_elements[1].x, 90);
    // The arc ends on the cubic, 10 units of arc from the corner, where the
    // rest of the cubic starts.
    const QVector<double> original { 100, 0, 100, 50, 150, 100, 200, 100 };
    const double t = vxCurve::getTimeAt(original, 10, vxCurve::kNoTime);
    const vxPoint cut = vxCurve::getPoint(original, t);
    EXPECT_NEAR(p.m_elements[4].x, cut.x, 1e-9);
    EXPECT_NEAR(p.m_elements[4].y, cut.y, 1e-9);
    EXPECT_EQ(p.m_elements[7].x, 200);
    EXPECT_EQ(p.m_elements[7].y, 100);
}

// Data elements with no curve before them were taken for the end of a
// cubic, and the corner after them cut back output before its start.
TEST(CornerRound2, StrayDataElementsAreSkipped)
{
    const struct
    {
        LMPath path;
        const char* expected;
    } cases[] = {
        { elementList({ { 0, 0, 0 }, { 3, 50, 0 }, { 3, 50, 50 }, { 3, 0, 50 }, { 1, 0, 100 } }), "M 0 0 L 0 100" },
        { elementList({ { 0, 0, 0 }, { 1, 100, 0 }, { 3, 100, 100 }, { 3, 0, 100 }, { 4, 0, 0 } }),
            "M 0 0 L 100 0 Z" },
        // Between two edges: the corner is the one the written edges make.
        { elementList({ { 0, 0, 0 }, { 1, 100, 0 }, { 3, 7, 7 }, { 1, 100, 100 } }),
            "M 0 0 L 90 0 C 95.52 0 100 4.48 100 10 L 100 100" },
    };
    for (const auto& c : cases) {
        LMPath p = c.path;
        p.setCornerRound2(10);
        EXPECT_EQ(pathText(p), QString(c.expected)) << qPrintable(pathText(c.path));
    }
}

// A point that is nowhere used to spread through the corners beside it.
TEST(CornerRound2, NonFiniteCoordinatesLeaveThePathUntouched)
{
    for (double v : { kNaN, std::numeric_limits<double>::infinity() }) {
        const LMPath p = elementList({ { 0, 0, 0 }, { 1, 100, 0 }, { 1, 100, v }, { 1, 0, 100 }, { 4, 0, 0 } });
        LMPath q = p;
        q.setCornerRound2(5);
        EXPECT_EQ(pathText(q), pathText(p));
    }
}

// ----- parallel path ---------------------------------------------------------

TEST(ParallelPath, StraightCases)
{
    struct Case
    {
        LMPath path;
        double d;
        const char* expected;
    } cases[] = {
        { polyline({ { 0, 0 }, { 100, 0 } }), 10, "M 0 -10 L 100 -10" },
        { polyline({ { 0, 0 }, { 100, 0 } }), -10, "M 0 10 L 100 10" },
        // Outer corner: the miter point; inner corner: the crossing.
        { polyline({ { 0, 0 }, { 100, 0 }, { 100, 100 } }), 10, "M 0 -10 L 110 -10 L 110 100" },
        { polyline({ { 0, 0 }, { 100, 0 }, { 100, 100 } }), -10, "M 0 10 L 90 10 L 90 100" },
        // Turning straight back: the turn is squared off.
        { polyline({ { 0, 0 }, { 100, 0 }, { 0, 0 } }), 10, "M 0 -10 L 110 -10 L 110 10 L 0 10" },
        { polyline({ { 0, 0 }, { 100, 0 }, { 100, 100 }, { 0, 100 } }, true), 10,
            "M -10 -10 L 110 -10 L 110 110 L -10 110 L -10 -10 Z" },
        { polyline({ { 0, 0 }, { 100, 0 }, { 100, 100 }, { 0, 100 } }, true), -10,
            "M 10 10 L 90 10 L 90 90 L 10 90 L 10 10 Z" },
        // A sharp outer turn (about 160°) is clipped: two points instead of
        // the far miter point.
        { polyline({ { 0, 0 }, { 100, 0 }, { 0, 36 } }), 10, "M 0 -10 L 110 -10 L 112.8 6.02 L 3.39 45.41" },
    };
    for (const Case& c : cases) {
        LMPath out;
        c.path.parallelPath(out, c.d, 5);
        EXPECT_EQ(pathText(out), c.expected) << c.d;
    }
}

TEST(ParallelPath, DistanceZeroCopiesAndEachSubpathGetsItsOwnMove)
{
    LMPath path = polyline({ { 0, 0 }, { 100, 0 } });
    path.addPath(polyline({ { 0, 50 }, { 100, 50 } }), false);
    LMPath out = polyline({ { 7, 7 }, { 8, 9 } });
    path.parallelPath(out, 0, 5);
    EXPECT_EQ(pathText(out), pathText(path));
    LMPath offset;
    path.parallelPath(offset, 10, 5);
    EXPECT_EQ(pathText(offset), "M 0 -10 L 100 -10 M 0 40 L 100 40");
}

TEST(ParallelPath, CurveIsSampledByArcLength)
{
    LMPath curve;
    curve.moveTo(QPointF(0, 0));
    curve.cubicTo(QPointF(30, 0), QPointF(70, 0), QPointF(100, 0));
    LMPath out;
    curve.parallelPath(out, 10, 25);
    EXPECT_EQ(pathText(out, 6), "M 0 -10 L 25 -10 L 50 -10 L 75 -10 L 100 -10");
    LMPath coarse;
    curve.parallelPath(coarse, 10, 200);
    EXPECT_EQ(pathText(coarse), "M 0 -10 L 100 -10");
}

TEST(ParallelPath, StepsThatCannotAdvanceAreRefused)
{
    LMPath curve;
    curve.moveTo(QPointF(0, 0));
    curve.cubicTo(QPointF(30, 40), QPointF(70, -40), QPointF(100, 0));
    for (double step : { 0.0, -5.0, kNaN, std::numeric_limits<double>::infinity() }) {
        LMPath out;
        curve.parallelPath(out, 10, step);
        EXPECT_TRUE(out.m_elements.isEmpty()) << step;
    }
    // Lines need no step.
    LMPath line = polyline({ { 0, 0 }, { 100, 0 } });
    LMPath out;
    line.parallelPath(out, 10, 0);
    EXPECT_EQ(pathText(out), "M 0 -10 L 100 -10");
    // A tiny step is widened so that sampling ends.
    LMPath fine;
    curve.parallelPath(fine, 10, 1e-9);
    EXPECT_LE(fine.m_elements.size(), 100003);
}

// A lens of two arcs: outwards both corners are joined, inwards both are
// trimmed and the closing corner drops the first samples inside the band.
LMPath lens()
{
    LMPath p;
    p.moveTo(QPointF(0, 0));
    p.cubicTo(QPointF(30, -40), QPointF(70, -40), QPointF(100, 0));
    p.cubicTo(QPointF(70, 40), QPointF(30, 40), QPointF(0, 0));
    p.closeSubpath();
    return p;
}

TEST(ParallelPath, LensOutwardsAndInwards)
{
    XPath compound;
    LMPath source = lens();
    source.toXPath(compound, 0);
    for (double d : { 5.0, -5.0 }) {
        LMPath out;
        lens().parallelPath(out, d, 4);
        ASSERT_GE(out.m_elements.size(), 10) << d;
        EXPECT_EQ(out.m_elements.first().type, LMPath::MoveToElement);
        EXPECT_EQ(out.m_elements.last().type, LMPath::CloseSubpathElement);
        int near = 0;
        for (int i = 0; i + 1 < out.m_elements.size(); ++i) {
            const vxPoint p(out.m_elements[i].x, out.m_elements[i].y);
            ASSERT_FALSE(p.isNaN());
            const double distance = compound.getNearestPoint(p).getDistance(p, false);
            // Samples lie 5 off the lens; joins lie farther (outwards) or
            // between two samples (inwards).
            near += std::abs(distance - 5) < 0.05;
            EXPECT_GT(distance, 3) << d << " " << i;
        }
        EXPECT_GT(near, out.m_elements.size() / 2) << d;
        // Outwards the offset encloses the lens, inwards the lens encloses it.
        XPath offset;
        out.toXPath(offset, 0);
        const vxStyle evenOdd;
        EXPECT_EQ(offset.contains(vxPoint(50, 0), evenOdd), true) << d;
        EXPECT_EQ(compound.contains(vxPoint(out.m_elements[0].x, out.m_elements[0].y), evenOdd), d < 0) << d;
    }
}

TEST(ParallelPath, LineIntoACurveThatTurnsTowardsTheOffset)
{
    LMPath p;
    p.moveTo(QPointF(0, 0));
    p.lineTo(QPointF(100, 0));
    p.cubicTo(QPointF(130, 0), QPointF(150, -30), QPointF(150, -60));
    LMPath out;
    p.parallelPath(out, 10, 3);
    ASSERT_GE(out.m_elements.size(), 5);
    // The curve turns up the screen, to the offset side: the corner is
    // trimmed, so no point of the offset comes back towards the line.
    const LMPath::LMElement& end = out.m_elements.last();
    EXPECT_NEAR(end.x, 140, 0.5);
    EXPECT_NEAR(end.y, -60, 0.5);
    for (const LMPath::LMElement& e : out.m_elements)
        EXPECT_LE(e.y, -9.5);
}

// The second curve's length overflows to infinity: the walk of its samples
// away from the corner stayed at infinity for ever.
TEST(ParallelPath, CurveWhoseLengthOverflowsEnds)
{
    const LMPath p = elementList({ { 0, 128.10589509199241, -179.9796926340681 }, { 1, 75, -1e15 },
        { 2, 110.04050116723232, 1.5532294260355002 }, { 3, 100, -161.42970738384869 },
        { 3, 41.554738294680419, 1.7976931348623157e+308 }, { 2, 1.7976931348623157e+308, 160.4483319305848 },
        { 3, 11.933990861497136, -1.3208693643295248 }, { 3, 75, 125 },
        { 1, 128.10589509199241, -179.9796926340681 }, { 4, 128.10589509199241, -179.9796926340681 } });
    LMPath out;
    p.parallelPath(out, 10, 1e-300);
    ASSERT_FALSE(out.m_elements.isEmpty());
    EXPECT_EQ(out.m_elements.first().type, LMPath::MoveToElement);
}

// The cap on samples held per curve, so a fine step on a path of many
// curves took that many times as long: seconds for a few dozen curves.
TEST(ParallelPath, FineStepOnManyCurvesIsCappedForTheWholeCall)
{
    LMPath wave;
    wave.moveTo(QPointF(0, 0));
    for (int i = 0; i < 200; ++i)
        wave.cubicTo(QPointF(10 * i + 3, 8), QPointF(10 * i + 7, 8), QPointF(10 * i + 10, 0));
    // Uncapped, this is twenty million samples: about a minute.
    QElapsedTimer timer;
    timer.start();
    LMPath out;
    wave.parallelPath(out, 2, 1e-9);
    EXPECT_LT(timer.elapsed(), 20000);
    EXPECT_LE(out.m_elements.size(), 100000 + 2 * 200 + 1);
    EXPECT_FALSE(out.m_elements.isEmpty());
}

// The closing corner walks the first curve's samples back and drops one
// leading offset element for each that fails: one at a time, the whole
// offset subpath was shifted per sample, quadratic in the samples (a curve
// with a far handle took twelve seconds).
TEST(ParallelPath, TrimmingWalkOverManySamplesDropsThemAtOnce)
{
    const LMPath p = elementList({ { 0, -42.041305548857991, 118.97387570891084 },
        { 2, 121.31480119530443, 126.86477566888306 }, { 3, -152.93626114790163, 1e15 },
        { 3, 170.97112765541499, -84.096400635740181 }, { 1, 200, 25 }, { 1, -26.250172859183209, 75 },
        { 2, 7.3464835438070395, 157.82108406911715 }, { 3, 43.014273893191671, -117.23328427706801 },
        { 3, 0, -109.05907646125958 }, { 2, -72.376782390902775, 20.080958711571554 },
        { 3, 17.66788763936492, 85.836142397111416 }, { 3, -171.22738164067169, 125 },
        { 1, 4.9406564584124654e-324, -183.07132895732661 }, { 1, -113.17148086036121, 100 },
        { 1, -42.041305548857991, 118.97387570891084 }, { 4, -42.041305548857991, 118.97387570891084 } });
    QElapsedTimer timer;
    timer.start();
    LMPath out;
    p.parallelPath(out, 9.4954056345046354, 3);
    EXPECT_LT(timer.elapsed(), 6000);
    ASSERT_FALSE(out.m_elements.isEmpty());
    EXPECT_EQ(out.m_elements.first().type, LMPath::MoveToElement);
    EXPECT_EQ(out.m_elements.last().type, LMPath::CloseSubpathElement);
}

TEST(ParallelPath, NonFiniteInputAppendsNothing)
{
    const double inf = std::numeric_limits<double>::infinity();
    const LMPath square = polyline({ { 0, 0 }, { 100, 0 }, { 100, 100 }, { 0, 100 } }, true);
    const struct
    {
        LMPath path;
        double distance;
    } cases[] = {
        { elementList({ { 0, 0, 0 }, { 1, 100, 0 }, { 1, 100, kNaN }, { 1, 0, 100 }, { 4, 0, 0 } }), 5 },
        { elementList({ { 0, 0, 0 }, { 2, inf, 0 }, { 3, 100, 100 }, { 3, 0, 100 } }), 5 },
        { square, kNaN },
        { square, inf },
    };
    for (const auto& c : cases) {
        LMPath out;
        c.path.parallelPath(out, c.distance, 1);
        EXPECT_TRUE(out.m_elements.isEmpty()) << qPrintable(pathText(c.path)) << " at " << c.distance;
    }
    LMPath out;
    square.parallelPath(out, 5, 1);
    EXPECT_FALSE(out.m_elements.isEmpty());
}

// ----- flattening ----------------------------------------------------------------

TEST(Flatten, StraightPathKeepsItsCorners)
{
    PathPtr p = makePath({ { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } }, true);
    p->flatten(0.25);
    ASSERT_EQ(p->m_segments.size(), 4);
    EXPECT_EQ(p->m_segments[2]->point.x, 10);
    EXPECT_TRUE(p->isClosed());
    PathPtr open = makePath({ { 0, 0 }, { 10, 0 }, { 10, 10 } });
    open->flatten(0.25);
    EXPECT_EQ(open->m_segments.size(), 3);
}

TEST(Flatten, CircleBecomesAPolygonOnItsCurves)
{
    LMPath circle;
    circle.ellipse(QRectF(-100, -100, 200, 200));
    XPath compound;
    circle.toXPath(compound, 0);
    vxPath* path = compound.getFirstChild();
    {
        const vxPathIt it(path, 0.25, 256, true, nullptr);
        ASSERT_GT(it.parts.size(), 16);
        EXPECT_EQ(it.curves.size(), 4);
        for (const vxPathIt::part& part : it.parts) {
            // Ends at a multiple of a power of one half.
            const double scaled = part.time * 256;
            EXPECT_EQ(scaled, std::floor(scaled));
        }
        EXPECT_NEAR(it.parts.last().offset, it.length, 1e-9);
        EXPECT_NEAR(it.length, 2 * M_PI * 100, 1);
    }
    const int before = path->m_segments.size();
    compound.flatten(0.25);
    EXPECT_GT(path->m_segments.size(), before);
    EXPECT_TRUE(path->isClosed());
    for (const vxSegment* s : path->m_segments) {
        EXPECT_FALSE(s->hasHandles());
        EXPECT_NEAR(std::hypot(s->point.x, s->point.y), 100, 0.05);
    }
}

TEST(Flatten, DegenerateInput)
{
    PathPtr single = makePath({ { 5, 5 } });
    single->flatten(0.25);
    EXPECT_TRUE(single->m_segments.isEmpty());
    // A curve that ends where it starts adds no part.
    PathPtr loop(new vxPath(nullptr, false));
    loop->addRef();
    loop->addSegment(new vxSegment(vxPoint(0, 0), vxPoint(0, 0), vxPoint(0, 0)));
    loop->addSegment(new vxSegment(vxPoint(0, 0), vxPoint(0, 0), vxPoint(0, 0)));
    const vxPathIt it(loop.get(), 0.25, 256, true, nullptr);
    EXPECT_TRUE(it.parts.isEmpty());
    // No positive recursion bound: no splitting, and no endless one.
    PathPtr curve(new vxPath(nullptr, false));
    curve->addRef();
    curve->addSegment(new vxSegment(vxPoint(0, 0), vxPoint(0, 0), vxPoint(50, 80)));
    curve->addSegment(new vxSegment(vxPoint(100, 0), vxPoint(-50, 80), vxPoint(0, 0)));
    const vxPathIt none(curve.get(), 0, 0, false, nullptr);
    EXPECT_EQ(none.parts.size(), 1);
    XPath empty;
    empty.flatten(1);
    EXPECT_TRUE(empty.isEmpty());
}

// ----- fitting -------------------------------------------------------------------

TEST(Fitting, PointsOnALineMakeOneCurve)
{
    PathPtr p = makePath({ { 0, 0 }, { 1, 0 }, { 2, 0 }, { 3, 0 } });
    EXPECT_TRUE(p->simplify(1));
    ASSERT_EQ(p->m_segments.size(), 2);
    EXPECT_EQ(p->m_segments[1]->point.x, 3);
}

TEST(Fitting, TwoPointsGetHandlesOfAThirdAlongTheChord)
{
    PathPtr p = makePath({ { 0, 0 }, { 30, 0 } });
    vxPathFitter fitter(p.get());
    QList<vxSegment*> segments = fitter.fit(1);
    ASSERT_EQ(segments.size(), 2);
    EXPECT_NEAR(segments[0]->handleOut.x, 10, 1e-12);
    EXPECT_NEAR(segments[1]->handleIn.x, -10, 1e-12);
    qDeleteAll(segments);
}

TEST(Fitting, RepeatedPointsAreMerged)
{
    PathPtr p = makePath({ { 0, 0 }, { 0, 0 }, { 5, 5 } });
    vxPathFitter fitter(p.get());
    EXPECT_EQ(fitter.m_points.size(), 2);
    double maxDist = -1;
    const QVector<vxPoint> curve { { 0, 0 }, { 1, 1 }, { 4, 4 }, { 5, 5 } };
    EXPECT_EQ(fitter.findMaxError(0, 1, curve, { 0, 1 }, maxDist), 1);
    EXPECT_EQ(maxDist, 0);
}

TEST(Fitting, ClosedPathIsFittedRoundItsStart)
{
    PathPtr p = makePath({ { 0, 0 }, { 100, 0 }, { 100, 100 }, { 0, 100 } }, true);
    vxPathFitter fitter(p.get());
    EXPECT_EQ(fitter.m_points.size(), 6);
    EXPECT_EQ(fitter.m_points.first().y, 100);
    EXPECT_EQ(fitter.m_points.last().x, 0);
    EXPECT_TRUE(p->simplify(2.5));
    EXPECT_TRUE(p->isClosed());
    EXPECT_GE(p->m_segments.size(), 2);
}

TEST(Fitting, NoisyArcSimplifiesWithinTheTolerance)
{
    PathPtr p(new vxPath(nullptr, false));
    p->addRef();
    QVector<vxPoint> points;
    for (int i = 0; i <= 60; ++i) {
        const double a = M_PI * i / 60;
        const vxPoint q(100 * std::cos(a) + 0.2 * std::sin(7 * i), 100 * std::sin(a));
        points << q;
        p->addSegment(new vxSegment(q.x, q.y));
    }
    EXPECT_TRUE(p->simplify(2.5));
    EXPECT_LT(p->m_segments.size(), 10);
    for (const vxPoint& q : points) {
        vxCurveLocation* l = p->getNearestLocation(q);
        ASSERT_NE(l, nullptr);
        EXPECT_LT(l->m_distance, 2);
        l->release();
    }
}

TEST(Fitting, UnfittablePathsAreLeftAsTheyWere)
{
    PathPtr same = makePath({ { 3, 3 }, { 3, 3 }, { 3, 3 } }, true);
    EXPECT_FALSE(same->simplify(1));
    EXPECT_EQ(same->m_segments.size(), 3);
    PathPtr empty = makePath({});
    EXPECT_FALSE(empty->simplify(1));

    XPath compound;
    compound.addChild(new vxPath(nullptr, false));
    vxPath* second = new vxPath(nullptr, false);
    for (const vxPoint& q : { vxPoint(0, 0), vxPoint(1, 0), vxPoint(2, 0) })
        second->addSegment(new vxSegment(q.x, q.y));
    compound.addChild(second);
    EXPECT_TRUE(compound.simplify(1));
    EXPECT_EQ(second->m_segments.size(), 2);
}

// A non-finite point named no worst point, so a run was split outside
// itself and the fitting ran off its point list; distances overflowing to
// infinity did the same with finite points.
TEST(Fitting, NonFiniteAndOverflowingPoints)
{
    auto withNaN = makePath({ { 0, 0 }, { 10, 0 }, { 20, 5 }, { 30, 0 }, { 40, 8 }, { kNaN, 3 }, { 60, 0 },
        { 70, 9 }, { 80, 0 } });
    vxPathFitter fitter(withNaN.get());
    EXPECT_TRUE(fitter.fit(1).isEmpty());
    EXPECT_FALSE(withNaN->simplify(1));
    EXPECT_EQ(withNaN->m_segments.size(), 9);

    auto huge = makePath({ { 0, 0 }, { 1e300, 0 }, { -1e300, 1e300 }, { 1e300, -1e300 }, { 0, 1e300 },
        { -1e300, 0 }, { 1e300, 1e300 }, { 0, 0 } });
    vxPathFitter overflow(huge.get());
    const QList<vxSegment*> segments = overflow.fit(1);
    ASSERT_FALSE(segments.isEmpty());
    EXPECT_TRUE(segments.first()->point.x == 0 && segments.first()->point.y == 0);
    EXPECT_TRUE(segments.last()->point.x == 0 && segments.last()->point.y == 0);
    qDeleteAll(segments);

    // Subpaths of a document outline that crashed the simplification.
    const LMPath subpaths[] = {
        elementList({ { 0, 188.32312828454752, 50 }, { 1, 105.45949685180153, 100 }, { 2, 175, 30.37801920329747 },
            { 3, 150, 130.74301602083523 }, { 3, 0, 141.12626694479718 },
            { 2, 101.12220304174781, 78.451677705973736 }, { 3, 19.163575410888711, -115.88410233479568 },
            { 3, 175, 112.82985303255629 }, { 1, 100, 159.47499758936522 },
            { 1, -185.75147767975719, 137.60633110511679 }, { 2, 125, 53.497645018719624 },
            { 3, 94.519547785216503, 99.275318930582387 }, { 3, 125, 1.7976931348623157e+308 }, { 1, 0, kNaN } }),
        elementList({ { 0, 150, 101.10371426656258 }, { 2, 50, 50 }, { 3, 175, 11.669194887108233 },
            { 3, 4.9406564584124654e-324, 16.206258791284341 }, { 1, 50, 75 }, { 1, 125, -126.90146679433217 },
            { 1, 200, -1e300 }, { 1, 1.4151270216151772, 1e300 }, { 1, 100, 4.9406564584124654e-324 },
            { 2, 37.850588587136883, -16.697014470675043 }, { 3, 50, 55.845339822383181 }, { 3, 200, 175 } }),
    };
    for (const LMPath& subpath : subpaths) {
        LMPath p = subpath;
        XPath x;
        p.toXPath(x, 0);
        ASSERT_EQ(x.m_children.size(), 1);
        const int before = x.m_children[0]->m_segments.size();
        EXPECT_FALSE(x.simplify(-64.932068035517574)) << qPrintable(pathText(subpath));
        EXPECT_EQ(x.m_children[0]->m_segments.size(), before);
    }
}

} // namespace
