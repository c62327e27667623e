#include "lmpath.h"
#include "lmpathtext.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <cmath>
#include <limits>

namespace {

using namespace graphics_test;

LMPath rect(double x, double y, double w, double h)
{
    LMPath p;
    p.addRect(QRectF(x, y, w, h));
    return p;
}

TEST(LMPathCorner, RectangleCornersBecomeArcsOfTheRadiusWithSnappedHandles)
{
    LMPath p = rect(0, 0, 100, 50);
    p.setCornerRound(10);
    // Each arc runs from 10 before to 10 after its corner; its handles are
    // 0.672 × radius long and lie along the edges. The arc round the first
    // corner closes the outline, so all four corners are rounded.
    EXPECT_EQ(pathText(p),
        "M 10 0 L 90 0 C 96.72 0 100 3.28 100 10 L 100 40 C 100 46.72 96.72 50 90 50 "
        "L 10 50 C 3.28 50 0 46.72 0 40 L 0 10 C 0 3.28 3.28 0 10 0 Z");
    // The cross components are exactly zero, not merely small.
    const LMPath::LMElement& c1 = p.m_elements[2];
    EXPECT_EQ(c1.y, 0);
    EXPECT_NEAR(c1.x, 90 + 10 * double(0.448f) * 1.5, 1e-9);
    const LMPath::LMElement& c2 = p.m_elements[3];
    EXPECT_EQ(c2.x, 100);
}

TEST(LMPathCorner, RadiiThatMeanNoRoundingLeaveTheListUntouched)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (double radius : { 0.0, -0.0, -5.0, nan, inf, -inf }) {
        // A leading line would be turned into a move by any conversion.
        LMPath p;
        p.lineTo(QPointF(0, 0));
        p.lineTo(QPointF(50, 0));
        p.lineTo(QPointF(50, 50));
        const QString before = pathText(p);
        p.setCornerRound(radius);
        EXPECT_EQ(pathText(p), before) << "radius " << radius;
    }
}

TEST(LMPathCorner, NothingQualifiesButTheListIsRebuilt)
{
    // A single line has too few segments; the triangle is too short for
    // the radius. Both come back through the compound path unchanged.
    LMPath line;
    line.lineTo(QPointF(0, 0));
    line.lineTo(QPointF(30, 0));
    line.setCornerRound(5);
    EXPECT_EQ(pathText(line), "M 0 0 L 30 0");

    LMPath triangle = polyline({ { 0, 0 }, { 3, 0 }, { 0, 3 } }, true);
    triangle.setCornerRound(20);
    EXPECT_EQ(pathText(triangle), "M 0 0 L 3 0 L 0 3 L 0 0 Z");
}

TEST(LMPathCorner, OpenEndsAreNeverCornersAndShortEdgesLetTheArcStartAtTheEnd)
{
    struct Case
    {
        const char* name;
        LMPath path;
        double radius;
        const char* expected;
    };
    const Case cases[] = {
        // |AB| = 5 < 10: the arc starts at A with A's handle along A→B.
        { "short first edge", polyline({ { 0, 0 }, { 5, 0 }, { 5, 50 } }), 10,
            "M 0 0 C 6.72 0 5 3.28 5 10 L 5 50" },
        // The length reaches the radius exactly on the first curve: A itself
        // is the arc's start, no new point.
        { "edge equal to radius", polyline({ { 0, 0 }, { 10, 0 }, { 10, 50 } }), 10,
            "M 0 0 C 6.72 0 10 3.28 10 10 L 10 50" },
        // A 4-unit step is passed over: the second corner is swallowed by the
        // first arc, which ends on the far edge.
        { "edge shorter than radius", polyline({ { 0, 0 }, { 50, 0 }, { 50, 4 }, { 100, 4 } }), 10,
            "M 0 0 L 40 0 C 46.72 0 49.28 4 56 4 L 100 4" },
        { "two corners", polyline({ { 0, 0 }, { 50, 0 }, { 50, 50 }, { 100, 50 } }), 5,
            "M 0 0 L 45 0 C 48.36 0 50 1.64 50 5 L 50 45 C 50 48.36 51.64 50 55 50 L 100 50" },
    };
    for (const Case& c : cases) {
        LMPath p = c.path;
        p.setCornerRound(c.radius);
        EXPECT_EQ(pathText(p), c.expected) << c.name;
    }
}

TEST(LMPathCorner, SmoothPointsAndCuspsStay)
{
    // Middle point with opposite handles (smooth) and with handles pointing
    // the same way (a cusp): neither is a corner.
    LMPath smooth;
    smooth.moveTo(QPointF(0, 0));
    smooth.cubicTo(QPointF(10, 0), QPointF(40, -10), QPointF(50, 0));
    smooth.cubicTo(QPointF(60, 10), QPointF(90, 0), QPointF(100, 0));
    LMPath cusp;
    cusp.moveTo(QPointF(0, 0));
    cusp.cubicTo(QPointF(10, 0), QPointF(40, -10), QPointF(50, 0));
    cusp.cubicTo(QPointF(40, -10), QPointF(90, 0), QPointF(100, 0));
    for (LMPath* p : { &smooth, &cusp }) {
        const QString before = pathText(*p);
        p->setCornerRound(8);
        EXPECT_EQ(pathText(*p), before);
    }
}

TEST(LMPathCorner, ScanOfAClosedPathStopsAtItsLastSegment)
{
    // The first point is smooth, so nothing puts a split point at the end
    // of the segment list: the corner at the last point, (0, 50), stays.
    LMPath p;
    p.moveTo(QPointF(50, 0));
    p.cubicTo(QPointF(77.6, 0), QPointF(100, 22.4), QPointF(100, 50));
    p.lineTo(QPointF(100, 100));
    p.lineTo(QPointF(0, 100));
    p.lineTo(QPointF(0, 50));
    p.cubicTo(QPointF(0, 22.4), QPointF(22.4, 0), QPointF(50, 0));
    p.closeSubpath();
    p.setCornerRound(5);
    const QString text = pathText(p);
    EXPECT_TRUE(text.contains("L 0 50 C 0 22.4")) << text.toStdString();
    EXPECT_FALSE(text.contains("100 100")) << text.toStdString();
    EXPECT_FALSE(text.contains("L 0 100")) << text.toStdString();
}

TEST(LMPathCorner, RadiusNearThePerimeterEndsAndKeepsAValidList)
{
    // The walks wrap round the whole outline; rounding must still end and
    // leave a well-formed, finite list.
    for (double radius : { 15.0, 25.0, 39.0, 39.99 }) {
        LMPath p = rect(0, 0, 10, 10);
        p.setCornerRound(radius);
        for (const LMPath::LMElement& e : p.m_elements) {
            EXPECT_TRUE(std::isfinite(e.x) && std::isfinite(e.y)) << radius;
            EXPECT_TRUE(e.type >= 0 && e.type <= 4);
        }
    }
}

TEST(LMPathCorner, RandomPolygonsRoundWithoutLosingClosure)
{
    QRandomGenerator random(7);
    for (int round = 0; round < 300; ++round) {
        LMPath p;
        const int n = 3 + int(random.bounded(8));
        p.moveTo(QPointF(random.bounded(200.0), random.bounded(200.0)));
        for (int i = 1; i < n; ++i)
            p.lineTo(QPointF(random.bounded(200.0), random.bounded(200.0)));
        const bool closed = random.bounded(2) == 1;
        if (closed)
            p.closeSubpath();
        p.setCornerRound(1 + random.bounded(60.0));
        ASSERT_FALSE(p.m_elements.isEmpty());
        EXPECT_EQ(p.m_elements.first().type, LMPath::MoveToElement);
        EXPECT_EQ(p.m_elements.last().type == LMPath::CloseSubpathElement, closed)
            << pathText(p).toStdString();
        for (const LMPath::LMElement& e : p.m_elements)
            ASSERT_TRUE(std::isfinite(e.x) && std::isfinite(e.y)) << pathText(p).toStdString();
    }
}

} // namespace
