#include "lmpath.h"
#include "vxcurve.h"
#include "vxpath.h"
#include "vxsegment.h"
#include "xpath.h"

#include <gtest/gtest.h>

namespace {

using E = LMPath::LMElementType;

LMPath rect(double x, double y, double w, double h)
{
    LMPath p;
    p.addRect(QRectF(x, y, w, h));
    return p;
}

TEST(LMPathBridge, ClosedRectangleBecomesOneClosedChildOfFourSegments)
{
    LMPath p = rect(0, 0, 100, 50);
    XPath compound;
    p.toXPath(compound, 0);
    ASSERT_EQ(compound.m_children.size(), 1);
    vxPath* child = compound.getFirstChild();
    EXPECT_TRUE(child->isClosed());
    ASSERT_EQ(child->m_segments.size(), 4);
    EXPECT_EQ(child->m_parent, &compound);
    EXPECT_EQ(child->m_segments[2]->point.x, 100);
    EXPECT_EQ(child->m_segments[2]->point.y, 50);
}

TEST(LMPathBridge, FromIndexConvertsLaterSubpathsOnly)
{
    LMPath p = rect(0, 0, 10, 10); // six elements
    p.addRect(QRectF(20, 20, 10, 10));
    p.moveTo(QPointF(50, 50));
    p.lineTo(QPointF(60, 50));
    XPath compound;
    p.toXPath(compound, 6);
    ASSERT_EQ(compound.m_children.size(), 2);
    EXPECT_EQ(compound.m_children[0]->m_segments[0]->point.x, 20);
    EXPECT_FALSE(compound.m_children[1]->isClosed());
    // Starting in the middle of a subpath skips to the next move.
    p.toXPath(compound, 2);
    ASSERT_EQ(compound.m_children.size(), 2);
    EXPECT_EQ(compound.m_children[0]->m_segments[0]->point.x, 20);
}

TEST(LMPathBridge, LeadingLineBecomesAMoveInTheCallersPath)
{
    LMPath p;
    p.lineTo(QPointF(0, 0));
    p.lineTo(QPointF(10, 0));
    XPath compound;
    p.toXPath(compound, 0);
    EXPECT_EQ(p.m_elements[0].type, E::MoveToElement);
    ASSERT_EQ(compound.m_children.size(), 1);
    EXPECT_EQ(compound.m_children[0]->m_segments.size(), 2);
}

TEST(LMPathBridge, CurvesCarryTheirHandles)
{
    LMPath p;
    p.moveTo(QPointF(0, 0));
    p.cubicTo(QPointF(0, 10), QPointF(10, 10), QPointF(10, 0));
    p.m_elements.append({ 5, 5, 0, 0, E::CurveToElement }); // incomplete triple
    XPath compound;
    p.toXPath(compound, 0);
    vxPath* child = compound.getFirstChild();
    ASSERT_EQ(child->m_segments.size(), 2);
    EXPECT_EQ(child->m_segments[0]->handleOut.y, 10);
    EXPECT_EQ(child->m_segments[1]->handleIn.x, 0);
    EXPECT_EQ(child->m_segments[1]->handleIn.y, 10);
}

TEST(LMPathBridge, RoundTripOfACounterClockwiseRectangleComesBackClockwise)
{
    LMPath p = rect(0, 0, 100, 50);
    p.reverse();
    ASSERT_FALSE(p.isClockWise());
    XPath compound;
    p.toXPath(compound, 0);
    p.m_elements.resize(0);
    p.fromXPath(compound, 0, -1);
    EXPECT_TRUE(p.isClockWise());
    ASSERT_EQ(p.m_elements.size(), 6);
    const double expected[6][3] = { { 0, 0, E::MoveToElement },   { 0, 50, E::LineToElement },
                                    { 100, 50, E::LineToElement }, { 100, 0, E::LineToElement },
                                    { 0, 0, E::LineToElement },    { 0, 0, E::CloseSubpathElement } };
    // The reversed rectangle starts where the reversal left it.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(p.m_elements[i].type, int(expected[i][2])) << i;
    }
    QPainterPath before, after;
    rect(0, 0, 100, 50).toPainterPath(before);
    p.toPainterPath(after);
    EXPECT_EQ(before.boundingRect(), after.boundingRect());
}

TEST(LMPathBridge, RoundTripKeepsCurvesAndLines)
{
    LMPath p;
    p.moveTo(QPointF(0, 0));
    p.lineTo(QPointF(100, 0));
    p.cubicTo(QPointF(120, 0), QPointF(120, 50), QPointF(100, 50));
    p.lineTo(QPointF(0, 50));
    p.closeSubpath();
    p.moveTo(QPointF(200, 200));
    p.lineTo(QPointF(300, 200));
    const QVector<LMPath::LMElement> original = p.m_elements;
    XPath compound;
    p.toXPath(compound, 0);
    ASSERT_EQ(compound.m_children.size(), 2);
    LMPath back;
    back.fromXPath(compound, 0, -1);
    ASSERT_EQ(back.m_elements.size(), original.size());
    for (int i = 0; i < original.size(); ++i) {
        EXPECT_EQ(back.m_elements[i].type, original[i].type) << i;
        EXPECT_EQ(back.m_elements[i].x, original[i].x) << i;
        EXPECT_EQ(back.m_elements[i].y, original[i].y) << i;
    }
    LMPath second;
    second.fromXPath(compound, 1, 2);
    EXPECT_EQ(second.m_elements.size(), 2);
    LMPath none;
    none.fromXPath(compound, 2, 1);
    none.fromXPath(compound, 5, -1);
    EXPECT_TRUE(none.m_elements.isEmpty());
}

TEST(LMPathBridge, FromXPathDropsPointsWithinOneUnit)
{
    XPath compound;
    vxPath* child = new vxPath(&compound, false);
    for (double x : { 0.0, 0.5, 1.0, 1.5, 10.0 })
        child->lineTo(x, 0);
    vxPath* single = new vxPath(&compound, false);
    single->moveTo(5, 5);
    compound.setChildren({ child, single });
    LMPath p;
    p.fromXPath(compound);
    ASSERT_EQ(p.m_elements.size(), 3);
    EXPECT_EQ(p.m_elements[1].x, 1);
    EXPECT_EQ(p.m_elements[2].x, 10);
}

TEST(LMPathBridge, IsClockWiseLooksAtTheFirstSubpathOnly)
{
    LMPath p = rect(0, 0, 10, 10);
    EXPECT_TRUE(p.isClockWise());
    LMPath q = rect(0, 0, 10, 10);
    q.reverse();
    EXPECT_FALSE(q.isClockWise());
    p.addPath(q, false);
    EXPECT_TRUE(p.isClockWise());
    q.addPath(rect(0, 0, 10, 10), false);
    EXPECT_FALSE(q.isClockWise());
    EXPECT_TRUE(LMPath().isClockWise());
    // The path is not changed (no clean-up).
    LMPath lines;
    lines.lineTo(QPointF(0, 0));
    lines.lineTo(QPointF(10, 0));
    lines.lineTo(QPointF(10, 10));
    lines.closeSubpath();
    EXPECT_TRUE(lines.isClockWise());
    EXPECT_EQ(lines.m_elements[0].type, E::LineToElement);
}

TEST(LMPathBridge, EllipseOrientation)
{
    LMPath e;
    e.ellipse(QRectF(0, 0, 100, 50));
    EXPECT_TRUE(e.isClockWise());
    e.reverse();
    EXPECT_FALSE(e.isClockWise());
}

TEST(LMPathBridge, EvenOddReorientsInnerOutlines)
{
    LMPath p = rect(0, 0, 100, 100);
    p.addPath(rect(25, 25, 50, 50), false); // same direction: non-zero fills the hole
    p.evenOdd();
    QPainterPath painter;
    p.toPainterPath(painter);
    painter.setFillRule(Qt::WindingFill);
    EXPECT_FALSE(painter.contains(QPointF(50, 50)));
    EXPECT_TRUE(painter.contains(QPointF(10, 10)));
    EXPECT_EQ(p.m_elements.size(), 12);
}

} // namespace
