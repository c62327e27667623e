// The display copy of a picture: its budgets, loading, reloading and
// drawing.
#include "picturetesting.h"

#include "lmtable.h"
#include "lmtsshape.h"
#include "unitutil.h"

#include "../object/modeltesting.h"

#include <QFile>
#include <QPaintEngine>

#include <cmath>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using drawtest::Scene;
using picturetest::pictureWithFile;
using picturetest::twoColour;

TEST(PictureBudget, FitToMaximum)
{
    EXPECT_EQ(LMImage::fitToMaxDimensions(QSize(1000, 500), 40000, 1), QSize(283, 141));
    EXPECT_EQ(LMImage::fitToMaxDimensions(QSize(100, 100), 40000, 1), QSize(100, 100));
    EXPECT_EQ(LMImage::fitToMaxDimensions(QSize(0, 50), 40000, 1), QSize(0, 0));
}

TEST(PictureBudget, CalibrationByTheNumberOfBigPictures)
{
    struct Case
    {
        QSize size;
        int count;
        QSize expected;
        bool big;
    };
    const Case cases[] = {
        { QSize(2000, 1000), 5, QSize(2000, 1000), true },
        { QSize(2000, 1000), 150, QSize(1095, 548), true },
        { QSize(500, 500), 150, QSize(500, 500), true },
        { QSize(1000, 1000), 9, QSize(1000, 1000), false },
        { QSize(2000, 1000), 50, QSize(1414, 707), true },
        { QSize(2000, 1000), 300, QSize(800, 400), true },
        // A header of 50,000 x 50,000 pixels: 2.5e9 does not fit 32 bits, and
        // an overflowed area would skip the reduction.
        { QSize(50000, 50000), 300, QSize(566, 566), true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        bool big = !c.big;
        EXPECT_EQ(LMImage::calibrateBigImageSize(c.size, c.count, &big), c.expected);
        EXPECT_EQ(big, c.big);
    }
}

TEST(PictureBudget, OptimalDisplaySize)
{
    EXPECT_EQ(LMImage::calculateOptimalDisplayPixmapSize(QSize(199999, 1), QSize(10, 10)), QSize(199999, 1));
    EXPECT_EQ(
        LMImage::calculateOptimalDisplayPixmapSize(QSize(4000, 3000), QSize(400, 300)), QSize(800, 600));
    EXPECT_EQ(LMImage::calculateOptimalDisplayPixmapSize(QSize(4000, 3000), QSize(100, 50)), QSize(100, 50));
    // No overflow for huge files either.
    EXPECT_EQ(
        LMImage::calculateOptimalDisplayPixmapSize(QSize(60000, 60000), QSize(100, 100)), QSize(100, 100));
}

TEST(PictureBudget, SetBitmapOfALargePicture)
{
    ASSERT_EQ(UnitUtil::dpiAndPixel(), 1.0);
    Scene scene;
    LMImage* picture = new LMImage();
    drawtest::adopt(scene.page(), nullptr, picture);
    QPixmap large(3000, 2000);
    large.fill(Qt::green);
    picture->setBitmap(large, QStringLiteral("png"), QString(), false);
    EXPECT_EQ(picture->width(), 245);
    EXPECT_EQ(picture->height(), 163);
    EXPECT_TRUE(scene.page()->m_bigImages.contains(picture));
    EXPECT_TRUE(scene.page()->m_loadedImages.contains(picture));
    // The display copy follows the item's size, not the picture's.
    EXPECT_EQ(picture->m_pixmap.size(), QSize(245, 163));

    // Without a page nothing happens.
    LMImage loose;
    loose.setBitmap(large, QStringLiteral("png"), QString(), false);
    EXPECT_TRUE(loose.m_pixmap.isNull());
}

TEST(PictureBudget, SetBitmapSimplyKeepsThePixmap)
{
    LMImage picture;
    QPixmap pixmap(640, 480);
    picture.setBitmapSimply(pixmap, QStringLiteral("jpg"));
    EXPECT_EQ(picture.m_pixmap.size(), QSize(640, 480));
    EXPECT_EQ(picture.width(), 640);
    EXPECT_EQ(picture.m_format, QStringLiteral("JPG"));
}

TEST(PictureBudget, ChangeBitmapSmallerThanTheItemReloadsOnTheNextDraw)
{
    Scene scene;
    scene.page()->m_zoom = 2.0;
    LMImage* picture = pictureWithFile(scene.page(), 100, 80);
    picture->m_croppingOriginalBitmap = twoColour(4, 4);
    QPixmap small = twoColour(50, 40);
    picture->changeBitmap(small, QStringLiteral("png"), QString(), false);
    EXPECT_DOUBLE_EQ(picture->m_loadScale, 1.8);
    EXPECT_FALSE(picture->isCropped());
}

TEST(PictureBudget, UnreadableFileStopsReloadingAfterFourFailures)
{
    Scene scene;
    QTemporaryDir dir;
    LMImage* picture = new LMImage();
    drawtest::adopt(scene.page(), nullptr, picture);
    picture->m_filePath = dir.filePath(QStringLiteral("broken.png"));
    QFile broken(picture->m_filePath);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    for (int i = 0; i < 10; ++i)
        picture->reload(false);
    EXPECT_EQ(picture->m_reloadFailures, 4);
}

TEST(PictureBudget, ReloadFollowsTheZoom)
{
    Scene scene;
    LMImage* picture = pictureWithFile(scene.page(), 400, 300);
    picture->setWidth(100);
    picture->setHeight(75);
    picture->updatePixmap(true);
    EXPECT_TRUE(scene.page()->m_loadedImages.contains(picture));
    scene.page()->m_zoom = 2.0;
    picture->reload(false);
    EXPECT_EQ(picture->m_pixmap.size(), QSize(200, 150));
    EXPECT_DOUBLE_EQ(picture->m_loadScale, 2.0);
    picture->reload(true);
    EXPECT_EQ(picture->m_pixmap.size(), QSize(400, 300));
}

TEST(PictureDraw, CanvasDefersTheReloadOnce)
{
    Scene scene;
    LMImage* picture = pictureWithFile(scene.page(), 40, 30);
    scene.page()->m_zoom = 3.0;
    QImage image = drawtest::canvas(100, 100);
    QPainter painter(&image);
    for (int i = 0; i < 3; ++i)
        picture->draw(painter, 0x80000);
    EXPECT_EQ(scene.page()->m_deferredReloadIDs, QVector<unsigned int>({ picture->getID() }));
}

TEST(PictureDraw, FullQualityDropsItsCopyAfterDrawing)
{
    Scene scene;
    LMImage* picture = pictureWithFile(scene.page(), 40, 30);
    QImage image = drawtest::canvas(100, 100);
    QPainter painter(&image);
    picture->draw(painter, 0x40000);
    painter.end();
    EXPECT_TRUE(picture->m_pixmap.isNull());
    EXPECT_EQ(drawtest::pixel(image, 5, 15), QColor(Qt::red));
    EXPECT_EQ(drawtest::pixel(image, 35, 15), QColor(Qt::blue));

    // A picture that cannot be loaded counts as failed and draws nothing.
    picture->m_filePath = QStringLiteral("/nonexistent/x.png");
    QPainter again(&image);
    picture->draw(again, 0x40000);
    EXPECT_EQ(scene.page()->m_failedImageCount, 1);
}

TEST(PictureDraw, TranslucentAndScaled)
{
    QPixmap opaque(4, 4);
    opaque.fill(Qt::red);
    const QImage faded = LMImage::pixmapToTranslucent(opaque).toImage();
    EXPECT_NEAR(qAlpha(faded.pixel(1, 1)), 100, 1);

    QPixmap wide(200, 100);
    EXPECT_EQ(LMImage::scalePixmap(wide, 100, 100, true).size(), QSize(100, 50));
    QPixmap tall(100, 200);
    EXPECT_EQ(LMImage::scalePixmap(tall, 100, 100, true).size(), QSize(50, 100));
    QPixmap big(400, 100);
    EXPECT_EQ(LMImage::scalePixmap(big, qint64(10000)).size(), QSize(200, 50));
}

TEST(PictureDraw, TableOutlineIsItsGrid)
{
    Scene scene;
    LMImage* picture = new LMImage();
    drawtest::adopt(scene.page(), nullptr, picture);
    LMTable table(nullptr);
    table.resize(2, 2, 30, 10);
    picture->setTableData(&table);
    picture->updatePixmap(false);
    EXPECT_EQ(picture->width(), 60);
    EXPECT_EQ(picture->height(), 20);
    EXPECT_FALSE(picture->m_pixmap.isNull());
}

using drawtest::TransformRecorder;

namespace {

// The transform `drawReal` gives the painter for one picture.
QTransform drawnTransform(LMImage* picture, unsigned int flags = 0x80000)
{
    TransformRecorder device;
    QPainter painter(&device);
    picture->drawReal(painter, flags);
    painter.end();
    EXPECT_EQ(device.transforms().size(), 1);
    return device.transforms().value(0);
}

void expectSameMapping(const QTransform& actual, const QTransform& expected)
{
    for (const QPointF& p : { QPointF(0, 0), QPointF(40, 0), QPointF(0, 30), QPointF(40, 30) }) {
        const QPointF a = actual.map(p);
        const QPointF e = expected.map(p);
        EXPECT_NEAR(a.x(), e.x(), 1e-6) << p.x() << "," << p.y();
        EXPECT_NEAR(a.y(), e.y(), 1e-6) << p.x() << "," << p.y();
    }
}

LMTSShape* sectorTopic(LMPage* page, unsigned int layout)
{
    LMTSShape* root = modeltest::addTopic(page, nullptr, kTypeMainTopic);
    modeltest::place(root, 300, 200, 120, 40);
    LMTSShape* topic = modeltest::addTopic(page, root, kTypeMainTopic);
    modeltest::place(topic, 500, 300, 120, 40);
    topic->m_layout = layout;
    topic->m_sectorStartAngle = 30;
    topic->m_sectorAngle = 40;
    topic->m_sectorMinRadius = 100;
    topic->m_sectorMaxRadius = 200;
    topic->m_sectorTextMode = 0;
    return topic;
}
} // namespace

TEST(PictureDraw, ThePageViewTransformFollowsTheItemTransform)
{
    Scene scene;
    LMImage* picture = pictureWithFile(scene.page(), 40, 30);
    modeltest::place(picture, 100, 50, 40, 30);
    const QTransform item = picture->globalTransformWithoutScale();
    expectSameMapping(drawnTransform(picture), item);

    const QTransform view(2, 0, 0, 2, 30, 40);
    scene.page()->deviceTransform = view;
    expectSameMapping(drawnTransform(picture), item * view);
}

TEST(PictureDraw, APictureOfASectorTopicTurnsAboutItsPin)
{
    Scene scene;
    // A sector of 30 to 70 degrees turns its content by the angle at the
    // picture's place along the sweep.
    LMTSShape* topic = sectorTopic(scene.page(), 30);
    LMImage* picture = pictureWithFile(scene.page(), 40, 30, topic);
    double angle = 0;
    topic->angleFromDiffShape(angle, false, picture->pin());
    ASSERT_GT(std::abs(angle), 1);

    const QPointF pin = picture->locPin();
    QTransform expected = picture->globalTransformWithoutScale();
    expected.translate(pin.x(), pin.y());
    expected.rotate(angle);
    expected.translate(-pin.x(), -pin.y());
    const QTransform drawn = drawnTransform(picture);
    expectSameMapping(drawn, expected);
    // The pin stays where it was.
    const QPointF pinOnPage = picture->globalTransformWithoutScale().map(pin);
    EXPECT_NEAR(drawn.map(pin).x(), pinOnPage.x(), 1e-6);
    EXPECT_NEAR(drawn.map(pin).y(), pinOnPage.y(), 1e-6);

    // Outside the sector layout nothing turns.
    topic->m_layout = 8;
    expectSameMapping(drawnTransform(picture), picture->globalTransformWithoutScale());
}
