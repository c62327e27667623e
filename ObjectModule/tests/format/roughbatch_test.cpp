// The hand-drawn batch: how the queue is split over the pool, and that the
// pool's tasks never touch a shape or a document that went away while they
// ran. Also run under ThreadSanitizer: configure a tree with
// -fsanitize=thread, build lmobjectmodule_tests and run it with
// TSAN_OPTIONS=suppressions=ObjectModule/tests/tsan-qt.supp and
// --gtest_filter='RoughBatch.*'.
#include "../object/drawtesting.h"

#include "hand_drawn.h"
#include "lmshape.h"
#include "lmtsshape.h"

#include <QCoreApplication>
#include <mutex>

#include <gtest/gtest.h>

#include <memory>

namespace {
LMShape* addSketchedTopic(LMPage* page, int index)
{
    // Every topic a different size, so every one is a cache miss.
    const double w = 40 + (index % 50);
    const double h = 20 + (index / 50);
    LMShape* topic = page->createObjectByType(kTypeFloating, -1, true)->objToShape();
    page->addShape(topic);
    topic->setWidth(w);
    topic->setHeight(h);
    topic->setLocPin(QPointF(60 + 10 * index, 60));
    topic->updateTransform();
    topic->appendGeometry(drawtest::rectangleGeometry(w, h));
    topic->updateOutline(false);
    topic->text()->setHtml(QString());
    topic->m_format.fill.setSolidColor(LMColor(QColor(30, 90, 200)));
    topic->m_format.handDrawn.m_style = 1 + index % 5;
    topic->m_format.handDrawn.m_gap = 5;
    topic->m_format.handDrawn.m_width = 1;
    topic->m_format.handDrawn.m_angle = 30;
    return topic;
}

void clearPathCache()
{
    const std::lock_guard<std::mutex> lock(LMShape::s_handDrawnCacheMutex);
    RoughGenerator::s_RoughPathCache.clear();
}

// Queues the shapes as the view's hand-drawn command does.
void queue(const QVector<LMShape*>& shapes)
{
    RoughGenerator::s_needRoughShape.clear();
    for (LMShape* shape : shapes) {
        shape->setHandDrawnPath(QPainterPath());
        shape->getHandDrawnPath();
    }
}

void finishBatch()
{
    RoughGenerator::instance()->waitForDone();
    QCoreApplication::processEvents();
}
} // namespace

TEST(RoughBatch, SplitsIntoOneOrFiveTasks)
{
    struct Case
    {
        int queued;
        QVector<int> sizes;
    };
    const Case cases[] = {
        { 0, { 0 } }, // an empty queue still starts its one task
        { 1, { 1 } },
        { 19, { 19 } },
        { 20, { 4, 4, 4, 4, 4 } },
        { 23, { 4, 4, 4, 4, 7 } }, // the rest goes to the last task
        { 500, { 100, 100, 100, 100, 100 } },
    };
    for (const Case& c : cases) {
        const QVector<QPair<int, int>> ranges = RoughGenerator::splitBatch(c.queued);
        ASSERT_EQ(ranges.size(), c.sizes.size()) << c.queued;
        int next = 0;
        for (int i = 0; i < ranges.size(); ++i) {
            EXPECT_EQ(ranges[i].first, next) << c.queued; // in queue order, no gaps
            EXPECT_EQ(ranges[i].second - ranges[i].first, c.sizes[i]) << c.queued << " task " << i;
            next = ranges[i].second;
        }
        EXPECT_EQ(next, c.queued);
    }
}

TEST(RoughBatch, EveryQueuedShapeGetsItsPath)
{
    drawtest::Scene scene;
    clearPathCache();
    QVector<LMShape*> shapes;
    for (int i = 0; i < 23; ++i)
        shapes.append(addSketchedTopic(scene.page(), i));
    queue(shapes);
    ASSERT_EQ(RoughGenerator::s_needRoughShape.size(), 23);
    RoughGenerator::instance()->doThread(false);
    finishBatch();
    for (int i = 0; i < shapes.size(); ++i)
        EXPECT_FALSE(shapes[i]->handDrawnPath().isEmpty()) << i;

    // The paths are cached now: a new batch takes them at once and queues nothing.
    queue(shapes);
    EXPECT_TRUE(RoughGenerator::s_needRoughShape.isEmpty());
    EXPECT_FALSE(shapes[7]->handDrawnPath().isEmpty());
}

TEST(RoughBatch, AShapeDeletedWhileQueuedLeavesTheQueue)
{
    drawtest::Scene scene;
    clearPathCache();
    LMShape* kept = addSketchedTopic(scene.page(), 0);
    LMShape* gone = addSketchedTopic(scene.page(), 1);
    queue({ kept, gone });
    ASSERT_EQ(RoughGenerator::s_needRoughShape.size(), 2);
    scene.page()->removeChild(gone, true);
    ASSERT_EQ(RoughGenerator::s_needRoughShape.size(), 1);
    RoughGenerator::instance()->doThread(false);
    finishBatch();
    EXPECT_FALSE(kept->handDrawnPath().isEmpty());
}

TEST(RoughBatch, AResultForAShapeThatChangedStyleIsDropped)
{
    drawtest::Scene scene;
    clearPathCache();
    LMShape* shape = addSketchedTopic(scene.page(), 0);
    queue({ shape });
    RoughGenerator::instance()->doThread(false);
    shape->m_format.handDrawn.m_gap = 9; // the user chose another style meanwhile
    finishBatch();
    EXPECT_TRUE(shape->handDrawnPath().isEmpty());
}

TEST(RoughBatch, ADocumentClosedMidBatch)
{
    clearPathCache();
    auto* document = new LMDocument();
    auto* page = new LMPage(document);
    document->addPage(page);
    QVector<LMShape*> shapes;
    for (int i = 0; i < 100; ++i)
        shapes.append(addSketchedTopic(page, i));
    queue(shapes);
    RoughGenerator::instance()->doThread(false);
    delete document; // waits for the pool; the results still posted find no page
    QCoreApplication::processEvents();
    EXPECT_TRUE(RoughGenerator::s_needRoughShape.isEmpty()); // the shapes left the queue as they went
}

// Run this one under ThreadSanitizer too: the pool computes while the GUI
// thread deletes half of the shapes and draws the rest.
TEST(RoughBatch, FiveHundredShapesWithDeletions)
{
    drawtest::Scene scene;
    clearPathCache();
    QVector<LMShape*> shapes;
    for (int i = 0; i < 500; ++i)
        shapes.append(addSketchedTopic(scene.page(), i));
    queue(shapes);
    ASSERT_EQ(RoughGenerator::s_needRoughShape.size(), 500);
    RoughGenerator::instance()->doThread(false);
    RoughGenerator::s_needRoughShape.clear();

    QVector<LMShape*> kept;
    for (int i = 0; i < shapes.size(); ++i) {
        if (i % 2)
            scene.page()->removeChild(shapes[i], true);
        else
            kept.append(shapes[i]);
    }
    // Reads on the GUI thread while the pool writes the cache.
    QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    for (int round = 0; round < 3; ++round) {
        for (LMShape* shape : qAsConst(kept)) {
            shape->handDrawnBounds();
            shape->draw(painter, 0);
        }
        QCoreApplication::processEvents();
    }
    painter.end();
    finishBatch();
    for (int i = 0; i < kept.size(); ++i)
        EXPECT_FALSE(kept[i]->handDrawnPath().isEmpty()) << i;
}

TEST(HandDrawnPreview, StyleZeroPreviewsTheLookSwitchedOff)
{
    drawtest::Scene scene;
    LMShape* shape = addSketchedTopic(scene.page(), 3);
    shape->getPreHandDrawnPath(1, 4, 2, 45);
    EXPECT_FALSE(shape->preHandDrawnPath().isEmpty());
    shape->getPreHandDrawnPath(0, 0, 0, 0);
    EXPECT_TRUE(shape->preHandDrawnPath().isEmpty());
    shape->getPreHandDrawnPath(6, 4, 2, 45); // beyond the kinds: nothing changes
    EXPECT_TRUE(shape->preHandDrawnPath().isEmpty());
}
