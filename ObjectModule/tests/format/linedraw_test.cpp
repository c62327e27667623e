// Line formats: the dash table, comparison and theme masks, the pen, and
// drawing with heads at every open end.
#include "lmlineformat.h"

#include "lmpath.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

namespace {
QImage canvas(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

int alphaAt(const QImage& image, int x, int y)
{
    return qAlpha(image.pixel(x, y));
}

LMPath line(QPointF from, QPointF to)
{
    LMPath path;
    path.moveTo(from);
    path.lineTo(to);
    return path;
}

LMLineFormat withHeads(int begin, int end, double weight = 1)
{
    LMLineFormat format;
    format.weight = float(weight);
    format.beginArrow.type = short(begin);
    format.endArrow.type = short(end);
    return format;
}

// The bounds of the elements from `first` on.
QRectF boundsFrom(const LMPath& path, int first)
{
    double left = 1e300, top = 1e300, right = -1e300, bottom = -1e300;
    for (int i = first; i < path.m_elements.size(); ++i) {
        left = std::min(left, path.m_elements[i].x);
        right = std::max(right, path.m_elements[i].x);
        top = std::min(top, path.m_elements[i].y);
        bottom = std::max(bottom, path.m_elements[i].y);
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}
} // namespace

TEST(LineDash, TheTwentyFourRows)
{
    const QVector<QVector<double>> rows = { {}, { 1 }, { 11, 5 }, { 2, 5 }, { 11, 5, 2.5, 5 },
        { 11, 5, 2.5, 5, 2.5, 5 }, { 11, 5, 11, 5, 2.5, 5 }, { 25, 5, 6, 5 }, { 25, 5, 6, 5, 6, 5 }, { 6, 4 },
        { 2.5, 2.5 }, { 6, 2.5, 2.5, 2.5 }, { 6, 2.5, 2.5, 2.5, 2.5, 2.5 }, { 6, 2.5, 6, 2.5, 2.5, 2.5 },
        { 12, 3, 4, 3 }, { 12, 3, 4, 3, 4, 3 }, { 21, 10 }, { 2.5, 10 }, { 21, 10, 2.5, 10 },
        { 21, 10, 2.5, 10, 2.5, 10 }, { 21, 10, 21, 10, 2.5, 10 }, { 52, 10, 10, 10 },
        { 52, 10, 10, 10, 10, 10 }, { 3.8, 1.2 } };
    ASSERT_EQ(rows.size(), 24);
    QVector<double> out { 99 };
    for (int pattern = 0; pattern < 24; ++pattern) {
        LMLineDash dash;
        dash.pattern = pattern;
        dash.getDashArray(out);
        EXPECT_EQ(out, rows[pattern]) << pattern;
        QPen pen;
        dash.applyToPen(pen);
        if (pattern >= 2) {
            EXPECT_EQ(pen.style(), Qt::CustomDashLine) << pattern;
            EXPECT_EQ(pen.dashPattern(), rows[pattern]) << pattern;
        } else {
            EXPECT_EQ(pen.style(), Qt::SolidLine) << pattern;
        }
    }
    for (int pattern : { 24, -1 }) {
        LMLineDash dash;
        dash.pattern = pattern;
        dash.getDashArray(out);
        EXPECT_TRUE(out.isEmpty());
    }
    // Solid patterns leave a pen as the caller made it.
    QPen dashed(Qt::DashLine);
    LMLineDash solid;
    solid.applyToPen(dashed);
    EXPECT_EQ(dashed.style(), Qt::DashLine);
}

TEST(LineFormat, ComparisonAndThemeMask)
{
    LMLineFormat a, b;
    EXPECT_TRUE(a == b);
    b.clear();
    EXPECT_TRUE(a == b);
    b.weight = 1.000001f;
    EXPECT_TRUE(a == b);
    a.weight = 0;
    b.weight = 0.000001f;
    EXPECT_FALSE(a == b);
    b = a;
    b.dash.pattern = 0;
    EXPECT_FALSE(a == b); // draws the same, compares apart
    b = a;
    b.endArrow.size = std::nan("");
    a.endArrow.size = std::nan("");
    EXPECT_FALSE(a == b);

    LMLineFormat theme;
    theme.weight = 5;
    theme.cap = 0x10;
    theme.rounding = 3;
    theme.dash.pattern = 7;
    theme.beginArrow.type = 4;
    theme.endArrow.type = 9;
    theme.lineFill.setSolidColor(LMColor(QColor(Qt::red)));

    LMLineFormat weightKept;
    weightKept.assignLineFromMask(theme, 0x1000);
    EXPECT_EQ(weightKept.weight, 1.0f);
    EXPECT_EQ(weightKept.cap, 0x10);
    EXPECT_EQ(weightKept.rounding, 3.0f);
    EXPECT_EQ(weightKept.dash.pattern, 7);
    EXPECT_EQ(weightKept.endArrow.type, 9);
    EXPECT_EQ(weightKept.lineFill.stops[0].second.color(), QColor(Qt::black)); // never copied

    LMLineFormat headsKept;
    headsKept.assignLineFromMask(theme, 0x10000);
    EXPECT_EQ(headsKept.beginArrow.type, 0);
    EXPECT_EQ(headsKept.endArrow.type, 0);
    EXPECT_EQ(headsKept.weight, 5.0f);
}

TEST(LineFormat, PenWithoutHeads)
{
    LMLineFormat none;
    none.lineFill.clear();
    QPen pen(Qt::red);
    none.getPenNoHead(pen, QRectF(), nullptr);
    EXPECT_EQ(pen.style(), Qt::NoPen);

    LMLineFormat noStops;
    noStops.lineFill.stops.clear();
    noStops.weight = 3;
    noStops.cap = 0;
    noStops.dash.pattern = 2;
    noStops.getPenNoHead(pen, QRectF(), nullptr);
    EXPECT_EQ(pen.color(), QColor(Qt::white));
    EXPECT_EQ(pen.widthF(), 3.0);
    EXPECT_EQ(pen.capStyle(), Qt::FlatCap);
    EXPECT_EQ(pen.joinStyle(), Qt::RoundJoin);
    EXPECT_EQ(pen.style(), Qt::CustomDashLine);

    LMLineFormat gradient;
    gradient.lineFill.setGradient(LMPaint::PT_Linear,
        { qMakePair(0.0f, LMColor(QColor(Qt::red))), qMakePair(1.0f, LMColor(QColor(Qt::blue))) }, 0, -1);
    QPen brushed;
    gradient.getPenNoHead(brushed, QRectF(0, 0, 100, 10), nullptr);
    ASSERT_TRUE(brushed.brush().gradient());
    EXPECT_EQ(brushed.brush().gradient()->type(), QGradient::LinearGradient);
}

TEST(LineFormat, WidthWithHeads)
{
    EXPECT_EQ(withHeads(0, 0, 3).lineFormatWidth(), 3);
    EXPECT_EQ(withHeads(-4, 0, 3).lineFormatWidth(), 3);
    // Reach of style 4 at weight 4: 1 + 2.5 x 2.
    EXPECT_EQ(withHeads(0, 4, 4).lineFormatWidth(), 10);
    EXPECT_EQ(withHeads(1, 4, 4).lineFormatWidth(), 11); // the larger reach
}

TEST(LineDraw, HeadsSitOnTheEndsAndPointOutwards)
{
    // An open V at the start of a thin line has no set-back; it follows the
    // line's tangent turned round, so it opens into the line.
    LMLineFormat begin = withHeads(1, 0);
    LMPath path = line(QPointF(0, 0), QPointF(100, 0));
    begin.addHeadPath(path, 1);
    ASSERT_GT(path.m_elements.size(), 2);
    EXPECT_EQ(QPointF(path.m_elements[1].x, path.m_elements[1].y), QPointF(100, 0)); // the line stays
    const QRectF head = boundsFrom(path, 2);
    EXPECT_NEAR(head.left(), 0, 1e-9);
    EXPECT_NEAR(head.right(), 3.5, 1e-9);
    EXPECT_NEAR(head.top(), -3.5, 1e-9);
    EXPECT_NEAR(head.bottom(), 3.5, 1e-9);

    // A filled triangle at the end: the line stops 5 units short and the
    // tip lies on the end it had.
    LMLineFormat end = withHeads(0, 4);
    LMPath shortened = line(QPointF(0, 50), QPointF(100, 50));
    QImage image = canvas(120, 100);
    QPainter painter(&image);
    end.drawSimplifiedPath(shortened, painter, QRectF(), 1, 1, nullptr);
    EXPECT_NEAR(shortened.m_elements.last().x, 95, 1e-9);
    EXPECT_NEAR(shortened.m_elements.last().headX, 100, 1e-9);
    LMPath placed = line(QPointF(0, 50), QPointF(100, 50));
    end.addHeadPath(placed, 1);
    const QRectF triangle = boundsFrom(placed, 2);
    EXPECT_NEAR(triangle.left(), 95, 1e-9);
    EXPECT_NEAR(triangle.right(), 100, 1e-9);
    EXPECT_NEAR(triangle.height(), 5, 1e-9);
    painter.end();
    EXPECT_EQ(alphaAt(image, 98, 50), 255); // inside the filled head

    // drawPath leaves its path as it was.
    LMPath untouched = line(QPointF(0, 50), QPointF(100, 50));
    QImage second = canvas(120, 100);
    QPainter secondPainter(&second);
    end.drawPath(untouched, secondPainter, QRectF(), 1, 1, nullptr, false, 0);
    EXPECT_EQ(untouched.m_elements.last().x, 100);
    EXPECT_EQ(untouched.m_elements.last().headX, 0);
}

TEST(LineDraw, EveryOpenSubpathGetsHeadsAndClosedOnesNone)
{
    LMPath path;
    path.addRect(QRectF(0, 0, 50, 50));
    path.addPath(line(QPointF(0, 100), QPointF(100, 100)), false);
    path.addPath(line(QPointF(0, 200), QPointF(0, 300)), false);
    const int lineElements = path.m_elements.size();
    LMLineFormat format = withHeads(4, 4);
    format.addHeadPath(path, 1);
    // Four triangles: two ends of two lines.
    int moves = 0;
    for (int i = lineElements; i < path.m_elements.size(); ++i)
        moves += path.m_elements[i].type == LMPath::MoveToElement ? 1 : 0;
    EXPECT_EQ(moves, 4);
    const QRectF heads = boundsFrom(path, lineElements);
    EXPECT_NEAR(heads.top(), 97.5, 1e-9); // no head near the rectangle
    EXPECT_NEAR(heads.bottom(), 300, 1e-9);
}

TEST(LineDraw, TangentOfAnEndWithoutSetBack)
{
    // An open V at the end of a thin line (no set-back) along a vertical line.
    LMLineFormat format = withHeads(0, 3);
    LMPath path = line(QPointF(10, 0), QPointF(10, 100));
    format.addHeadPath(path, 1);
    const QRectF head = boundsFrom(path, 2);
    EXPECT_NEAR(head.bottom(), 100, 1e-6);
    EXPECT_NEAR(head.top(), 95, 1e-6);
    EXPECT_NEAR(head.left(), 7.5, 1e-6);
    EXPECT_NEAR(head.right(), 12.5, 1e-6);
}

// The tangent of an end is that of its own subpath, also when a closed
// outline comes first in the path.
TEST(LineDraw, EndTangentAfterAClosedOutline)
{
    LMLineFormat format = withHeads(0, 3);
    LMPath path;
    path.addRect(QRectF(0, 0, 50, 50));
    path.addPath(line(QPointF(100, 0), QPointF(100, 100)), false);
    const int lineElements = path.m_elements.size();
    format.addHeadPath(path, 1);
    const QRectF head = boundsFrom(path, lineElements);
    EXPECT_NEAR(head.bottom(), 100, 1e-6);
    EXPECT_NEAR(head.top(), 95, 1e-6); // pointing down the line, not up the rectangle's side
}

TEST(LineDraw, PensOfLinesAndHeads)
{
    QImage image = canvas(40, 40);
    QPainter painter(&image);
    // A stroked head on a line of weight 0.5 is drawn with a cosmetic pen.
    LMLineFormat thin = withHeads(1, 0, 0.5);
    LMPath path = line(QPointF(5, 20), QPointF(35, 20));
    thin.drawPath(path, painter, QRectF(), 1, 1, nullptr, false, 0);
    EXPECT_EQ(thin.workPen.width(), 0);

    // A point within one unit of the previous one is dropped: nothing shows.
    QImage empty = canvas(10, 10);
    QPainter emptyPainter(&empty);
    LMLineFormat plain;
    plain.drawLine(emptyPainter, QPointF(2, 2), QPointF(2.5, 2.5), QRectF(), 1, nullptr);
    emptyPainter.end();
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x)
            ASSERT_EQ(alphaAt(empty, x, y), 0);
    }
}

TEST(LineDraw, EvenWidthsLandOnWholePixelsUnderNegativeTranslations)
{
    // The painter stands at -2.3 (corrected by 0.3 to -2) and -2.7
    // (corrected by 0.3 to -3); a line of width 2 then covers two whole rows.
    for (const double dy : { -2.3, -2.7 }) {
        QImage image = canvas(40, 40);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(0, dy);
        LMLineFormat format;
        format.weight = 2;
        LMPath path = line(QPointF(0, 20), QPointF(40, 20));
        format.drawPath(path, painter, QRectF(), 1, 1, nullptr, false, 0);
        painter.end();
        const int centre = 20 + int(std::round(dy));
        EXPECT_EQ(alphaAt(image, 20, centre - 1), 255) << dy;
        EXPECT_EQ(alphaAt(image, 20, centre), 255) << dy;
        EXPECT_EQ(alphaAt(image, 20, centre - 2), 0) << dy;
        EXPECT_EQ(alphaAt(image, 20, centre + 1), 0) << dy;
    }
}
