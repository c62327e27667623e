// Painting fills and lines: brushes, gradient stops, pictures and the pixel
// snapping of thin lines.
#include "lmlineformat.h"
#include "lmpaint.h"

#include "lmpath.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <gtest/gtest.h>

namespace {
QImage canvas(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QColor at(const QImage& image, int x, int y)
{
    return QColor::fromRgba(image.pixel(x, y));
}

LMPaint::ColorStop stop(float position, const QColor& color)
{
    return qMakePair(position, LMColor(color));
}
} // namespace

TEST(PaintDraw, GradientStopsMoveApartAndReachBothEnds)
{
    QVector<QPair<double, QColor>> out;
    LMPaint::toGradientStops({ stop(0.0f, Qt::red), stop(1.0f, Qt::blue) }, out);
    ASSERT_EQ(out.size(), 2);
    EXPECT_FLOAT_EQ(float(out[0].first), 0.001f);
    EXPECT_EQ(out[1].first, 1.0);

    out.clear();
    LMPaint::toGradientStops({ stop(0.3f, Qt::red), stop(0.3f, Qt::green), stop(0.3f, Qt::blue) }, out);
    ASSERT_EQ(out.size(), 5);
    EXPECT_EQ(out[0].first, 0.0);
    EXPECT_NEAR(out[1].first, 0.3, 1e-6);
    EXPECT_NEAR(out[2].first, 0.301, 1e-6);
    EXPECT_NEAR(out[3].first, 0.301, 1e-6);
    EXPECT_EQ(out[4].first, 1.0);
}

TEST(PaintDraw, LinearGradientDirections)
{
    struct Case
    {
        short direction;
        QPointF start;
        QPointF end;
    };
    // The box (0, 0, 100, 50), centre (50, 25).
    const Case cases[] = {
        { 0, QPointF(0, 25), QPointF(100, 25) },
        { 90, QPointF(50, 0), QPointF(50, 50) },
        { -90, QPointF(50, 50), QPointF(50, 0) },
        { 270, QPointF(50, 50), QPointF(50, 0) },
        { -180, QPointF(0, 25), QPointF(100, 25) },
    };
    for (const Case& c : cases) {
        LMPaint paint;
        paint.setGradient(LMPaint::PT_Linear, { stop(0, Qt::red), stop(1, Qt::blue) }, c.direction, 0);
        QBrush brush;
        paint.getBrush(brush, QRectF(0, 0, 100, 50), nullptr);
        const QLinearGradient* gradient = static_cast<const QLinearGradient*>(brush.gradient());
        ASSERT_NE(gradient, nullptr);
        EXPECT_NEAR(gradient->start().x(), c.start.x(), 1e-9) << c.direction;
        EXPECT_NEAR(gradient->start().y(), c.start.y(), 1e-9) << c.direction;
        EXPECT_NEAR(gradient->finalStop().x(), c.end.x(), 1e-9) << c.direction;
        EXPECT_NEAR(gradient->finalStop().y(), c.end.y(), 1e-9) << c.direction;
    }
}

TEST(PaintDraw, SolidWithoutStopsAndHatchWithoutStyle)
{
    LMPaint solid;
    solid.fillType = LMPaint::PT_Solid;
    QImage image = canvas(10, 10);
    {
        QPainter painter(&image);
        solid.fillRect(QRectF(0, 0, 10, 10), painter, nullptr);
    }
    EXPECT_EQ(at(image, 5, 5).rgba(), QColor(Qt::black).rgba());

    QBrush untouched(QColor(1, 2, 3));
    solid.getBrush(untouched, QRectF(0, 0, 0, 0), nullptr);
    EXPECT_EQ(untouched.color(), QColor(1, 2, 3));

    LMPaint hatch;
    hatch.setHatch(0, LMColor(QColor(Qt::black)), LMColor(QColor(0, 200, 0)));
    image = canvas(10, 10);
    {
        QPainter painter(&image);
        hatch.fillRect(QRectF(0, 0, 10, 10), painter, nullptr);
    }
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(at(image, x, 4).rgb(), QColor(0, 200, 0).rgb());
}

TEST(PaintDraw, RectangleGradientMeetsAtItsFocus)
{
    LMPaint paint;
    paint.setGradient(LMPaint::PT_Rectangle, { stop(0, Qt::red), stop(1, Qt::blue) }, 0, 2);
    paint.focusX = 30;
    paint.focusY = 60;
    QImage image = canvas(100, 100);
    {
        QPainter painter(&image);
        paint.fillRect(QRectF(0, 0, 100, 100), painter, nullptr);
    }
    // At the focus the gradient starts; at the edges it ends.
    EXPECT_GT(at(image, 30, 60).red(), at(image, 30, 60).blue());
    EXPECT_GT(at(image, 99, 60).blue(), at(image, 99, 60).red());
}

TEST(PaintDraw, PictureFillOpacity)
{
    LMPaint paint;
    paint.fillType = LMPaint::PT_Texture;
    paint.bkgType = BkgTexture;
    QPixmap picture(4, 4);
    picture.fill(QColor(255, 0, 0));
    paint.texturePixmap = new QPixmap(picture);
    paint.opacity = 128;
    QImage image = canvas(8, 8);
    QPainterPath square;
    square.addRect(0, 0, 8, 8);
    {
        QPainter painter(&image);
        paint.fillPath(square, painter, QRectF(0, 0, 8, 8), nullptr, 0x400000);
    }
    EXPECT_NEAR(at(image, 2, 2).alpha(), 64, 1);

    QPainterPath empty;
    QImage untouched = canvas(8, 8);
    {
        QPainter painter(&untouched);
        paint.fillPath(empty, painter, QRectF(0, 0, 8, 8), nullptr, 0);
    }
    EXPECT_EQ(at(untouched, 2, 2).alpha(), 0);
}

TEST(PaintDraw, FittedBackgroundCoversItsRectangle)
{
    LMPaint paint;
    paint.fillType = LMPaint::PT_Texture;
    paint.bkgType = BkgTexture;
    QPixmap picture(400, 300);
    picture.fill(QColor(0, 0, 255));
    paint.texturePixmap = new QPixmap(picture);
    QImage image = canvas(300, 220);
    {
        QPainter painter(&image);
        paint.drawBg(QRectF(0, 0, 200, 200), painter);
    }
    EXPECT_EQ(paint.lastBgRect, QRectF(0, 0, 200, 200));
    EXPECT_EQ(at(image, 265, 100).rgb(), QColor(0, 0, 255).rgb());
    EXPECT_EQ(at(image, 267, 100).alpha(), 0); // 266 x 200
}

TEST(PaintDraw, ThinLinesSnapToThePixelGrid)
{
    auto drawn = [](double weight, QTransform base, bool handDrawn, QImage& image) {
        LMLineFormat line;
        line.lineFill.setSolidColor(LMColor(QColor(Qt::black)));
        line.weight = float(weight);
        LMPath path;
        path.moveTo(QPointF(0, 10));
        path.lineTo(QPointF(40, 10));
        image = canvas(40, 20);
        QPainter painter(&image);
        painter.setTransform(base);
        line.drawPath(path, painter, QRectF(0, 0, 40, 20), 1, 1, nullptr, handDrawn, 0);
        return painter.opacity();
    };
    QImage image;
    drawn(1, QTransform(), false, image); // odd: moved up by half a pixel
    EXPECT_EQ(at(image, 20, 9).alpha(), 255);
    EXPECT_EQ(at(image, 20, 10).alpha(), 0);

    drawn(2, QTransform(), false, image); // even: on the whole-pixel grid
    EXPECT_EQ(at(image, 20, 9).alpha(), 255);
    EXPECT_EQ(at(image, 20, 10).alpha(), 255);

    drawn(2, QTransform::fromTranslate(0, -2.7 + 3), false, image); // -2.7 corrected toward -3
    EXPECT_EQ(at(image, 20, 9).alpha(), 255);

    LMLineFormat none;
    none.lineFill.clear();
    LMPath path;
    path.moveTo(QPointF(0, 0));
    path.lineTo(QPointF(10, 0));
    QImage nothing = canvas(10, 10);
    QPainter painter(&nothing);
    none.drawPath(path, painter, QRectF(), 1, 1, nullptr, false, 0x400000);
    EXPECT_EQ(painter.opacity(), 1.0);

    LMLineFormat faded;
    faded.lineFill.setSolidColor(LMColor(QColor(Qt::black)));
    faded.drawPath(path, painter, QRectF(), 1, 1, nullptr, false, 0x400000);
    EXPECT_EQ(painter.opacity(), 0.5); // left for the caller to restore
    EXPECT_EQ(faded.workPen.widthF(), 1.0);
    faded.weight = 0.3f;
    faded.drawPath(path, painter, QRectF(), 1, 1, nullptr, false, 0);
    EXPECT_EQ(faded.workPen.widthF(), 0.5);
    faded.drawPath(path, painter, QRectF(), 1, 1, nullptr, true, 0);
    EXPECT_EQ(faded.workPen.joinStyle(), Qt::BevelJoin);
}
