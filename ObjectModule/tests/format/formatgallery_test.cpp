// Pictures of fills and line heads for a reviewer to look at, written
// beside the test binary (gallery/fills.png, gallery/lineheads.png), and
// the radial gradient's geometry.
#include "lmlineformat.h"
#include "lmpaint.h"

#include "lmpath.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr int kCell = 100;

QString galleryFile(const QString& name)
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/gallery");
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + name;
}

QVector<LMPaint::ColorStop> threeStops()
{
    return { qMakePair(0.0f, LMColor(QColor(230, 60, 40))), qMakePair(0.5f, LMColor(QColor(250, 210, 60))),
        qMakePair(1.0f, LMColor(QColor(40, 90, 200))) };
}

int paintedPixels(const QImage& image, const QRect& area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += qAlpha(image.pixel(x, y)) != 0 ? 1 : 0;
    }
    return count;
}

QPixmap checkerPicture()
{
    QImage image(64, 48, QImage::Format_ARGB32);
    image.fill(QColor(250, 250, 250));
    QPainter painter(&image);
    for (int y = 0; y < 48; y += 8) {
        for (int x = (y / 8 % 2) * 8; x < 64; x += 16)
            painter.fillRect(x, y, 8, 8, QColor(30, 140, 90));
    }
    painter.setPen(QPen(Qt::red, 3));
    painter.drawEllipse(QRect(16, 8, 32, 32));
    return QPixmap::fromImage(image);
}

} // namespace

TEST(FormatGallery, RadialGradientRadius)
{
    LMPaint paint;
    paint.setGradient(LMPaint::PT_Radial, threeStops(), 0, 2);
    QBrush brush;
    paint.getRadialGradientBrush(brush, QRectF(0, 0, 60, 80), nullptr);
    const auto* centred = static_cast<const QRadialGradient*>(brush.gradient());
    ASSERT_TRUE(centred);
    EXPECT_NEAR(centred->radius(), 50, 1e-9); // half the diagonal
    EXPECT_EQ(centred->center(), QPointF(30, 40));

    paint.setRadialIndex(0);
    paint.getRadialGradientBrush(brush, QRectF(0, 0, 60, 80), nullptr);
    const auto* corner = static_cast<const QRadialGradient*>(brush.gradient());
    EXPECT_NEAR(corner->radius(), 100, 1e-9); // the whole diagonal
    EXPECT_EQ(corner->focalPoint(), QPointF(60, 80));

    LMPaint one;
    one.setGradient(LMPaint::PT_Radial, { qMakePair(0.5f, LMColor(QColor(Qt::red))) }, 0, 2);
    QBrush untouched(Qt::green);
    one.getRadialGradientBrush(untouched, QRectF(0, 0, 10, 10), nullptr);
    EXPECT_EQ(untouched.color(), QColor(Qt::green));
}

TEST(FormatGallery, Fills)
{
    QVector<LMPaint> fills;
    LMPaint solid;
    solid.setSolidColor(LMColor(QColor(70, 130, 180)));
    fills.append(solid);
    for (short direction : { 0, 45, 90, 135, 180, -90 }) {
        LMPaint linear;
        linear.setGradient(LMPaint::PT_Linear, threeStops(), direction, -1);
        fills.append(linear);
    }
    for (short preset = 0; preset <= 4; ++preset) {
        LMPaint radial;
        radial.setGradient(LMPaint::PT_Radial, threeStops(), 0, preset);
        fills.append(radial);
    }
    for (short preset = 0; preset <= 4; ++preset) {
        LMPaint rectangle;
        rectangle.setGradient(LMPaint::PT_Rectangle, threeStops(), 0, preset);
        fills.append(rectangle);
    }
    LMPaint offCentre;
    offCentre.setGradient(LMPaint::PT_Rectangle, threeStops(), 0, -1);
    offCentre.focusX = 30;
    offCentre.focusY = 60;
    fills.append(offCentre);
    for (int style = 1; style <= 14; ++style) {
        LMPaint hatch;
        hatch.setHatch(style, LMColor(QColor(20, 40, 120)), LMColor(QColor(230, 230, 200)));
        fills.append(hatch);
    }
    for (int fit : { 0, 1 }) {
        for (int opacity : { 255, 120 }) {
            LMPaint picture;
            picture.fillType = LMPaint::PT_Texture;
            picture.bkgType = fit ? BkgPicture : BkgTexture;
            picture.fitTo = fit;
            picture.opacity = short(opacity);
            (fit ? picture.picturePixmap : picture.texturePixmap) = new QPixmap(checkerPicture());
            fills.append(picture);
        }
    }

    const int columns = 8;
    const int rows = (fills.size() + columns - 1) / columns;
    QImage image(columns * kCell, rows * kCell, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        for (int i = 0; i < fills.size(); ++i) {
            const QRectF box((i % columns) * kCell + 8, (i / columns) * kCell + 8, kCell - 16, kCell - 16);
            QPainterPath path;
            path.addRoundedRect(box, 10, 10);
            fills[i].fillPath(path, painter, box, nullptr, 0);
        }
    }
    for (int i = 0; i < fills.size(); ++i) {
        const QRect box((i % columns) * kCell + 20, (i / columns) * kCell + 20, kCell - 40, kCell - 40);
        EXPECT_EQ(paintedPixels(image, box), box.width() * box.height()) << "fill " << i;
    }
    EXPECT_TRUE(image.save(galleryFile(QStringLiteral("fills.png"))));
}

TEST(FormatGallery, LineHeads)
{
    const int columns = 7;
    QImage image(columns * kCell, 7 * kCell, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        for (int type = 1; type <= 49; ++type) {
            const int column = (type - 1) % columns;
            const int row = (type - 1) / columns;
            const QPointF origin(column * kCell, row * kCell);
            painter.setPen(QPen(QColor(220, 220, 220), 1));
            painter.drawRect(QRectF(origin, QSizeF(kCell - 1, kCell - 1)));
            painter.setPen(Qt::black);
            painter.drawText(QRectF(origin + QPointF(4, 2), QSizeF(30, 14)), QString::number(type));
            LMLineFormat format;
            format.weight = 2;
            format.lineFill.setSolidColor(LMColor(QColor(30, 60, 150)));
            format.beginArrow.type = short(type);
            format.endArrow.type = short(type);
            format.beginArrow.size = 2.5;
            format.endArrow.size = 2.5;
            // A straight line and a curve, so that heads follow both.
            LMPath path;
            path.moveTo(origin + QPointF(22, 40));
            path.lineTo(origin + QPointF(78, 40));
            path.moveTo(origin + QPointF(22, 80));
            path.cubicTo(origin + QPointF(40, 55), origin + QPointF(60, 95), origin + QPointF(78, 70));
            format.drawPath(path, painter, QRectF(origin, QSizeF(kCell, kCell)), 1, 1, nullptr, false, 0);
        }
    }
    for (int type = 1; type <= 49; ++type) {
        // Something is drawn where the heads sit, at both ends.
        const QPointF origin(((type - 1) % columns) * kCell, ((type - 1) / columns) * kCell);
        int darkAtEnds = 0;
        for (const QPointF& end : { origin + QPointF(22, 40), origin + QPointF(78, 40) }) {
            for (int dy = -3; dy <= 3; ++dy) {
                for (int dx = -6; dx <= 6; ++dx) {
                    const QColor c = QColor::fromRgb(image.pixel(int(end.x()) + dx, int(end.y()) + dy));
                    darkAtEnds += c.blue() > c.red() + 40 ? 1 : 0;
                }
            }
        }
        EXPECT_GT(darkAtEnds, 0) << "head " << type;
    }
    EXPECT_TRUE(image.save(galleryFile(QStringLiteral("lineheads.png"))));
}
