// The picture on the canvas: table outlines and hits, resizing by the
// table, dropping, locking and finding in table cells.
#include "picturetesting.h"

#include "actionmanager.h"
#include "lmitemchangeaction.h"
#include "lmtable.h"
#include "lmtext.h"
#include "tableuihandler.h"

#include "../object/modeltesting.h"

#include <gtest/gtest.h>

using drawtest::Scene;

namespace {
LMImage* tablePicture(
    LMPage* page, int rows, int columns, double columnWidth, double rowHeight, LMObject* parent = nullptr)
{
    LMImage* picture = new LMImage();
    drawtest::adopt(page, parent, picture);
    LMTable table(nullptr);
    table.resize(rows, columns, columnWidth, rowHeight);
    picture->setTableData(&table);
    modeltest::place(
        picture, picture->width() / 2, picture->height() / 2, picture->width(), picture->height());
    return picture;
}
} // namespace

TEST(PictureCanvas, TableOutlineAndHits)
{
    Scene scene;
    LMImage* table = tablePicture(scene.page(), 2, 2, 50, 25);
    ASSERT_EQ(table->LMItem::getOutline2(0), QRectF(0, 0, 100, 50));
    EXPECT_EQ(table->getOutline2(0), QRectF(-15, -15, 119, 69));
    EXPECT_TRUE(table->isPtOnObj(QPointF(-10, 25)));

    LMImage* plain = picturetest::pictureWithFile(scene.page(), 100, 50);
    EXPECT_FALSE(plain->isPtOnObj(QPointF(-10, 25)));
    EXPECT_TRUE(plain->isPtOnObj(QPointF(10, 25)));

    // A table without rows is dropped on the first outline.
    LMImage* emptied = tablePicture(scene.page(), 2, 2, 50, 25);
    emptied->m_table->resize(0, 2);
    EXPECT_EQ(emptied->getOutline2(0), emptied->LMItem::getOutline2(0));
    EXPECT_EQ(emptied->m_table, nullptr);
}

TEST(PictureCanvas, ResizingATablePictureResizesTheTable)
{
    Scene scene;
    LMImage* table = tablePicture(scene.page(), 2, 2, 50, 25);
    table->scaleOffset(20, 10, 14);
    EXPECT_DOUBLE_EQ(table->m_table->width(), 120);
    EXPECT_DOUBLE_EQ(table->m_table->height(), 60);
    EXPECT_DOUBLE_EQ(table->width(), 120);
    EXPECT_DOUBLE_EQ(table->height(), 60);
}

TEST(PictureCanvas, FindLooksIntoCellsOnlyWhenAsked)
{
    Scene scene;
    LMImage* table = tablePicture(scene.page(), 2, 2, 50, 25);
    table->m_table->setCellText(0, 0, QStringLiteral("Quarterly budget"));
    table->m_table->setCellText(1, 1, QStringLiteral("budget total"));
    QVector<TextFindResult> results;
    EXPECT_FALSE(table->findFromRichTexts(QStringLiteral("budget"), results, 0));
    EXPECT_TRUE(results.isEmpty());
    EXPECT_FALSE(table->findFromRichTexts(QStringLiteral("budget"), results, 0x40));
    ASSERT_EQ(results.size(), 2);
    EXPECT_EQ(results.at(0).kind, 3);
    EXPECT_EQ(results.at(0).itemID, table->getID());
    EXPECT_EQ(results.at(0).pageID, scene.page()->getID());
    EXPECT_FALSE(table->findFromRichTexts(QString(), results, 0x40));
    EXPECT_EQ(results.size(), 2);
}

TEST(PictureCanvas, LockingEndsTheCellEdit)
{
    Scene scene;
    LMImage* table = tablePicture(scene.page(), 2, 2, 50, 25);
    table->m_table->uiHandler()->beginEdit(1, 0);
    ASSERT_TRUE(table->m_table->uiHandler()->isEditing());
    table->setLocked(true);
    EXPECT_FALSE(table->m_table->uiHandler()->isEditing());
    EXPECT_TRUE(table->m_locked);
}

TEST(PictureCanvas, DroppingAFreePictureOnEmptyCanvasMovesIt)
{
    Scene scene;
    LMImage* picture = picturetest::pictureWithFile(scene.page(), 40, 20);
    ActionManager::preUndoAction(scene.page(), 44);
    picture->postMoveEvent(QPointF(300, 200), QPointF(30, 15));
    LMItemChangeAction* step = ActionManager::pendingAction();
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->getItemDataMask(picture->getID()), 2u);
    ActionManager::clearUndoAction();
    EXPECT_EQ(picture->pin(), QPointF(50, 25));
    EXPECT_EQ(picture->parent(), scene.page());
}

TEST(PictureCanvas, PositionIsTheTopLeftOnThePage)
{
    Scene scene;
    LMImage* picture = picturetest::pictureWithFile(scene.page(), 40, 20);
    modeltest::place(picture, 120, 60, 40, 20);
    EXPECT_EQ(picture->position(), QPointF(100, 50));
}

TEST(PictureCanvas, PositionFollowsThePageViewTransform)
{
    Scene scene;
    LMImage* picture = picturetest::pictureWithFile(scene.page(), 40, 30);
    modeltest::place(picture, 100, 50, 40, 30);
    const QTransform item = picture->globalTransformWithoutScale();
    const QPointF plain = picture->position();
    EXPECT_DOUBLE_EQ(plain.x(), item.dx() / item.m11());
    EXPECT_DOUBLE_EQ(plain.y(), item.dy() / item.m22());

    // Zoomed by 2 and scrolled by (30, 40): the translation counts at the zoom.
    scene.page()->deviceTransform = QTransform(2, 0, 0, 2, 30, 40);
    const QPointF viewed = picture->position();
    EXPECT_DOUBLE_EQ(viewed.x(), plain.x() + 15);
    EXPECT_DOUBLE_EQ(viewed.y(), plain.y() + 20);
}

TEST(PictureCanvas, FindThroughATopicReachesItsTablePictures)
{
    Scene scene;
    LMTSShape* topic = modeltest::addTopic(scene.page(), nullptr, kTypeMainTopic);
    modeltest::place(topic, 300, 200, 120, 40);
    topic->text()->setHtml(QStringLiteral("budget review"));
    LMImage* table = tablePicture(scene.page(), 2, 2, 50, 25, topic);
    table->m_table->setCellText(0, 1, QStringLiteral("budget"));
    LMImage* plain = picturetest::pictureWithFile(scene.page(), 20, 20, topic);
    ASSERT_FALSE(plain->isTable());

    // The table scope finds the cell through the topic, not the topic's text.
    QVector<TextFindResult> results;
    EXPECT_FALSE(topic->findFromRichTexts(QStringLiteral("budget"), results, 0x40));
    ASSERT_EQ(results.size(), 1);
    EXPECT_EQ(results.at(0).kind, 3);
    EXPECT_EQ(results.at(0).itemID, table->getID());
    EXPECT_EQ(results.at(0).pageID, scene.page()->getID());

    // Without it the topic's own text answers and the cells stay unsearched.
    results.clear();
    topic->findFromRichTexts(QStringLiteral("budget"), results, 0);
    ASSERT_EQ(results.size(), 1);
    EXPECT_EQ(results.at(0).kind, 0);
    EXPECT_EQ(results.at(0).itemID, topic->getID());

    results.clear();
    topic->findFromRichTexts(QString(), results, 0x40);
    EXPECT_TRUE(results.isEmpty());
}
