// The generator's watched workers, the calculation thread and the picture
// task: none may touch a shape that went away while they ran.
#include "../object/drawtesting.h"

#include "hand_drawn.h"
#include "hdcalcthread.h"
#include "justrun.h"
#include "lmshape.h"
#include "lmtsshape.h"

#include <QCoreApplication>
#include <QPen>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <mutex>

namespace {
LMShape* addSketchedTopic(LMPage* page, int index, double w = 60, double h = 30)
{
    LMShape* topic = page->createObjectByType(kTypeFloating, -1, true)->objToShape();
    page->addShape(topic);
    topic->setWidth(w + index);
    topic->setHeight(h);
    topic->setLocPin(QPointF(100 + 80 * index, 100));
    topic->updateTransform();
    topic->appendGeometry(drawtest::rectangleGeometry(w + index, h));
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

class InvalidateCountingView : public drawtest::RecordingView
{
public:
    void viewInvalidate() override { ++invalidations; }
    int invalidations = 0;
};

int opaquePixels(const QPixmap& pixmap)
{
    const QImage image = pixmap.toImage();
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    return n;
}

// Gives the shape its path and the picture key the drawing would use.
unsigned int readyForPicture(LMShape* shape)
{
    shape->getHandDrawnPathRealTime();
    shape->m_handDrawnHash = shape->getHandDrawnHash(shape->m_format);
    return shape->m_handDrawnHash;
}

void finishPictures()
{
    RoughGenerator::waitForPictures();
    QCoreApplication::processEvents();
}
} // namespace

TEST(RoughWorkers, CheckThreadReflectsTheWorkersFlags)
{
    RoughGenerator* generator = RoughGenerator::instance();
    auto first = std::make_unique<justRun>(generator);
    auto second = std::make_unique<justRun>(generator);
    generator->addWorker(first.get());
    generator->addWorker(second.get());

    generator->checkThread();
    EXPECT_FALSE(generator->anyWorkerRunning());

    first->onThreadStart();
    EXPECT_TRUE(first->running());
    EXPECT_FALSE(generator->anyWorkerRunning()); // only checkThread looks
    generator->checkThread();
    EXPECT_TRUE(generator->anyWorkerRunning());

    second->onThreadStart();
    first->onThreadEnd1(); // clears its flag and checks again: the second still runs
    EXPECT_FALSE(first->running());
    EXPECT_TRUE(generator->anyWorkerRunning());

    // A running worker destroyed leaves the list instead of dangling in it.
    second.reset();
    generator->checkThread();
    EXPECT_FALSE(generator->anyWorkerRunning());

    first->onThreadStart();
    first->onThreadEnd1();
    EXPECT_FALSE(generator->anyWorkerRunning());
    first.reset();
    generator->checkThread();
    EXPECT_FALSE(generator->anyWorkerRunning());
}

TEST(RoughWorkers, CalcThreadComputesThePathsOfItsShapes)
{
    drawtest::Scene scene;
    clearPathCache();
    QList<LMShape*> shapes;
    for (int i = 0; i < 6; ++i)
        shapes.append(addSketchedTopic(scene.page(), i));
    LMShape* gone = shapes.takeLast();
    LMShape* plain = addSketchedTopic(scene.page(), 7);
    plain->m_format.handDrawn.m_style = 0; // no hand-drawn fill: no job

    hdCalcThread thread;
    ASSERT_TRUE(thread.setShapes(QList<LMShape*>(shapes) << gone << shapes.first() << plain));
    EXPECT_EQ(thread.m_shapes.size(), 6); // the repeat and the plain shape are left out
    scene.page()->removeChild(gone, true); // deleted before the thread runs
    thread.start();
    ASSERT_TRUE(thread.wait(60000));
    QCoreApplication::processEvents();

    for (LMShape* shape : qAsConst(shapes)) {
        const QPainterPath path = shape->handDrawnPath();
        EXPECT_FALSE(path.isEmpty()) << shape->getID();
        // The same path as the shape computes on its own thread, from the cache.
        shape->setHandDrawnPath(QPainterPath());
        shape->getHandDrawnPathRealTime();
        EXPECT_EQ(shape->handDrawnPath(), path) << shape->getID();
    }
    EXPECT_TRUE(plain->handDrawnPath().isEmpty());
}

TEST(RoughWorkers, AWorkerDestroyedWhileItsThreadRunsWaitsForIt)
{
    drawtest::Scene scene;
    clearPathCache();
    QList<LMShape*> shapes;
    for (int i = 0; i < 40; ++i)
        shapes.append(addSketchedTopic(scene.page(), i, 200, 150));
    auto worker = std::make_unique<justRun>(RoughGenerator::instance());
    ASSERT_TRUE(worker->calcThread()->setShapes(shapes));
    worker->calcThread()->start();
    worker.reset(); // would end the process if the thread were left running
    for (LMShape* shape : qAsConst(shapes))
        scene.page()->removeChild(shape, true);
    QCoreApplication::processEvents(); // the results find no shapes
}

TEST(RoughWorkers, GetPicFilesAPictureOfThePath)
{
    InvalidateCountingView view;
    drawtest::Scene scene;
    scene.document().setView(&view);
    LMShape* shape = addSketchedTopic(scene.page(), 0, 100, 40);
    const unsigned int key = readyForPicture(shape);
    ASSERT_NE(key, 0u);
    ASSERT_FALSE(shape->handDrawnPath().isEmpty());
    scene.page()->m_dirtyRect = QRectF();

    const QRectF outline = shape->getOutline(true, false);
    RoughGenerator::instance()->getPic(shape, QPen(Qt::black, 2), QSize(-1, -1), key, 2.0);
    finishPictures();

    const QPixmap* picture = scene.page()->topicPixmaps[1].find(key);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->size(), QSize(qRound(outline.width() * 2 + 60), qRound(outline.height() * 2 + 60)));
    EXPECT_GT(opaquePixels(*picture), 100);
    EXPECT_EQ(scene.page()->topicPixmaps[0].find(key), nullptr); // the first cache is the drawing's
    EXPECT_TRUE(scene.page()->m_dirtyRect.contains(shape->getOutline2(15)));
    EXPECT_EQ(view.invalidations, 1);
}

TEST(RoughWorkers, GetPicAfterTheShapeWentAway)
{
    InvalidateCountingView view;
    drawtest::Scene scene;
    scene.document().setView(&view);
    // Deleted, given another look, or its whole document closed right after
    // the call: the task still finishes, and files nothing.
    for (int round = 0; round < 3; ++round) {
        LMShape* shape = addSketchedTopic(scene.page(), round, 150, 100);
        const unsigned int key = readyForPicture(shape);
        RoughGenerator::instance()->getPic(shape, QPen(Qt::black, 2), QSize(), key, 3.0);
        if (round == 0)
            scene.page()->removeChild(shape, true);
        else
            shape->m_handDrawnHash = key + 1;
        finishPictures();
        EXPECT_EQ(scene.page()->topicPixmaps[1].find(key), nullptr) << round;
    }
    auto* document = new LMDocument();
    auto* page = new LMPage(document);
    document->addPage(page);
    LMShape* shape = addSketchedTopic(page, 0, 150, 100);
    RoughGenerator::instance()->getPic(shape, QPen(Qt::black, 2), QSize(), readyForPicture(shape), 3.0);
    delete document;
    finishPictures();
    EXPECT_EQ(view.invalidations, 0);
}

TEST(RoughWorkers, GetPicRefuses)
{
    InvalidateCountingView view;
    drawtest::Scene scene;
    scene.document().setView(&view);
    RoughGenerator* generator = RoughGenerator::instance();
    generator->getPic(nullptr, QPen(), QSize(), 1, 1.0);

    LMShape* huge = addSketchedTopic(scene.page(), 0, 1200, 900); // above a million square units
    generator->getPic(huge, QPen(), QSize(), readyForPicture(huge), 1.0);
    LMShape* stale = addSketchedTopic(scene.page(), 1);
    generator->getPic(stale, QPen(), QSize(), readyForPicture(stale) + 1, 1.0);
    LMShape* scaled = addSketchedTopic(scene.page(), 2);
    const unsigned int key = readyForPicture(scaled);
    for (double scale : { 1e12, -5.0, std::nan("") })
        generator->getPic(scaled, QPen(), QSize(), key, scale);
    finishPictures();
    EXPECT_EQ(scene.page()->topicPixmaps[1].size(), 0);
    EXPECT_EQ(view.invalidations, 0);
}
