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

// Known answers below were worked out from the definitions by a separate
// single-precision model of the generator, not by running this code.
TEST(RoughGenerator, TenThousandthState)
{
    // The 10,000th state from seed 1 is 399268537; a draw gives (state - 1) / 2^31.
    EXPECT_EQ(drawAfter(9999), float(399268536) / 2147483648.0f);
}

TEST(RoughGenerator, KnownLinePasses)
{
    RoughGenerator generator;
    ResolvedOptions options;
    struct Case
    {
        double x1, y1, x2, y2;
        bool narrow;
        QPointF move, c1, c2, end;
    };
    const Case cases[] = {
        // Short line: full gain, the offset is the jitter limit.
        { 0, 0, 100, 0, false, QPointF(1.5664451122283936, 1.8718228340148926),
            QPointF(18.759207844734192, 0.2626086473464966), QPointF(39.592931151390076, -0.7456700801849365),
            QPointF(100.97404980659485, -1.6418089866638184) },
        // 300 long: the gain falls with the length; the narrow pass halves the offset.
        { 10, 20, 310, 20, true, QPointF(10.574332416057587, 20.68629825115204),
            QPointF(69.54624918103218, 20.467890985310078), QPointF(129.85311324894428, 20.098208606243134),
            QPointF(310.35713243484497, 19.398035645484924) },
    };
    for (const Case& c : cases) {
        RoughGenerator::resetRandomForTest();
        const QVector<Op> ops = generator._line(c.x1, c.y1, c.x2, c.y2, options, true, c.narrow);
        ASSERT_EQ(ops.size(), 2);
        ASSERT_EQ(ops[0].kind, Op::OpMove);
        ASSERT_EQ(ops[1].kind, Op::OpCurve);
        const QPointF got[4] = { ops[0].points[0], ops[1].points[0], ops[1].points[1], ops[1].points[2] };
        const QPointF want[4] = { c.move, c.c1, c.c2, c.end };
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(got[i].x(), want[i].x(), 1e-9) << c.x2 << " point " << i;
            EXPECT_NEAR(got[i].y(), want[i].y(), 1e-9) << c.x2 << " point " << i;
        }

        // The path form makes the same numbers from the same draws.
        RoughGenerator::resetRandomForTest();
        QPainterPath path;
        generator._lineToPath(path, c.x1, c.y1, c.x2, c.y2, options, true, c.narrow);
        ASSERT_EQ(path.elementCount(), 4);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(QPointF(path.elementAt(i)), got[i]);
    }
}

TEST(RoughGenerator, KnownBezierSegment)
{
    RoughGenerator generator;
    ResolvedOptions options;
    RoughGenerator::resetRandomForTest();
    const QVector<Op> ops = generator._bezierTo(10, 0, 20, 10, 30, 0, QPointF(0, 0), options);
    ASSERT_EQ(ops.size(), 4);
    EXPECT_EQ(ops[0].points[0], QPointF(0, 0)); // the first pass starts exactly at `from`
    const QPointF want[] = { QPointF(10.405410766601562, 1.5664451122283936),
        QPointF(21.871822357177734, 8.758758544921875), QPointF(28.000089645385742, -1.6598701477050781),
        QPointF(0.05990338325500488, -0.4079664945602417), QPointF(8.111919403076172, 0.27779364585876465),
        QPointF(20.37825584411621, 11.424006462097168), QPointF(28.90936851501465, 1.120157241821289) };
    const QPointF got[] = { ops[1].points[0], ops[1].points[1], ops[1].points[2], ops[2].points[0],
        ops[3].points[0], ops[3].points[1], ops[3].points[2] };
    for (int i = 0; i < 7; ++i) {
        EXPECT_NEAR(got[i].x(), want[i].x(), 1e-9) << i;
        EXPECT_NEAR(got[i].y(), want[i].y(), 1e-9) << i;
    }

    options.singleStroke = true;
    EXPECT_EQ(generator._bezierTo(10, 0, 20, 10, 30, 0, QPointF(0, 0), options).size(), 2);
}

TEST(RoughGenerator, KnownEllipse)
{
    RoughGenerator generator;
    ResolvedOptions options;
    RoughGenerator::resetRandomForTest();
    const OpSet set = generator.ellipse(10, 20, 8, 6, options);
    // Nine points in all: the curve runs from the second to the last but one.
    ASSERT_EQ(set.ops.size(), 7);
    EXPECT_NEAR(set.ops[0].points[0].x(), 9.453551255683431, 1e-9);
    EXPECT_NEAR(set.ops[0].points[0].y(), 17.18417435415501, 1e-9);
    EXPECT_NEAR(set.ops[2].points[2].x(), 11.662252832966427, 1e-9);
    EXPECT_NEAR(set.ops[2].points[2].y(), 21.556379996734922, 1e-9);
    EXPECT_NEAR(set.ops[6].points[2].x(), 11.86204586362831, 1e-9);
    EXPECT_NEAR(set.ops[6].points[2].y(), 17.875096942358777, 1e-9);
    // Two radius draws, one start draw and nine jittered points.
    EXPECT_FLOAT_EQ(RoughGenerator::testRandomZeroToOne(), 0.4260508418083191f);

    RoughGenerator::resetRandomForTest();
    EllipseParams params = generator.generateEllipseParams(8, 6, options);
    const EllipseResult result = generator.ellipseWithParams(10, 20, options, params);
    ASSERT_EQ(result.opSet.ops.size(), set.ops.size());
    for (int i = 0; i < set.ops.size(); ++i)
        EXPECT_EQ(result.opSet.ops[i].points, set.ops[i].points) << i;
    ASSERT_EQ(result.corePoints.size(), 5);
    EXPECT_EQ(result.corePoints[0], set.ops[0].points[0]);
}

TEST(RoughGenerator, TenByTenSquareHachure)
{
    RoughGenerator generator;
    const QVector<QPointF> square10 = { QPointF(0, 0), QPointF(10, 0), QPointF(10, 10), QPointF(0, 10) };
    const QVector<normalLine> lines = generator.straightHachureLines(square10, 4);
    ASSERT_EQ(lines.size(), 3); // none at y = 12: both edges have left by then
    const normalLine want[] = { { QPointF(10, 0), QPointF(0, 0) }, { QPointF(10, 4), QPointF(0, 4) },
        { QPointF(10, 8), QPointF(0, 8) } };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(lines[i].start, want[i].start) << i;
        EXPECT_EQ(lines[i].end, want[i].end) << i;
    }

    // Drawn, each line is two rough passes of a move and a curve; singly, one.
    ResolvedOptions options;
    EXPECT_EQ(generator.straightHachureLinesToPath(square10, 4, options).elementCount(), 3 * 2 * 4);
    options.singleStroke = true;
    EXPECT_EQ(generator.straightHachureLinesToPath(square10, 4, options).elementCount(), 3 * 4);
}

TEST(RoughGenerator, ScanRoundsHalvesUpAndPairsFromTheRight)
{
    RoughGenerator generator;
    // A comb whose row at y = 1 crosses edges at x = 1, 3, 6 and 9.
    const QVector<QPointF> comb = { QPointF(1, 0), QPointF(3, 0), QPointF(3, 2), QPointF(6, 2), QPointF(6, 0),
        QPointF(9, 0), QPointF(9, 2), QPointF(6, 2.5), QPointF(1, 2.5) };
    const QVector<normalLine> lines = generator.straightHachureLines(comb, 1);
    QVector<normalLine> row;
    for (const normalLine& line : lines) {
        if (line.start.y() == 1)
            row.append(line);
    }
    ASSERT_EQ(row.size(), 2);
    EXPECT_EQ(row[0].start.x(), 9);
    EXPECT_EQ(row[0].end.x(), 6);
    EXPECT_EQ(row[1].start.x(), 3);
    EXPECT_EQ(row[1].end.x(), 1);

    const QVector<QPointF> halves = { QPointF(-2.5, 0), QPointF(2.5, 0), QPointF(2.5, 1), QPointF(-2.5, 1) };
    const QVector<normalLine> rounded = generator.straightHachureLines(halves, 4);
    ASSERT_EQ(rounded.size(), 1);
    EXPECT_EQ(rounded[0].start.x(), 3);
    EXPECT_EQ(rounded[0].end.x(), -2);
}

TEST(RoughGenerator, OutlineAsOpSet)
{
    RoughGenerator generator;
    ResolvedOptions options;
    options.jitterScale = 0;
    options.singleStroke = true;
    LMPath path;
    path.moveTo(QPointF(0, 0));
    path.lineTo(QPointF(10, 0));
    path.lineTo(QPointF(10, 10));
    LMPath::LMElement close; // a bare close, without the line back that closeSubpath() adds
    close.type = LMPath::CloseSubpathElement;
    close.x = 10;
    close.y = 10;
    path.m_elements.append(close);
    path.moveTo(QPointF(20, 0));
    path.cubicTo(QPointF(25, 5), QPointF(30, 5), QPointF(35, 0));
    const OpSet set = generator.LMPathToOpSet(path, options);
    // move, two lines, the closing line, move, the curve (each pass its own move)
    ASSERT_EQ(set.ops.size(), 1 + 2 + 2 + 2 + 1 + 2);
    EXPECT_EQ(set.ops[7].kind, Op::OpMove);
    EXPECT_EQ(set.ops[9].kind, Op::OpCurve);
    EXPECT_EQ(set.ops[6].points[2], QPointF(0, 0)); // back to the subpath's start
    EXPECT_EQ(set.ops[8].points[0], QPointF(20, 0)); // the curve starts where the move put it
    EXPECT_EQ(set.ops[9].points[2], QPointF(35, 0));
    set.print();
    const QPainterPath drawn = RoughGenerator::getPathFromOpset(set);
    ASSERT_FALSE(drawn.isEmpty());
    EXPECT_EQ(QPointF(drawn.elementAt(drawn.elementCount() - 1)), QPointF(35, 0));
}

TEST(RoughGenerator, ZigzagTeethAndEllipseSteps)
{
    RoughGenerator generator;
    ResolvedOptions options;
    options.singleStroke = true;
    auto teeth = [&](double length, float width) {
        const QVector<normalLine> lines = { { QPointF(0, 0), QPointF(length, 0) } };
        return countKind(generator.zigzagLines(lines, width, options), Op::OpCurve) / 2;
    };
    EXPECT_EQ(teeth(2.9, 1), 1);
    EXPECT_EQ(teeth(3, 1), 2);
    EXPECT_TRUE(generator.zigzagLines({}, 1, options).isEmpty());

    // Up to a mean radius of 200 / 2 pi an ellipse keeps the nine least steps.
    EXPECT_FLOAT_EQ(generator.generateEllipseParams(60, 60, options).angleStep, float(4 * M_PI / 9));
    EXPECT_LT(generator.generateEllipseParams(70, 70, options).angleStep, float(4 * M_PI / 9));
}

TEST(RoughGenerator, ArcOnlyAdvancesTheSource)
{
    RoughGenerator generator;
    ResolvedOptions options;
    RoughGenerator::resetRandomForTest();
    EXPECT_TRUE(generator.arc(0, 0, 10, 10, 0, 1, false, false, options).ops.isEmpty());
    const float next = RoughGenerator::testRandomZeroToOne();
    EXPECT_FLOAT_EQ(next, drawAfter(2));

    // A quarter arc ends exactly on the ellipse at its stop angle.
    const QVector<Op> quarter = generator._arc(0.3f, 0, 0, 10, 10, 0, float(M_PI / 2), 1, options);
    ASSERT_FALSE(quarter.isEmpty());
    EXPECT_NEAR(quarter.last().points[2].x(), 0, 1e-5);
    EXPECT_NEAR(quarter.last().points[2].y(), 10, 1e-5);
    // A step that never reaches the stop ends at once.
    EXPECT_FALSE(generator._arc(0, 0, 0, 10, 10, 0, 1, 1, options).isEmpty());
}

// A damaged file can make an outline enormous or infinite: flattening and
// the mark fills must stay bounded instead of exhausting memory.
TEST(RoughGenerator, HugeOrBrokenOutlinesStayBounded)
{
    RoughGenerator generator;
    auto flatten = [&](double length) {
        LMPath path;
        path.moveTo(QPointF(0, 0));
        path.cubicTo(QPointF(length / 3, 0), QPointF(2 * length / 3, 0), QPointF(length, 0));
        QVector<QPointF> points;
        generator.getPointsFromLMPath(points, path, true);
        return points;
    };
    const QVector<QPointF> huge = flatten(3e7);
    EXPECT_LE(huge.size(), 100003);
    EXPECT_NEAR(huge.last().x(), 3e7, 1);
    EXPECT_EQ(flatten(qInf()).size(), 2); // the move and the curve's start

    ResolvedOptions options;
    const QVector<normalLine> broken
        = { { QPointF(0, 0), QPointF(qInf(), 0) }, { QPointF(qQNaN(), 0), QPointF(0, 5) } };
    EXPECT_TRUE(generator.zigzagLines(broken, 1, options).isEmpty());
    EXPECT_TRUE(generator.dotOnLine(broken, options).ops.isEmpty());
}
