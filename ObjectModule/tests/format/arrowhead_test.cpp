// Line heads: the outline of each of the 49 styles, how far the line is
// pulled back behind it and how far it reaches.
#include "lmlineformat.h"

#include <QPainterPath>

#include <gtest/gtest.h>

namespace {

// Size 2.5 on a line of weight 4 at head scale 1: u = 5, a = 6 and the
// drawn width f = 4, so that every length of the table is a round number.
LMArrowHead head(int type, double size = 2.5)
{
    LMArrowHead h;
    h.type = short(type);
    h.size = size;
    return h;
}

struct Row
{
    int type;
    bool filled;
    double left, top, right, bottom; // the outline's bounds
    double setBack;
};

// From the outlines as they are specified: u = 5, a = 6, f = 4.
const Row kRows[] = {
    { 1, false, -6, -6, 0, 6, 2 },
    { 2, true, -6, -6, 0, 6, 6 },
    { 3, false, -10, -5, 0, 5, 4 },
    { 4, true, -10, -5, 0, 5, 10 },
    { 5, true, -8.66, -5, 0, 5, 7.32 },
    { 6, true, -10, -5, 0, 5, 10 },
    { 7, false, -10, -5, 0, 5, 4 },
    { 8, true, -17.32, -5, 0, 5, 8 },
    { 9, false, -10, -5, 0, 5, 10 },
    { 10, false, -6, -6, 0, 6, 6 },
    { 11, false, -8.66, -5, 0, 5, 8.66 },
    { 12, false, -8.66, -5, 0, 5, 7.32 },
    { 13, false, -10, -5, 0, 5, 10 },
    { 14, false, -10.392, -6, 0, 6, 8.784 },
    { 15, false, -17.32, -5, 0, 5, 17.32 },
    { 16, true, -13, -3.25, 0, 3.25, 13 },
    { 17, true, -19.5, -3.25, 0, 3.25, 19.5 },
    { 18, false, -10, -5, 0, 5, 10 },
    { 19, true, -10, -5, 0, 5, 10 },
    { 20, false, -10, -5, 0, 5, 10 },
    { 21, true, -10, -5, 0, 5, 10 },
    { 22, false, -15.588, -4.5, 0, 4.5, 15.588 },
    { 23, false, -5, -5, -5, 5, 0 },
    { 24, false, -10, -5, -5, 5, 0 },
    { 25, false, -15, -5, -5, 5, 0 },
    { 26, false, -15, -5, 0, 5, 10 },
    { 27, false, -20, -5, 0, 5, 10 },
    { 28, false, -25, -5, 0, 5, 10 },
    { 29, false, -27.32, -5, 0, 5, 28.12 },
    { 30, true, -15.588, -4.5, 0, 4.5, 15.588 },
    { 31, true, -13.5, -4.5, 0, 4.5, 13.5 },
    { 32, false, -15, -5, 0, 5, 4 },
    { 33, false, -17.32, -5, 0, 5, 4 },
    { 34, false, -25.98, -5, 0, 5, 4 },
    { 35, false, -10, -5, 0, 5, 10 },
    { 36, false, -15, -5, 0, 5, 10 },
    { 37, false, -20, -5, 0, 5, 20 },
    { 38, false, -20, -5, 0, 5, 20 },
    { 39, false, -5, -5, 5, 5, 0 },
    { 40, false, -15, -5, -5, 5, 0 },
    { 41, false, -6, 0, 0, 6, 6 },
    { 42, false, -12, 0, 0, 6, 6 },
    { 43, false, -17.32, 0, 0, 5, 5 },
    { 44, false, -6, 0, 0, 6, 6 },
    { 45, false, -12, 0, 0, 6, 12 },
    { 46, false, -17.32, 0, 0, 5, 17.32 },
    { 47, true, -17.32, -5, 0, 5, 17.32 },
    { 48, false, -15, -7.5, 0, 7.5, 7 },
    { 49, false, -10, -5, 0, 5, 12.5 },
};

} // namespace

TEST(ArrowHead, EveryStyleHasItsOutlineAndSetBack)
{
    ASSERT_EQ(std::size(kRows), 49u);
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.type);
        const LMArrowHead h = head(row.type);
        QPainterPath outline;
        bool stroked = !row.filled;
        h.headPath(outline, stroked, 4, 1);
        EXPECT_EQ(stroked, !row.filled);
        const QRectF box = outline.boundingRect();
        EXPECT_NEAR(box.left(), row.left, 0.02);
        EXPECT_NEAR(box.top(), row.top, 0.02);
        EXPECT_NEAR(box.right(), row.right, 0.02);
        EXPECT_NEAR(box.bottom(), row.bottom, 0.02);
        EXPECT_NEAR(h.headMiter(4, 1), row.setBack, 1e-9);

        // Doubling the head scale doubles every length.
        QPainterPath doubled;
        h.headPath(doubled, stroked, 4, 2);
        const QRectF big = doubled.boundingRect();
        EXPECT_NEAR(big.left(), 2 * row.left, 0.04);
        EXPECT_NEAR(big.bottom(), 2 * row.bottom, 0.04);
        EXPECT_NEAR(h.headMiter(4, 2), 2 * row.setBack, 1e-9);
    }
}

TEST(ArrowHead, UnknownStylesHaveNoOutline)
{
    for (int type : { 0, -3, 50, 1000 }) {
        QPainterPath outline;
        outline.addRect(0, 0, 1, 1);
        bool stroked = false;
        head(type).headPath(outline, stroked, 1, 1);
        EXPECT_TRUE(outline.isEmpty()) << type;
        EXPECT_TRUE(stroked) << type;
    }
    EXPECT_EQ(head(0).updateSize(1), 0);
    EXPECT_EQ(head(-3).updateSize(1), 3.5);
    EXPECT_EQ(head(50).updateSize(1), 3.5);
}

TEST(ArrowHead, DefaultSizeOnAThinLine)
{
    QPainterPath outline;
    bool stroked = true;
    head(4).headPath(outline, stroked, 1, 1);
    EXPECT_FALSE(stroked);
    ASSERT_EQ(outline.elementCount(), 4); // closed triangle
    EXPECT_EQ(QPointF(outline.elementAt(0)), QPointF(-5, -2.5));
    EXPECT_EQ(QPointF(outline.elementAt(1)), QPointF(0, 0));
    EXPECT_EQ(QPointF(outline.elementAt(2)), QPointF(-5, 2.5));
    EXPECT_EQ(head(4).headMiter(1, 1), 5);

    head(2).headPath(outline, stroked, 1, 1);
    EXPECT_EQ(QPointF(outline.elementAt(0)), QPointF(-3.5, -3.5));
    EXPECT_EQ(head(2).headMiter(1, 1), 3.5);

    // A line of width 1 is too thin to pull back behind an open V.
    EXPECT_EQ(head(1).headMiter(1, 1), 0);
    EXPECT_EQ(head(1).headMiter(1, 2), 1);
}

TEST(ArrowHead, WeightScalesTheUnitButTheSimpleArrowsAddTheScaleOnce)
{
    // u = 10 x sqrt(4) = 20; a = u + 1 = 21.
    EXPECT_EQ(head(2, 10).headMiter(4, 1), 21);
    EXPECT_EQ(head(4, 10).headMiter(4, 1), 40);
    // Size 0: only the styles built on a keep an extent (of the scale).
    EXPECT_EQ(head(2, 0).headMiter(1, 1), 1);
    EXPECT_EQ(head(4, 0).headMiter(1, 1), 0);
}

TEST(ArrowHead, ReachAndCurveSetBack)
{
    // s' = 2.5 x 2 = 5 at weight 4.
    const struct
    {
        int type;
        double reach;
    } reaches[] = { { 1, 7 }, { 45, 7 }, { 14, 7.5 }, { 48, 7.5 }, { 15, 8.66 }, { 34, 8.66 }, { 16, 3.75 },
        { 17, 3.75 }, { 4, 6 }, { 49, 6 } };
    for (const auto& r : reaches)
        EXPECT_NEAR(head(r.type).updateSize(4), r.reach, 1e-9) << r.type;
    EXPECT_EQ(head(4).updateSize(0.5), 3.5); // thin lines do not shrink heads

    EXPECT_EQ(head(1).curveMiter(4, 1), 6);
    EXPECT_EQ(head(28).curveMiter(4, 1), 25);
    EXPECT_NEAR(head(34).curveMiter(4, 1), 25.98, 1e-9);
    EXPECT_EQ(head(4).curveMiter(4, 1), 4);
    EXPECT_TRUE(head(33).curveSpecial());
    EXPECT_FALSE(head(27).curveSpecial());
}

TEST(ArrowHead, SetAndSizeGallery)
{
    LMArrowHead h = head(3, 4);
    h.set(-1, -1);
    EXPECT_EQ(h, head(3, 4));
    h.set(5, 0);
    EXPECT_EQ(h, head(5, 0));
    h.clear();
    EXPECT_EQ(h, LMArrowHead());
    EXPECT_EQ(LMArrowHead::sizeIndex(2), 0);
    EXPECT_EQ(LMArrowHead::sizeIndex(14), 6);
    EXPECT_EQ(LMArrowHead::sizeIndex(5), 7);
}
