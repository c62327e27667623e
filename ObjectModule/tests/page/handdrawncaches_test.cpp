// The hand-drawn caches over many zoom steps: the page's fill pictures are
// keyed by the zoom and the path cache by the size, so both grow with every
// step and must stay within their budgets.
#include "../object/drawtesting.h"

#include "hand_drawn.h"
#include "lmopenglimagegenerator.h"
#include "lmshape.h"
#include "lmtsshape.h"

#include <QCoreApplication>
#include <mutex>

#include <gtest/gtest.h>

namespace {
LMShape* addHandDrawnTopic(LMPage* page, double x, double y, double w, double h)
{
    LMShape* topic = page->createObjectByType(kTypeFloating, -1, true)->objToShape();
    page->addShape(topic);
    topic->setWidth(w);
    topic->setHeight(h);
    topic->setLocPin(QPointF(x, y));
    topic->updateTransform();
    topic->appendGeometry(drawtest::rectangleGeometry(w, h));
    topic->updateOutline(false);
    topic->text()->setHtml(QString());
    topic->m_format.fill.setSolidColor(LMColor(QColor(200, 40, 40)));
    topic->m_format.line.lineFill.clear();
    topic->m_format.handDrawn.m_style = 1;
    topic->m_format.handDrawn.m_gap = 6;
    topic->m_format.handDrawn.m_width = 2;
    topic->m_format.handDrawn.m_angle = 45;
    return topic;
}

std::size_t pathCacheCost()
{
    const std::lock_guard<std::mutex> lock(LMShape::s_handDrawnCacheMutex);
    return RoughGenerator::s_RoughPathCache.totalCost();
}
} // namespace

TEST(HandDrawnCaches, TwoHundredZoomStepsStayWithinTheBounds)
{
    drawtest::Scene scene;
    LMPage* page = scene.page();
    QVector<LMShape*> shapes;
    for (int i = 0; i < 4; ++i)
        shapes.append(addHandDrawnTopic(page, 60 + 70 * i, 60, 50 + 5 * i, 30));

    LMPixmapCache& pictures = page->topicPixmaps[0];
    const std::size_t pictureBudget = std::size_t(1) << 20;
    pictures.setBudget(pictureBudget);
    const std::size_t pathBudget = std::size_t(256) << 10;
    {
        const std::lock_guard<std::mutex> lock(LMShape::s_handDrawnCacheMutex);
        RoughGenerator::s_RoughPathCache.setBudget(pathBudget);
    }

    const bool pictured = LMOpenglImageGenerator::instance()->isValid();
    QImage image(400, 200, QImage::Format_ARGB32_Premultiplied);
    for (int step = 0; step < 200; ++step) {
        page->m_zoom = 0.3 + 0.0185 * step;
        page->updateDZMat(0);
        // Layout changes sizes as the user edits; every size is a new path.
        for (int i = 0; i < shapes.size(); ++i) {
            LMShape* shape = shapes[i];
            shape->setWidth(50 + 5 * i + (step % 20));
            shape->updateTransform();
            shape->getHandDrawnPathRealTime();
        }
        image.fill(Qt::transparent);
        QPainter painter(&image);
        for (LMShape* shape : qAsConst(shapes))
            shape->draw(painter, 0);
        painter.end();
        ASSERT_LE(pictures.totalCost(), pictureBudget) << step;
        ASSERT_LE(pathCacheCost(), pathBudget) << step;
    }
    if (pictured) {
        EXPECT_GT(pictures.size(), 0);
    }
    EXPECT_GT(pathCacheCost(), 0u);
}

TEST(HandDrawnCaches, WorkerResultsReachOnlyLiveShapesOnTheGuiThread)
{
    drawtest::Scene scene;
    LMShape* kept = addHandDrawnTopic(scene.page(), 100, 100, 80, 40);
    LMShape* gone = addHandDrawnTopic(scene.page(), 300, 100, 90, 40);
    kept->setHandDrawnPath(QPainterPath());
    RoughGenerator::s_needRoughShape.clear();
    kept->getHandDrawnPath();
    gone->getHandDrawnPath();
    ASSERT_EQ(RoughGenerator::s_needRoughShape.size(), 2);
    RoughGenerator* generator = RoughGenerator::instance();
    generator->doThread(false);
    RoughGenerator::s_needRoughShape.clear();
    scene.page()->removeChild(gone, true); // deleted while its path is computed
    generator->waitForDone();
    EXPECT_TRUE(kept->handDrawnPath().isEmpty()); // not before the GUI thread takes it
    QCoreApplication::processEvents();
    EXPECT_FALSE(kept->handDrawnPath().isEmpty());
}
