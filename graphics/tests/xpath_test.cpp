#include "pathfixtures.h"
#include "xpath.h"

#include <gtest/gtest.h>

namespace {

using namespace graphics_test;

vxPath* square(double x, double y, double size, bool clockwise, bool closed = true)
{
    vxPath* p = new vxPath(nullptr, closed);
    const vxPoint pts[4] = { vxPoint(x, y), vxPoint(x + size, y), vxPoint(x + size, y + size), vxPoint(x, y + size) };
    for (int i = 0; i < 4; ++i) {
        const vxPoint& q = pts[clockwise ? i : 3 - i];
        p->addSegment(new vxSegment(q.x, q.y));
    }
    return p;
}

TEST(XPath, AddChildGivesCanonicalOrientation)
{
    XPath compound;
    vxPath* outer = square(0, 0, 100, false);
    vxPath* inner = square(10, 10, 10, true);
    vxPath* open = square(50, 50, 10, true, false);
    compound.addChild(outer);
    compound.addChild(inner);
    compound.addChild(open);
    EXPECT_TRUE(outer->isClockwise());
    EXPECT_FALSE(inner->isClockwise());
    EXPECT_EQ(outer->m_parent, &compound);
    EXPECT_EQ(inner->m_childIndex, 1);
    EXPECT_EQ(outer->m_refCount, 1);
    // An open child is never reversed.
    EXPECT_EQ(open->m_segments[1]->point.x, 60);
    EXPECT_EQ(open->m_flags, 0u);
}

TEST(XPath, RecordedOrientationIsKeptUntilARemoval)
{
    XPath compound;
    compound.addChild(square(0, 0, 100, true));
    vxPath* other = square(5, 5, 10, false);
    compound.addChild(other);
    vxPath* recorded = square(50, 50, 10, true);
    recorded->addFlags(vxPath::FlagClockwise);
    compound.addChild(recorded);
    // Recorded as clockwise: left alone although a later child should not be.
    EXPECT_TRUE(recorded->isClockwise());
    EXPECT_EQ(recorded->m_segments[1]->point.x, 60);

    compound.removeChild(nullptr);
    vxPath* stranger = square(0, 0, 1, true);
    stranger->addRef();
    compound.removeChild(stranger);
    EXPECT_EQ(stranger->m_refCount, 1);
    stranger->release();
    EXPECT_EQ(compound.m_children.size(), 3);

    // Removing another child reorients every closed child.
    compound.removeChild(other);
    ASSERT_EQ(compound.m_children.size(), 2);
    EXPECT_EQ(recorded->m_childIndex, 1);
    EXPECT_FALSE(recorded->isClockwise());
    EXPECT_EQ(recorded->m_segments[1]->point.y, 60);
}

TEST(XPath, AssignAppendsClones)
{
    XPath a;
    a.addChild(square(0, 0, 10, true));
    a.m_isEvenOdd = false;
    XPath b;
    b.addChild(square(50, 50, 10, true));
    b.assign(a);
    ASSERT_EQ(b.m_children.size(), 2);
    EXPECT_FALSE(b.m_isEvenOdd);
    EXPECT_EQ(b.m_children[1]->m_parent, &b);
    EXPECT_NE(b.m_children[1], a.m_children[0]);
    EXPECT_TRUE(b.m_children[1]->equals(*a.m_children[0]));
    XPath* c = a.clone();
    EXPECT_EQ(c->m_children.size(), 1);
    delete c;
}

TEST(XPath, OrientationOfTheWhole)
{
    XPath empty;
    EXPECT_FALSE(empty.isClockwise());
    EXPECT_EQ(empty.getFirstChild(), nullptr);
    EXPECT_EQ(empty.getLastChild(), nullptr);

    XPath compound;
    vxPath* first = square(0, 0, 100, true);
    first->addFlags(vxPath::FlagCounterClockwise);
    compound.addChild(first);
    vxPath* second = square(10, 10, 10, false);
    compound.addChild(second);
    EXPECT_FALSE(compound.isClockwise());
    compound.setClockwise(true);
    EXPECT_TRUE(compound.isClockwise());
    EXPECT_TRUE(second->isClockwise()); // every child was reversed
}

TEST(XPath, BoundsUniteChildren)
{
    XPath compound;
    compound.addChild(square(0, 0, 10, true));
    compound.addChild(square(20, 30, 10, true));
    const vxRect r = compound.getBounds(vxBoundOpt(), vxStyle(), nullptr);
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(r.y, 0);
    EXPECT_EQ(r.width, 30);
    EXPECT_EQ(r.height, 40);
    EXPECT_EQ(compound.getCurves().size(), 8);
}

TEST(XPath, InterpolateNeedsEqualChildCounts)
{
    XPath from, to, target;
    from.addChild(square(0, 0, 10, true));
    from.addChild(square(0, 0, 5, true));
    to.addChild(square(10, 10, 10, true));
    target.interpolate(&from, &to, 0.5);
    EXPECT_TRUE(target.isEmpty());
    to.addChild(square(10, 10, 5, true));
    target.interpolate(&from, &to, 0.5);
    ASSERT_EQ(target.m_children.size(), 2);
    EXPECT_EQ(target.m_children[0]->m_segments[0]->point.x, 5);
}

TEST(XPath, ReduceDropsEmptiedChildren)
{
    XPath compound;
    vxPath* dot = new vxPath(nullptr, false);
    dot->addSegment(new vxSegment(1, 1));
    dot->addSegment(new vxSegment(1, 1));
    vxPath* point = new vxPath(nullptr, true);
    point->addSegment(new vxSegment(3, 3));
    compound.addChild(square(0, 0, 10, true));
    compound.addChild(dot);
    compound.addChild(point);
    compound.reduce(true);
    // The closed one-point path loses its only segment and leaves.
    ASSERT_EQ(compound.m_children.size(), 2);
    EXPECT_EQ(compound.m_children[1], dot);
    EXPECT_EQ(dot->m_segments.size(), 1);
    EXPECT_EQ(compound.m_children[0]->m_segments.size(), 4);
}

TEST(XPath, PathSortByBoundingArea)
{
    PathPtr big = makePath({ vxPoint(0, 0), vxPoint(10, 10) });
    PathPtr small = makePath({ vxPoint(0, 0), vxPoint(5, 5) });
    PathPtr same = makePath({ vxPoint(1, 1), vxPoint(11, 11) });
    EXPECT_TRUE(PathSort(big.get(), small.get()));
    EXPECT_FALSE(PathSort(small.get(), big.get()));
    EXPECT_FALSE(PathSort(big.get(), same.get()));
    EXPECT_FALSE(PathSort(same.get(), big.get()));
}

TEST(XPath, ChildrenOutliveTheirCompoundWhenHeld)
{
    vxPath* held = square(0, 0, 10, true);
    held->addRef();
    {
        XPath compound;
        compound.addChild(held);
        EXPECT_EQ(held->m_refCount, 2);
    }
    EXPECT_EQ(held->m_refCount, 1);
    EXPECT_EQ(held->m_parent, nullptr);
    held->release();
}

} // namespace
