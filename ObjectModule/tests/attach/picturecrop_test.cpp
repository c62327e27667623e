// Cropping, quarter turns and mirroring of a pure picture.
#include "picturetesting.h"

#include "lmmark.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <gtest/gtest.h>

using drawtest::Scene;
using picturetest::pictureWithFile;

namespace {
void expectRect(const QRectF& actual, const QRectF& expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9);
    EXPECT_NEAR(actual.width(), expected.width(), 1e-9);
    EXPECT_NEAR(actual.height(), expected.height(), 1e-9);
}

QColor filePixel(const QString& path, int x, int y)
{
    return QColor::fromRgba(QImage(path).pixel(x, y));
}
} // namespace

TEST(PictureCrop, CropAndBack)
{
    Scene scene;
    LMImage* picture = pictureWithFile(scene.page(), 400, 300);
    const QString original = picture->m_filePath;

    picture->crop(QRectF(0.25, 0.25, 0.5, 0.5));
    EXPECT_TRUE(picture->isCropped());
    EXPECT_EQ(picture->width(), 200);
    EXPECT_EQ(picture->height(), 150);
    EXPECT_EQ(picture->m_croppingOriginalSize, QSizeF(400, 300));
    EXPECT_EQ(picture->m_croppingOriginalPath, original);
    EXPECT_NE(picture->m_filePath, original);
    EXPECT_EQ(QImageReader(picture->m_filePath).size(), QSize(200, 150));
    // The crop's centre stays where it was on the page.
    EXPECT_EQ(picture->pin(), QPointF(200, 150));

    // A second crop is taken from the uncropped picture.
    picture->crop(QRectF(0, 0, 1, 1));
    EXPECT_EQ(picture->width(), 400);
    EXPECT_EQ(picture->height(), 300);
    EXPECT_EQ(QImageReader(picture->m_filePath).size(), QSize(400, 300));

    picture->crop(QRectF(0, 0, 0.5, 1));
    picture->resetCrop();
    EXPECT_FALSE(picture->isCropped());
    EXPECT_EQ(picture->m_filePath, original);
    EXPECT_EQ(picture->width(), 400);
    expectRect(picture->m_croppingRectRatio, QRectF(0, 0, 1, 1));
}

TEST(PictureCrop, EmptyCropsAreRefused)
{
    Scene scene;
    LMImage* picture = pictureWithFile(scene.page(), 400, 300);
    const QString original = picture->m_filePath;
    picture->crop(QRectF(0.2, 0.2, 0, 0.5));
    EXPECT_FALSE(picture->isCropped());
    EXPECT_EQ(picture->m_filePath, original);

    picture->crop(QRectF(0.5, 0, 0.5, 1));
    picture->crop(QRectF(0.2, 0.2, 0, 0.5));
    EXPECT_TRUE(picture->isCropped());
    EXPECT_EQ(picture->m_filePath, original);
    EXPECT_EQ(picture->width(), 400);
    expectRect(picture->m_croppingRectRatio, QRectF(0, 0, 1, 1));

    // Resetting an uncropped picture changes nothing.
    LMImage* plain = pictureWithFile(scene.page(), 40, 30);
    const QString plainPath = plain->m_filePath;
    plain->resetCrop();
    EXPECT_EQ(plain->m_filePath, plainPath);
}

TEST(PictureCrop, SmallCropsKeepFullResolution)
{
    Scene scene;
    LMImage* picture = pictureWithFile(scene.page(), 400, 300);
    picture->m_pixmap = picture->m_pixmap.scaled(100, 75);
    picture->crop(QRectF(0, 0, 0.25, 0.25));
    // The display copy would be 25 x 19: under 10,000 pixels the 100 x 75
    // crop of the file is kept instead.
    EXPECT_EQ(picture->m_pixmap.size(), QSize(100, 75));
}

TEST(PictureCrop, QuarterTurns)
{
    Scene scene;
    LMImage* picture = pictureWithFile(scene.page(), 400, 300);
    picture->rotate90(true);
    EXPECT_EQ(picture->width(), 300);
    EXPECT_EQ(picture->height(), 400);
    EXPECT_EQ(QImageReader(picture->m_filePath).size(), QSize(300, 400));
    // The red left half is now on top.
    EXPECT_EQ(filePixel(picture->m_filePath, 150, 20), QColor(Qt::red));
    EXPECT_EQ(filePixel(picture->m_filePath, 150, 380), QColor(Qt::blue));

    LMImage* cropped = pictureWithFile(scene.page(), 400, 300);
    cropped->crop(QRectF(0, 0, 0.5, 1));
    cropped->rotate90(true);
    expectRect(cropped->m_croppingRectRatio, QRectF(0, 0, 1, 0.5));
    EXPECT_EQ(cropped->m_croppingOriginalSize, QSizeF(300, 400));
    EXPECT_EQ(QImageReader(cropped->m_croppingOriginalPath).size(), QSize(300, 400));

    cropped->rotate90(false);
    expectRect(cropped->m_croppingRectRatio, QRectF(0, 0, 0.5, 1));
}

TEST(PictureCrop, Mirror)
{
    Scene scene;
    LMImage* picture = pictureWithFile(scene.page(), 400, 300);
    picture->crop(QRectF(0.1, 0, 0.3, 1));
    picture->horMirror();
    expectRect(picture->m_croppingRectRatio, QRectF(0.6, 0, 0.3, 1));
    EXPECT_EQ(filePixel(picture->m_croppingOriginalPath, 20, 150), QColor(Qt::blue));
    EXPECT_EQ(filePixel(picture->m_croppingOriginalPath, 380, 150), QColor(Qt::red));
    EXPECT_EQ(picture->width(), 120);
}

TEST(PictureCrop, MissingSourceIsNotReplacedByAnEmptyFile)
{
    Scene scene;
    LMImage* picture = pictureWithFile(scene.page(), 400, 300);
    const QString path = picture->m_filePath;
    QFile::remove(path);
    const int names = scene.page()->m_imageNames.size();
    picture->rotate90(true);
    picture->horMirror();
    picture->crop(QRectF(0.25, 0.25, 0.5, 0.5));
    EXPECT_EQ(picture->m_filePath, path);
    EXPECT_EQ(picture->width(), 400);
    EXPECT_FALSE(picture->isCropped());
    EXPECT_EQ(scene.page()->m_imageNames.size(), names);
}

TEST(PictureCrop, OnlyPurePictures)
{
    Scene scene;
    LMImage* formula = pictureWithFile(scene.page(), 400, 300);
    formula->m_mathMml = QStringLiteral("<math/>");
    const QString path = formula->m_filePath;
    formula->crop(QRectF(0, 0, 0.5, 0.5));
    formula->rotate90(true);
    formula->horMirror();
    EXPECT_EQ(formula->m_filePath, path);
    EXPECT_EQ(formula->width(), 400);
}

TEST(PictureCrop, ResetSizeAndProportions)
{
    LMImage picture;
    EXPECT_EQ(picture.getResetSize(), QSize(-1, -1));
    picture.m_pixmap = QPixmap(300, 300);
    EXPECT_EQ(picture.getResetSize(), QSize(200, 200));
    picture.m_pixmap = QPixmap(201, 199);
    EXPECT_EQ(picture.getResetSize(), QSize(201, 199));
    picture.m_pixmap = QPixmap(100, 50);
    EXPECT_EQ(picture.getResetSize(), QSize(100, 50));

    picture.m_filePath = QStringLiteral("/nonexistent/x.png");
    EXPECT_EQ(picture.getRealWhRatio(), -1.0);
    EXPECT_FALSE(picture.isAspectRatioChanged());

    Scene scene;
    LMImage* real = pictureWithFile(scene.page(), 400, 200);
    EXPECT_DOUBLE_EQ(real->getRealWhRatio(), 2.0);
    EXPECT_FALSE(real->isAspectRatioChanged());
    real->setHeight(100);
    EXPECT_TRUE(real->isAspectRatioChanged());
}
