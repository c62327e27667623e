// The hand-drawn generator: its random source, stroke primitives, the
// flattening of outlines and the fills built on hachure lines.
#include "hand_drawn.h"

#include "lmpath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
// Draws left in the random source after `count` draws from the start.
float drawAfter(int count)
{
    RoughGenerator::resetRandomForTest();
    for (int i = 0; i < count; ++i)
        RoughGenerator::testRandomZeroToOne();
    return RoughGenerator::testRandomZeroToOne();
}

int countKind(const QVector<Op>& ops, int kind)
{
    int n = 0;
    for (const Op& op : ops)
        n += op.kind == kind ? 1 : 0;
    return n;
}

LMPath square(double side)
{
    LMPath path;
    path.moveTo(QPointF(0, 0));
    path.lineTo(QPointF(side, 0));
    path.lineTo(QPointF(side, side));
    path.lineTo(QPointF(0, side));
    path.closeSubpath();
    return path;
}
} // namespace

TEST(RoughGenerator, ParkMillerSequence)
{
    RoughGenerator::resetRandomForTest();
    EXPECT_FLOAT_EQ(RoughGenerator::testRandomZeroToOne(), float(48271 - 1) / 2147483648.0f);
    EXPECT_NEAR(RoughGenerator::testRandomZeroToOne(), 0.0850324, 1e-6);
    EXPECT_NEAR(RoughGenerator::testRandomZeroToOne(), 0.6013526, 1e-6);
}

TEST(RoughGenerator, LinesMakeTheirDrawsEvenWithoutJitter)
{
    RoughGenerator generator;
    ResolvedOptions still;
    still.jitterScale = 0;
    RoughGenerator::resetRandomForTest();
    const QVector<Op> ops = generator._line(0, 0, 100, 0, still, true, false);
    float next = RoughGenerator::testRandomZeroToOne();
    EXPECT_FLOAT_EQ(next, drawAfter(11));
    ASSERT_EQ(ops.size(), 2);
    EXPECT_EQ(ops[0].points[0], QPointF(0, 0));
    EXPECT_EQ(ops[1].points[2], QPointF(100, 0));

    RoughGenerator::resetRandomForTest();
    generator._line(0, 0, 100, 0, still, false, false);
    next = RoughGenerator::testRandomZeroToOne();
    EXPECT_FLOAT_EQ(next, drawAfter(9));

    ResolvedOptions exact;
    exact.exactVertices = true;
    RoughGenerator::resetRandomForTest();
    const QVector<Op> fixedEnds = generator._line(0, 0, 100, 0, exact, true, false);
    next = RoughGenerator::testRandomZeroToOne();
    EXPECT_FLOAT_EQ(next, drawAfter(7));
    EXPECT_EQ(fixedEnds[1].points[2], QPointF(100, 0));
}

TEST(RoughGenerator, ZeroLengthLineStaysOnItsPoint)
{
    RoughGenerator generator;
    ResolvedOptions options;
    const QVector<Op> ops = generator._line(5, 5, 5, 5, options, true, false);
    for (const Op& op : ops) {
        for (const QPointF& p : op.points)
            EXPECT_EQ(p, QPointF(5, 5));
    }
}

TEST(RoughGenerator, SingleStrokeMakesOnePass)
{
    RoughGenerator generator;
    ResolvedOptions options;
    EXPECT_EQ(generator._doubleLine(0, 0, 50, 50, options, false).size(), 4);
    options.singleStroke = true;
    const QVector<Op> one = generator._doubleLine(0, 0, 50, 50, options, false);
    EXPECT_EQ(countKind(one, Op::OpMove), 1);
    EXPECT_EQ(countKind(one, Op::OpCurve), 1);
}

TEST(RoughGenerator, CurveThroughPoints)
{
    RoughGenerator generator;
    ResolvedOptions options;
    const QVector<QPointF> four = { QPointF(0, 0), QPointF(10, 0), QPointF(20, 10), QPointF(30, 10) };
    const QVector<Op> ops = generator._curve(four, QPointF(), options);
    ASSERT_EQ(ops.size(), 2);
    EXPECT_EQ(ops[0].points[0], QPointF(10, 0));
    EXPECT_EQ(ops[1].points[2], QPointF(20, 10));
    const QVector<QPointF> five = four + QVector<QPointF> { QPointF(40, 0) };
    EXPECT_EQ(countKind(generator._curve(five, QPointF(), options), Op::OpCurve), 2);
    EXPECT_TRUE(generator._curve({ QPointF(1, 1) }, QPointF(), options).isEmpty());
}

TEST(RoughGenerator, EllipsePointCounts)
{
    RoughGenerator generator;
    ResolvedOptions options;
    const OpSet small = generator.ellipse(0, 0, 10, 10, options);
    EXPECT_EQ(countKind(small.ops, Op::OpCurve), 6); // 9 points in all
    options.jitterScale = 0;
    const OpSet exact = generator.ellipse(0, 0, 10, 10, options);
    EXPECT_EQ(countKind(exact.ops, Op::OpCurve), 19); // 22 points in all
}

TEST(RoughGenerator, FlatteningCurvesEveryThreeUnits)
{
    RoughGenerator generator;
    auto pointsOf = [&](double length) {
        LMPath path;
        path.moveTo(QPointF(0, 0));
        path.cubicTo(QPointF(length / 3, 0), QPointF(2 * length / 3, 0), QPointF(length, 0));
        QVector<QPointF> points;
        generator.getPointsFromLMPath(points, path, true);
        return points;
    };
    const QVector<QPointF> six = pointsOf(6);
    ASSERT_EQ(six.size(), 4); // the move, then 0, 0.5 and 1 of the curve
    EXPECT_NEAR(six[2].x(), 3, 1e-6);
    EXPECT_EQ(pointsOf(7).size(), 5);

    QVector<QPointF> none;
    LMPath path = square(10);
    generator.getPointsFromLMPath(none, path, false);
    EXPECT_TRUE(none.isEmpty());
}

TEST(RoughGenerator, HachureLinesAGapApart)
{
    RoughGenerator generator;
    const QVector<QPointF> polygon = { QPointF(0, 0), QPointF(40, 0), QPointF(40, 40), QPointF(0, 40) };
    const QVector<normalLine> lines = generator.straightHachureLines(polygon, 4);
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines[0].start, QPointF(40, 0)); // every line starts at its larger x
    EXPECT_EQ(lines[0].end, QPointF(0, 0));
    EXPECT_EQ(lines[1].start.y(), 4);
    EXPECT_TRUE(generator.straightHachureLines({ QPointF(0, 0), QPointF(1, 0) }, 4).isEmpty());

    ResolvedOptions options;
    options.hatchAngle = -90; // unturned
    EXPECT_EQ(generator.polygonHachurelins(polygon, options).size(), 10); // gap 4 times the stroke width
    options.hatchGap = 0.05f;
    EXPECT_EQ(generator.polygonHachurelins(polygon, options).size(), 400); // the gap goes up to 0.1
}

TEST(RoughGenerator, AHugeOutlineIsScannedOnlySoFar)
{
    RoughGenerator generator;
    const QVector<QPointF> polygon = { QPointF(0, 0), QPointF(1e9, 0), QPointF(1e9, 1e9), QPointF(0, 1e9) };
    EXPECT_EQ(generator.straightHachureLines(polygon, 0.1f).size(), RoughGenerator::kMaxScanLines);
    const QVector<QPointF> broken = { QPointF(0, 0), QPointF(qQNaN(), 0), QPointF(5, 5) };
    EXPECT_TRUE(generator.straightHachureLines(broken, 1).isEmpty());
}

TEST(RoughGenerator, DotsAlongLines)
{
    RoughGenerator generator;
    ResolvedOptions options;
    auto dots = [&](double length) {
        const QVector<normalLine> lines = { { QPointF(0, 0), QPointF(0, length) } };
        return countKind(generator.dotOnLine(lines, options).ops, Op::OpMove);
    };
    EXPECT_EQ(dots(4), 0);
    EXPECT_EQ(dots(8), 1);
    EXPECT_EQ(dots(8.1), 2);
}

TEST(RoughGenerator, FillsChangeTheCallersOptions)
{
    RoughGenerator generator;
    LMPath path = square(40);
    ResolvedOptions zigLine;
    zigLine.fillPattern = QStringLiteral("zigLine");
    zigLine.hatchAngle = 30;
    EXPECT_FALSE(generator.getHandDrawnFillPath(path, zigLine).isEmpty());
    EXPECT_EQ(zigLine.hatchAngle, 0);
    EXPECT_EQ(zigLine.hatchGap, 8);

    ResolvedOptions cross;
    cross.fillPattern = QStringLiteral("crossHach");
    cross.hatchAngle = 10;
    EXPECT_FALSE(generator.getHandDrawnFillPath(path, cross).isEmpty());
    EXPECT_EQ(cross.hatchAngle, 100);

    for (const char* style : { "hachure", "zig", "dot" }) {
        ResolvedOptions options;
        options.fillPattern = QLatin1String(style);
        EXPECT_FALSE(generator.getHandDrawnFillPath(path, options).isEmpty()) << style;
    }
    ResolvedOptions wrongCase;
    wrongCase.fillPattern = QStringLiteral("Hachure");
    EXPECT_TRUE(generator.getHandDrawnFillPath(path, wrongCase).isEmpty());
}

// An edge that begins between two scan lines must join at the line's height:
// taken at its own start, the hatch ends stuck out of the shape by up to a gap.
TEST(RoughGenerator, EdgesJoiningBetweenScanLinesMeetTheOutline)
{
    RoughGenerator generator;
    const QVector<QPointF> diamond = { QPointF(50, 0), QPointF(100, 50), QPointF(50, 100), QPointF(0, 50) };
    const QVector<normalLine> lines = generator.straightHachureLines(diamond, 7);
    ASSERT_EQ(lines.size(), 15); // y = 0, 7, ..., 98
    for (const normalLine& line : lines) {
        const double y = line.start.y();
        const double half = 50 - std::fabs(50 - y);
        EXPECT_NEAR(line.start.x(), 50 + half, 0.5) << y;
        EXPECT_NEAR(line.end.x(), 50 - half, 0.5) << y;
    }
    EXPECT_EQ(lines[8].start, QPointF(94, 56));
    EXPECT_EQ(lines[8].end, QPointF(6, 56));
}

TEST(RoughGenerator, HachureStaysInsideTheOutline)
{
    RoughGenerator generator;
    LMPath path = square(100);
    struct Case
    {
        int angle;
        float jitterScale;
        double margin; // rounding alone, or rounding with the widest hand-drawn wobble
    };
    for (const Case& c : { Case { 45, 0, 0.75 }, Case { 30, 0, 0.75 }, Case { 0, 0, 0.75 }, Case { 45, 1, 6 },
             Case { 30, 1, 6 } }) {
        RoughGenerator::resetRandomForTest();
        ResolvedOptions options;
        options.hatchAngle = c.angle;
        options.hatchGap = 10;
        options.jitterScale = c.jitterScale;
        options.bowScale = c.jitterScale;
        const QPainterPath hatch = generator.getHandDrawnFillPath(path, options);
        ASSERT_FALSE(hatch.isEmpty()) << c.angle;
        const QRectF allowed(-c.margin, -c.margin, 100 + 2 * c.margin, 100 + 2 * c.margin);
        for (int i = 0; i < hatch.elementCount(); ++i) {
            const QPainterPath::Element e = hatch.elementAt(i);
            EXPECT_TRUE(allowed.contains(QPointF(e.x, e.y)))
                << "angle " << c.angle << " jitter " << c.jitterScale << " at " << e.x << ", " << e.y;
        }
    }
}
