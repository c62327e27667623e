// A picture of the outline operations for a reviewer to look at: rounded,
// wavy, hand-drawn and tapered outlines, written beside the test binary.

#include "lmpath.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <iostream>

namespace {

const int kCell = 220;

QPainterPath painterPath(const LMPath& p)
{
    QPainterPath out;
    p.toPainterPath(out);
    return out;
}

struct Gallery
{
    QImage image { 4 * kCell, 4 * kCell, QImage::Format_ARGB32 };
    QPainter painter;

    Gallery()
    {
        image.fill(Qt::white);
        painter.begin(&image);
        painter.setRenderHint(QPainter::Antialiasing);
    }

    void cell(
        int column, int row, const LMPath& path, const QColor& fill, const QColor& line, double width = 2)
    {
        painter.save();
        painter.translate(column * kCell, row * kCell);
        painter.setPen(QPen(QColor(220, 220, 220), 1));
        painter.drawRect(0, 0, kCell - 1, kCell - 1);
        painter.setBrush(fill.isValid() ? QBrush(fill) : Qt::NoBrush);
        painter.setPen(QPen(line, width));
        painter.drawPath(painterPath(path));
        painter.restore();
    }

    QRgb pixel(int column, int row, int x, int y) const
    {
        return image.pixel(column * kCell + x, row * kCell + y);
    }
};

LMPath rect(double x, double y, double w, double h)
{
    LMPath p;
    p.addRect(QRectF(x, y, w, h));
    return p;
}

TEST(Gallery, WritesAPictureOfTheOutlineOperations)
{
    Gallery g;
    const QColor blue(70, 110, 200), pale(200, 215, 245), green(40, 150, 90), red(200, 60, 60);

    // Row 0: rounded corners at 0, 10, 30 and on a star.
    for (int i = 0; i < 3; ++i) {
        LMPath p = rect(30, 50, 160, 120);
        p.setCornerRound(i == 0 ? 0 : i == 1 ? 10 : 30);
        g.cell(i, 0, p, pale, blue);
    }
    LMPath star;
    for (int k = 0; k < 10; ++k) {
        const double a = -M_PI / 2 + k * M_PI / 5, r = k % 2 ? 40 : 95;
        const QPointF q(110 + r * std::cos(a), 115 + r * std::sin(a));
        k == 0 ? star.moveTo(q) : star.lineTo(q);
    }
    star.closeSubpath();
    star.setCornerRound(8);
    g.cell(3, 0, star, pale, blue);

    // Row 1: boundary waves (smooth, scallops, zigzag, square) round a
    // rounded rectangle.
    const int waves[4][2] = { { 0, 8 }, { 1, 16 }, { 3, 8 }, { 6, 12 } };
    for (int i = 0; i < 4; ++i) {
        LMPath base = rect(30, 40, 160, 140);
        base.setCornerRound(20);
        LMPath out;
        base.wavePath(out, waves[i][0], waves[i][1], waves[i][0] == 1 ? 5 : 3, 1.2);
        g.cell(i, 1, out, QColor(), green);
    }

    // Row 2: hand-drawn rectangle and ellipse, a tapered connector and a
    // shortened connector with its head points marked.
    LMPath hand = rect(30, 50, 160, 120);
    hand.manualPath(hand, 1.2, 6);
    g.cell(0, 2, hand, pale, Qt::black, 1.5);
    LMPath ellipse;
    ellipse.ellipse(QRectF(25, 45, 170, 130));
    ellipse.manualPath(ellipse, 2.5, 6);
    g.cell(1, 2, ellipse, pale, Qt::black, 1.5);
    LMPath connector;
    connector.moveTo(QPointF(20, 190));
    connector.cubicTo(QPointF(60, 20), QPointF(150, 220), QPointF(200, 30));
    LMPath taper;
    taper.thickPath(connector, 12, 0, 1.5, 1);
    g.cell(2, 2, taper, red, red, 1);
    LMPath headed = connector;
    headed.setLineHead(20, 20);
    g.cell(3, 2, headed, QColor(), Qt::black, 2);
    g.painter.save();
    g.painter.translate(3 * kCell, 2 * kCell);
    g.painter.setPen(Qt::NoPen);
    g.painter.setBrush(red);
    for (const LMPath::LMElement& e : headed.m_elements) {
        if (e.headX != 0 || e.headY != 0)
            g.painter.drawEllipse(QPointF(e.headX, e.headY), 4, 4);
    }
    g.painter.restore();

    // Row 3: unite and subtract of rounded outlines, a lens with its
    // parallel paths on both sides, and the element-list corner rounding.
    LMPath left = rect(20, 40, 120, 90);
    left.setCornerRound(20);
    LMPath right = rect(80, 90, 120, 90);
    right.setCornerRound(20);
    LMPath united = left;
    united.unite(right);
    g.cell(0, 3, united, pale, blue);
    LMPath holed = rect(20, 30, 180, 160);
    LMPath hole;
    hole.ellipse(QRectF(60, 60, 100, 100));
    holed.subtract(hole);
    holed.setCornerRound(12);
    g.cell(1, 3, holed, pale, blue);
    LMPath lens;
    lens.moveTo(QPointF(30, 110));
    lens.cubicTo(QPointF(80, 30), QPointF(140, 30), QPointF(190, 110));
    lens.cubicTo(QPointF(140, 190), QPointF(80, 190), QPointF(30, 110));
    lens.closeSubpath();
    LMPath offsets;
    lens.parallelPath(offsets, 12, 4);
    lens.parallelPath(offsets, -12, 4);
    g.cell(2, 3, offsets, QColor(), green);
    g.cell(2, 3, lens, QColor(), Qt::black, 1);
    LMPath star2;
    for (int k = 0; k < 10; ++k) {
        const double a = -M_PI / 2 + k * M_PI / 5, r = k % 2 ? 40 : 95;
        const QPointF q(110 + r * std::cos(a), 115 + r * std::sin(a));
        k == 0 ? star2.moveTo(q) : star2.lineTo(q);
    }
    star2.closeSubpath();
    star2.setCornerRound2(12);
    g.cell(3, 3, star2, pale, blue);
    g.painter.end();

    // Rounded: the corner pixel of the frame stays white, the straight
    // rectangle's is filled.
    EXPECT_NE(g.pixel(0, 0, 32, 52), qRgb(255, 255, 255));
    EXPECT_EQ(g.pixel(2, 0, 33, 53), qRgb(255, 255, 255));
    EXPECT_EQ(g.pixel(2, 0, 110, 110), pale.rgb());
    // The tapered connector is filled near its wide start.
    EXPECT_EQ(g.pixel(2, 2, 22, 188), red.rgb());
    // The united outlines fill where only one of them lies; the hole is empty.
    EXPECT_EQ(g.pixel(0, 3, 180, 160), pale.rgb());
    EXPECT_EQ(g.pixel(0, 3, 40, 60), pale.rgb());
    EXPECT_EQ(g.pixel(1, 3, 110, 110), qRgb(255, 255, 255));
    EXPECT_EQ(g.pixel(1, 3, 40, 50), pale.rgb());

    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/gallery");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/vector-paths.png");
    ASSERT_TRUE(g.image.save(file));
    std::cout << "Gallery written to " << file.toStdString() << std::endl;
    RecordProperty("gallery", file.toStdString());
    EXPECT_GT(QFileInfo(file).size(), 1000);
}

} // namespace
