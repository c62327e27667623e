#include "pathfixtures.h"
#include "vxmatrix.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace graphics_test;

void expectRect(const vxRect& r, double x, double y, double w, double h, double tol = 1e-9)
{
    EXPECT_NEAR(r.x, x, tol);
    EXPECT_NEAR(r.y, y, tol);
    EXPECT_NEAR(r.width, w, tol);
    EXPECT_NEAR(r.height, h, tol);
}

PathPtr arch()
{
    PathPtr p = makePath({ vxPoint(0, 0), vxPoint(10, 0) });
    p->m_segments[0]->handleOut = vxPoint(0, 10);
    p->m_segments[1]->handleIn = vxPoint(0, 10);
    return p;
}

TEST(vxPathBounds, Plain)
{
    const vxBoundOpt plain;
    const vxStyle style;
    expectRect(makePath({ vxPoint(0, 0), vxPoint(10, 0) })->getBounds(plain, style, nullptr), 0, 0, 10, 1);
    expectRect(makePath({ vxPoint(0, 0), vxPoint(0, 10) })->getBounds(plain, style, nullptr), 0, 0, 1, 10);
    expectRect(makePath({ vxPoint(3, 4) })->getBounds(plain, style, nullptr), 3, 4, 0, 0);
    expectRect(arch()->getBounds(plain, style, nullptr), 0, 0, 10, 7.5);
    expectRect(makePath({})->getBounds(plain, style, nullptr), 0, 0, 0, 0);
}

TEST(vxPathBounds, HandleBoundsIncludeTips)
{
    vxBoundOpt handle;
    handle.handle = true;
    const vxStyle style;
    expectRect(arch()->getBounds(handle, style, nullptr), 0, 0, 10, 10);
    const vxRect none = makePath({})->getBounds(handle, style, nullptr);
    EXPECT_TRUE(std::isinf(none.x) && none.x > 0);
    vxBoundOpt stroked = handle;
    stroked.stroke = true;
    vxStyle wide;
    wide.strokeWidth = 2;
    wide.cap = vxCapSquare;
    expectRect(arch()->getBounds(stroked, wide, nullptr), -std::sqrt(2.0), -std::sqrt(2.0), 10 + 2 * std::sqrt(2.0),
               10 + 1 + std::sqrt(2.0));
}

struct CapCase
{
    int cap;
    vxRect expected;
};

class StrokeCaps : public ::testing::TestWithParam<CapCase>
{
};

TEST_P(StrokeCaps, OpenLine)
{
    vxBoundOpt stroke;
    stroke.stroke = true;
    vxStyle style;
    style.strokeWidth = 2;
    style.cap = GetParam().cap;
    const vxRect& e = GetParam().expected;
    expectRect(makePath({ vxPoint(0, 0), vxPoint(10, 0) })->getBounds(stroke, style, nullptr), e.x, e.y, e.width,
               e.height);
}

INSTANTIATE_TEST_SUITE_P(Cases, StrokeCaps,
                         ::testing::Values(CapCase { vxCapButt, vxRect(0, -1, 10, 2) },
                                           CapCase { vxCapSquare, vxRect(-1, -1, 12, 2) },
                                           CapCase { vxCapRound, vxRect(-1, -1, 12, 2) }));

TEST(vxPathBounds, StrokeOfAClosedSquareWithMiterJoins)
{
    vxBoundOpt stroke;
    stroke.stroke = true;
    vxStyle style;
    style.strokeWidth = 2;
    style.join = vxJoinMiter;
    style.miterLimit = 10;
    PathPtr square = makePath({ vxPoint(0, 0), vxPoint(10, 0), vxPoint(10, 10), vxPoint(0, 10) }, true);
    expectRect(square->getBounds(stroke, style, nullptr), -1, -1, 12, 12);

    // The join at (10, 0) emits its miter point, √2 from the corner.
    QVector<vxPoint> points;
    vxPath::addBevelJoin(square->m_segments[1], vxJoinMiter, 1, 10, nullptr, nullptr,
                         [&points](const vxPoint& p) { points.append(p); }, false);
    ASSERT_EQ(points.size(), 1);
    EXPECT_NEAR(points[0].x, 11, 1e-12);
    EXPECT_NEAR(points[0].y, -1, 1e-12);
    // A bevel emits the two offset points instead.
    points.clear();
    vxPath::addBevelJoin(square->m_segments[1], vxJoinBevel, 1, 10, nullptr, nullptr,
                         [&points](const vxPoint& p) { points.append(p); }, false);
    ASSERT_EQ(points.size(), 2);
    EXPECT_NEAR(points[0].y, -1, 1e-12);
    EXPECT_NEAR(points[1].x, 11, 1e-12);
    // With area the wedge outline starts at the corner itself.
    points.clear();
    vxPath::addBevelJoin(square->m_segments[1], vxJoinMiter, 1, 10, nullptr, nullptr,
                         [&points](const vxPoint& p) { points.append(p); }, true);
    EXPECT_EQ(points.size(), 4);

    // A miter beyond its limit falls back to the bevel points.
    style.miterLimit = 1;
    expectRect(square->getBounds(stroke, style, nullptr), -1, -1, 12, 12);
    PathPtr sharp = makePath({ vxPoint(0, 0), vxPoint(20, 5), vxPoint(0, 10) });
    style.miterLimit = 10;
    const vxRect withMiter = sharp->getBounds(stroke, style, nullptr);
    style.miterLimit = 1;
    const vxRect bevelled = sharp->getBounds(stroke, style, nullptr);
    EXPECT_NEAR(withMiter.right(), 20 + 1 / std::sin(std::atan2(5.0, 20.0)), 1e-9);
    EXPECT_LT(bevelled.right(), 20.5);
}

TEST(vxPathBounds, StrokePaddingUnderAMatrix)
{
    vxMatrix scale;
    scale.scale(2, 2);
    const QVector<double> s = vxPath::getStrokePadding(1, &scale);
    EXPECT_NEAR(s[0], 2, 1e-12);
    EXPECT_NEAR(s[1], 2, 1e-12);
    vxMatrix rotate;
    rotate.rotate(45);
    const QVector<double> r = vxPath::getStrokePadding(1, &rotate);
    EXPECT_NEAR(r[0], 1, 1e-12);
    EXPECT_NEAR(r[1], 1, 1e-12);
    vxMatrix stretch;
    stretch.scale(3, 1);
    const QVector<double> t = vxPath::getStrokePadding(1, &stretch);
    EXPECT_NEAR(t[0], 3, 1e-12);
    EXPECT_NEAR(t[1], 1, 1e-12);
    EXPECT_EQ(vxPath::getStrokePadding(4, nullptr), (QVector<double> { 4, 4 }));
}

TEST(vxPathBounds, StrokeBoundsUnderAMatrix)
{
    vxBoundOpt stroke;
    stroke.stroke = true;
    vxStyle style;
    style.strokeWidth = 2;
    vxMatrix m;
    m.translate(100, 0);
    m.scale(2, 2);
    const vxRect r = makePath({ vxPoint(0, 0), vxPoint(10, 0) })->getBounds(stroke, style, &m);
    expectRect(r, 100, -2, 20, 4);
}

TEST(vxPathBounds, NoStrokeMeansPlainBounds)
{
    vxBoundOpt stroke;
    stroke.stroke = true;
    vxStyle style;
    style.hasStroke = false;
    style.strokeWidth = 5;
    expectRect(arch()->getBounds(stroke, style, nullptr), 0, 0, 10, 7.5);
}

} // namespace
