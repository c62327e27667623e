#include "lmpath.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

namespace {

using E = LMPath::LMElementType;

TEST(LMPathSvg, CommaNotation)
{
    LMPath p;
    p.lmpathFromSvgPath(QStringLiteral("M10,20 L30,40 Z"));
    ASSERT_EQ(p.m_elements.size(), 4);
    EXPECT_EQ(p.m_elements[0].type, E::MoveToElement);
    EXPECT_EQ(p.m_elements[1].x, 30);
    EXPECT_EQ(p.m_elements[2].type, E::LineToElement);
    EXPECT_EQ(p.m_elements[2].x, 10);
    EXPECT_EQ(p.m_elements[2].y, 20);
    EXPECT_EQ(p.m_elements[3].type, E::CloseSubpathElement);

    LMPath c;
    c.lmpathFromSvgPath(QStringLiteral("M0,0 C1,2 3,4 5,6"));
    ASSERT_EQ(c.m_elements.size(), 4);
    EXPECT_EQ(c.m_elements[1].type, E::CurveToElement);
    EXPECT_EQ(c.m_elements[1].x, 1);
    EXPECT_EQ(c.m_elements[2].y, 4);
    EXPECT_EQ(c.m_elements[3].x, 5);
}

TEST(LMPathSvg, SpacedNotation)
{
    LMPath p;
    p.lmpathFromSvgPath2(QStringLiteral("M 0 0 L 0.5 0.5 L 10 0"));
    ASSERT_EQ(p.m_elements.size(), 2);
    EXPECT_EQ(p.m_elements[1].x, 10);

    LMPath lower;
    lower.lmpathFromSvgPath2(QStringLiteral("M 0 0 l 5 5"));
    EXPECT_EQ(lower.m_elements.size(), 1);

    LMPath spaces;
    spaces.lmpathFromSvgPath2(QStringLiteral("M 0 0  L 10 0"));
    EXPECT_EQ(spaces.m_elements.size(), 2);

    LMPath curve;
    curve.lmpathFromSvgPath2(QStringLiteral("M 0 0 C 1 2 3 4 5 6 L 0 3 Z"));
    ASSERT_EQ(curve.m_elements.size(), 7);
    EXPECT_EQ(curve.m_elements[3].y, 6);
    EXPECT_EQ(curve.m_elements[6].type, E::CloseSubpathElement);
}

TEST(LMPathSvg, AppendsAndMayStartWithoutAMove)
{
    LMPath p;
    p.moveTo(QPointF(-5, -5));
    p.lmpathFromSvgPath(QStringLiteral("L30,40"));
    EXPECT_EQ(p.m_elements.size(), 2);
    LMPath q;
    q.lmpathFromSvgPath2(QStringLiteral("C 1 2 3 4 5 6"));
    ASSERT_EQ(q.m_elements.size(), 3);
    EXPECT_EQ(q.m_elements[0].type, E::CurveToElement);
}

TEST(LMPathSvg, TruncatedCommandsAddNothing)
{
    struct Case
    {
        const char* data;
        int elements;
        bool spaced;
    };
    const Case cases[] = {
        { "M10", 0, false },         { "M10,20 L30", 1, false },     { "M0,0 C1,2 3,4", 1, false },
        { "C1,2", 0, false },        { "M0,0 C1,2 3 5,6", 1, false }, { "M 0", 0, true },
        { "M 0 0 L 5", 1, true },    { "M 0 0 C 1 2 3 4 5", 1, true }, { "C", 0, true },
        { "M 1 2 Z", 1, true },      { "Mx,y", 1, false },           { "M nan inf", 1, true },
    };
    for (const Case& c : cases) {
        LMPath p;
        if (c.spaced)
            p.lmpathFromSvgPath2(QString::fromLatin1(c.data));
        else
            p.lmpathFromSvgPath(QString::fromLatin1(c.data));
        EXPECT_EQ(p.m_elements.size(), c.elements) << c.data;
        for (const LMPath::LMElement& e : p.m_elements) {
            EXPECT_TRUE(std::isfinite(e.x) && std::isfinite(e.y)) << c.data;
        }
    }
}

// Random and truncated input: the readers must never read outside their
// tokens, whatever they are given (run under AddressSanitizer too).
TEST(LMPathSvg, RandomAndTruncatedInputNeverCrashes)
{
    QRandomGenerator rng(20240611);
    const QString alphabet = QStringLiteral("MLCZmlcz0123456789.,- eE+");
    const QStringList seeds = { QStringLiteral("M10,20 L30,40 C1,2 3,4 5,6 Z"),
                                QStringLiteral("M 0 0 C 1 2 3 4 5 6 L 0 3 Z") };
    for (int round = 0; round < 4000; ++round) {
        QString data;
        if (round % 2 == 0) {
            const int len = int(rng.bounded(60));
            for (int i = 0; i < len; ++i)
                data.append(alphabet.at(int(rng.bounded(alphabet.size()))));
        } else {
            const QString& seed = seeds[(round / 2) % 2];
            data = seed.left(int(rng.bounded(seed.size() + 1)));
        }
        LMPath a;
        a.lmpathFromSvgPath(data);
        LMPath b;
        b.lmpathFromSvgPath2(data);
        for (const LMPath* p : { &a, &b }) {
            QPainterPath out;
            p->toPainterPath(out);
            p->toPainterPathWithRoundValue(out);
        }
    }
}

} // namespace
