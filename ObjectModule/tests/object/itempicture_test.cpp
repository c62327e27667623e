// A topic's pictures: queries, removal, unloading, and where a dragged
// picture lands.
#include "drawtesting.h"

#include "actionmanager.h"
#include "lmfloat.h"
#include "lmgifitem.h"
#include "lmimage.h"
#include "lmitemchangeaction.h"
#include "lmmark.h"
#include "lmtable.h"
#include "lmtsshape.h"
#include "undoitemdata.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using drawtest::Scene;

namespace {
LMTSShape* addTopic(LMPage* page, double x, double y, double w, double h)
{
    LMTSShape* topic = page->createObjectByType(kTypeMainTopic, -1, true)->objToTSShape();
    page->addShape(topic);
    topic->setWidth(w);
    topic->setHeight(h);
    topic->setLocPin(QPointF(x, y));
    topic->updateTransform();
    topic->updateOutline(false);
    return topic;
}

LMImage* addPicture(LMPage* page, LMObject* parent, double w = 20, double h = 10)
{
    LMImage* picture = new LMImage();
    drawtest::adopt(page, parent, picture);
    picture->setWidth(w);
    picture->setHeight(h);
    picture->setLocPin(QPointF(w / 2, h / 2));
    picture->updateTransform();
    return picture;
}

unsigned int maskOf(unsigned int id)
{
    LMItemChangeAction* step = ActionManager::pendingAction();
    return step ? step->getItemDataMask(id) : 0;
}

// The undo step of one drag, closed and dropped at the end of the test.
class PendingStep
{
public:
    explicit PendingStep(LMPage* page) { ActionManager::preUndoAction(page, 44); }
    ~PendingStep() { ActionManager::clearUndoAction(); }
};
} // namespace

TEST(ItemPicture, PictureQueries)
{
    Scene scene;
    LMTSShape* topic = addTopic(scene.page(), 100, 100, 80, 40);
    EXPECT_FALSE(topic->hasPicture());
    LMMark* mark = new LMMark();
    drawtest::adopt(scene.page(), topic, mark);
    EXPECT_FALSE(topic->hasPicture());
    EXPECT_EQ(topic->lastChildPicture(), nullptr);

    LMGifItem* animation = new LMGifItem();
    drawtest::adopt(scene.page(), topic, animation);
    EXPECT_TRUE(topic->hasPicture());

    LMImage* first = addPicture(scene.page(), topic);
    LMImage* last = addPicture(scene.page(), topic);
    LMMark* after = new LMMark();
    drawtest::adopt(scene.page(), topic, after);
    EXPECT_EQ(topic->lastChildPicture(), last);
    EXPECT_NE(first, last);
}

TEST(ItemPicture, RemovalNeedsARecordingStep)
{
    Scene scene;
    LMTSShape* topic = addTopic(scene.page(), 100, 100, 80, 40);
    LMImage* picture = addPicture(scene.page(), topic);
    topic->removePictures();
    EXPECT_EQ(picture->parent(), topic);

    ActionManager::preUndoAction(scene.page(), 34);
    topic->removePictures();
    EXPECT_EQ(picture->parent(), nullptr);
    EXPECT_EQ(scene.view().count(LMView::EventItemsDeleted), 1);
    ActionManager::addUndoAction();
    ASSERT_EQ(scene.document().m_actionManager.undoList().size(), 1);

    // Undo brings the very same picture back.
    scene.document().m_actionManager.undo(1);
    EXPECT_EQ(picture->parent(), topic);
}

TEST(ItemPicture, UnloadingKeepsTablesUnlessForced)
{
    Scene scene;
    LMTSShape* topic = addTopic(scene.page(), 100, 100, 80, 40);
    QPixmap bitmap(4, 4);
    bitmap.fill(Qt::red);
    LMImage* plain = addPicture(scene.page(), topic);
    plain->m_filePath = QStringLiteral("/nonexistent/plain.png");
    plain->m_pixmap = bitmap;
    LMImage* table = new LMImage();
    drawtest::adopt(scene.page(), topic, table);
    LMTable cells(nullptr);
    cells.resize(1, 1);
    table->setTableData(&cells);
    table->m_filePath = QStringLiteral("/nonexistent/table.png");
    table->m_pixmap = bitmap;
    LMImage* unsaved = addPicture(scene.page(), topic);
    unsaved->m_pixmap = bitmap;

    EXPECT_TRUE(topic->removeImageData(true, false));
    EXPECT_TRUE(plain->m_pixmap.isNull());
    EXPECT_FALSE(table->m_pixmap.isNull());
    EXPECT_FALSE(unsaved->m_pixmap.isNull()); // no file to reload it from

    EXPECT_FALSE(table->removeImageData(true, false));
    EXPECT_TRUE(topic->removeImageData(true, true));
    EXPECT_TRUE(table->m_pixmap.isNull());
}

TEST(ItemPicture, ReloadingFromTheFile)
{
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("p.png"));
    QImage file(6, 3, QImage::Format_ARGB32);
    file.fill(Qt::blue);
    ASSERT_TRUE(file.save(path));
    Scene scene;
    LMTSShape* topic = addTopic(scene.page(), 100, 100, 80, 40);
    LMImage* picture = addPicture(scene.page(), topic);
    picture->m_filePath = path;
    EXPECT_TRUE(topic->updatePixmapFromPath(true));
    EXPECT_EQ(picture->m_pixmap.size(), QSize(6, 3));
}

TEST(ItemPicture, DroppedIntoTheLeftOfAnotherTopic)
{
    Scene scene;
    LMTSShape* source = addTopic(scene.page(), 100, 100, 80, 40);
    LMTSShape* target = addTopic(scene.page(), 400, 100, 100, 40); // 350 .. 450
    LMImage* picture = addPicture(scene.page(), source);
    scene.view().m_float->setHoverShape(target);
    PendingStep step(scene.page());

    EXPECT_TRUE(picture->changePicturePos(QPointF(360, 100), QPointF()));
    EXPECT_EQ(picture->parent(), target);
    EXPECT_EQ(target->m_imagePos, 1u);
    EXPECT_EQ(maskOf(target->getID()), 0x2002u);
    EXPECT_EQ(maskOf(source->getID()), 0x2002u);
    EXPECT_EQ(maskOf(picture->getID()), 2u);
    EXPECT_EQ(scene.view().count(LMView::EventPictureMoved), 1);
    EXPECT_TRUE(scene.page()->m_layoutChanged);
}

TEST(ItemPicture, DropZonesOfATopic)
{
    struct Case
    {
        QPointF point;
        unsigned int position;
    };
    // The target spans 350 .. 450 by 80 .. 120.
    const Case cases[] = {
        { QPointF(440, 100), 3 }, { QPointF(400, 90), 0 }, { QPointF(400, 110), 2 }, { QPointF(360, 85), 1 },
        { QPointF(500, 100), 1 }, // outside every zone: unchanged
    };
    Scene scene;
    LMTSShape* target = addTopic(scene.page(), 400, 100, 100, 40);
    LMImage* picture = addPicture(scene.page(), target);
    scene.view().m_float->setHoverShape(target);
    target->m_imagePos = 2;
    for (const Case& c : cases) {
        EXPECT_TRUE(picture->changePicturePos(c.point, QPointF()));
        EXPECT_EQ(target->m_imagePos, c.position) << c.point.x() << "," << c.point.y();
    }
    // Dropped on its own position: nothing changes, the drop still counts.
    target->m_imagePos = 2;
    scene.view().events.clear();
    EXPECT_TRUE(picture->changePicturePos(QPointF(400, 110), QPointF()));
    EXPECT_EQ(scene.view().count(LMView::EventPictureMoved), 0);

    target->m_imagePos = 4; // behind the text
    EXPECT_TRUE(picture->changePicturePos(QPointF(360, 85), QPointF()));
    EXPECT_EQ(target->m_imagePos, 4u);
}

TEST(ItemPicture, SectorTopicsHaveTwoHalves)
{
    Scene scene;
    LMTSShape* central = addTopic(scene.page(), 0, 0, 100, 40);
    LMTSShape* target = addTopic(scene.page(), 400, 100, 100, 40);
    central->addSubShape(target, -1, true);
    target->m_layout = 30;
    LMImage* picture = addPicture(scene.page(), target);
    scene.view().m_float->setHoverShape(target);
    EXPECT_TRUE(picture->changePicturePos(QPointF(390, 85), QPointF())); // top middle, left half
    EXPECT_EQ(target->m_imagePos, 1u);
    EXPECT_TRUE(picture->changePicturePos(QPointF(410, 85), QPointF()));
    EXPECT_EQ(target->m_imagePos, 3u);
}

TEST(ItemPicture, DroppedOnEmptyCanvas)
{
    struct Case
    {
        QPointF grab;
        QPointF centre;
    };
    const Case cases[] = {
        { QPointF(10, 5), QPointF(500 - 10 + 10, 300 - 5 + 5) },
        { QPointF(0, 0), QPointF(500, 300) },
    };
    for (const Case& c : cases) {
        Scene scene;
        LMTSShape* topic = addTopic(scene.page(), 100, 100, 80, 40);
        LMImage* picture = addPicture(scene.page(), topic, 20, 10);
        PendingStep step(scene.page());
        EXPECT_TRUE(picture->changePicturePos(QPointF(500, 300), c.grab));
        EXPECT_EQ(picture->parent(), scene.page());
        EXPECT_EQ(picture->centerPt(), c.centre);
        EXPECT_EQ(maskOf(topic->getID()), 0x2002u);
        EXPECT_EQ(maskOf(picture->getID()), 2u);
        // Dropped outside every topic again, it stays where it is.
        EXPECT_FALSE(picture->changePicturePos(QPointF(10, 10), QPointF()));
    }
}

TEST(ItemPicture, NoDropWithoutViewOrDocument)
{
    LMPage* page = new LMPage(nullptr);
    page->addRef();
    LMImage* picture = addPicture(page, nullptr);
    EXPECT_FALSE(picture->changePicturePos(QPointF(1, 1), QPointF()));
    page->release();
}
