#include "lmpath.h"
#include "lmpathtext.h"
#include "vxnumeric.h"
#include "vxpath.h"
#include "xpath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace graphics_test;

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

double lengthOf(LMPath p)
{
    XPath compound;
    p.toXPath(compound, 0);
    return compound.getFirstChild() ? compound.getFirstChild()->getLength() : 0;
}

int countType(const LMPath& p, int type)
{
    int n = 0;
    for (const LMPath::LMElement& e : p.m_elements)
        n += e.type == type;
    return n;
}

TEST(LMPathManual, StraightLineIsSampledEveryStepAndPushedByTheNoise)
{
    LMPath p = polyline({ { 0, 0 }, { 60, 0 } });
    p.manualPath(p, 1.2, 6);
    ASSERT_EQ(p.m_elements.size(), 11);
    EXPECT_EQ(p.m_elements[0].type, LMPath::MoveToElement);
    EXPECT_EQ(p.m_elements[0].x, 0);
    EXPECT_EQ(p.m_elements[0].y, 0);
    for (int i = 1; i <= 9; ++i) {
        const LMPath::LMElement& e = p.m_elements[i];
        EXPECT_EQ(e.type, LMPath::LineToElement);
        EXPECT_NEAR(e.x, 6 * i, 1e-9);
        // The normal of a line running along +x points to -y.
        EXPECT_NEAR(e.y, -1.2 * vxNumeric::perlinNoise_1D(6 * i * 0.05), 1e-9);
        EXPECT_LE(std::abs(e.y), 1.2 * 1.111 + 1e-9);
    }
    EXPECT_EQ(p.m_elements[10].x, 60);
    EXPECT_EQ(p.m_elements[10].y, 0);
}

TEST(LMPathManual, LineOfOneStepGetsNoSample)
{
    LMPath p = polyline({ { 0, 0 }, { 6, 0 } });
    p.manualPath(p, 1.2, 6);
    EXPECT_EQ(pathText(p), "M 0 0 L 6 0");
}

TEST(LMPathManual, SameOutlineSameWobbleAndClosedOutlinesStayClosed)
{
    LMPath a;
    a.addRect(QRectF(0, 0, 100, 60));
    LMPath b = a;
    LMPath out1, out2;
    out1.manualPath(a, 1.2, 6);
    out2.manualPath(b, 1.2, 6);
    EXPECT_EQ(pathText(out1, 9), pathText(out2, 9));
    EXPECT_EQ(out1.m_elements.last().type, LMPath::CloseSubpathElement);
    EXPECT_EQ(out1.m_elements.first().x, 0);
    EXPECT_EQ(out1.m_elements.first().y, 0);
    // 320 units of outline in steps of 6: 53 samples, the start, the line
    // back to it and the close marker.
    EXPECT_EQ(out1.m_elements.size(), 56);
}

TEST(LMPathManual, StepsAndAmplitudesThatCannotWorkLeaveThePlainOutline)
{
    const struct
    {
        double amplitude, step;
    } cases[] = { { 1.2, 0 }, { 1.2, -6 }, { 1.2, kNaN }, { 1.2, kInf }, { 0, 6 }, { -1, 6 }, { kNaN, 6 },
        { kInf, 6 } };
    for (const auto& c : cases) {
        const LMPath source = polyline({ { 0, 0 }, { 60, 0 }, { 60, 40 } });
        LMPath self = source;
        self.manualPath(self, c.amplitude, c.step);
        EXPECT_EQ(pathText(self), pathText(source)) << c.amplitude << " " << c.step;
        LMPath other;
        LMPath copy = source;
        other.manualPath(copy, c.amplitude, c.step);
        EXPECT_EQ(pathText(other), pathText(source)) << c.amplitude << " " << c.step;
    }
}

TEST(LMPathManual, TinyStepOnAHugeOutlineIsCapped)
{
    LMPath p = polyline({ { 0, 0 }, { 1e12, 0 } });
    p.manualPath(p, 1.2, 1e-9);
    EXPECT_GT(p.m_elements.size(), 1000);
    EXPECT_LE(p.m_elements.size(), 100002);
    EXPECT_EQ(p.m_elements.last().x, 1e12);
}

TEST(LMPathWave, ClosedCircleTakesAnEvenCountAndStartsOnTheFirstWave)
{
    LMPath circle;
    circle.ellipse(QRectF(-100, -100, 200, 200));
    const double length = lengthOf(circle);
    LMPath out;
    // 7.2 wave lengths: 7 rounded, odd, raised to 8 because 7.2 > 7.
    circle.wavePath(out, 0, length / 7.2, 4, 1.2);
    EXPECT_EQ(countType(out, LMPath::CurveToElement), 8);
    ASSERT_EQ(out.m_elements.first().type, LMPath::MoveToElement);
    EXPECT_EQ(out.m_elements.last().type, LMPath::CloseSubpathElement);
    const LMPath::LMElement& first = out.m_elements.first();
    // The start is the first wave point, half a step along and 4 units off
    // the circle (to the -N side, inwards on the clockwise circle), not the
    // circle's own start.
    EXPECT_NEAR(std::hypot(first.x, first.y), 96, 0.05);
    const LMPath::LMElement& end = out.m_elements[out.m_elements.size() - 2];
    EXPECT_NEAR(end.x, first.x, 1e-9);
    EXPECT_NEAR(end.y, first.y, 1e-9);
    // The sides alternate: the curve ends lie 4 outside and 4 inside in turn.
    for (int i = 3, k = 1; i < out.m_elements.size() - 1; i += 3, ++k) {
        const double r = std::hypot(out.m_elements[i].x, out.m_elements[i].y);
        EXPECT_NEAR(r, k % 2 ? 104 : 96, 0.05) << i;
    }
}

TEST(LMPathWave, OpenLinePatternsByType)
{
    struct Case
    {
        int type;
        double waveLength, amplitude;
        const char* expected;
    };
    const Case cases[] = {
        // Zigzag: the middles of the ten steps, first on the -N side (+y
        // for a line along +x), then a line to the end.
        { 3, 8, 2, "M 0 0 L 4 2 L 12 -2 L 20 2 L 28 -2 L 36 2 L 44 -2 L 52 2 L 60 -2 L 68 2 L 76 -2 L 80 0" },
        // Teeth on the N side and on the other side.
        { 4, 20, 3, "M 0 0 L 10 -3 L 20 0 L 30 -3 L 40 0 L 50 -3 L 60 0 L 70 -3 L 80 0" },
        { 5, 40, 3, "M 0 0 L 20 3 L 40 0 L 60 3 L 80 0" },
        // Square wave: at the step ends, the open end finishing on the line.
        { 6, 20, 2, "M 0 0 L 0 -2 L 20 -2 L 20 2 L 40 2 L 40 -2 L 60 -2 L 60 2 L 80 2 L 80 0" },
        // Amplitude -1: half the wave length.
        { 3, 16, -1, "M 0 0 L 8 8 L 24 -8 L 40 8 L 56 -8 L 72 8 L 80 0" },
        // An unknown type draws nothing but the move.
        { 9, 8, 2, "M 0 0" },
    };
    for (const Case& c : cases) {
        LMPath line = polyline({ { 0, 0 }, { 80, 0 } });
        LMPath out;
        line.wavePath(out, c.type, c.waveLength, c.amplitude, 1.2);
        EXPECT_EQ(pathText(out), c.expected) << "type " << c.type;
    }
}

TEST(LMPathWave, ScallopsBulgeToOneSideAndReturnToTheLine)
{
    for (int type : { 1, 2 }) {
        LMPath line = polyline({ { 0, 0 }, { 80, 0 } });
        LMPath out;
        line.wavePath(out, type, 16, 5, 1.2);
        ASSERT_EQ(out.m_elements.size(), 1 + 5 * 2 * 3) << type;
        const double side = type == 1 ? -5 : 5;
        for (int k = 0; k < 10; ++k) {
            const LMPath::LMElement& end = out.m_elements[3 + 3 * k];
            EXPECT_EQ(out.m_elements[1 + 3 * k].type, LMPath::CurveToElement);
            if (k % 2 == 0) {
                EXPECT_NEAR(end.x, 8 + 16 * (k / 2), 1e-9);
                EXPECT_NEAR(end.y, side, 1e-9);
            } else {
                EXPECT_NEAR(end.x, 16 * (k / 2 + 1), 1e-9);
                EXPECT_NEAR(end.y, 0, 1e-9);
            }
        }
    }
}

TEST(LMPathWave, ClosedOutlineOfAnUnknownTypeGetsAMoveAndAClose)
{
    LMPath square;
    square.addRect(QRectF(0, 0, 40, 40));
    LMPath out;
    out.moveTo(QPointF(-5, -5)); // out is appended to, not cleared
    square.wavePath(out, 42, 8, 2, 1.2);
    EXPECT_EQ(pathText(out), "M -5 -5 M 0 0 Z");
}

TEST(LMPathWave, ClosedOutlineShorterThanAWaveClosesOnItsStart)
{
    LMPath square;
    square.addRect(QRectF(0, 0, 2, 2));
    LMPath out;
    square.wavePath(out, 0, 100, 2, 1.2);
    EXPECT_EQ(pathText(out), "M 0 0 C 0 0 0 0 0 0 Z");
}

TEST(LMPathWave, SizesThatCannotMakeAWaveAppendThePlainOutline)
{
    const struct
    {
        double waveLength, amplitude, handle;
    } cases[] = { { 0, 2, 1.2 }, { -8, 2, 1.2 }, { kNaN, 2, 1.2 }, { kInf, 2, 1.2 }, { 8, 0, 1.2 },
        { 8, -3, 1.2 }, { 8, kNaN, 1.2 }, { 8, 2, kNaN } };
    for (const auto& c : cases) {
        LMPath line = polyline({ { 0, 0 }, { 80, 0 }, { 80, 30 } });
        LMPath out;
        line.wavePath(out, 0, c.waveLength, c.amplitude, c.handle);
        EXPECT_EQ(pathText(out), "M 0 0 L 80 0 L 80 30") << c.waveLength << " " << c.amplitude;
    }
}

TEST(LMPathWave, TinyWaveLengthOnAHugeOutlineIsCapped)
{
    LMPath line = polyline({ { 0, 0 }, { 1e12, 0 } });
    LMPath out;
    line.wavePath(out, 3, 1e-6, 2, 1.2);
    EXPECT_LE(out.m_elements.size(), 100002);
    EXPECT_EQ(out.m_elements.last().x, 1e12);
}

} // namespace
