#include "lmpath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using E = LMPath::LMElementType;

struct Expected
{
    double x, y;
    int type;
};

void expectElements(const LMPath& path, const std::vector<Expected>& expected, double tol = 1e-9)
{
    ASSERT_EQ(path.m_elements.size(), int(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        const LMPath::LMElement& e = path.m_elements[int(i)];
        EXPECT_EQ(e.type, expected[i].type) << "element " << i;
        EXPECT_NEAR(e.x, expected[i].x, tol) << "element " << i;
        EXPECT_NEAR(e.y, expected[i].y, tol) << "element " << i;
        EXPECT_EQ(e.headX, 0) << "element " << i;
        EXPECT_EQ(e.headY, 0) << "element " << i;
    }
}

TEST(LMPath, ElementLayoutAndCodes)
{
    EXPECT_EQ(int(E::MoveToElement), int(QPainterPath::MoveToElement));
    EXPECT_EQ(int(E::LineToElement), int(QPainterPath::LineToElement));
    EXPECT_EQ(int(E::CurveToElement), int(QPainterPath::CurveToElement));
    EXPECT_EQ(int(E::CurveToDataElement), int(QPainterPath::CurveToDataElement));
    EXPECT_EQ(int(E::CloseSubpathElement), 4);
    EXPECT_EQ(offsetof(LMPath::LMElement, headX), 2 * sizeof(double));
    EXPECT_EQ(offsetof(LMPath::LMElement, type), 4 * sizeof(double));
    LMPath p;
    EXPECT_GE(p.m_elements.capacity(), 10);
}

TEST(LMPath, SamePointRuleInLineTo)
{
    LMPath p;
    p.moveTo(QPointF(10, 20));
    p.lineTo(QPointF(10.5, 20.5));
    EXPECT_EQ(p.m_elements.size(), 1);
    p.lineTo(QPointF(11, 20));
    EXPECT_EQ(p.m_elements.size(), 2);
    p.lineTo(QPointF(11, 19.01));
    EXPECT_EQ(p.m_elements.size(), 2);
}

TEST(LMPath, LineToOnEmptyPathStartsWithALineThatCleanUpMakesAMove)
{
    LMPath p;
    p.lineTo(QPointF(3, 4));
    expectElements(p, { { 3, 4, E::LineToElement } });
    p.cleanUp();
    expectElements(p, { { 3, 4, E::MoveToElement } });
}

struct RectCase
{
    QRectF rect;
    std::vector<Expected> elements;
};

class AddRect : public ::testing::TestWithParam<RectCase>
{
};

TEST_P(AddRect, Elements)
{
    LMPath p;
    p.addRect(GetParam().rect);
    expectElements(p, GetParam().elements);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AddRect,
    ::testing::Values(
        RectCase { QRectF(0, 0, 100, 50),
                   { { 0, 0, E::MoveToElement },
                     { 100, 0, E::LineToElement },
                     { 100, 50, E::LineToElement },
                     { 0, 50, E::LineToElement },
                     { 0, 0, E::LineToElement },
                     { 0, 0, E::CloseSubpathElement } } },
        RectCase { QRectF(0, 0, 100, 0.5),
                   { { 0, 0, E::MoveToElement },
                     { 100, 0, E::LineToElement },
                     { 0, 0, E::LineToElement },
                     { 0, 0, E::CloseSubpathElement } } },
        RectCase { QRectF(0, 0, 0.5, 0.5), { { 0, 0, E::MoveToElement } } },
        RectCase { QRectF(10, 10, -10, -10),
                   { { 10, 10, E::MoveToElement },
                     { 0, 10, E::LineToElement },
                     { 0, 0, E::LineToElement },
                     { 10, 0, E::LineToElement },
                     { 10, 10, E::LineToElement },
                     { 10, 10, E::CloseSubpathElement } } }));

TEST(LMPath, CloseSubpathRules)
{
    LMPath closed;
    closed.addRect(QRectF(0, 0, 10, 10));
    const int n = closed.m_elements.size();
    closed.closeSubpath();
    EXPECT_EQ(closed.m_elements.size(), n);

    LMPath one;
    one.moveTo(QPointF(5, 5));
    one.closeSubpath();
    EXPECT_EQ(one.m_elements.size(), 1);

    LMPath noMove;
    noMove.lineTo(QPointF(5, 5));
    noMove.lineTo(QPointF(10, 5));
    noMove.closeSubpath();
    expectElements(noMove, { { 5, 5, E::LineToElement },
                             { 10, 5, E::LineToElement },
                             { 0, 0, E::LineToElement },
                             { 0, 0, E::CloseSubpathElement } });

    LMPath snap;
    snap.moveTo(QPointF(0, 0));
    snap.lineTo(QPointF(10, 0));
    snap.lineTo(QPointF(0.4, 0.6));
    snap.closeSubpath();
    expectElements(snap, { { 0, 0, E::MoveToElement },
                           { 10, 0, E::LineToElement },
                           { 0, 0, E::LineToElement },
                           { 0, 0, E::CloseSubpathElement } },
                   0);
}

TEST(LMPath, CleanUpKeepsTheLastOfARunOfMoves)
{
    LMPath p;
    p.moveTo(QPointF(1, 1));
    p.moveTo(QPointF(2, 2));
    p.moveTo(QPointF(3, 3));
    p.lineTo(QPointF(10, 10));
    p.moveTo(QPointF(20, 20));
    p.m_elements.append({ 20, 20, 0, 0, E::CloseSubpathElement });
    p.moveTo(QPointF(30, 30));
    p.cleanUp();
    expectElements(p, { { 3, 3, E::MoveToElement },
                        { 10, 10, E::LineToElement },
                        { 20, 20, E::MoveToElement },
                        { 20, 20, E::CloseSubpathElement },
                        { 30, 30, E::MoveToElement } });
}

TEST(LMPath, ReverseClosedSubpathWithCurve)
{
    LMPath p;
    p.moveTo(QPointF(0, 0));                                    // A
    p.lineTo(QPointF(100, 0));                                  // B
    p.cubicTo(QPointF(100, 50), QPointF(50, 100), QPointF(0, 0)); // C1, C2, A
    p.m_elements.append({ 0, 0, 0, 0, E::CloseSubpathElement });
    p.reverse();
    expectElements(p, { { 0, 0, E::MoveToElement },
                        { 50, 100, E::CurveToElement },
                        { 100, 50, E::CurveToDataElement },
                        { 100, 0, E::CurveToDataElement },
                        { 0, 0, E::LineToElement },
                        { 0, 0, E::CloseSubpathElement } });
}

TEST(LMPath, ReverseEachSubpathInPlace)
{
    LMPath p;
    p.moveTo(QPointF(0, 0));
    p.lineTo(QPointF(10, 0));
    p.lineTo(QPointF(20, 0));
    p.moveTo(QPointF(0, 50));
    p.cubicTo(QPointF(10, 40), QPointF(20, 40), QPointF(30, 50));
    p.reverse();
    expectElements(p, { { 20, 0, E::MoveToElement },
                        { 10, 0, E::LineToElement },
                        { 0, 0, E::LineToElement },
                        { 30, 50, E::MoveToElement },
                        { 20, 40, E::CurveToElement },
                        { 10, 40, E::CurveToDataElement },
                        { 0, 50, E::CurveToDataElement } });
    // Twice is the identity.
    p.reverse();
    EXPECT_EQ(p.m_elements[0].x, 0);
    EXPECT_EQ(p.m_elements[4].type, E::CurveToElement);
    EXPECT_EQ(p.m_elements[4].x, 10);
}

TEST(LMPath, ReverseKeepsHeadPointsAtTheirPositions)
{
    LMPath p;
    p.moveTo(QPointF(0, 0));
    p.lineTo(QPointF(10, 0));
    p.m_elements[0].headX = 7;
    p.reverse();
    EXPECT_EQ(p.m_elements[0].x, 10);
    EXPECT_EQ(p.m_elements[0].headX, 7);
}

TEST(LMPath, RoundDataSkipsCloseMarkers)
{
    LMPath p;
    p.moveTo(QPointF(2.5, -2.5));
    p.lineTo(QPointF(10.49, -10.51));
    p.m_elements.append({ 0.4, 0.4, 0, 0, E::CloseSubpathElement });
    p.roundData();
    expectElements(p, { { 3, -2, E::MoveToElement }, { 10, -11, E::LineToElement }, { 0.4, 0.4, E::CloseSubpathElement } },
                   0);
}

TEST(LMPath, AddPathJoinsByTheSamePointRule)
{
    LMPath base;
    base.moveTo(QPointF(0, 0));
    base.lineTo(QPointF(10, 0));
    LMPath other;
    other.moveTo(QPointF(10.5, 0.5));
    other.lineTo(QPointF(20, 0));

    LMPath joined = base;
    joined.addPath(other, true);
    expectElements(joined, { { 0, 0, E::MoveToElement }, { 10, 0, E::LineToElement }, { 20, 0, E::LineToElement } });
    EXPECT_EQ(base.m_elements.size(), 2); // copies never show each other's changes

    LMPath separate = base;
    separate.addPath(other, false);
    EXPECT_EQ(separate.m_elements[2].type, E::MoveToElement);

    LMPath far = base;
    LMPath distant;
    distant.moveTo(QPointF(50, 50));
    far.addPath(distant, true);
    expectElements(far, { { 0, 0, E::MoveToElement }, { 10, 0, E::LineToElement }, { 50, 50, E::LineToElement } });

    LMPath self = base;
    self.addPath(self, false);
    EXPECT_EQ(self.m_elements.size(), 4);
    LMPath empty;
    self.addPath(empty, true);
    EXPECT_EQ(self.m_elements.size(), 4);
}

TEST(LMPath, JoiningRuleOfAddLineAndFriends)
{
    LMPath p;
    p.addLine(0, 0, 10, 0);
    p.addLine(QPointF(10.5, 0), QPointF(20, 0));
    expectElements(p, { { 0, 0, E::MoveToElement }, { 10, 0, E::LineToElement }, { 20, 0, E::LineToElement } });
    p.closeSubpath();
    p.addLine(50, 50, 60, 60);
    EXPECT_EQ(p.m_elements[p.m_elements.size() - 2].type, E::MoveToElement);

    LMPath b;
    const QPointF pts[] = { QPointF(0, 0), QPointF(1, 1), QPointF(2, 2), QPointF(3, 3), QPointF(4, 4) };
    b.addBeziers(pts, 5);
    // One curve; the two points left over are ignored.
    expectElements(b, { { 0, 0, E::MoveToElement },
                        { 1, 1, E::CurveToElement },
                        { 2, 2, E::CurveToDataElement },
                        { 3, 3, E::CurveToDataElement } });
    b.addBezier(QPointF(3, 3), QPointF(5, 5), QPointF(6, 6), QPointF(7, 7));
    EXPECT_EQ(b.m_elements.size(), 7);
}

TEST(LMPath, AddLinesAndBeziersBoundEveryRead)
{
    // Counts below one read nothing, even with a valid array.
    LMPath p;
    const QPointF one[] = { QPointF(5, 5) };
    p.addLines(one, 0);
    p.addLines(one, -3);
    p.addBeziers(one, 0);
    p.addBeziers(one, -1);
    p.addLines(static_cast<const QPointF*>(nullptr), 4);
    p.addBeziers(nullptr, 4);
    EXPECT_TRUE(p.m_elements.isEmpty());
    p.addLines(one, 1);
    expectElements(p, { { 5, 5, E::MoveToElement } });
    const QPoint ints[] = { QPoint(5, 5), QPoint(9, 5), QPoint(9, 9) };
    p.addLines(ints, 3);
    expectElements(p, { { 5, 5, E::MoveToElement }, { 9, 5, E::LineToElement }, { 9, 9, E::LineToElement } });
    LMPath q;
    q.addBeziers(one, 1);
    expectElements(q, { { 5, 5, E::MoveToElement } });
}

TEST(LMPath, AddPolygon)
{
    LMPath p;
    p.addPolygon(QPolygonF());
    EXPECT_TRUE(p.m_elements.isEmpty());
    p.moveTo(QPointF(-5, -5));
    p.addPolygon(QPolygonF(QVector<QPointF> { QPointF(0, 0), QPointF(0.2, 0), QPointF(0, 0) }));
    expectElements(p, { { -5, -5, E::MoveToElement },
                        { 0, 0, E::LineToElement },
                        { 0.2, 0, E::LineToElement },
                        { 0, 0, E::LineToElement } });
    LMPath q;
    q.addPolygon(QPolygonF(QVector<QPointF> { QPointF(1, 1), QPointF(2, 2) }));
    expectElements(q, { { 1, 1, E::MoveToElement }, { 2, 2, E::LineToElement } });
}

// The element list's arc angles grow towards +y: 90 is the bottom.
TEST(LMPath, ArcAnglesGrowTowardsPositiveY)
{
    LMPath p;
    p.arcTo(QRectF(0, 0, 100, 100), 0, 90);
    ASSERT_EQ(p.m_elements.size(), 4);
    expectElements(p, { { 100, 50, E::MoveToElement },
                        { 100, 50 + 50 * 0.55228474983, E::CurveToElement },
                        { 50 + 50 * 0.55228474983, 100, E::CurveToDataElement },
                        { 50, 100, E::CurveToDataElement } });

    LMPath q;
    q.moveTo(QPointF(50, 100.5));
    q.arcTo(0, 0, 100, 100, 90, 90);
    // The start (50, 100) is the same point as the current one: no line.
    ASSERT_EQ(q.m_elements.size(), 4);
    EXPECT_NEAR(q.m_elements[3].x, 0, 1e-9);
    EXPECT_NEAR(q.m_elements[3].y, 50, 1e-9);

    LMPath r;
    r.moveTo(QPointF(0, 0));
    r.lineTo(QPointF(10, 0));
    r.closeSubpath();
    r.arcTo(QRectF(0, 0, 100, 100), 0, -90);
    EXPECT_EQ(r.m_elements[4].type, E::MoveToElement);
    EXPECT_NEAR(r.m_elements.last().y, 0, 1e-9);

    LMPath none;
    none.arcTo(QRectF(0, 0, 0, 100), 0, 90);
    none.arcTo(QRectF(0, 0, 100, -1), 0, 90);
    EXPECT_TRUE(none.m_elements.isEmpty());
}

TEST(LMPath, EllipseIsAClosedSubpathOfFourCurvesThatReplacesALoneMove)
{
    LMPath p;
    p.moveTo(QPointF(-7, -7));
    p.ellipse(QRectF(0, 0, 100, 50));
    ASSERT_EQ(p.m_elements.size(), 14);
    EXPECT_EQ(p.m_elements[0].type, E::MoveToElement);
    EXPECT_EQ(p.m_elements[0].x, 100);
    EXPECT_EQ(p.m_elements[0].y, 25);
    EXPECT_EQ(p.m_elements[13].type, E::CloseSubpathElement);
    EXPECT_EQ(p.m_elements[13].x, 100);
    // Runs clockwise on screen: first towards the bottom.
    EXPECT_GT(p.m_elements[1].y, 25);
    EXPECT_EQ(p.m_elements[3].x, 50);
    EXPECT_EQ(p.m_elements[3].y, 50);
    p.ellipse(QRectF(0, 0, -1, 10));
    EXPECT_EQ(p.m_elements.size(), 14);
}

TEST(LMPath, ToPainterPathSkipsIncompleteCurves)
{
    LMPath p;
    p.moveTo(QPointF(0, 0));
    p.lineTo(QPointF(10, 0));
    p.m_elements.append({ 3, 3, 0, 0, E::CurveToDataElement }); // stray
    p.m_elements.append({ 5, 5, 0, 0, E::CurveToElement });
    p.m_elements.append({ 6, 6, 0, 0, E::CurveToDataElement });
    QPainterPath out;
    out.addRect(0, 0, 1, 1);
    p.toPainterPath(out);
    ASSERT_EQ(out.elementCount(), 2);
    EXPECT_EQ(out.elementAt(1).x, 10);
}

TEST(LMPath, PainterPathRoundTrip)
{
    LMPath p;
    p.moveTo(QPointF(0, 0));
    p.cubicTo(QPointF(10, 0), QPointF(20, 10), QPointF(20, 20));
    p.closeSubpath();
    QPainterPath out;
    p.toPainterPath(out);
    // move, curve (3), the closing line; Qt's close adds nothing at the start.
    ASSERT_EQ(out.elementCount(), 5);
    EXPECT_EQ(out.elementAt(1).type, QPainterPath::CurveToElement);
    EXPECT_EQ(out.currentPosition(), QPointF(0, 0));

    QPainterPath rect;
    rect.addRect(0, 0, 10, 10);
    LMPath fromRect;
    fromRect.fromPainterPath(rect);
    expectElements(fromRect, { { 0, 0, E::MoveToElement },
                               { 10, 0, E::LineToElement },
                               { 10, 10, E::LineToElement },
                               { 0, 10, E::LineToElement },
                               { 0, 0, E::LineToElement } });
}

TEST(LMPath, RoundedPainterPathLeavesThePathAlone)
{
    LMPath p;
    p.moveTo(QPointF(0.4, 0.6));
    p.cubicTo(QPointF(10.5, 0), QPointF(20, 10.2), QPointF(20.7, 20));
    p.closeSubpath();
    QPainterPath out;
    p.toPainterPathWithRoundValue(out);
    EXPECT_EQ(p.m_elements[0].x, 0.4);
    ASSERT_EQ(out.elementCount(), 5);
    EXPECT_EQ(out.elementAt(0).x, 0);
    EXPECT_EQ(out.elementAt(0).y, 1);
    EXPECT_EQ(out.elementAt(1).x, 11);
    EXPECT_EQ(out.elementAt(3).x, 21);

    // A close marker inside a broken triple leaves fewer points than the
    // walk wants; nothing is read past them.
    LMPath broken;
    broken.moveTo(QPointF(0, 0));
    broken.m_elements.append({ 5, 5, 0, 0, E::CurveToElement });
    broken.m_elements.append({ 0, 0, 0, 0, E::CloseSubpathElement });
    broken.m_elements.append({ 0, 0, 0, 0, E::CloseSubpathElement });
    broken.toPainterPathWithRoundValue(out);
    EXPECT_EQ(out.elementCount(), 1);
}

TEST(LMPath, SetBack)
{
    LMPath p;
    p.setBackX(3);
    EXPECT_TRUE(p.m_elements.isEmpty());
    p.moveTo(QPointF(0, 0));
    p.m_elements.append({ 0, 0, 0, 0, E::CloseSubpathElement });
    p.setBackX(3);
    p.setBackY(4);
    EXPECT_EQ(p.m_elements[1].x, 3);
    EXPECT_EQ(p.m_elements[1].y, 4);
}

} // namespace
