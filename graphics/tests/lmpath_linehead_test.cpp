#include "lmpath.h"
#include "lmpathtext.h"
#include "vxpath.h"
#include "xpath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace graphics_test;

QPointF head(const LMPath& p, int i)
{
    return QPointF(p.m_elements[i].headX, p.m_elements[i].headY);
}

TEST(LMPathLineHead, StraightConnectorIsShortenedAtBothEndsAndKeepsItsHeadPoints)
{
    LMPath p = polyline({ { 0, 0 }, { 100, 0 } });
    EXPECT_TRUE(p.setLineHead(10, 20));
    EXPECT_EQ(pathText(p), "M 10 0 L 80 0");
    EXPECT_EQ(head(p, 0), QPointF(0, 0));
    EXPECT_EQ(head(p, 1), QPointF(100, 0));

    // The caller finds each end again and aims the head from it.
    QPointF start, next;
    int pos = 0;
    const int g = p.getOpenedStart(start, next, pos);
    ASSERT_EQ(g, 0);
    EXPECT_EQ(start, QPointF(10, 0));
    EXPECT_EQ(next, QPointF(80, 0));
    EXPECT_EQ(pos, 2);
    EXPECT_EQ(p.getOpenedStart(start, next, pos), -1);
}

TEST(LMPathLineHead, ShortenedEndsByCase)
{
    struct Case
    {
        const char* name;
        LMPath path;
        double start, end;
        bool result;
        const char* expected;
    };
    const Case cases[] = {
        { "whole line taken by the start", polyline({ { 0, 0 }, { 100, 0 } }), 150, 0, true, "" },
        { "whole line taken by the end", polyline({ { 0, 0 }, { 100, 0 } }), 0, 100, true, "" },
        // The first line is shorter than the head: its end becomes the
        // start, and the rest of the length is not taken from the next line.
        { "short first line", polyline({ { 0, 0 }, { 5, 0 }, { 100, 0 } }), 8, 0, true, "M 5 0 L 100 0" },
        { "short last line", polyline({ { 0, 0 }, { 95, 0 }, { 100, 0 } }), 0, 8, true, "M 0 0 L 95 0" },
        // A component of 0.005 along x is dropped: the start moves straight up.
        { "nearly vertical", polyline({ { 0, 100 }, { 0.05, 0 } }), 10, 0, true, "M 0 90 L 0.05 0" },
        { "closed outlines are never shortened", polyline({ { 0, 0 }, { 50, 0 }, { 50, 50 } }, true), 10, 10,
            false, "M 0 0 L 50 0 L 50 50 L 0 0 Z" },
        { "zero and negative lengths do nothing", polyline({ { 0, 0 }, { 100, 0 } }), 0, -5, false,
            "M 0 0 L 100 0" },
    };
    for (const Case& c : cases) {
        LMPath p = c.path;
        EXPECT_EQ(p.setLineHead(c.start, c.end), c.result) << c.name;
        EXPECT_EQ(pathText(p), c.expected) << c.name;
    }
}

TEST(LMPathLineHead, ShortFirstLineGivesItsHeadPointToTheNewMove)
{
    LMPath p = polyline({ { 0, 0 }, { 5, 0 }, { 100, 0 } });
    p.setLineHead(8, 0);
    EXPECT_EQ(head(p, 0), QPointF(0, 0));
    EXPECT_EQ(head(p, 1), QPointF(0, 0));
}

TEST(LMPathLineHead, EveryOpenSubpathIsShortenedAndGetsItsOwnHeadPoints)
{
    LMPath p = polyline({ { 0, 0 }, { 100, 0 } });
    p.addRect(QRectF(200, 200, 10, 10));
    p.addPath(polyline({ { 0, 50 }, { 0, 150 } }), false);
    EXPECT_TRUE(p.setLineHead(10, 10));
    EXPECT_EQ(
        pathText(p), "M 10 0 L 90 0 M 200 200 L 210 200 L 210 210 L 200 210 L 200 200 Z M 0 60 L 0 140");
    EXPECT_EQ(head(p, 0), QPointF(0, 0));
    EXPECT_EQ(head(p, 1), QPointF(100, 0));
    EXPECT_EQ(head(p, 2), QPointF(0, 0));
    EXPECT_EQ(head(p, 8), QPointF(0, 50));
    EXPECT_EQ(head(p, 9), QPointF(0, 150));
}

TEST(LMPathLineHead, CubicConnectorIsCutAlongTheCurveAtTheHeadLength)
{
    LMPath p;
    p.moveTo(QPointF(0, 0));
    p.cubicTo(QPointF(100, 0), QPointF(100, 100), QPointF(200, 100));
    LMPath original = p;
    XPath compound;
    original.toXPath(compound, 0);
    vxPath* line = compound.getFirstChild();
    const double length = line->getLength();

    EXPECT_TRUE(p.setLineHead(15, 25));
    ASSERT_EQ(p.m_elements.size(), 4);
    EXPECT_EQ(p.m_elements[1].type, LMPath::CurveToElement);
    // The new ends lie on the original curve, 15 units of arc after its
    // start and 25 before its end.
    const vxPoint s = line->getPointAt(15);
    const vxPoint e = line->getPointAt(length - 25);
    EXPECT_NEAR(p.m_elements[0].x, s.x, 1e-6);
    EXPECT_NEAR(p.m_elements[0].y, s.y, 1e-6);
    EXPECT_NEAR(p.m_elements[3].x, e.x, 1e-6);
    EXPECT_NEAR(p.m_elements[3].y, e.y, 1e-6);
    XPath shortened;
    p.toXPath(shortened, 0);
    EXPECT_NEAR(shortened.getFirstChild()->getLength(), length - 40, 1e-6);
    EXPECT_EQ(head(p, 0), QPointF(0, 0));
    EXPECT_EQ(head(p, 3), QPointF(200, 100));
}

TEST(LMPathLineHead, CurveShorterThanTheHeadIsDropped)
{
    LMPath p;
    p.moveTo(QPointF(0, 0));
    p.cubicTo(QPointF(2, 0), QPointF(4, 0), QPointF(6, 0));
    p.lineTo(QPointF(100, 0));
    EXPECT_TRUE(p.setLineHead(10, 0));
    EXPECT_EQ(pathText(p), "M 6 0 L 100 0");
    EXPECT_EQ(head(p, 0), QPointF(0, 0));
}

TEST(LMPathLineHead, OpenedStartAndEndWalkTheOpenSubpaths)
{
    LMPath p = polyline({ { 0, 0 }, { 10, 0 } });
    p.addRect(QRectF(0, 0, 5, 5));
    p.addPath(polyline({ { 20, 0 }, { 30, 0 }, { 40, 0 } }), false);

    QPointF start, next;
    int pos = 0;
    EXPECT_EQ(p.getOpenedStart(start, next, pos), 0);
    EXPECT_EQ(pos, 2);
    EXPECT_EQ(p.getOpenedStart(start, next, pos), 8);
    EXPECT_EQ(start, QPointF(20, 0));
    EXPECT_EQ(next, QPointF(30, 0));
    EXPECT_EQ(pos, 11);
    EXPECT_EQ(p.getOpenedStart(start, next, pos), -1);

    QPointF prev, last;
    int move = 0;
    pos = 0;
    EXPECT_EQ(p.getOpenedEnd(prev, last, pos, move), 1);
    EXPECT_EQ(last, QPointF(10, 0));
    EXPECT_EQ(move, 0);
    EXPECT_EQ(p.getOpenedEnd(prev, last, pos, move), 10);
    EXPECT_EQ(prev, QPointF(30, 0));
    EXPECT_EQ(last, QPointF(40, 0));
    EXPECT_EQ(move, 8);
    EXPECT_EQ(pos, 11);
    EXPECT_EQ(p.getOpenedEnd(prev, last, pos, move), -1);
}

TEST(LMPathLineHead, LoneMoveAtTheEndIsNoStartButIsAnEnd)
{
    LMPath p = polyline({ { 0, 0 }, { 10, 0 } }, true);
    p.moveTo(QPointF(50, 50));
    QPointF start(-1, -1), next(-1, -1);
    int pos = 0;
    EXPECT_EQ(p.getOpenedStart(start, next, pos), -1);
    EXPECT_EQ(next, QPointF(-1, -1));
    EXPECT_EQ(pos, 0);
    QPointF prev, last;
    int move = -1;
    pos = 0;
    EXPECT_EQ(p.getOpenedEnd(prev, last, pos, move), p.m_elements.size() - 1);
}

TEST(LMPathLineHead, TangentAtStartAndEnd)
{
    LMPath p = polyline({ { 0, 0 }, { 100, 0 }, { 100, 100 } });
    EXPECT_NEAR(p.getTangent(0, true), 0, 1e-9);
    // Degrees from +x towards +y: the line ends running down the screen.
    EXPECT_NEAR(p.getTangent(0, false), 90, 1e-9);
    LMPath empty;
    EXPECT_EQ(empty.getTangent(0, true), 0);
}

} // namespace
