#include "lmpath.h"
#include "lmpathtext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using namespace graphics_test;

// The on-curve points of an element list: moves, line ends and curve ends.
QVector<QPointF> anchors(const LMPath& p)
{
    QVector<QPointF> out;
    const QVector<LMPath::LMElement>& e = p.m_elements;
    for (int i = 0; i < e.size(); ++i) {
        if (e[i].type == LMPath::MoveToElement || e[i].type == LMPath::LineToElement) {
            out << QPointF(e[i].x, e[i].y);
        } else if (e[i].type == LMPath::CurveToElement && i + 2 < e.size()) {
            out << QPointF(e[i + 2].x, e[i + 2].y);
            i += 2;
        }
    }
    return out;
}

// An arc of a circle round the origin, from angle a0 to a1 (radians), as
// one cubic per quarter at most.
LMPath arc(double r, double a0, double a1)
{
    LMPath p;
    const int n = int(std::ceil(std::abs(a1 - a0) / (M_PI / 2)));
    const double step = (a1 - a0) / n;
    const double k = 4.0 / 3.0 * std::tan(step / 4) * r;
    p.moveTo(QPointF(r * std::cos(a0), r * std::sin(a0)));
    for (int i = 0; i < n; ++i) {
        const double s = a0 + i * step, e = s + step;
        p.cubicTo(QPointF(r * std::cos(s) - k * std::sin(s), r * std::sin(s) + k * std::cos(s)),
            QPointF(r * std::cos(e) + k * std::sin(e), r * std::sin(e) - k * std::cos(e)),
            QPointF(r * std::cos(e), r * std::sin(e)));
    }
    return p;
}

TEST(LMPathStroke, StraightLineTapersToAPointBehindARoundedStart)
{
    LMPath line = polyline({ { 0, 0 }, { 100, 0 } });
    LMPath outline;
    outline.thickPath(line, 10, 0, 0, 1);
    // From the right side (y < 0) round the back of the start, 12 behind
    // it, to the left side, along to the tip and back.
    EXPECT_EQ(pathText(outline),
        "M 0 -10 C -7.16 -10.72 -12 -5.5 -12 0 C -12 5.5 -7.16 10.72 0 10 L 100 0 L 0 -10 Z");
}

TEST(LMPathStroke, EndWidthGetsAnEndCapAheadOfTheEnd)
{
    LMPath line = polyline({ { 0, 0 }, { 100, 0 } });
    LMPath outline;
    outline.thickPath(line, 10, 0, 4, 1);
    // The cap's outer handles extend the sides by 0.72 × 4 beyond their
    // ends; its middle lies 1.2 × 4 ahead of the end.
    EXPECT_EQ(pathText(outline),
        "M 0 -10 C -7.19 -10.43 -12 -5.5 -12 0 C -12 5.5 -7.19 10.43 0 10 L 100 4 "
        "C 102.87 3.83 104.8 2.2 104.8 0 C 104.8 -2.2 102.87 -3.83 100 -4 L 0 -10 Z");
}

TEST(LMPathStroke, CapsTurnWithTheLine)
{
    // A line running down the screen: the start cap lies above its start.
    LMPath line = polyline({ { 0, 0 }, { 0, 100 } });
    LMPath outline;
    outline.thickPath(line, 10, 0, 0, 1);
    double minY = 0;
    for (const LMPath::LMElement& e : outline.m_elements)
        minY = std::min(minY, e.y);
    EXPECT_NEAR(minY, -12, 1e-9);
}

TEST(LMPathStroke, CurvedLineOfEvenWidthKeepsItsSidesAtThatDistance)
{
    LMPath line = arc(200, 0, M_PI);
    LMPath outline;
    outline.thickPath(line, 5, 0, 5, 1);
    ASSERT_GT(outline.m_elements.size(), 20);
    EXPECT_EQ(outline.m_elements.last().type, LMPath::CloseSubpathElement);
    int sides = 0;
    for (const QPointF& p : anchors(outline)) {
        const double r = std::hypot(p.x(), p.y());
        // Cap points lie elsewhere; every side point is 5 off the circle.
        if (std::abs(r - 205) < 0.5 || std::abs(r - 195) < 0.5) {
            ++sides;
            EXPECT_TRUE(std::abs(r - 205) < 0.06 || std::abs(r - 195) < 0.06) << r;
        }
    }
    EXPECT_GT(sides, 20);
}

// The largest gap between consecutive side points of the outline.
double largestGap(const LMPath& outline)
{
    const QVector<QPointF> pts = anchors(outline);
    double gap = 0;
    for (int i = 1; i < pts.size(); ++i)
        gap = std::max(gap, std::hypot(pts[i].x() - pts[i - 1].x(), pts[i].y() - pts[i - 1].y()));
    return gap;
}

TEST(LMPathStroke, DenseTypesEmitEverySecondSampleOthersEveryThird)
{
    // Three quarters of a circle: a short span (under 200) with long curves,
    // so far from each curve's end one sample in two (types 2 and 10) or
    // one in three (the others) of the 7-unit steps is kept.
    LMPath line = arc(100, 0, 1.5 * M_PI);
    const struct
    {
        unsigned type;
        double gap;
    } cases[] = { { 0, 21 }, { 1, 21 }, { 2, 14 }, { 10, 14 }, { 8, 21 } };
    for (const auto& c : cases) {
        LMPath outline;
        outline.thickPath(line, 1, c.type, 1, 1);
        // The outer side is 1% longer than the line.
        EXPECT_NEAR(largestGap(outline), c.gap * 1.01, 0.3) << c.type;
    }
}

TEST(LMPathStroke, SourcesWithoutALineLeaveThePathAsItWas)
{
    LMPath outline = polyline({ { 1, 2 }, { 3, 4 } });
    LMPath empty;
    outline.thickPath(empty, 10, 0, 0, 1);
    EXPECT_EQ(pathText(outline), "M 1 2 L 3 4");
}

TEST(LMPathStroke, ZeroLengthLineGivesAnEmptyOutline)
{
    LMPath line;
    line.moveTo(QPointF(5, 5));
    line.m_elements.append(line.m_elements[0]);
    line.m_elements[1].type = LMPath::LineToElement;
    LMPath outline = polyline({ { 1, 2 }, { 3, 4 } });
    outline.thickPath(line, 10, 0, 0, 1);
    EXPECT_TRUE(outline.m_elements.isEmpty());
}

TEST(LMPathStroke, UnusableSizesGiveAnEmptyOutline)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct
    {
        double startWidth, endWidth, scale;
    } cases[] = {
        { 10, 0, 0 },
        { 10, 0, -1 },
        { 10, 0, nan },
        { 10, 0, inf },
        { nan, 0, 1 },
        { 10, inf, 1 },
    };
    for (const auto& c : cases) {
        // A curve, so that the sampling walk itself would run.
        LMPath line;
        line.moveTo(QPointF(0, 0));
        line.cubicTo(QPointF(30, 40), QPointF(60, -40), QPointF(100, 0));
        LMPath outline = polyline({ { 1, 2 }, { 3, 4 } });
        outline.thickPath(line, c.startWidth, 0, c.endWidth, c.scale);
        EXPECT_TRUE(outline.m_elements.isEmpty()) << c.startWidth << " " << c.endWidth << " " << c.scale;
    }
}

TEST(LMPathStroke, TinyScaleOnALongCurveEnds)
{
    LMPath line = arc(1000, 0, M_PI / 2);
    LMPath outline;
    outline.thickPath(line, 5, 0, 1, 1e-12);
    EXPECT_EQ(outline.m_elements.last().type, LMPath::CloseSubpathElement);
}

TEST(LMPathStroke, ListFormMakesOneOutlinePerSubpath)
{
    LMPath path;
    path.lineTo(QPointF(-50, -50)); // before the first move: ignored
    path.m_elements[0].type = LMPath::LineToElement;
    path.addPath(polyline({ { 0, 0 }, { 100, 0 } }), false);
    path.addPath(polyline({ { 0, 50 }, { 0, 150 } }), false);
    QVector<LMPath> out;
    out.append(LMPath());
    LMPath::thickPath(path, out, 10, 0, 0, 1);
    ASSERT_EQ(out.size(), 3);
    EXPECT_TRUE(out[0].m_elements.isEmpty());
    LMPath first;
    LMPath one = polyline({ { 0, 0 }, { 100, 0 } });
    first.thickPath(one, 10, 0, 0, 1);
    EXPECT_EQ(pathText(out[1]), pathText(first));
    EXPECT_EQ(out[2].m_elements.first().x, 10);
    EXPECT_EQ(out[2].m_elements.first().y, 50);
}

} // namespace
