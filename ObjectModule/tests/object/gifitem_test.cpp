// Animated pictures: loading every frame, playing, pausing, stopping,
// jumping, and the page's frame advance.
#include "drawtesting.h"
#include "modeltesting.h"

#include "lmgifitem.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using drawtest::Scene;

namespace {
const QColor kFrameColours[]
    = { QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255), QColor(255, 255, 0), QColor(255, 0, 255),
          QColor(0, 255, 255), QColor(128, 0, 0), QColor(0, 128, 0), QColor(0, 0, 128), QColor(128, 128, 0) };

QRgb shown(const LMGifItem* item)
{
    return item->m_pixmap.toImage().pixel(1, 1) | 0xFF000000u;
}

LMGifItem* addGif(LMPage* page)
{
    LMGifItem* item = page->createObjectByType(kTypeGifItem, -1, true)->objToGifItem();
    page->addShape(item);
    return item;
}
} // namespace

TEST(GifItem, LoadsEveryFrameAndWrapsAround)
{
    Scene scene;
    LMGifItem* item = addGif(scene.page());
    ASSERT_TRUE(item->loadFromFile(modeltest::dataPath(QStringLiteral("object/tenframes.gif"))));
    EXPECT_EQ(item->frameCount(), 10);
    EXPECT_EQ(item->frames().size(), 10);
    EXPECT_EQ(item->currentFrame(), 0);
    EXPECT_TRUE(item->isPlaying());
    EXPECT_TRUE(scene.page()->isGifRegistered(item));
    EXPECT_EQ(item->width(), 8.0);
    EXPECT_EQ(shown(item), kFrameColours[0].rgb());
    for (int i = 1; i <= 10; ++i) {
        scene.page()->onGifFrameUpdate();
        EXPECT_EQ(item->currentFrame(), i % 10);
        EXPECT_EQ(shown(item), kFrameColours[i % 10].rgb());
    }
}

TEST(GifItem, OneFrameNeverChanges)
{
    Scene scene;
    LMGifItem* item = addGif(scene.page());
    ASSERT_TRUE(item->loadFromFile(modeltest::dataPath(QStringLiteral("object/oneframe.gif"))));
    item->updateToNextFrame();
    EXPECT_EQ(item->currentFrame(), 0);
}

TEST(GifItem, JumpsOnlyToExistingFrames)
{
    Scene scene;
    LMGifItem* item = addGif(scene.page());
    ASSERT_TRUE(item->loadFromFile(modeltest::dataPath(QStringLiteral("object/tenframes.gif"))));
    item->jumpToFrame(10);
    item->jumpToFrame(-1);
    EXPECT_EQ(item->currentFrame(), 0);
    item->jumpToFrame(9);
    EXPECT_EQ(item->currentFrame(), 9);
    EXPECT_EQ(shown(item), kFrameColours[9].rgb());
}

TEST(GifItem, PausePlayAndStop)
{
    Scene scene;
    LMGifItem* item = addGif(scene.page());
    ASSERT_TRUE(item->loadFromFile(modeltest::dataPath(QStringLiteral("object/tenframes.gif"))));
    item->updateOutline(false);
    item->pause();
    scene.page()->onGifFrameUpdate();
    EXPECT_EQ(item->currentFrame(), 0);
    EXPECT_TRUE(scene.page()->isGifRegistered(item));
    item->play();
    scene.page()->onGifFrameUpdate();
    scene.page()->onGifFrameUpdate();
    EXPECT_EQ(item->currentFrame(), 2);

    item->pause();
    scene.page()->m_dirtyRect = QRectF();
    item->stop();
    EXPECT_EQ(item->currentFrame(), 0);
    EXPECT_EQ(shown(item), kFrameColours[0].rgb());
    EXPECT_FALSE(scene.page()->m_dirtyRect.isNull()); // repainted
    item->play();
    item->stop();
    EXPECT_FALSE(scene.page()->isGifRegistered(item));
}

TEST(GifItem, SetBitmapWithTheGifSuffixLoadsTheAnimation)
{
    Scene scene;
    LMGifItem* item = addGif(scene.page());
    QPixmap still(3, 3);
    still.fill(Qt::black);
    item->setBitmap(
        still, QStringLiteral("GIF"), modeltest::dataPath(QStringLiteral("object/tenframes.gif")), false);
    EXPECT_EQ(item->frameCount(), 10);

    LMGifItem* plain = addGif(scene.page());
    plain->setBitmap(still, QStringLiteral("png"), QStringLiteral("/nowhere/still.png"), false);
    EXPECT_EQ(plain->frameCount(), 0);
    EXPECT_EQ(plain->m_pixmap.size(), QSize(3, 3));
    EXPECT_EQ(plain->m_format, QStringLiteral("PNG"));
}

TEST(GifItem, AFileThatIsNoAnimationChangesNothing)
{
    Scene scene;
    LMGifItem* item = addGif(scene.page());
    QPixmap still(3, 3);
    still.fill(Qt::black);
    item->m_pixmap = still;
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("text.gif"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("plain words, no picture");
    file.close();
    EXPECT_FALSE(item->loadFromFile(path));
    EXPECT_EQ(item->m_pixmap.size(), QSize(3, 3));
    EXPECT_FALSE(item->isPlaying());
    EXPECT_FALSE(scene.page()->isGifRegistered(item));
}

TEST(GifItem, FramesAdvanceOnlyWhenThePageIsShownAndEnabled)
{
    Scene scene;
    LMGifItem* item = addGif(scene.page());
    ASSERT_TRUE(item->loadFromFile(modeltest::dataPath(QStringLiteral("object/tenframes.gif"))));
    scene.page()->updateGifFrames();
    EXPECT_EQ(item->currentFrame(), 0);
    scene.page()->setGifAnimationEnabled(true);
    scene.page()->m_pageVisible = true;
    scene.page()->updateGifFrames();
    EXPECT_EQ(item->currentFrame(), 1);
}

TEST(GifItem, ACloneIsAnimatedAndTheDisplaySwitchHidesIt)
{
    Scene scene;
    LMGifItem* item = addGif(scene.page());
    ASSERT_TRUE(item->loadFromFile(modeltest::dataPath(QStringLiteral("object/tenframes.gif"))));
    item->jumpToFrame(4);
    LMGifItem* copy = item->clone(0)->objToGifItem();
    EXPECT_EQ(copy->frameCount(), 10);
    EXPECT_EQ(copy->currentFrame(), 4);
    EXPECT_TRUE(copy->isPlaying());
    copy->release();

    item->setOutlineRect(QRectF(0, 0, 8, 6));
    scene.page()->updateDZMat(0);
    QImage image = drawtest::canvas(10, 10);
    LMDocument::s_config.m_showImage = false;
    {
        QPainter painter(&image);
        item->draw(painter, 0);
    }
    EXPECT_EQ(drawtest::paintedPixels(image, image.rect()), 0);
    LMDocument::s_config.m_showImage = true;
    {
        QPainter painter(&image);
        item->draw(painter, 0);
    }
    EXPECT_EQ(drawtest::pixel(image, 2, 2).rgb(), kFrameColours[4].rgb());
}
